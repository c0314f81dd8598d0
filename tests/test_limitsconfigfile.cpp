/*
 * Exercises the limits text file: one decimal value per limit, each followed by a comma, in the
 * order fileOrder(variant) gives. TLimitsConfigFile::check reads such a text against a model's
 * store and returns a result, a memo line and, on acceptance, codes in payload layout that
 * Supervision::applyCodes writes into any store. The helpers build files from the defaults of
 * supervisionModelStore and replace chosen items. layout pins the counts and positions,
 * saveThenLoad runs save, check and apply for each variant, and loadTable lists the accepted,
 * count, range, sequence and conversion-error cases for all three variants.
 */
#include "core/convert.h"
#include "limits/limitsconfigfile.h"
#include "limitsdevice.h"

#include <QtTest>

namespace {

// The values a save of the model's default store writes.
QStringList defaultValues(int variant)
{
    // Each position of the model's default store, in file order, as decimal text.
    const TLimitMap store = supervisionModelStore(variant);
    QStringList v;
    for (const QString& n : TLimitsConfigFile::fileOrder(variant))
        v << QString::number(store.position(n));
    return v;
}

// Each value is followed by a comma and the tail comes last, so n values split on commas into n +
// 1 items. With the default tail, "\r\n" is that last item.
QString fileOf(const QStringList& values, const QString& tail = QStringLiteral("\r\n"))
{
    QString s;
    for (const QString& v : values)
        s += v + QLatin1Char(',');
    return s + tail;
}

// index counts from 0 in fileOrder(variant).
QString withValue(int variant, int index, const QString& value)
{
    QStringList v = defaultValues(variant);
    v[index] = value;
    return fileOf(v);
}

QString withValues(int variant, const QList<QPair<int, QString>>& changes)
{
    QStringList v = defaultValues(variant);
    for (const auto& c : changes)
        v[c.first] = c.second;
    return fileOf(v);
}

} // namespace

class TestLimitsConfigFile : public QObject {
    Q_OBJECT
private slots:
    void layout();
    void saveThenLoad_data();
    void saveThenLoad();
    void loadTable_data();
    void loadTable();
};

void TestLimitsConfigFile::layout()
{
    // There is one item more than values, because the text after the last comma is an item of its
    // own.
    QCOMPARE(TLimitsConfigFile::valueCount(1), 50);
    QCOMPARE(TLimitsConfigFile::valueCount(2), 44);
    QCOMPARE(TLimitsConfigFile::valueCount(3), 32);
    QCOMPARE(TLimitsConfigFile::itemCount(1), 51);
    QCOMPARE(TLimitsConfigFile::itemCount(2), 45);
    QCOMPARE(TLimitsConfigFile::itemCount(3), 33);
    // The supply current pair sits at items 30 and 31 in variant 1 and at items 6 and 7 in variant
    // 3.
    QCOMPARE(TLimitsConfigFile::fileOrder(1).at(30), Supervision::SupplyAlarm);
    QCOMPARE(TLimitsConfigFile::fileOrder(1).at(31), Supervision::SupplyOkay);
    QCOMPARE(TLimitsConfigFile::fileOrder(3).at(6), Supervision::SupplyAlarm);
    QCOMPARE(TLimitsConfigFile::fileOrder(3).at(31), QStringLiteral("upDownOUT08Delay"));
    // The example of a VLM3374 file.
    QVERIFY(TLimitsConfigFile::save(3, supervisionModelStore(3)).startsWith("50,40,132,126,114,108,250,200,"));
    QVERIFY(TLimitsConfigFile::save(3, supervisionModelStore(3)).endsWith(",1,2,3,4,1,2,3,4,\r\n"));
    // One comma follows each value, giving 50 for variant 1.
    QCOMPARE(TLimitsConfigFile::save(1, supervisionModelStore(1)).count(','), 50);
}

void TestLimitsConfigFile::saveThenLoad_data()
{
    QTest::addColumn<int>("variant");
    QTest::newRow("VLM3382") << 1;
    QTest::newRow("VLM3361") << 2;
    QTest::newRow("VLM3374") << 3;
}

void TestLimitsConfigFile::saveThenLoad()
{
    QFETCH(int, variant);
    TLimitMap store = supervisionModelStore(variant);
    // A supply current above one byte, at its Max, survives the file.
    const int supplyMax = store.maximum(Supervision::SupplyAlarm);
    store.setPosition(Supervision::SupplyAlarm, supplyMax);
    // A temperature of 120 and a delay of 0 lie at the edges loadTable still accepts; it rejects
    // 121 on item 0 and -1 on a delay.
    store.setPosition(QStringLiteral("upDownTempALARM"), 120);
    store.setPosition(QStringLiteral("upDownOUT01Delay"), 0);
    const QByteArray file = TLimitsConfigFile::save(variant, store);
    if (variant == 1)
        QVERIFY(file.contains(",750,200,"));

    TLimitMap target = supervisionModelStore(variant);
    // check takes text, so the bytes of the save are decoded as Latin-1 first.
    const TLimitsConfigFile::Outcome out = TLimitsConfigFile::check(variant, QString::fromLatin1(file), target);
    QCOMPARE(int(out.result), int(TLimitsConfigFile::Result::Accepted));
    QVERIFY(out.memoLine.isEmpty());
    // applyCodes reports success for a full code set; only then are the positions compared.
    QVERIFY(Supervision::applyCodes(variant, out.codes, target));
    for (const QString& n : TLimitsConfigFile::fileOrder(variant))
        QCOMPARE(target.position(n), store.position(n));
    // Loaded codes are the same frame the saved store would send.
    QCOMPARE(Supervision::buildPayload(variant, target), Supervision::buildPayload(variant, store));
}

void TestLimitsConfigFile::loadTable_data()
{
    using R = TLimitsConfigFile::Result;
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");  // -1: conversion error raised
    QTest::addColumn<QString>("memo");
    const QString range = QStringLiteral("error: value(s) out of range");
    const QString seq = QStringLiteral("error: value(s) out of sequence");
    // n is the number of comma-separated items found, and expected is the model's itemCount.
    auto count = [](int n, int expected) { return QStringLiteral("error: file data count is %1, should be %2.").arg(n).arg(expected); };

    for (int v = 1; v <= 3; ++v) {
        const QString m = Supervision::modelCode(v) + QLatin1Char(' ');
        const int items = TLimitsConfigFile::itemCount(v);
        // supply is the item of SupplyAlarm, with SupplyOkay right after it. The first output
        // current pair follows at out1, two items on.
        const int supply = v == 1 ? 30 : 6;
        const int out1 = v == 1 ? 32 : 8;
        auto row = [&](const char* name) -> QTestData& { return QTest::newRow(qPrintable(m + QLatin1String(name))); };

        row("defaults") << v << fileOf(defaultValues(v)) << int(R::Accepted) << QString();
        // Without a line break the tail is empty, which still counts as the last item.
        row("no line break") << v << fileOf(defaultValues(v), QString()) << int(R::Accepted) << QString();
        // Whatever follows the last comma, newlines included, is one item and is ignored.
        row("text after the last comma, over lines") << v << fileOf(defaultValues(v), QStringLiteral("\r\nnotes\nmore notes\n"))
                                                     << int(R::Accepted) << QString();
        // chopped(3) drops ",\r\n", so the last value becomes the tail and the count is one short:
        // 32 of 33 for variant 3.
        row("without the final comma") << v << fileOf(defaultValues(v)).chopped(3) + QStringLiteral("\r\n") << int(R::CountError)
                                       << count(items - 1, items);
        row("one value more") << v << fileOf(defaultValues(v) << QStringLiteral("1")) << int(R::CountError) << count(items + 1, items);
        // An empty text still splits into one item.
        row("empty file") << v << QString() << int(R::CountError) << count(1, items);
        // Files of the other variants fail on the count alone, because 51, 45 and 33 items all
        // differ.
        for (int other = 1; other <= 3; ++other)
            if (other != v)
                row(qPrintable(QStringLiteral("file of ") + Supervision::modelCode(other)))
                    << v << fileOf(defaultValues(other)) << int(R::CountError) << count(TLimitsConfigFile::itemCount(other), items);

        // These rows put 121 on item 0, 99 under the Min of item 5, and -1 on the last item, a
        // delay.
        row("temperature above Max") << v << withValue(v, 0, QStringLiteral("121")) << int(R::RangeError) << range;
        row("voltage below Min") << v << withValue(v, 5, QStringLiteral("99")) << int(R::RangeError) << range;
        row("negative delay") << v << withValue(v, TLimitsConfigFile::valueCount(v) - 1, QStringLiteral("-1")) << int(R::RangeError)
                              << range;
        // The supply ALARM's Max is 750, 400 and 300 for the three variants. One above it is out
        // of range, and the Max itself passes.
        row("supply ALARM above the model's Max")
            << v << withValue(v, supply, QString::number(v == 1 ? 751 : v == 2 ? 401 : 301)) << int(R::RangeError) << range;
        row("supply at the model's Max") << v << withValue(v, supply, QString::number(v == 1 ? 750 : v == 2 ? 400 : 300))
                                         << int(R::Accepted) << QString();
        // 40 under 50 on the temperature pair is out of sequence, but 141 on item 2 is out of
        // range, and the range error is the one reported.
        row("out of range beats out of sequence")
            << v << withValues(v, {{0, QStringLiteral("40")}, {1, QStringLiteral("50")}, {2, QStringLiteral("141")}})
            << int(R::RangeError) << range;
        // The letter still raises a conversion error, so every item is converted before any range
        // check.
        row("letter after an out-of-range value")
            << v << withValues(v, {{0, QStringLiteral("500")}, {TLimitsConfigFile::valueCount(v) - 1, QStringLiteral("1a")}}) << -1
            << QString();
        // A leading blank is accepted. A trailing blank or an empty item is a conversion error.
        row("blank before a value") << v << withValue(v, 3, QStringLiteral(" 126")) << int(R::Accepted) << QString();
        row("blank after a value") << v << withValue(v, 3, QStringLiteral("126 ")) << -1 << QString();
        row("empty item") << v << withValue(v, 4, QString()) << -1 << QString();

        // Every pair and set must fall strictly, so an equal neighbour is already out of sequence.
        // Temperature ALARM must be above OKAY. The PSU voltages on items 2 to 5 run ALARM_high,
        // OKAY_high, OKAY_low, ALARM_low, which is 132, 126, 114, 108 in the example save.
        row("temperature ALARM equal OKAY") << v << withValues(v, {{0, QStringLiteral("40")}, {1, QStringLiteral("40")}})
                                            << int(R::SequenceError) << seq;
        row("PSU ALARM_high equal OKAY_high") << v << withValue(v, 2, QStringLiteral("126")) << int(R::SequenceError) << seq;
        row("PSU OKAY_low equal ALARM_low") << v << withValue(v, 4, QStringLiteral("108")) << int(R::SequenceError) << seq;
        row("PSU OKAY_high below OKAY_low") << v << withValue(v, 3, QStringLiteral("113")) << int(R::SequenceError) << seq;
        // 200 matches SupplyOkay's default, so the pair becomes equal.
        row("supply ALARM equal OKAY") << v << withValues(v, {{supply, QStringLiteral("200")}}) << int(R::SequenceError) << seq;
        // Output current pairs fall as well, so 20 followed by 21 is reversed.
        row("first output current pair reversed")
            << v << withValues(v, {{out1, QStringLiteral("20")}, {out1 + 1, QStringLiteral("21")}}) << int(R::SequenceError) << seq;
        // The output counts are 6, 12 and 8. For variant 3 the last pair starts at 8 + 2·7 = 22,
        // and the delays run from 24 through item 31, upDownOUT08Delay.
        const int lastPair = out1 + 2 * ((v == 1 ? 6 : v == 2 ? 12 : 8) - 1);
        row("last output current pair equal")
            << v << withValues(v, {{lastPair, QStringLiteral("30")}, {lastPair + 1, QStringLiteral("30")}}) << int(R::SequenceError)
            << seq;
        const int firstDelay = lastPair + 2;
        // Delays carry no order, so 60 followed by 0 passes.
        row("delays are not ordered") << v << withValues(v, {{firstDelay, QStringLiteral("60")}, {firstDelay + 1, QStringLiteral("0")}})
                                      << int(R::Accepted) << QString();
    }
    // Only VLM3382 files carry the output voltage sets.
    // Each output's voltage set (fields 6 + 4(k - 1) to 9 + 4(k - 1)) is tested, each
    // neighbour pair of a set once.
    QTest::newRow("VLM3382 OUT 1 ALARM_high equal OKAY_high") << 1 << withValue(1, 6, QStringLiteral("126")) << int(R::SequenceError)
                                                              << seq;
    // OUT 2's set starts at item 10, so item 11 is its OKAY_high, made equal to the following
    // OKAY_low of 114.
    QTest::newRow("VLM3382 OUT 2 OKAY_high equal OKAY_low") << 1 << withValue(1, 11, QStringLiteral("114")) << int(R::SequenceError)
                                                            << seq;
    QTest::newRow("VLM3382 OUT 3 OKAY_low equal ALARM_low") << 1 << withValue(1, 16, QStringLiteral("108")) << int(R::SequenceError)
                                                            << seq;
    QTest::newRow("VLM3382 OUT 4 ALARM_high below OKAY_high") << 1 << withValue(1, 18, QStringLiteral("125")) << int(R::SequenceError)
                                                              << seq;
    QTest::newRow("VLM3382 OUT 5 OKAY_low above OKAY_high") << 1 << withValue(1, 24, QStringLiteral("127")) << int(R::SequenceError)
                                                            << seq;
    // OUT 6's set is items 26 to 29. Putting 109 on both 28 and 29 makes its OKAY_low equal its
    // ALARM_low.
    QTest::newRow("VLM3382 OUT 6 voltage set out of order") << 1 << withValues(1, {{28, QStringLiteral("109")}, {29, QStringLiteral("109")}})
                                                            << int(R::SequenceError) << seq;
    QTest::newRow("VLM3382 OUT 1 voltage above Max") << 1 << withValue(1, 6, QStringLiteral("141")) << int(R::RangeError) << range;
    // In variant 3 the first output current pair, items 8 and 9, has Maxes of 50 and 49. 50 on
    // item 9 is out of range, while 50 followed by 49 is accepted.
    QTest::newRow("VLM3374 OUT01 OKAY above its own Max 49") << 3 << withValue(3, 9, QStringLiteral("50")) << int(R::RangeError)
                                                             << range;
    QTest::newRow("VLM3374 OUT01 at its Max 50 / 49") << 3 << withValues(3, {{8, QStringLiteral("50")}, {9, QStringLiteral("49")}})
                                                      << int(R::Accepted) << QString();
}

void TestLimitsConfigFile::loadTable()
{
    QFETCH(int, variant);
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(QString, memo);
    const TLimitMap store = supervisionModelStore(variant);
    // For the -1 rows, check must throw ConvertError instead of returning an Outcome.
    if (result < 0) {
        QVERIFY_THROWS_EXCEPTION(ConvertError, TLimitsConfigFile::check(variant, text, store));
        return;
    }
    const TLimitsConfigFile::Outcome out = TLimitsConfigFile::check(variant, text, store);
    QCOMPARE(int(out.result), result);
    QCOMPARE(out.memoLine, memo);
    if (out.result == TLimitsConfigFile::Result::Accepted) {
        // There are two more codes than file values, because each supply current takes a low and a
        // high byte.
        QCOMPARE(out.codes.size(), Supervision::codeCount(variant));
        // The codes are the file's values in payload layout.
        TLimitMap applied = supervisionModelStore(0);
        QVERIFY(Supervision::applyCodes(variant, out.codes, applied));
        // The items split from the text line up with fileOrder; the tail item past them is not
        // compared.
        const QStringList items = text.split(QLatin1Char(','));
        const QStringList order = TLimitsConfigFile::fileOrder(variant);
        for (int i = 0; i < order.size(); ++i)
            QCOMPARE(applied.position(order.at(i)), items.at(i).toInt());
    } else {
        // A rejected file hands on no codes.
        QVERIFY(out.codes.isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestLimitsConfigFile)
#include "test_limitsconfigfile.moc"
