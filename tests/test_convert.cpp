// Text-to-number conversion of file items and reply fields.
#include "core/convert.h"
#include "core/services.h"

#include <QtTest>

// Data-driven cases for the conversion routines: each `*_data` slot fills a table, and the slot of
// the same name runs once per row.
class TestConvert : public QObject {
    Q_OBJECT
private slots:
    void strToInt_data();
    void strToInt();
    void hexToInt_data();
    void hexToInt();
    void decimalDigits_data();
    void decimalDigits();
    void fileFilter();
};

void TestConvert::strToInt_data()
{
    // Each row holds the input text, whether conversion must succeed, and the expected value; the
    // value is 0 and unchecked when conversion fails.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "126" << true << 126;
    QTest::newRow("negative") << "-40" << true << -40;
    QTest::newRow("plus sign") << "+05" << true << 5;
    // Leading blanks and tabs are skipped, but the "trailing blank" row shows nothing may follow
    // the digits, not even a space or a line end.
    QTest::newRow("leading blanks") << "  7" << true << 7;
    QTest::newRow("leading tab") << "\t7" << true << 7;
    QTest::newRow("hex") << "$FA" << true << 250;
    QTest::newRow("hex lower case") << "$fa" << true << 250;
    QTest::newRow("trailing blank") << "7 " << false << 0;
    QTest::newRow("line break") << "\r\n" << false << 0;
    QTest::newRow("letter") << "1a" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("only a sign") << "-" << false << 0;
    // 2147483648 is one past the int maximum and must be rejected rather than wrap; the next row
    // accepts the maximum itself.
    QTest::newRow("too large") << "2147483648" << false << 0;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    QTest::newRow("empty hex") << "$" << false << 0;
    QTest::newRow("decimal point") << "1,5" << false << 0;
    // After "$" nothing but hexadecimal digits.
    QTest::newRow("hex, blank before") << "  $1F" << true << 31;
    QTest::newRow("hex, largest") << "$7FFFFFFF" << true << 2147483647;
    // $80000000 is one past the int maximum in hexadecimal, so it is rejected rather than read as
    // a negative number.
    QTest::newRow("hex, too large") << "$80000000" << false << 0;
    QTest::newRow("hex, trailing blank") << "$f " << false << 0;
    QTest::newRow("hex, 0x prefix") << "$0x1F" << false << 0;
    QTest::newRow("hex, blank after $") << "$ 1F" << false << 0;
    QTest::newRow("hex, line end") << "$1F\r\n" << false << 0;
    QTest::newRow("hex, blank and minus") << "$ -1F" << false << 0;
    QTest::newRow("hex, minus") << "$-1F" << false << 0;
    QTest::newRow("hex, plus") << "$+1F" << false << 0;
    QTest::newRow("hex, letter G") << "$1G" << false << 0;
}

void TestConvert::strToInt()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    // -999 matches no expected value, so a successful call must really write v.
    int v = -999;
    QCOMPARE(tryStrToInt(text, v), ok);
    if (ok) {
        QCOMPARE(v, value);
        // The throwing strToInt must agree with tryStrToInt: the same value on success, and a
        // ConvertError on every failing row.
        QCOMPARE(::strToInt(text), value);
    } else {
        QVERIFY_THROWS_EXCEPTION(ConvertError, ::strToInt(text));
    }
}

void TestConvert::hexToInt_data()
{
    // Unlike strToInt, this takes bare hex digits with no "$", and rejects empty input and blanks.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("upper") << QByteArray("F4") << true << 0xF4;
    QTest::newRow("lower") << QByteArray("f4") << true << 0xF4;
    QTest::newRow("blank") << QByteArray(" 4") << false << 0;
    QTest::newRow("empty") << QByteArray() << false << 0;
    QTest::newRow("letter") << QByteArray("G1") << false << 0;
}

void TestConvert::hexToInt()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    int v = -1;
    QCOMPARE(tryHexToInt(text, v), ok);
    if (ok)
        QCOMPARE(v, value);
}

void TestConvert::decimalDigits_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("leading zeros") << QByteArray("007") << true << 7;
    QTest::newRow("nine digits") << QByteArray("123456789") << true << 123456789;
    // 1234567890 fits in an int, yet ten digits are rejected, so the limit here is a digit count
    // of at most nine.
    QTest::newRow("ten digits") << QByteArray("1234567890") << false << 0;
    QTest::newRow("empty") << QByteArray() << false << 0;
    QTest::newRow("blank") << QByteArray(" 12") << false << 0;
    QTest::newRow("sign") << QByteArray("+12") << false << 0;
    QTest::newRow("hex digit") << QByteArray("1a2") << false << 0;
}

void TestConvert::decimalDigits()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    int v = -1;
    QCOMPARE(tryDecimalDigits(text, v), ok);
    if (ok)
        QCOMPARE(v, value);
}

void TestConvert::fileFilter()
{
    // A "description|pattern" filter becomes Qt's "description (pattern)" form, and an empty
    // filter stays empty.
    QCOMPARE(toQtFileFilter(QStringLiteral("TARVIK-config|*.K23817")), QStringLiteral("TARVIK-config (*.K23817)"));
    QCOMPARE(toQtFileFilter(QStringLiteral("HEX-files|*.hex")), QStringLiteral("HEX-files (*.hex)"));
    QCOMPARE(toQtFileFilter(QString()), QString());
}

// No GUI application object is needed, because only plain conversions are tested.
QTEST_GUILESS_MAIN(TestConvert)
#include "test_convert.moc"
