// The gain engine on the K23817 description: frame, reply reader and file rules,
// without a window.
#include "core/convert.h"
#include "gain/gainengine.h"
#include "gain/unit_K23817.h"

#include <QtTest>

// Start and end bytes of a frame; the replies below are built as stx() + ten-character word +
// payload + etx().
static QByteArray stx() { return QByteArray(1, '\x02'); }
static QByteArray etx() { return QByteArray(1, '\x03'); }

class TestGainEngine : public QObject {
    Q_OBJECT
private slots:
    void stepLists();
    void initialCommandFrame();
    void initialFile();
    void commandCarriesEveryValue();
    void readReply_data();
    void readReply();
    void fileItems_data();
    void fileItems();
    void checkFile_data();
    void checkFile();
    void fileNotANumberRaises_data();
    void fileNotANumberRaises();
    void fileRoundTrip();
    void validation_data();
    void validation();
    void findListItemTakesLastMatch();
    void derivedAndCheckOnlyFields_data();
    void derivedAndCheckOnlyFields();
    void fileCheckTrace_data();
    void fileCheckTrace();
    void unvalidatedRadioGroup();
};

// A small window of its own: stage 0 ("A", 3 steps), stage 1 ("B", 4 steps) derived from
// A through {2, 0, 3}, stage 2 ("C", 5 steps), a radio group of three entries that is not
// validated and a check box. Wire order A, C, B (only checked), radio, check; file order
// C, B, A, check, radio.
static TGainPanelDesc derivedPanel()
{
    TGainPanelDesc d;
    d.model = QStringLiteral("T1");
    // The second member is the initial entry: A starts at a1, C at c4, and B at -1 (no entry).
    // Because of B, initialValues() fails gainValuesValid.
    TGainStepList a{{"a0", "a1", "a2"}, 1};
    TGainStepList b{{"b0", "b1", "b2", "b3"}, -1};
    TGainStepList c{{"c0", "c1", "c2", "c3", "c4"}, 4};
    d.stages << TGainStageDef{QStringLiteral("A"), a, QStringLiteral("dB")};
    TGainStageDef bd{QStringLiteral("B"), b, QStringLiteral(")")};
    bd.prefix = QStringLiteral("LED (");
    bd.noSelection = QStringLiteral("LED (--)");
    bd.derivedFrom = 0;
    // QVector::value returns its default 1 for any index other than 0, 1 and 2, so A's entries a0,
    // a1 and a2 give B the entries 2, 0 and 3.
    bd.derive = [](int i) { return QVector<int>{2, 0, 3}.value(i, 1); };
    d.stages << bd;
    d.stages << TGainStageDef{QStringLiteral("C"), c, QStringLiteral("dB")};
    TGainFlagDef radio{QStringLiteral("R"), TGainFlagDef::Radio, 3, 2};
    // Because the group is unvalidated, gainValuesValid accepts it at -1, while any stage at -1
    // still fails.
    radio.validated = false;
    d.flags << radio << TGainFlagDef{QStringLiteral("K"), TGainFlagDef::Check, 0, 0};
    // B's wire field only has to convert to a number and never sets B, which follows A instead.
    // Twelve payload characters make the frame 1 + 10 + 12 + 1 = 24 bytes.
    d.frame.fields << GainValueRef::stage(0) << GainValueRef::stage(2) << GainValueRef::checkedStage(1)
                   << GainValueRef::flag(0) << GainValueRef::flag(1);
    d.file.order << GainValueRef::stage(2) << GainValueRef::stage(1) << GainValueRef::stage(0)
                 << GainValueRef::flag(1) << GainValueRef::flag(0);
    return d;
}

void TestGainEngine::derivedAndCheckOnlyFields_data()
{
    QTest::addColumn<QByteArray>("payload");  // A, C, B, radio, check
    QTest::addColumn<int>("status");
    QTest::addColumn<QVector<int>>("stages");
    QTest::addColumn<QVector<int>>("flags");
    // 02 sets A to a2, so B becomes derive(2) = 3 and C takes 03; B's own 01 is ignored.
    QTest::newRow("B follows A, its own field ignored") << QByteArray("02,03,01,1,1") << 0 << QVector<int>{2, 3, 3}
                                                        << QVector<int>{1, 1};
    QTest::newRow("A 00 gives B 2") << QByteArray("00,01,00,0,0") << 0 << QVector<int>{0, 2, 1} << QVector<int>{0, 0};
    // A 01 gives B derive(1) = 0. B's 99 only needs to convert, not to fall inside B's four
    // entries, and the radio takes 2.
    QTest::newRow("B field 99 beyond its list is fine") << QByteArray("01,02,99,2,0") << 0 << QVector<int>{1, 0, 2}
                                                        << QVector<int>{2, 0};
    // x9 sets status 4, yet B still takes 0 from A's 01 and C takes 04.
    QTest::newRow("B field x9 fails, B still follows A") << QByteArray("01,04,x9,1,1") << 4 << QVector<int>{1, 0, 4}
                                                         << QVector<int>{1, 1};
    // An A field that does not convert leaves A at -1 and B, derived from it, at -1 too, while C
    // and both flags are still taken over.
    QTest::newRow("A x2: A and B lose their entry") << QByteArray("x2,03,01,1,1") << 4 << QVector<int>{-1, -1, 3}
                                                    << QVector<int>{1, 1};
    QTest::newRow("A beyond its list: as x2") << QByteArray("03,02,01,0,1") << 4 << QVector<int>{-1, -1, 2}
                                              << QVector<int>{0, 1};
    // A leading blank counts as a non-digit, just as the x in x2 does.
    QTest::newRow("blank before digit does not convert") << QByteArray(" 1,02,01,0,1") << 4 << QVector<int>{-1, -1, 2}
                                                         << QVector<int>{0, 1};
}

void TestGainEngine::derivedAndCheckOnlyFields()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, status);
    QFETCH(QVector<int>, stages);
    QFETCH(QVector<int>, flags);
    const TGainPanelDesc d = derivedPanel();
    // 1 STX + 10 word characters + 12 payload characters + 1 ETX.
    QCOMPARE(d.frame.length(), 24);
    // A failed field ends at -1 rather than keeping these values, as the x2 row shows.
    GainValues current{{1, 1, 1}, {0, 0}};
    const GainReplyResult r = readGainReply(d, stx() + "sendGain__" + payload + etx(), current);
    QCOMPARE(r.status, status);
    QCOMPARE(r.values.stages, stages);
    QCOMPARE(r.values.flags, flags);

    // A read sets A, then B (derived from it), then C; B's own field sets nothing.
    const QVector<GainValueRef> order = replyTakeOverOrder(d);
    // The take-over order is A, B, C, radio, check: the derived stage comes right after its
    // source, unlike the wire order A, C, B.
    QCOMPARE(order.size(), 5);
    const QVector<int> kinds{order[0].kind, order[1].kind, order[2].kind, order[3].kind, order[4].kind};
    const QVector<int> indexes{order[0].index, order[1].index, order[2].index, order[3].index, order[4].index};
    QCOMPARE(kinds, (QVector<int>{GainValueRef::Stage, GainValueRef::Stage, GainValueRef::Stage, GainValueRef::Flag,
                                  GainValueRef::Flag}));
    QCOMPARE(indexes, (QVector<int>{0, 1, 2, 0, 1}));

    // Commands and files still carry B's own value, in their own orders.
    const GainValues v{{2, 1, 3}, {0, 1}};
    // In wire order A, C, B, radio, check, stages go out as two digits and flags as one, so B's
    // own 1 is sent as 01.
    QCOMPARE(buildGainCommand(d, v), stx() + "setGain___02,03,01,0,1" + etx());
    // File order is C, B, A, check, radio, with unpadded values and a closing comma before CR LF.
    QCOMPARE(buildGainFile(d, v), QByteArray("3,1,2,1,0,\r\n"));
}

void TestGainEngine::fileCheckTrace_data()
{
    QTest::addColumn<QByteArray>("content");  // C, B, A, check, radio
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("trace");
    // C 4, B 3 and A 2 fit their lists of 5, 4 and 3 entries, so out becomes stages {2, 3, 4} with
    // radio 2 and check 1.
    QTest::newRow("all pass") << QByteArray("4,3,2,1,2,\r\n") << QString()
                              << QStringList{"-1 1", "0 1 4", "1 1 3", "2 1 2", "3 1 1", "4 1 2"};
    // B has four entries, so 4 fails, and the ok flag stays 0 for every later item even though
    // each would pass on its own.
    QTest::newRow("B 4 fails, later items still traced")
        << QByteArray("4,4,2,1,2,\r\n") << "file invalid"
        << QStringList{"-1 1", "0 1 4", "1 0 4", "2 0 2", "3 0 1", "4 0 2"};
    // Five values plus the CR LF item make the six items expected. The check box item x fails
    // without raising, unlike a stage item.
    QTest::newRow("check box item last passes the count") << QByteArray("0,0,0,x,0,\r\n") << "file invalid"
                                                          << QStringList{"-1 1", "0 1 0", "1 1 0", "2 1 0", "3 0 x", "4 0 0"};
    // Four values give five items, one short, and the count check fails before the first trace
    // call.
    QTest::newRow("wrong count: no trace") << QByteArray("0,0,0,0,\r\n") << "file invalid" << QStringList{};
}

void TestGainEngine::fileCheckTrace()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(QStringList, trace);
    const TGainPanelDesc d = derivedPanel();
    QStringList lines;
    GainValues out;
    const GainFileTrace t = [&](int value, bool ok, const QString& item) {
        // A value of -1 marks the count check, which has no item. Later calls give the item's
        // position in file order, whether every check so far passed, and the item text.
        lines << (value < 0 ? QStringLiteral("-1 %1").arg(int(ok)) : QStringLiteral("%1 %2 %3").arg(value).arg(int(ok)).arg(item));
    };
    // The trace runs whether or not the file is taken, but out is compared only when it is taken.
    QCOMPARE(checkGainFile(d, configFileItems(content), d.initialValues(), out, t), message);
    QCOMPARE(lines, trace);
    if (message.isEmpty())
        QVERIFY(out == (GainValues{{2, 3, 4}, {2, 1}}));
}

void TestGainEngine::unvalidatedRadioGroup()
{
    const TGainPanelDesc d = derivedPanel();
    QVERIFY(!gainValuesValid(d, d.initialValues()));  // B starts without an entry
    // The radio group may be -1 because it is not validated, and all three stages hold entries.
    QVERIFY(gainValuesValid(d, GainValues{{0, 0, 0}, {-1, 0}}));
    // A stage at -1 fails even when both flags are set.
    QVERIFY(!gainValuesValid(d, GainValues{{0, -1, 0}, {1, 0}}));
    // A trace that stops where a conversion fails: the lines before it are written.
    QStringList lines;
    GainValues out;
    // The items are C 1, then B y. C is traced at position 0, then the conversion of y raises
    // before B is traced.
    QVERIFY_THROWS_EXCEPTION(ConvertError,
                             checkGainFile(d, configFileItems("1,y,0,0,0,\r\n"), d.initialValues(), out,
                                           [&](int value, bool, const QString&) { lines << QString::number(value); }));
    QCOMPARE(lines, (QStringList{"-1", "0"}));
}


void TestGainEngine::stepLists()
{
    // The list has 41 gain entries from 20 down to -20; entry 20 is 0 and is the initial entry.
    const TGainStepList g = TGainStepList::gain41();
    QCOMPARE(g.entries.size(), 41);
    QCOMPARE(g.entries.first(), QStringLiteral("20"));
    QCOMPARE(g.entries.at(20), QStringLiteral("0"));
    QCOMPARE(g.entries.last(), QStringLiteral("-20"));
    QCOMPARE(g.initial, 20);
    // The limiter list has 21 entries from 0 to -20 and starts at 0.
    const TGainStepList l = TGainStepList::limiter21();
    QCOMPARE(l.entries.size(), 21);
    QCOMPARE(l.entries.first(), QStringLiteral("0"));
    QCOMPARE(l.entries.last(), QStringLiteral("-20"));
    QCOMPARE(l.initial, 0);
}

void TestGainEngine::initialCommandFrame()
{
    const TGainPanelDesc d = k23817Panel();
    QByteArray expected = stx() + "setGain___";
    // The initial frame holds 12 gain stages at entry 20, limiter 00, filter 1 and check 0, which
    // gives 1 + 10 + 12 * 3 + 6 + 1 = 54 bytes.
    for (int i = 0; i < 12; ++i)
        expected += "20,";
    expected += "00,1,0" + etx();
    QCOMPARE(expected.size(), 54);
    QCOMPARE(d.frame.length(), 54);
    QCOMPARE(buildGainCommand(d, d.initialValues()), expected);
}

void TestGainEngine::initialFile()
{
    const TGainPanelDesc d = k23817Panel();
    QByteArray expected;
    for (int i = 0; i < 12; ++i)
        expected += "20,";
    // The file writes the limiter as a plain 0 where the frame writes 00, then filter 1, check 0,
    // a closing comma and CR LF.
    expected += "0,1,0,\r\n";
    QCOMPARE(buildGainFile(d, d.initialValues()), expected);
    QCOMPARE(d.dialogFilter(), QStringLiteral("TARVIK-config|*.K23817"));
}

void TestGainEngine::commandCarriesEveryValue()
{
    const TGainPanelDesc d = k23817Panel();
    GainValues v = d.initialValues();
    for (int i = 0; i < 12; ++i)
        v.stages[i] = i * 3;  // 0 .. 33
    // Stage 12 is the limiter, and 20 is its last entry.
    v.stages[12] = 20;
    v.flags = {0, 1};
    const QByteArray f = buildGainCommand(d, v);
    QCOMPARE(f, stx() + "setGain___00,03,06,09,12,15,18,21,24,27,30,33,20,0,1" + etx());
    // The reply of the same values reads back to them.
    QByteArray reply = f;
    // Overwriting the ten characters after STX turns the command into a reply with the same
    // payload.
    reply.replace(1, 10, "sendGain__");
    const GainReplyResult r = readGainReply(d, reply, d.initialValues());
    QCOMPARE(r.status, 0);
    QVERIFY(r.values == v);
}

void TestGainEngine::readReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("status");
    QTest::addColumn<QVector<int>>("stages");  // empty: unchanged
    QTest::addColumn<QVector<int>>("flags");

    // Layout: STX at 0, word at 1 to 10, stage i at 11 + 3i, filter at 50, check at 52 and ETX at
    // 53, 54 bytes in all.
    const QByteArray good = stx() + "sendGain__" + "00,01,02,03,04,05,06,07,08,09,10,11,12,0,1" + etx();
    QVector<int> goodStages;
    for (int i = 0; i < 13; ++i)
        goodStages << i;
    QTest::newRow("good") << good << 0 << goodStages << QVector<int>{0, 1};

    QByteArray x5 = good;
    // Stage index 2 starts at 11 + 3 * 2 = 17.
    x5.replace(17, 2, "x5");
    QVector<int> x5Stages = goodStages;
    x5Stages[2] = -1;
    // Status 4 marks a field that failed: that stage becomes -1, and every other field is still
    // taken over.
    QTest::newRow("x5 in stage 3: others taken over") << x5 << 4 << x5Stages << QVector<int>{0, 1};

    QByteArray beyond = good;
    // 41 would be a 42nd entry in the 41-entry gain list.
    beyond.replace(11, 2, "41");
    QVector<int> beyondStages = goodStages;
    beyondStages[0] = -1;
    QTest::newRow("gain index beyond list") << beyond << 4 << beyondStages << QVector<int>{0, 1};

    QByteArray limiterBeyond = good;
    // The limiter field starts at 11 + 3 * 12 = 47, and its list ends at index 20.
    limiterBeyond.replace(47, 2, "21");
    QVector<int> limiterStages = goodStages;
    limiterStages[12] = -1;
    QTest::newRow("limiter index beyond list") << limiterBeyond << 4 << limiterStages << QVector<int>{0, 1};

    QByteArray signedField = good;
    signedField.replace(11, 2, "+5");
    QVector<int> signedStages = goodStages;
    signedStages[0] = -1;
    QTest::newRow("sign is no digit") << signedField << 4 << signedStages << QVector<int>{0, 1};

    QByteArray filter2 = good;
    // A filter digit of 2 reads as entry 0, like 0 does, while 1 reads as entry 1. For the check,
    // 0 and Y both leave it unchecked.
    filter2[50] = '2';
    filter2[52] = '0';
    QTest::newRow("filter 2 means on, check 0 unchecks") << filter2 << 0 << goodStages << QVector<int>{0, 0};

    QByteArray filterOff = good;
    filterOff[50] = '1';
    filterOff[52] = 'Y';
    QTest::newRow("filter 1 off, other check char unchecks") << filterOff << 0 << goodStages << QVector<int>{1, 0};

    QByteArray semicolon = good;
    semicolon[19] = ';';
    // Status 3 rejects the whole frame for a wrong separator, word, STX or ETX, and status 2 for
    // any length other than 54. In both cases the values come back as they were passed in.
    QTest::newRow("separator ;") << semicolon << 3 << QVector<int>() << QVector<int>();
    QByteArray lastSep = good;
    lastSep[51] = ';';
    QTest::newRow("last separator ;") << lastSep << 3 << QVector<int>() << QVector<int>();
    QByteArray word = good;
    word.replace(1, 10, "sendgain__");
    QTest::newRow("reply word case") << word << 3 << QVector<int>() << QVector<int>();
    QByteArray noStx = good;
    noStx[0] = 'X';
    QTest::newRow("no STX") << noStx << 3 << QVector<int>() << QVector<int>();
    QByteArray noEtx = good;
    noEtx[53] = 'X';
    QTest::newRow("no ETX") << noEtx << 3 << QVector<int>() << QVector<int>();
    QTest::newRow("short") << good.left(53) << 2 << QVector<int>() << QVector<int>();
    QTest::newRow("nothing") << QByteArray() << 2 << QVector<int>() << QVector<int>();
    QTest::newRow("long") << good + "X" << 2 << QVector<int>() << QVector<int>();
}

void TestGainEngine::readReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, status);
    QFETCH(QVector<int>, stages);
    QFETCH(QVector<int>, flags);
    const TGainPanelDesc d = k23817Panel();
    GainValues current = d.initialValues();
    // This is a marker: a rejected reply must return current with stage 5 still at 33, while a
    // good reply overwrites it with 05.
    current.stages[5] = 33;
    const GainReplyResult r = readGainReply(d, reply, current);
    QCOMPARE(r.status, status);
    if (stages.isEmpty()) {
        QVERIFY(r.values == current);
    } else {
        QCOMPARE(r.values.stages, stages);
        QCOMPARE(r.values.flags, flags);
    }
}

void TestGainEngine::fileItems_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("items");
    // Commas split the items. Every line end becomes CR LF attached to the start of the next item,
    // a final CR LF item is added when the file lacks one, and blanks are kept.
    QTest::newRow("CR LF") << QByteArray("1,2,\r\n") << QStringList{"1", "2", "\r\n"};
    QTest::newRow("no final line end") << QByteArray("1,2,") << QStringList{"1", "2", "\r\n"};
    QTest::newRow("LF only") << QByteArray("1,2,\n") << QStringList{"1", "2", "\r\n"};
    QTest::newRow("two lines") << QByteArray("1,\n2,") << QStringList{"1", "\r\n2", "\r\n"};
    QTest::newRow("blanks stay") << QByteArray(" 1,2 ,\r\n") << QStringList{" 1", "2 ", "\r\n"};
    // An empty file still yields one empty item.
    QTest::newRow("empty file") << QByteArray() << QStringList{""};
}

void TestGainEngine::fileItems()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, items);
    QCOMPARE(configFileItems(content), items);
}

// Fifteen values plus the closing comma give 16 items, the last of them being CR LF.
static QByteArray k23817File(const QStringList& values, bool lastComma = true)
{
    QByteArray f = values.join(QLatin1Char(',')).toLatin1();
    if (lastComma)
        f += ',';
    return f + "\r\n";
}

static QStringList initialItems()
{
    QStringList v;
    for (int i = 0; i < 12; ++i)
        v << QStringLiteral("20");
    v << QStringLiteral("0") << QStringLiteral("1") << QStringLiteral("0");
    return v;
}

void TestGainEngine::checkFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    QTest::newRow("initial values load") << k23817File(initialItems()) << QString();
    QTest::newRow("without final line end") << k23817File(initialItems()).chopped(2) << QString();
    QTest::newRow("last comma missing: 15 items") << k23817File(initialItems(), false) << "file invalid";
    QStringList sixteen = initialItems();
    sixteen << QStringLiteral("0");
    QTest::newRow("16 values: 17 items") << k23817File(sixteen) << "file invalid";
    QTest::newRow("empty file") << QByteArray() << "file invalid";
    QStringList g41 = initialItems();
    g41[3] = QStringLiteral("41");
    QTest::newRow("gain 41") << k23817File(g41) << "file invalid";
    QStringList gNeg = initialItems();
    gNeg[0] = QStringLiteral("-1");
    QTest::newRow("gain -1") << k23817File(gNeg) << "file invalid";
    QStringList g40 = initialItems();
    g40[11] = QStringLiteral("40");
    // 40 is the last of the 41 gain entries, so it passes in any gain stage.
    QTest::newRow("gain 40 in a hidden stage") << k23817File(g40) << QString();
    QStringList l21 = initialItems();
    l21[12] = QStringLiteral("21");
    QTest::newRow("limiter 21") << k23817File(l21) << "file invalid";
    QStringList l20 = initialItems();
    l20[12] = QStringLiteral("20");
    QTest::newRow("limiter 20") << k23817File(l20) << QString();
    QStringList f2 = initialItems();
    f2[13] = QStringLiteral("2");
    QTest::newRow("filter 2") << k23817File(f2) << "file invalid";
    QStringList c2 = initialItems();
    c2[14] = QStringLiteral("2");
    QTest::newRow("check box 2") << k23817File(c2) << "file invalid";
    QStringList cBlank = initialItems();
    cBlank[14] = QStringLiteral("1 ");
    // The check box item 2, the item "1 " and the item x all make the file invalid without
    // raising.
    QTest::newRow("check box with a blank") << k23817File(cBlank) << "file invalid";
    QStringList cx = initialItems();
    cx[14] = QStringLiteral("x");
    QTest::newRow("check box not a number is just invalid") << k23817File(cx) << "file invalid";
}

void TestGainEngine::checkFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const TGainPanelDesc d = k23817Panel();
    GainValues current = d.initialValues();
    // Stage 0 at 7 in current and the 99 marker in out show that a refused file leaves out exactly
    // as it was.
    current.stages[0] = 7;
    GainValues out = current;
    out.stages[1] = 99;  // marker: must stay unless the file is taken
    const GainValues before = out;
    QCOMPARE(checkGainFile(d, configFileItems(content), current, out), message);
    if (!message.isEmpty())
        QVERIFY(out == before);
}

void TestGainEngine::fileNotANumberRaises_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("text");
    // Stage and filter items that do not convert raise ConvertError, whether the item is a letter,
    // has a trailing blank or is empty.
    QTest::newRow("gain x") << 2 << "x";
    QTest::newRow("gain with trailing blank") << 0 << "20 ";
    QTest::newRow("limiter empty") << 12 << "";
    QTest::newRow("filter letter") << 13 << "a";
}

void TestGainEngine::fileNotANumberRaises()
{
    QFETCH(int, item);
    QFETCH(QString, text);
    const TGainPanelDesc d = k23817Panel();
    QStringList values = initialItems();
    values[item] = text;
    // Even after an earlier value failed its range check, the conversion still raises.
    values[1] = QStringLiteral("41");
    if (item == 1)
        values[0] = QStringLiteral("41");
    GainValues out;
    QVERIFY_THROWS_EXCEPTION(ConvertError, checkGainFile(d, configFileItems(k23817File(values)), d.initialValues(), out));
}

void TestGainEngine::fileRoundTrip()
{
    const TGainPanelDesc d = k23817Panel();
    GainValues v = d.initialValues();
    // The gains 40, 37 and so on down to 7, and the limiter 17, all differ from the initial
    // values, so the round trip shows each item being written and read back.
    for (int i = 0; i < 12; ++i)
        v.stages[i] = 40 - i * 3;
    v.stages[12] = 17;
    v.flags = {0, 1};
    GainValues out;
    QCOMPARE(checkGainFile(d, configFileItems(buildGainFile(d, v)), d.initialValues(), out), QString());
    QVERIFY(out == v);
}

void TestGainEngine::validation_data()
{
    QTest::addColumn<int>("stage");
    QTest::addColumn<int>("stageValue");
    QTest::addColumn<int>("filter");
    QTest::addColumn<bool>("valid");
    QTest::newRow("initial") << 0 << 20 << 1 << true;
    // Every stage, hidden or not, needs an entry, and so does the filter; filter 0 with gain 40
    // passes.
    QTest::newRow("gain without selection") << 3 << -1 << 1 << false;
    QTest::newRow("hidden stage without selection") << 11 << -1 << 1 << false;
    QTest::newRow("limiter without selection") << 12 << -1 << 1 << false;
    QTest::newRow("filter without selection") << 0 << 20 << -1 << false;
    QTest::newRow("gain 40") << 0 << 40 << 0 << true;
}

void TestGainEngine::validation()
{
    QFETCH(int, stage);
    QFETCH(int, stageValue);
    QFETCH(int, filter);
    QFETCH(bool, valid);
    const TGainPanelDesc d = k23817Panel();
    GainValues v = d.initialValues();
    v.stages[stage] = stageValue;
    v.flags[0] = filter;
    QCOMPARE(gainValuesValid(d, v), valid);
}

void TestGainEngine::findListItemTakesLastMatch()
{
    const QStringList e{"6", "0", "-3", "0"};
    // 0 sits at indexes 1 and 3, and the last match wins. Absent text returns the third argument,
    // and the match is on exact text, so -05 finds nothing.
    QCOMPARE(findListItem(e, QStringLiteral("0"), -1), 3);
    QCOMPARE(findListItem(e, QStringLiteral("-3"), 0), 2);
    QCOMPARE(findListItem(e, QStringLiteral("5"), 1), 1);
    QCOMPARE(findListItem(e, QStringLiteral("-05"), -1), -1);
}

QTEST_GUILESS_MAIN(TestGainEngine)
#include "test_gainengine.moc"
