/*
 * Exercises the supervision limits frames. This covers the fixed request, command and reply
 * framing of TLimitsFrame, and Supervision's payload of two-character hex fields between commas,
 * built from and applied to a TLimitMap. Line couples RecordingServices with a scripted
 * FramedDevice and a LimitsDevice, so readReply runs over a real SerialPort object and its log
 * lines are collected. replyTable covers reply and port faults, and commandAcknowledge covers the
 * acknowledgement of a set. The fixed-byte and digit tests change one byte of an all-zero reply at
 * a time.
 */
#include "limits/limitsframe.h"
#include "devicemodel.h"
#include "hexdigitrows.h"
#include "limitsdevice.h"
#include "recorder.h"

#include <QtTest>

namespace {

// An open port on the scripted line, with a supervision device behind it.
struct Line {
    // Members are built in declaration order, so device exists before limits is constructed on it.
    RecordingServices services;
    FramedDevice device;
    LimitsDevice limits;
    int variant;
    std::unique_ptr<SerialPort> port;
    QStringList log;

    // Only COM1 exists on the scripted line, so opening any other name fails.
    explicit Line(int v) : limits(device, v), variant(v)
    {
        services.line.device = &device;
        services.line.existingPorts.insert(QStringLiteral("COM1"));
    }
    // A fresh port is opened, configured and purged, in that order. The previous port is released
    // when port is replaced.
    void open(const QString& name = QStringLiteral("COM1"))
    {
        port = services.createPort();
        port->open(name);
        port->configure();
        port->purge();
    }
    // Opens the port, sends the request and waits up to 5000 for the reply. Every log line
    // readReply produces goes to log.
    ReplyStatus read(QVector<int>& codes, const QString& portName = QStringLiteral("COM1"))
    {
        open(portName);
        port->sendString(TLimitsFrame::request());
        return Supervision::readReply(*port, variant, 5000, [this](const QString& s) { log << s; }, codes);
    }
};

// A reply written out byte by byte: STX, "sendLimits:", `fields` fields of "00" with ","
// between them, ETX.
QByteArray zeroReply(int fields)
{
    // The result is 12 + 3 × fields bytes long: 168 for 52 fields.
    QByteArray r("\x02sendLimits:");
    for (int i = 0; i < fields; ++i)
        r += i ? ",00" : "00";
    return r + '\x03';
}

// Reads `reply` as the device's answer to "readLimits".
ReplyStatus readAnswer(Line& line, const QByteArray& reply, QVector<int>& codes)
{
    // The reply is captured by value. The log is cleared so its lines start at this exchange.
    line.device.on("readLimits", [reply](const QByteArray&) { return reply; });
    line.log.clear();
    return line.read(codes);
}

QByteArray fieldOf(const QByteArray& frame, int i)
{
    // Frame: STX + "setLimits:" (11 bytes), fields of 3 characters.
    return frame.mid(11 + 3 * i, 2);
}

} // namespace

class TestLimitsFrame : public QObject {
    Q_OBJECT
private slots:
    void commonFrames();
    void roundTrip_data();
    void roundTrip();
    void supplyCurrentTwoBytes_data();
    void supplyCurrentTwoBytes();
    void applyIgnoresBoundsAndExtraEntries();
    void replyTable_data();
    void replyTable();
    void commandAcknowledge_data();
    void commandAcknowledge();
    void replyFixedBytes_data();
    void replyFixedBytes();
    void replyDigitCharacters_data();
    void replyDigitCharacters();
};

void TestLimitsFrame::commonFrames()
{
    QCOMPARE(TLimitsFrame::request(), QByteArray("\x02readLimits\x03"));
    QCOMPARE(TLimitsFrame::request().size(), 12);
    QCOMPARE(TLimitsFrame::command("01,02"), QByteArray("\x02setLimits:01,02\x03"));
    QCOMPARE(TLimitsFrame::reply("3C"), QByteArray("\x02sendLimits:3C\x03"));
    // The second argument is the expected length. reply("3C") is 1 + 11 + 2 + 1 = 15 bytes, so 16
    // is a length error.
    QCOMPARE(TLimitsFrame::checkFraming(TLimitsFrame::reply("3C"), 15), StatusOk);
    QCOMPARE(TLimitsFrame::checkFraming(TLimitsFrame::reply("3C"), 16), StatusLengthError);
    // A turned letter in the word, STX in place of ETX, or ETX in place of STX is a format error.
    QCOMPARE(TLimitsFrame::checkFraming(QByteArray("\x02sendLimitS:3C\x03"), 15), StatusFormatError);
    QCOMPARE(TLimitsFrame::checkFraming(QByteArray("\x02sendLimits:3C\x02"), 15), StatusFormatError);
    QCOMPARE(TLimitsFrame::checkFraming(QByteArray("\x03sendLimits:3C\x03"), 15), StatusFormatError);
    QCOMPARE(int(limitsReplyLength[1]), 168);
    QCOMPARE(int(limitsReplyLength[2]), 150);
    QCOMPARE(int(limitsReplyLength[3]), 114);
    QCOMPARE(int(limitsSeparatorCount[1]), 51);
    QCOMPARE(int(limitsSeparatorCount[2]), 45);
    QCOMPARE(int(limitsSeparatorCount[3]), 33);
    for (int v = 1; v <= 3; ++v) {
        // n codes take 2n digits, n - 1 commas and ETX after the 12-byte lead-in: 12 + 3 × 52 =
        // 168 for variant 1.
        QCOMPARE(Supervision::codeCount(v), int(limitsSeparatorCount[v]) + 1);
        QCOMPARE(int(limitsReplyLength[v]), 12 + 3 * Supervision::codeCount(v));
    }
    QCOMPARE(Supervision::codeCount(0), 0);
}

void TestLimitsFrame::roundTrip_data()
{
    QTest::addColumn<int>("variant");
    QTest::newRow("VLM3382") << 1;
    QTest::newRow("VLM3361") << 2;
    QTest::newRow("VLM3374") << 3;
}

void TestLimitsFrame::roundTrip()
{
    QFETCH(int, variant);
    TLimitMap sent = supervisionModelStore(variant);
    // Every carried limit a different code, covering 0, 255 and a two-byte supply current.
    const QVector<Supervision::LimitField>& layout = Supervision::payloadLayout(variant);
    // code grows by 37 and is reduced mod 256. Because 37 is odd, the first 256 steps give
    // distinct bytes (37, 74, 111, …, 259 % 256 = 3), which is more than any layout has fields.
    int code = 0;
    for (const Supervision::LimitField& f : layout)
        if (f.part == Supervision::FieldPart::Whole)
            sent.setPosition(f.upDown, (code += 37) % 256);
    // Only Whole fields got codes above. The supply currents, split over two fields, are set here,
    // with 750 needing both bytes. Then the first two limits are moved to 0 and 255.
    sent.setPosition(Supervision::SupplyAlarm, 750);
    sent.setPosition(Supervision::SupplyOkay, 255);
    sent.setPosition(layout.first().upDown, 0);
    sent.setPosition(layout.at(1).upDown, 255);

    const QByteArray payload = Supervision::buildPayload(variant, sent);
    const QByteArray reply = TLimitsFrame::reply(payload);
    QCOMPARE(reply.size(), int(limitsReplyLength[variant]));
    QCOMPARE(TLimitsFrame::checkFraming(reply, limitsReplyLength[variant]), StatusOk);
    QVector<int> codes;
    // mid(12) skips STX and "sendLimits:". The ETX stays at the end of what parsePayload receives.
    QCOMPARE(Supervision::parsePayload(variant, reply.mid(12), codes), StatusOk);
    QCOMPARE(codes.size(), Supervision::codeCount(variant));

    // The variant-0 store supplies the positions that the layout does not overwrite.
    TLimitMap received = supervisionModelStore(0);
    QVERIFY(Supervision::applyCodes(variant, codes, received));
    for (const Supervision::LimitField& f : layout)
        QCOMPARE(received.position(f.upDown), sent.position(f.upDown));
    // What the layout does not carry stays as it was.
    QCOMPARE(received.position(QStringLiteral("upDownPSU2CurrentALARM")), 250);
    QCOMPARE(received.position(QStringLiteral("upDownShutdownDelay")), 1);
    if (variant != 1)
        QCOMPARE(received.position(QStringLiteral("upDownVoltageOUT_1_ALARM_high")), 132);
}

void TestLimitsFrame::supplyCurrentTwoBytes_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<int>("lowField");
    QTest::addColumn<int>("highField");
    // lowField holds the supply ALARM's low byte, with SupplyOkay's low byte after it. The two
    // high bytes are the last two fields of the payload.
    QTest::newRow("VLM3382") << 1 << 30 << 50;
    QTest::newRow("VLM3361") << 2 << 6 << 44;
    QTest::newRow("VLM3374") << 3 << 6 << 32;
}

void TestLimitsFrame::supplyCurrentTwoBytes()
{
    QFETCH(int, variant);
    QFETCH(int, lowField);
    QFETCH(int, highField);
    TLimitMap store = supervisionModelStore(variant);
    store.setPosition(Supervision::SupplyAlarm, 500);
    store.setPosition(Supervision::SupplyOkay, 300);
    const QByteArray frame = Supervision::buildCommand(variant, store);
    // 500 is 0x01F4 and 300 is 0x012C, so the low fields carry F4 and 2C and both high fields
    // carry 01.
    QCOMPARE(fieldOf(frame, lowField), QByteArray("F4"));
    QCOMPARE(fieldOf(frame, highField), QByteArray("01"));
    QCOMPARE(fieldOf(frame, lowField + 1), QByteArray("2C"));
    QCOMPARE(fieldOf(frame, highField + 1), QByteArray("01"));

    // A reply with F4 / 01 sets 500; a high byte of 80h or more gives a negative code.
    QVector<int> codes(Supervision::codeCount(variant), 1);
    codes[lowField] = 0xF4;
    codes[highField] = 0x01;
    codes[lowField + 1] = 0x10;
    // A high byte of 0x80 and a low byte of 0x10 make 0x8010, which is -32752 as a 16-bit signed
    // value. FF FF later gives -1.
    codes[highField + 1] = 0x80;
    TLimitMap target = supervisionModelStore(variant);
    QVERIFY(Supervision::applyCodes(variant, codes, target));
    QCOMPARE(target.position(Supervision::SupplyAlarm), 500);
    QCOMPARE(target.position(Supervision::SupplyOkay), qint16(0x8010));
    QVERIFY(target.position(Supervision::SupplyOkay) < 0);
    codes[highField + 1] = 0xFF;
    codes[lowField + 1] = 0xFF;
    QVERIFY(Supervision::applyCodes(variant, codes, target));
    QCOMPARE(target.position(Supervision::SupplyOkay), -1);
    // ... and such a code is sent back as the same two bytes.
    const QByteArray back = Supervision::buildCommand(variant, target);
    QCOMPARE(fieldOf(back, lowField + 1), QByteArray("FF"));
    QCOMPARE(fieldOf(back, highField + 1), QByteArray("FF"));
    // The command's "setLimits:" is one byte shorter than the reply's "sendLimits:", so the
    // command is one byte below the reply length.
    QCOMPARE(back.size(), int(limitsReplyLength[variant]) - 1);
}

void TestLimitsFrame::applyIgnoresBoundsAndExtraEntries()
{
    // Device values are taken as they stand: no clamping, no order test; entries beyond
    // the layout are ignored, a short array changes nothing.
    TLimitMap store = supervisionModelStore(3);
    // Variant 3 takes 34 codes; 39 are given, all 255. The two-byte supply ALARM becomes 0xFFFF,
    // read as -1. upDownOUT09Delay, beyond variant 3's eight outputs, keeps its 9.
    QVector<int> codes(34 + 5, 255);
    QVERIFY(Supervision::applyCodes(3, codes, store));
    QCOMPARE(store.position(QStringLiteral("upDownTempALARM")), 255);
    QCOMPARE(store.position(QStringLiteral("upDownOUT08Delay")), 255);
    QCOMPARE(store.position(Supervision::SupplyAlarm), qint16(0xFFFF));
    QCOMPARE(store.position(QStringLiteral("upDownOUT09Delay")), 9);

    TLimitMap untouched = supervisionModelStore(3);
    // 33 codes is one short, so applyCodes returns false and the default 50 stays.
    QVERIFY(!Supervision::applyCodes(3, QVector<int>(33, 7), untouched));
    QCOMPARE(untouched.position(QStringLiteral("upDownTempALARM")), 50);
}

// Each value picks the change that replyTable makes before the read.
enum class Case { Okay, LowerCase, Split, LongAfterEtx, WordCase, Separator, NotHex, LongInside, Short, Silent,
                  CorruptStx, MissingPort, PurgeFails, Vanish };

void TestLimitsFrame::replyTable_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<int>("kase");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("firstLines");  // expected prefixes of the log lines, in order

    // A good read logs three lines: the buffer with the reply word, the whole received frame, and
    // what follows the 12-byte lead-in. %1 becomes the reply length and %2 that length less 12.
    const QStringList okLines{QStringLiteral("error?(OK), buffer(%1):_\x02sendLimits:"), QStringLiteral("received(%1):_"),
                              QStringLiteral("copied(%2):_")};
    // Only the buffer line is checked for these rows.
    const QStringList checked{QStringLiteral("error?(OK), buffer(%1):_\x02send")};
    struct Row {
        const char* name;
        Case c;
        int status;
        QStringList lines;
    };
    // Status 0 is success, 3 is a format error, 2 is a reply that is short or never comes, and 1
    // is a port failure. Separator and NotHex still log all three good-read lines before the
    // payload is refused.
    const QList<Row> rows{
        {"okay", Case::Okay, 0, okLines},
        {"lower-case digits", Case::LowerCase, 0, okLines},
        {"reply in pieces", Case::Split, 0, okLines},
        {"extra byte after ETX", Case::LongAfterEtx, 0, okLines},
        {"word case", Case::WordCase, 3, checked},
        {"separator", Case::Separator, 3, okLines},
        {"not a hex digit", Case::NotHex, 3, okLines},
        {"long: extra character inside", Case::LongInside, 3, checked},
        {"short", Case::Short, 2, {QStringLiteral("error?(Operation timed out), buffer(0):__")}},
        {"silent", Case::Silent, 2, {QStringLiteral("error?(Operation timed out), buffer(0):__")}},
        {"no STX", Case::CorruptStx, 3, {QStringLiteral("error?(OK), buffer(%1):_Xsend")}},
        {"port does not open", Case::MissingPort, 1,
         {QStringLiteral("error?(No such file or directory), buffer(0):__"), QStringLiteral("error(No such file or directory), buffer(0):__")}},
        {"purge fails", Case::PurgeFails, 1,
         {QStringLiteral("error?(OK), buffer(%1):_"), QStringLiteral("error(Input/output error), buffer(%1):_")}},
        {"device vanishes", Case::Vanish, 1,
         {QStringLiteral("error?(Invalid argument), buffer(0):__"), QStringLiteral("error(Input/output error), buffer(0):__")}},
    };
    // Each row is expanded for every variant, with the lengths filled in.
    for (int v = 1; v <= 3; ++v)
        for (const Row& r : rows) {
            QStringList lines;
            for (const QString& l : r.lines)
                lines << QString(l).replace(QLatin1String("%1"), QString::number(limitsReplyLength[v]))
                             .replace(QLatin1String("%2"), QString::number(limitsReplyLength[v] - 12));
            QTest::addRow("%s %s", qPrintable(Supervision::modelCode(v)), r.name) << v << int(r.c) << r.status << lines;
        }
}

void TestLimitsFrame::replyTable()
{
    QFETCH(int, variant);
    QFETCH(int, kase);
    QFETCH(int, status);
    QFETCH(QStringList, firstLines);
    Line line(variant);
    const QByteArray good = line.limits.payload();
    QString portName = QStringLiteral("COM1");
    switch (Case(kase)) {
    case Case::Okay:
        break;
    case Case::LowerCase:
        // Lower-case hex digits are accepted. The QVERIFY makes sure the payload has letters, so
        // the case really changes.
        line.limits.setRawPayload(good.toLower());
        QVERIFY(good.toLower() != good);
        break;
    case Case::Split:
        line.device.setFault(Fault::Split, 4000);
        break;
    case Case::LongAfterEtx:
        line.device.setFault(Fault::Long);
        break;
    case Case::WordCase:
        line.limits.setRawReplyContent("sendLimitS:" + good);
        break;
    case Case::Separator: {
        QByteArray p = good;
        // The payload ends "…,XX", so size() - 3 is the last comma.
        p[p.size() - 3] = ';';
        line.limits.setRawPayload(p);
        break;
    }
    case Case::NotHex: {
        QByteArray p = good;
        // Position 4 is the second digit of the second field, since the fields take positions 0-1,
        // 3-4, and so on.
        p[4] = 'G';
        line.limits.setRawPayload(p);
        break;
    }
    case Case::LongInside:
        // One digit inserted after position 10 shifts every later field and makes the reply one
        // byte longer.
        line.limits.setRawPayload(good.left(10) + "0" + good.mid(10));
        break;
    case Case::Short:
        line.device.setFault(Fault::Short);
        break;
    case Case::Silent:
        line.device.setFault(Fault::Silence);
        break;
    case Case::CorruptStx:
        line.device.setFault(Fault::CorruptFraming);
        break;
    case Case::MissingPort:
        portName = QStringLiteral("COM7");
        break;
    case Case::PurgeFails:
        break;
    case Case::Vanish:
        line.device.setFault(Fault::Vanish);
        break;
    }
    // The sentinel is a value no read produces, so any write to codes on failure shows.
    const QVector<int> sentinel(3, -5);
    QVector<int> codes = sentinel;
    ReplyStatus got;
    // failDiscard is set after open()'s own purge, so only the discard inside readReply fails,
    // after the reply has arrived.
    if (Case(kase) == Case::PurgeFails) {
        // The reply arrives, then discarding the buffers fails.
        line.open();
        line.port->sendString(TLimitsFrame::request());
        line.services.line.failDiscard = true;
        got = Supervision::readReply(*line.port, variant, 5000, [&line](const QString& s) { line.log << s; }, codes);
    } else {
        got = line.read(codes, portName);
    }
    QCOMPARE(int(got), status);
    // The whole log is dumped when too few lines came.
    QVERIFY2(line.log.size() >= firstLines.size(), qPrintable(line.log.join(QLatin1Char('\n'))));
    for (int i = 0; i < firstLines.size(); ++i)
        QVERIFY2(line.log.at(i).startsWith(firstLines.at(i)), qPrintable(line.log.at(i) + QStringLiteral(" / ") + firstLines.at(i)));
    if (status == 0) {
        QCOMPARE(codes, line.limits.codes());
        // There are exactly three lines. The received line shows the expected frame alone, so for
        // LongAfterEtx the extra byte is not part of it. The copied line is the part after the
        // 12-byte lead-in, ETX included.
        QCOMPARE(line.log.size(), 3);
        const QByteArray reply = TLimitsFrame::reply(Case(kase) == Case::LowerCase ? good.toLower() : good);
        QCOMPARE(line.log.at(1), QStringLiteral("received(%1):_").arg(reply.size()) + QString::fromLatin1(reply) + QLatin1Char('_'));
        QCOMPARE(line.log.at(2), QStringLiteral("copied(%1):_").arg(reply.size() - 12) + QString::fromLatin1(reply.mid(12)) +
                                     QLatin1Char('_'));
    } else {
        QCOMPARE(codes, sentinel);  // nothing handed on
    }
    // The surplus of a long reply is purged: the line is clean for the next exchange.
    if (Case(kase) == Case::LongAfterEtx) {
        line.device.setFault(Fault::None);
        line.port->sendString(TLimitsFrame::request());
        // The same port is used without reopening, so a leftover byte would spoil this read.
        QCOMPARE(int(Supervision::readReply(*line.port, variant, 5000, [](const QString&) {}, codes)), 0);
    }
}

void TestLimitsFrame::commandAcknowledge_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("ACK") << int(Fault::None) << true;
    QTest::newRow("wrong byte") << int(Fault::WrongAck) << false;
    QTest::newRow("silent") << int(Fault::Silence) << false;
}

void TestLimitsFrame::commandAcknowledge()
{
    QFETCH(int, fault);
    QFETCH(bool, accepted);
    Line line(1);
    TLimitMap store = supervisionModelStore(1);
    store.setPosition(Supervision::SupplyAlarm, 500);
    line.device.setFault(Fault(fault));
    line.open();
    const QByteArray frame = Supervision::buildCommand(1, store);
    // sendCommand returns true only for the ACK; a wrong byte or silence gives false.
    QCOMPARE(TLimitsFrame::sendCommand(*line.port, frame), accepted);
    QCOMPARE(line.port->lastErrorText(), QStringLiteral("OK"));  // the wait purges
    // In every case, including WrongAck and silence, the frame reached the device.
    QCOMPARE(line.device.frames().last(), frame);
    // The device took the whole set: 500 as F4 and 01.
    QCOMPARE(line.limits.codes().at(30), 0xF4);
    QCOMPARE(line.limits.codes().at(50), 0x01);
}

// Every fixed byte of a supervision reply, wrong once: STX, each letter of the reply word
// (its case turned) and its ":", each "," between the fields, ETX. Each gives the format
// error and hands nothing on.
void TestLimitsFrame::replyFixedBytes_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<int>("fields");
    QTest::addColumn<QList<int>>("positions");  // 0-based byte positions in the reply
    QTest::addColumn<QByteArray>("wrong");      // the byte put at each position, in order
    const struct {
        int variant;
        const char* name;
        int fields;
        int length;
    } models[] = {{1, "VLM3382", 52, 168}, {2, "VLM3361", 46, 150}, {3, "VLM3374", 34, 114}};
    for (const auto& m : models) {
        QList<int> word, separators;
        // Positions 1 to 11 are "sendLimits:". "SENDlIMITS;" turns every letter's case and puts
        // ";" for the colon, and each byte is tested on its own.
        for (int p = 1; p <= 11; ++p)
            word << p;
        // Field i's digits start at 12 + 3i, so its following comma is at 14 + 3i. There are
        // fields - 1 of these commas.
        for (int i = 0; i + 1 < m.fields; ++i)
            separators << 14 + 3 * i;
        // STX is replaced by ETX, and ETX, at length - 1, is replaced by STX.
        QTest::addRow("%s STX", m.name) << m.variant << m.fields << QList<int>{0} << QByteArray("\x03");
        QTest::addRow("%s reply word", m.name) << m.variant << m.fields << word << QByteArray("SENDlIMITS;");
        QTest::addRow("%s separators", m.name) << m.variant << m.fields << separators
                                              << QByteArray(separators.size(), ';');
        QTest::addRow("%s ETX", m.name) << m.variant << m.fields << QList<int>{m.length - 1} << QByteArray("\x02");
    }
}

void TestLimitsFrame::replyFixedBytes()
{
    QFETCH(int, variant);
    QFETCH(int, fields);
    QFETCH(QList<int>, positions);
    QFETCH(QByteArray, wrong);
    Line line(variant);
    const QByteArray good = zeroReply(fields);
    QVector<int> codes;
    // The unchanged reply must read cleanly first, so any later failure comes from the single
    // changed byte.
    QCOMPARE(int(readAnswer(line, good, codes)), 0);
    for (int i = 0; i < positions.size(); ++i) {
        QByteArray reply = good;
        reply[positions.at(i)] = wrong.at(i);
        // Each pass starts again from the good reply and changes only one position.
        QVector<int> untouched{-5};
        QVERIFY2(readAnswer(line, reply, untouched) == StatusFormatError, qPrintable(QStringLiteral("byte %1").arg(positions.at(i))));
        QCOMPARE(untouched, QVector<int>{-5});
    }
}

// Each digit of each field: 0-9, A-F and a-f are read as hexadecimal digits, the characters
// just outside those runs give the format error.
void TestLimitsFrame::replyDigitCharacters_data()
{
    // The rows give a digit character and its value, which is negative for a character that must
    // be refused.
    addHexDigitCharacterRows();
}

void TestLimitsFrame::replyDigitCharacters()
{
    QFETCH(char, digit);
    QFETCH(int, value);
    const struct {
        int variant;
        int fields;
    } models[] = {{1, 52}, {2, 46}, {3, 34}};
    for (const auto& m : models) {
        Line line(m.variant);
        const QByteArray good = zeroReply(m.fields);
        for (int field = 0; field < m.fields; ++field)
            for (int high = 0; high < 2; ++high) {
                QByteArray reply = good;
                // Field f's high digit is at 12 + 3f, and its low digit is one byte on.
                reply[12 + 3 * field + (high ? 0 : 1)] = digit;
                QVector<int> codes{-5};
                const ReplyStatus status = readAnswer(line, reply, codes);
                const QString where = QStringLiteral("variant %1 field %2 digit %3").arg(m.variant).arg(field).arg(high ? 1 : 2);
                if (value < 0) {
                    QVERIFY2(status == StatusFormatError, qPrintable(where));
                    QCOMPARE(codes, QVector<int>{-5});
                } else {
                    QVERIFY2(status == StatusOk, qPrintable(where));
                    QVector<int> expected(m.fields, 0);
                    // With the other fields at 00, only the changed field is nonzero: the digit's
                    // value, times 16 in the high place.
                    expected[field] = high ? value * 16 : value;
                    QVERIFY2(codes == expected, qPrintable(where));
                }
            }
    }
}

QTEST_GUILESS_MAIN(TestLimitsFrame)
#include "test_limitsframe.moc"
