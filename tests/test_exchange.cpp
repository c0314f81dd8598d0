#include "core/exchange.h"
#include "devicemodel.h"
#include "fakeport.h"
#include "recorder.h"

#include <QtTest>

class TestExchange : public QObject {
    Q_OBJECT
private slots:
    void formatSignedValue_data();
    void formatSignedValue();
};

void TestExchange::formatSignedValue_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    const char* rows[][2] = {{"0", "+00"}, {"1", "+01"}, {"5", "+05"}, {"10", "+10"}, {"20", "+20"},
                             {"-1", "-01"}, {"-2", "-02"}, {"-9", "-09"}, {"-10", "-10"}, {"-40", "-40"},
                             {"-123", "000"}};
    for (auto& r : rows)
        QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << QString::fromLatin1(r[1]);
}

void TestExchange::formatSignedValue()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(::formatSignedValue(in), out);
}

QTEST_GUILESS_MAIN(TestExchange)
#include "test_exchange.moc"
