// The R8517 window's five-block exchange and its configuration file, driven through its
// buttons against a scripted R8517 on the virtual-time line.
#include "midi/unit_R8517.h"
#include "r8517device.h"
#include "windowsfixture.h"

#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {

TForm_R8517* w()
{
    // Shorthand for the global R8517 window, read on every call rather than kept, since each test
    // builds its own Rig.
    return Form_R8517;
}

QStringList memoLines()
{
    // Memo text split into lines by memoTextLines, so expectations can be written line by line.
    return memoTextLines(w()->memo_debug->toPlainText());
}

QByteArray frame(const QByteArray& content)
{
    // Wraps content in STX (02h) and ETX (03h), as each frame appears in the device log;
    // frame("setConfig:0000,1,1") is the last frame of a default APPLY.
    return '\x02' + content + '\x03';
}

// The four write payloads of the default table, written out from the table of defaults.
const QByteArray DefaultA = "A,A00101B00101A10202B10202A20303B20303A30404B30404"
                            "A40505B40505A50606B50606A60707B60707A70808B70808";
// Each payload is the block letter, a comma and 16 commands of six hex digits, 98 bytes. Commands
// alternate ON and OFF per I/O, and blocks A, B, C and D hold GPI 1-8, GPI 9-16, GPO 1-8 and GPO
// 9-16.
const QByteArray DefaultB = "B,A81111B81111A91212B91212AA1313BA1313AB1414BB1414"
                            "AC1515BC1515AD1616BD1616AE1717BE1717AF1818BF1818";
// The GPO defaults are Note On for ON and Note Off for OFF with data byte 2 at 00h: status 90h/80h
// in block C, 91h/81h in block D.
const QByteArray DefaultC = "C,903C00803C00903E00803E00904000804000904100804100"
                            "904300804300903000803000904700804700904800804800";
const QByteArray DefaultD = "D,913C00813C00913E00813E00914000814000914100814100"
                            "914300814300913000813000914700814700914800814800";

// Members are built in declaration order, so device exists before r8517 is made from it, and the
// fixture exists before either.
struct Rig {
    WindowsFixture fx;
    FramedDevice device;
    R8517Device r8517{device};
    // One entry per frame the device receives: true if either exchange button was enabled at that
    // moment.
    QList<bool> buttonsDuringExchange;

    Rig()
    {
        // Routes the fixture's virtual line to this device; without it the exchange would reach no
        // scripted R8517.
        fx.services.line.device = &device;
        r8517.onFrame = [this] {
            buttonsDuringExchange << (w()->btn_read_device->isEnabled() || w()->btn_write_device->isEnabled());
        };
    }
    // True only when both buttons are enabled again, as every test expects once an exchange has
    // ended.
    bool buttonsEnabled() const { return w()->btn_read_device->isEnabled() && w()->btn_write_device->isEnabled(); }
    // Counts how often the line waited the given number of milliseconds; timeouts(2000) is 5 when
    // no block is acknowledged.
    int timeouts(int ms) const { return int(fx.services.transcript.count(QStringLiteral("port timeout %1").arg(ms))); }
};

// Something in every part of the window that a read or a load would change.
void markWindow()
{
    // GPI 01 ON, the row selected at start, gets C5h 66h 00h, and GPO 16 OFF gets D7h 12h 00h.
    midiCommands[0][0][0] = {0xC5, 0x66, 0x00};
    midiCommands[1][1][15] = {0xD7, 0x12, 0x00};
    // The table was changed behind the window, so the display is redrawn to show it.
    refreshDisplay(displayMode);
    w()->cg_GPO_A->checkBox(4)->click();  // GPO 5 PULSE
    // Pulse index 0 and pass-through off differ from the defaults, index 1 and on.
    w()->rg_pulseWidth->setItemIndex(0);
    w()->cb_throughOut->setChecked(false);
}

// Everything a read, a load or a save can touch, compared as a whole; gpoA holds the GPO 1-8
// labels, which show both the commands and the PULSE flags as TRG.
struct WindowState {
    TMidiTable table;
    quint16 mask;
    int pulse;
    bool through;
    QStringList gpoA;
    bool operator==(const WindowState& o) const
    {
        return table == o.table && mask == o.mask && pulse == o.pulse && through == o.through && gpoA == o.gpoA;
    }
};

WindowState state()
{
    // The mask, pulse index and pass-through flag come from the window's settings, not from the
    // device.
    const TMidiSettings s = w()->settings();
    return {midiCommands, s.pulseMask, s.pulseIndex, s.throughOut, w()->rg_GPO_A->items()};
}

} // namespace

class TestR8517Exchange : public QObject {
    Q_OBJECT
private slots:
    void applyWritesFiveBlocks();
    void applyConfiguration_data();
    void applyConfiguration();
    void applyToASilentDevice();
    void applyOverAFailingLine_data();
    void applyOverAFailingLine();
    void readAllFiveBlocks();
    void readStopsAtTheFirstFailure_data();
    void readStopsAtTheFirstFailure();
    void readOddReplies_data();
    void readOddReplies();
    void readKeepsASelectionInAnotherGroup();
    void replyLetterDecides();
    void configurationReplyClearsPulseFlags();
    void saveDefaults();
    void saveAndLoadRoundTrip();
    void savedFilesLoadAgain_data();
    void savedFilesLoadAgain();
    void loadChecks_data();
    void loadChecks();
    void loadAccepts_data();
    void loadAccepts();
    void fileErrorsReachTheTechnician();
};

void TestR8517Exchange::applyWritesFiveBlocks()
{
    Rig rig;
    // This line must be gone afterwards: an exchange starts with an empty memo.
    w()->memo_debug->appendPlainText(QStringLiteral("from before"));
    // Drops the fixture's own startup entries, so the transcript below begins with this APPLY.
    rig.fx.services.transcript.clear();
    w()->btn_write_device->click();
    // Four MIDI payloads in letter order, then the default configuration: no PULSE GPO, pulse
    // index 1, pass-through on.
    QCOMPARE(rig.r8517.writes(), (QList<QByteArray>{DefaultA, DefaultB, DefaultC, DefaultD, "0000,1,1"}));
    const QList<QByteArray> frames = rig.device.frames();
    QCOMPARE(frames.size(), 5);
    QCOMPARE(frames.at(0), frame("setMIDI__:" + DefaultA));
    // The 10 bytes of setMIDI__:, the 98 of the payload and the two frame bytes give 110.
    QCOMPARE(frames.at(0).size(), 110);
    QCOMPARE(frames.at(4), QByteArray("\x02setConfig:0000,1,1\x03"));
    QCOMPARE(memoLines(), (QStringList{"data block 1/5 written.", "data block 2/5 written.", "data block 3/5 written.",
                                       "data block 4/5 written.", "data block 5/5 written."}));
    QVERIFY(rig.fx.services.messages.isEmpty());
    // Every frame arrived while both buttons were disabled.
    QCOMPARE(rig.buttonsDuringExchange, (QList<bool>{false, false, false, false, false}));
    QVERIFY(rig.buttonsEnabled());
    // The port is created and freed once for the whole exchange, not once per block.
    QCOMPARE(rig.fx.services.line.created, 1);
    QCOMPARE(rig.fx.services.line.freed, 1);
    // One port for all five blocks: opened, paused, configured, purged; each block sent,
    // acknowledged and purged.
    const QStringList t = rig.fx.services.transcript;
    QCOMPARE(t.mid(0, 5), (QStringList{"port create", "port open COM3", "sleep 250", "port config 19200 8N0 0 0",
                                       "port purge"}));
    // One purge after configuring plus one after each of the five blocks.
    QCOMPARE(t.count(QStringLiteral("port purge")), 6);
    QCOMPARE(t.last(), QStringLiteral("port free"));
}

void TestR8517Exchange::applyConfiguration_data()
{
    QTest::addColumn<QList<int>>("pulseGpos");
    QTest::addColumn<int>("pulse");
    QTest::addColumn<bool>("through");
    QTest::addColumn<QByteArray>("payload");
    // GPO 1 and 16 set bits 0 and 15 of the mask, 0001h | 8000h = 8001h; GPO 9 is bit 8, 0100h;
    // GPO 3 and 12 are bits 2 and 11, 0004h | 0800h = 0804h.
    QTest::newRow("GPO 1 and 16, 1.000ms, no pass-through") << QList<int>{1, 16} << 3 << false << QByteArray("8001,3,0");
    QTest::newRow("GPO 9, 100ms") << QList<int>{9} << 0 << true << QByteArray("0100,0,1");
    QTest::newRow("GPO 3 and 12, 500ms") << QList<int>{3, 12} << 2 << true << QByteArray("0804,2,1");
}

void TestR8517Exchange::applyConfiguration()
{
    QFETCH(QList<int>, pulseGpos);
    QFETCH(int, pulse);
    QFETCH(bool, through);
    QFETCH(QByteArray, payload);
    Rig rig;
    for (int gpo : pulseGpos)
        (gpo <= 8 ? w()->cg_GPO_A : w()->cg_GPO_B)->checkBox((gpo - 1) % 8)->click();
    w()->rg_pulseWidth->setItemIndex(pulse);
    w()->cb_throughOut->setChecked(through);
    w()->btn_write_device->click();
    QCOMPARE(rig.device.frames().last(), frame("setConfig:" + payload));
    // A PULSE GPO still has its OFF command written.
    QCOMPARE(rig.r8517.writes().at(2), DefaultC);
}

void TestR8517Exchange::applyToASilentDevice()
{
    Rig rig;
    // The device takes every frame but never acknowledges.
    rig.r8517.setAcknowledge(false);
    w()->btn_write_device->click();
    // A missing acknowledge does not stop the APPLY: all five frames still go out.
    QCOMPARE(rig.device.frames().size(), 5);
    QCOMPARE(memoLines(), (QStringList{"write timeout 1/5 (OK)", "write timeout 2/5 (OK)", "write timeout 3/5 (OK)",
                                       "write timeout 4/5 (OK)", "write timeout 5/5 (OK)"}));
    // Each acknowledge awaited 2000 ms on the virtual clock, after the 250 ms pause.
    QCOMPARE(rig.timeouts(2000), 5);
    // The clock moves only in the virtual line, so its value is exact: 250 + 5 * 2000 = 10250 ms.
    QCOMPARE(rig.fx.services.clock.now, qint64(250 + 5 * 2000));
    QVERIFY(rig.buttonsEnabled());
    QCOMPARE(rig.fx.services.line.freed, 1);
}

void TestR8517Exchange::readAllFiveBlocks()
{
    Rig rig;
    // Mask 8001h (GPO 1 and 16), pulse index 2, pass-through off.
    rig.r8517.setConfig("8001,2,0");
    w()->memo_debug->appendPlainText(QStringLiteral("from before"));
    w()->btn_read_device->click();
    // One request per block, each naming its block letter, then the configuration request.
    QCOMPARE(rig.device.frames(),
             (QList<QByteArray>{"\x02getMIDI__A\x03", "\x02getMIDI__B\x03", "\x02getMIDI__C\x03",
                                "\x02getMIDI__D\x03", "\x02getConfig_\x03"}));
    QCOMPARE(memoLines(), (QStringList{"data block 1/5 received.", "data block 2/5 received.", "data block 3/5 received.",
                                       "data block 4/5 received.", "data block 5/5 received."}));
    // The scripted device holds 9x 1c 4c in block x (command c = 0..15).
    QCOMPARE(midiCommands[0][0][0], (TMidiCommand{0x90, 0x10, 0x40}));
    QCOMPARE(midiCommands[0][1][7], (TMidiCommand{0x90, 0x1F, 0x4F}));
    QCOMPARE(midiCommands[0][0][8], (TMidiCommand{0x91, 0x10, 0x40}));
    QCOMPARE(midiCommands[1][1][0], (TMidiCommand{0x92, 0x11, 0x41}));
    QCOMPARE(midiCommands[1][0][15], (TMidiCommand{0x93, 0x1E, 0x4E}));
    // GPI 01 OFF is command 1 of block A: 90h 11h 41h.
    QCOMPARE(w()->rg_GPI_A->itemText(1), QStringLiteral("GPI 01 OFF -  $90  $11  $41"));
    // GPI 01 ON stays selected and its editors show the new command (Note On: byte 2 off, 0).
    QCOMPARE(w()->btn_assign_MIDI_command->text(), QStringLiteral("assign to 'GPI 01 ON'"));
    QCOMPARE(w()->cb_MIDI_event->itemIndex(), 1);
    QCOMPARE(w()->cb_MIDI_data_byte_1->itemIndex(), 0x10);
    QCOMPARE(w()->cb_MIDI_data_byte_2->itemIndex(), 0);
    // Configuration: GPO 1 and 16 in PULSE mode, 500 ms, no pass-through.
    QVERIFY(w()->cg_GPO_A->checked(0));
    QVERIFY(w()->cg_GPO_B->checked(7));
    // GPO 01 is in PULSE mode, so its ON row reads TRG and shows command 0 of block C.
    QCOMPARE(w()->rg_GPO_A->itemText(0), QStringLiteral("GPO 01 TRG -  $92  $10  $40"));
    // The OFF row of a PULSE GPO, here GPO 16 (item 15), cannot be selected.
    QVERIFY(!w()->rg_GPO_B->itemEnabled(15));
    QCOMPARE(w()->rg_pulseWidth->itemIndex(), 2);
    QVERIFY(!w()->cb_throughOut->isChecked());
    QVERIFY(rig.fx.services.messages.isEmpty());
    QCOMPARE(rig.buttonsDuringExchange, (QList<bool>{false, false, false, false, false}));
    QVERIFY(rig.buttonsEnabled());
    QCOMPARE(rig.fx.services.line.freed, 1);
}

void TestR8517Exchange::readStopsAtTheFirstFailure_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("block");
    QTest::addColumn<QString>("line");
    QTest::addColumn<qint64>("clock");
    // A missing or short reply costs the full 2000 ms wait after the 250 ms pause. Wrong content
    // of the right length and a missing port fail at once, leaving the clock at 250.
    QTest::newRow("silent at block 3") << "silent" << 3 << "request 3/5 failed (length error)" << qint64(250 + 2000);
    QTest::newRow("short reply at block 2") << "short" << 2 << "request 2/5 failed (length error)" << qint64(250 + 2000);
    QTest::newRow("g in block 4") << "not hex" << 4 << "request 4/5 failed (format error)" << qint64(250);
    QTest::newRow("misspelt word in block 1") << "word" << 1 << "request 1/5 failed (format error)" << qint64(250);
    QTest::newRow("pulse 4 in block 5") << "pulse 4" << 5 << "request 5/5 failed (format error)" << qint64(250);
    QTest::newRow("flag 2 in block 5") << "flag 2" << 5 << "request 5/5 failed (format error)" << qint64(250);
    // With no COM3 the request never goes out, the memo shows the system error text, and no frame
    // reaches the device.
    QTest::newRow("port missing") << "port" << 1 << "request 1/5 failed (No such file or directory)" << qint64(250);
}

void TestR8517Exchange::readStopsAtTheFirstFailure()
{
    QFETCH(QString, kind);
    QFETCH(int, block);
    QFETCH(QString, line);
    QFETCH(qint64, clock);
    Rig rig;
    // The 96 digits of block A, reused to build wrong replies of known length.
    const QByteArray digits = rig.r8517.block('A');
    // Each kind spoils one reply: short drops one of the 96 digits, not hex puts a g at position
    // 50 and keeps the length, word misspells the reply word at the same length, and the last two
    // configuration kinds give a pulse index above 3 or a flag above 1.
    if (kind == QLatin1String("silent"))
        rig.r8517.setSilentFrom(block);
    else if (kind == QLatin1String("short"))
        rig.r8517.setRawReply(block, "sendMIDI_:B," + digits.left(95));
    else if (kind == QLatin1String("not hex"))
        rig.r8517.setRawReply(block, "sendMIDI_:D," + digits.left(50) + "g" + digits.mid(51));
    else if (kind == QLatin1String("word"))
        rig.r8517.setRawReply(block, "sendMIDI__A," + digits);
    else if (kind == QLatin1String("pulse 4"))
        rig.r8517.setConfig("8001,4,0");
    else if (kind == QLatin1String("flag 2"))
        rig.r8517.setConfig("8001,1,2");
    else if (kind == QLatin1String("port"))
        rig.fx.services.line.existingPorts.remove(QStringLiteral("COM3"));
    // Marked after the script is set up and before the read, so any change made by the failed read
    // shows in the comparison.
    markWindow();
    const WindowState before = state();

    w()->btn_read_device->click();

    QStringList expected;
    for (int k = 1; k < block; ++k)
        expected << QStringLiteral("data block %1/5 received.").arg(k);
    expected << line;
    QCOMPARE(memoLines(), expected);
    // No request after the failed one.
    QCOMPARE(rig.device.frames().size(), kind == QLatin1String("port") ? 0 : block);
    // Blocks before the failure are kept; nothing else changed.
    WindowState after = state();
    // Block A is checked only when the failure came after it: the scripted command 0 of block A is
    // 90h 10h 40h, and command 15 of block B is 91h 1Fh 4Fh.
    if (block > 1)
        QCOMPARE(midiCommands[0][0][0], (TMidiCommand{0x90, 0x10, 0x40}));
    if (block > 2)
        QCOMPARE(midiCommands[0][1][15], (TMidiCommand{0x91, 0x1F, 0x4F}));
    // With block C refused, the whole GPO half still equals its state before the read.
    if (block == 3)
        QCOMPARE(midiCommands[1], before.table[1]);  // GPO untouched
    // Block C was stored, so only GPO 9-16 (I/O 8 to 15) must match the earlier table.
    if (block == 4)  // nothing of the refused block D
        for (int io = 8; io < 16; ++io)
            for (int st = 0; st < 2; ++st)
                QCOMPARE(midiCommands[1][st][io], before.table[1][st][io]);
    // A failure at the first block leaves the whole window as markWindow left it.
    if (block == 1)
        QCOMPARE(after, before);
    // The selected GPI 01 ON was reloaded after block 1 was stored (90h 10h 40h: Note On,
    // channel 1, 10h, byte 2 forced to 0), also when a later block failed.
    const QList<int> editors = {w()->cb_MIDI_event->itemIndex(), w()->cb_MIDI_channel->itemIndex(),
                                w()->cb_MIDI_data_byte_1->itemIndex(), w()->cb_MIDI_data_byte_2->itemIndex()};
    // Without a reload the editors still show the start-up command of GPI 01 ON, A0h 01h 01h:
    // event 2, channel 0, bytes 1 and 1.
    QCOMPARE(editors, (block > 1 ? QList<int>{1, 0, 0x10, 0} : QList<int>{2, 0, 1, 1}));
    // A refused configuration block leaves the mask, pulse index and flag unchanged, although all
    // four MIDI blocks were stored.
    if (block == 5) {
        QCOMPARE(after.mask, before.mask);
        QCOMPARE(after.pulse, before.pulse);
        QCOMPARE(after.through, before.through);
    }
    QCOMPARE(rig.fx.services.clock.now, clock);
    QVERIFY(rig.buttonsEnabled());
    // Every port that was created is freed, also when the read stops early.
    QCOMPARE(rig.fx.services.line.created, rig.fx.services.line.freed);
}

void TestR8517Exchange::applyOverAFailingLine_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("frames");  // frames the device received
    // Fills each per-block template with its block number, 1 to 5.
    auto lines = [](const QStringList& perBlock) {
        QStringList l;
        for (int k = 1; k <= 5; ++k)
            l << perBlock.at(k - 1).arg(k);
        return l;
    };
    const QString ok = QStringLiteral("data block %1/5 written.");
    const QString none = QStringLiteral("write timeout %1/5 (OK)");
    const QString gone = QStringLiteral("write timeout %1/5 (Input/output error)");
    // An acknowledge of 15h counts as none: each block reports a timeout with no port error, yet
    // every frame is delivered.
    QTest::newRow("15h for every acknowledge") << "wrong ack" << lines({none, none, none, none, none}) << 5;
    // If the port cannot be opened, every block still reports, with the system error, and no frame
    // reaches the device.
    QTest::newRow("port missing") << "missing"
                                  << lines(QStringList(5, QStringLiteral("write timeout %1/5 (No such file or directory)")))
                                  << 0;
    QTest::newRow("port held by another program")
        << "busy" << lines(QStringList(5, QStringLiteral("write timeout %1/5 (Permission error while locking the device)")))
        << 0;
    // Only block B's send fails; the APPLY carries on with the rest, so four frames arrive.
    QTest::newRow("send of block 2 fails") << "send 2" << lines({ok, none, ok, ok, ok}) << 4;
    // From the third frame on the device is gone: block 3 and every later block end in an
    // input/output error, and no further frame arrives.
    QTest::newRow("device gone at block 3") << "vanish 3" << lines({ok, ok, gone, gone, gone}) << 3;
    // A surplus byte after the acknowledge does not stop a block from counting as written.
    QTest::newRow("reply too long") << "long" << lines({ok, ok, ok, ok, ok}) << 5;
}

void TestR8517Exchange::applyOverAFailingLine()
{
    QFETCH(QString, failure);
    QFETCH(QStringList, lines);
    QFETCH(int, frames);
    Rig rig;
    if (failure == QLatin1String("wrong ack"))
        rig.device.setFault(Fault::WrongAck);
    else if (failure == QLatin1String("missing"))
        rig.fx.services.line.existingPorts.remove(QStringLiteral("COM3"));
    else if (failure == QLatin1String("busy"))
        rig.fx.services.line.busyPorts.insert(QStringLiteral("COM3"));
    else if (failure == QLatin1String("send 2"))
        rig.fx.services.line.failingSends << frame("setMIDI__:" + DefaultB);
    else if (failure == QLatin1String("long"))
        rig.device.setFault(Fault::Long);
    else if (failure == QLatin1String("vanish 3"))
        rig.r8517.onFrame = [&rig] {
            if (rig.device.frames().size() == 3)  // the frame is logged before it is answered
                rig.device.setFault(Fault::Vanish);
        };
    w()->btn_write_device->click();
    QCOMPARE(memoLines(), lines);
    QCOMPARE(rig.device.frames().size(), frames);
    QVERIFY(rig.fx.services.messages.isEmpty());
    // Line failures reach the memo only, never the fixture's messages or exceptions.
    QVERIFY(rig.fx.services.exceptions.isEmpty());
    QVERIFY(rig.buttonsEnabled());
    // Even when COM3 cannot be opened, exactly one port object is created and freed.
    QCOMPARE(rig.fx.services.line.created, 1);
    QCOMPARE(rig.fx.services.line.freed, 1);
}

void TestR8517Exchange::readOddReplies_data()
{
    QTest::addColumn<QString>("odd");
    QTest::addColumn<QStringList>("lines");
    const QStringList all = {"data block 1/5 received.", "data block 2/5 received.", "data block 3/5 received.",
                             "data block 4/5 received.", "data block 5/5 received."};
    // A surplus byte, a reply in pieces and lower-case hex digits are all tolerated.
    QTest::newRow("one byte too many") << "long" << all;
    QTest::newRow("replies in pieces") << "split" << all;
    QTest::newRow("lower-case digits") << "lower" << all;
    // Framing, the block letter and the comma are checked on the first reply, and each of these
    // faults stops the read at block 1; a lower-case letter a is refused, although lower-case hex
    // digits are not.
    QTest::newRow("first byte not STX") << "framing" << QStringList{"request 1/5 failed (format error)"};
    QTest::newRow("letter E") << "letter E" << QStringList{"request 1/5 failed (format error)"};
    QTest::newRow("letter a") << "letter a" << QStringList{"request 1/5 failed (format error)"};
    QTest::newRow("no comma after the letter") << "comma" << QStringList{"request 1/5 failed (format error)"};
    QTest::newRow("last byte not ETX") << "etx" << QStringList{"request 1/5 failed (format error)"};
    // sendConfig8001,1,1 is shorter than the reply the tool waits for, so it is a length error;
    // sendConfig_8001,1,1 is long enough but has the wrong word, so it is a format error.
    QTest::newRow("configuration word of ten characters")
        << "config 20" << (all.mid(0, 4) << "request 5/5 failed (length error)");
    QTest::newRow("configuration word sendConfig_")
        << "config word" << (all.mid(0, 4) << "request 5/5 failed (format error)");
    QTest::newRow("g in the mask") << "config g" << (all.mid(0, 4) << "request 5/5 failed (format error)");
    // The device vanishes as the given request arrives, so the read stops with an input/output
    // error at that block.
    QTest::newRow("device gone at block 5") << "vanish 5"
                                            << (all.mid(0, 4) << "request 5/5 failed (Input/output error)");
    QTest::newRow("device gone at block 2") << "vanish 2"
                                            << QStringList{"data block 1/5 received.",
                                                           "request 2/5 failed (Input/output error)"};
}

void TestR8517Exchange::readOddReplies()
{
    QFETCH(QString, odd);
    QFETCH(QStringList, lines);
    Rig rig;
    const QByteArray a = rig.r8517.block('A');
    if (odd == QLatin1String("long"))
        rig.device.setFault(Fault::Long);
    else if (odd == QLatin1String("split"))
        rig.device.setFault(Fault::Split, 1900);
    else if (odd == QLatin1String("lower")) {
        // The first command of block C in lower case must be stored as C1h ABh CDh, and the mask
        // 800b as 800Bh.
        rig.r8517.setBlock('C', "c1abcd" + rig.r8517.block('C').mid(6));
        rig.r8517.setConfig("800b,3,0");
    } else if (odd == QLatin1String("framing"))
        rig.device.setFault(Fault::CorruptFraming);
    else if (odd == QLatin1String("letter E"))
        rig.r8517.setRawReply(1, "sendMIDI_:E," + a);
    else if (odd == QLatin1String("letter a"))
        rig.r8517.setRawReply(1, "sendMIDI_:a," + a);
    else if (odd == QLatin1String("comma"))
        rig.r8517.setRawReply(1, "sendMIDI_:A;" + a);
    else if (odd == QLatin1String("etx"))
        rig.r8517.setRawReply(1, "sendMIDI_:A," + a.left(95) + "\x03" + "0");
    else if (odd == QLatin1String("config 20"))
        rig.r8517.setRawReply(5, "sendConfig8001,1,1");
    else if (odd == QLatin1String("config word"))
        rig.r8517.setRawReply(5, "sendConfig_8001,1,1");
    else if (odd == QLatin1String("config g"))
        rig.r8517.setConfig("800g,1,1");
    else if (odd.startsWith(QLatin1String("vanish")))
        rig.r8517.onFrame = [&rig, odd] {
            // The trailing digit of the row, 5 or 2, names the frame count at which the device
            // disappears.
            if (rig.device.frames().size() == odd.back().digitValue())
                rig.device.setFault(Fault::Vanish);
        };
    markWindow();
    const WindowState before = state();
    w()->btn_read_device->click();
    QCOMPARE(memoLines(), lines);
    // One frame per memo line: each block that was received or refused had its own request.
    QCOMPARE(rig.device.frames().size(), odd == QLatin1String("vanish 2") ? 2 : lines.size());
    if (lines.size() == 5) {
        QCOMPARE(midiCommands[0][0][0], (TMidiCommand{0x90, 0x10, 0x40}));
        // Command 15 of block D, GPO 16 OFF, replaces the D7h 12h 00h set by markWindow.
        QCOMPARE(midiCommands[1][1][15], (TMidiCommand{0x93, 0x1F, 0x4F}));
    }
    if (odd == QLatin1String("lower")) {
        // Mask 800Bh puts GPO 1 in PULSE mode, so its ON row reads TRG with the command given in
        // lower case.
        QCOMPARE(midiCommands[1][0][0], (TMidiCommand{0xC1, 0xAB, 0xCD}));
        QCOMPARE(w()->rg_GPO_A->itemText(0), QStringLiteral("GPO 01 TRG -  $C1  $AB  $CD"));
        QCOMPARE(int(w()->settings().pulseMask), 0x800B);
        QCOMPARE(w()->rg_pulseWidth->itemIndex(), 3);
    }
    // A failure at the first block leaves every part of the window as marked.
    if (lines.size() == 1)
        QVERIFY(state() == before);
    // A refused configuration reply keeps the window's mask, pulse index and pass-through.
    if (lines.last().startsWith(QLatin1String("request 5/5"))) {
        const WindowState after = state();
        QCOMPARE(after.mask, before.mask);
        QCOMPARE(after.pulse, before.pulse);
        QCOMPARE(after.through, before.through);
        QCOMPARE(after.gpoA, w()->rg_GPO_A->items());
    }
    QVERIFY(rig.fx.services.messages.isEmpty());
    QVERIFY(rig.fx.services.exceptions.isEmpty());
    QVERIFY(rig.buttonsEnabled());
    QCOMPARE(rig.fx.services.line.freed, 1);
}

void TestR8517Exchange::readKeepsASelectionInAnotherGroup()
{
    Rig rig;
    w()->rg_GPO_B->setItemIndex(5);  // GPO 11 OFF: 81h 40h 00h
    // The editor is changed but not assigned, so only the editor holds 5Dh.
    w()->cb_MIDI_data_byte_1->setItemIndex(0x5D);
    w()->btn_read_device->click();
    QCOMPARE(memoLines().size(), 5);
    QCOMPARE(midiCommands[1][1][10], (TMidiCommand{0x93, 0x15, 0x45}));  // block D, command 5
    QCOMPARE(w()->rg_GPO_B->itemText(5), QStringLiteral("GPO 11 OFF -  $93  $15  $45"));
    // Only a selection in "GPI 1-8" is reloaded: this one keeps its caption and editors.
    QCOMPARE(w()->rg_GPI_A->itemIndex(), -1);
    QCOMPARE(w()->rg_GPO_B->itemIndex(), 5);
    QCOMPARE(w()->btn_assign_MIDI_command->text(), QStringLiteral("assign to 'GPO 11 OFF'"));
    // 81h 40h 00h is still shown as event 0 and channel index 1, and the unassigned 5Dh is kept.
    QCOMPARE(w()->cb_MIDI_event->itemIndex(), 0);
    QCOMPARE(w()->cb_MIDI_channel->itemIndex(), 1);
    QCOMPARE(w()->cb_MIDI_data_byte_1->itemIndex(), 0x5D);
}

void TestR8517Exchange::replyLetterDecides()
{
    Rig rig;
    // The reply to the request for block A carries the letter C, with commands C1h 01h 02h up to
    // D0h 31h 32h.
    rig.r8517.setRawReply(1, "sendMIDI_:C,"
                             "C10102C20304C30506C40708C50910C61112C71314C81516"
                             "C91718CA1920CB2122CC2324CD2526CE2728CF2930D03132");
    // Block 2 gets no answer, so the read ends after storing only this first reply.
    rig.r8517.setSilentFrom(2);
    w()->btn_read_device->click();
    QCOMPARE(memoLines(), (QStringList{"data block 1/5 received.", "request 2/5 failed (length error)"}));
    // Stored as GPO 1-8, not GPI 1-8.
    QCOMPARE(midiCommands[1][0][0], (TMidiCommand{0xC1, 0x01, 0x02}));
    QCOMPARE(midiCommands[1][1][0], (TMidiCommand{0xC2, 0x03, 0x04}));
    // Command 15, D0h 31h 32h, goes to GPO 8 OFF, item 15 of the GPO 1-8 group.
    QCOMPARE(midiCommands[1][1][7], (TMidiCommand{0xD0, 0x31, 0x32}));
    QCOMPARE(w()->rg_GPO_A->itemText(15), QStringLiteral("GPO 08 OFF -  $D0  $31  $32"));
    // GPI 01 ON still holds its default A0h 01h 01h, so nothing went to the GPI half.
    QCOMPARE(midiCommands[0][0][0], (TMidiCommand{0xA0, 0x01, 0x01}));
    QCOMPARE(w()->rg_GPI_A->itemText(0), QStringLiteral("GPI 01 ON  -  $A0  $01  $01"));
}

void TestR8517Exchange::configurationReplyClearsPulseFlags()
{
    Rig rig;
    // GPO 1 and 16 in PULSE mode on screen; the device has only GPO 1.
    w()->cg_GPO_A->checkBox(0)->click();
    w()->cg_GPO_B->checkBox(7)->click();
    w()->rg_GPO_B->setItemIndex(14);  // the trigger line of GPO 16
    // The device reports mask 0001h: only GPO 1 in PULSE mode, pulse index 0, pass-through on.
    rig.r8517.setConfig("0001,0,1");
    w()->btn_read_device->click();
    QCOMPARE(memoLines().last(), QStringLiteral("data block 5/5 received."));
    QVERIFY(w()->cg_GPO_A->checked(0));
    // GPO 16's flag is cleared, its trigger row reads ON again, and its OFF row can be selected.
    QVERIFY(!w()->cg_GPO_B->checked(7));
    QVERIFY(w()->rg_GPO_A->itemText(0).startsWith(QLatin1String("GPO 01 TRG - ")));
    // GPO 01 stays in PULSE mode, so its OFF row stays disabled.
    QVERIFY(!w()->rg_GPO_A->itemEnabled(1));
    QVERIFY(w()->rg_GPO_B->itemText(14).startsWith(QLatin1String("GPO 16 ON  - ")));
    QVERIFY(w()->rg_GPO_B->itemEnabled(15));
    // And the next APPLY writes the device's mask back, not the stale one.
    rig.device.clearLog();
    w()->btn_write_device->click();
    QCOMPARE(rig.device.frames().last(), QByteArray("\x02setConfig:0001,0,1\x03"));
}

void TestR8517Exchange::saveDefaults()
{
    Rig rig;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("defaults.R8517"));
    rig.fx.services.saveAnswers.enqueue(path);
    w()->btn_save_to_file->click();
    // The save dialog is offered a single filter for the .R8517 extension.
    QCOMPARE(rig.fx.services.dialogFilters, QStringList{"TARVIK-config|*.R8517"});
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray content = f.readAll();
    // 64 commands give 192 two-digit items (384 bytes); mask, pulse and flag add 4 + 1 + 3 bytes
    // with the CRLF; 194 commas join the 195 items: 586.
    QCOMPARE(content.size(), 586);
    // Commands come in the order of the write payloads, GPI 1 ON and OFF first.
    QVERIFY(content.startsWith("A0,01,01,B0,01,01,A1,02,02,B1,02,02,"));
    QVERIFY(content.contains(",B7,08,08,A8,11,11,"));
    // Block B ends with GPI 16 OFF, BFh 18h 18h, followed by GPO 1 ON of block C.
    QVERIFY(content.contains(",BF,18,18,90,3C,00,80,3C,00,90,3E,00,"));
    // GPO 16 ON and OFF end the table, then the default configuration and CRLF.
    QVERIFY(content.endsWith(",91,48,00,81,48,00,0000,1,1\r\n"));
    // A cancelled dialog writes nothing.
    w()->btn_save_to_file->click();
    // The dialog was shown a second time, but only one answer was queued, so no second file was
    // named.
    QCOMPARE(rig.fx.services.dialogFilters.size(), 2);
}

void TestR8517Exchange::saveAndLoadRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("edited.R8517"));
    WindowState saved;
    {
        // The first rig saves and is destroyed at the end of this scope, so the load below runs on
        // a freshly built window.
        Rig rig;
        markWindow();
        // GPO 11 is box 2 of group B, mask bit 10 (0400h).
        w()->cg_GPO_B->checkBox(2)->click();  // GPO 11
        saved = state();
        rig.fx.services.saveAnswers.enqueue(path);
        w()->btn_save_to_file->click();
    }
    Rig rig;
    // The new window does not yet match what was saved, so the comparison after the load means
    // something.
    QVERIFY(!(state() == saved));
    rig.fx.services.openAnswers.enqueue(path);
    w()->btn_load_from_file->click();
    QCOMPARE(rig.fx.services.dialogFilters, QStringList{QString()});  // the open dialog has no filter
    // A successful load writes nothing to the memo.
    QVERIFY(memoLines().isEmpty());
    QVERIFY(state() == saved);
    // GPO 5 from markWindow (0010h) and GPO 11 (0400h) give 0410h.
    QCOMPARE(int(w()->settings().pulseMask), 0x0410);
    QCOMPARE(w()->rg_GPI_A->itemText(0), QStringLiteral("GPI 01 ON  -  $C5  $66  $00"));
    QCOMPARE(w()->rg_GPO_B->itemText(4), QStringLiteral("GPO 11 TRG -  $91  $40  $00"));
    // GPO 11 is in PULSE mode, so its OFF row (item 5) is disabled.
    QVERIFY(!w()->rg_GPO_B->itemEnabled(5));
}

namespace {
// The file of the default table, as a list of items to be spoilt one at a time: the file
// holds the commands in the order of the four write payloads, two digits an item.
QStringList defaultItems()
{
    // Item k below 192 is byte k % 3 of command k / 3 in payload order: 0-47 block A, 48-95 B,
    // 96-143 C, 144-191 D; then 192 is the mask, 193 the pulse index and 194 the flag with CRLF.
    QStringList items;
    for (const QByteArray& payload : {DefaultA, DefaultB, DefaultC, DefaultD})
        for (int i = 2; i < payload.size(); i += 2)
            items << QString::fromLatin1(payload.mid(i, 2));
    // The default configuration closes the list: 195 items in all.
    items << "0000" << "1" << "1\r\n";
    return items;
}
} // namespace

void TestR8517Exchange::savedFilesLoadAgain_data()
{
    QTest::addColumn<QList<int>>("command");  // every command of the table; empty: the defaults
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("pulse");
    QTest::addColumn<bool>("through");
    QTest::addColumn<QByteArray>("file");
    // An empty command list keeps the default table, and these settings are the defaults, so the
    // file is the default file.
    QTest::newRow("initial settings") << QList<int>{} << 0 << 1 << true
                                      << QByteArray(defaultItems().join(',').toLatin1());
    QTest::newRow("lower ends") << QList<int>{0x80, 0x00, 0x00} << 0x0000 << 0 << false
                                << QByteArray("80,00,00,").repeated(64) + "0000,0,0\r\n";
    // Status FFh comes only from a device; the file takes it all the same.
    QTest::newRow("upper ends") << QList<int>{0xFF, 0x7F, 0x7F} << 0xFFFF << 3 << true
                                << QByteArray("FF,7F,7F,").repeated(64) + "FFFF,3,1\r\n";
    // 178, 50 and 75; the mask is GPO 2, 5 and 6.
    QTest::newRow("texts that differ by base") << QList<int>{0xB2, 0x32, 0x4B} << 0x0032 << 2 << true
                                               << QByteArray("B2,32,4B,").repeated(64) + "0032,2,1\r\n";
}

void TestR8517Exchange::savedFilesLoadAgain()
{
    QFETCH(QList<int>, command);
    QFETCH(int, mask);
    QFETCH(int, pulse);
    QFETCH(bool, through);
    QFETCH(QByteArray, file);
    Rig rig;
    if (!command.isEmpty()) {
        // Every entry of the table, in both kinds, both states and all 16 I/Os, gets the same
        // command.
        for (auto& kind : midiCommands)
            for (auto& state : kind)
                for (TMidiCommand& c : state)
                    c = {quint8(command.at(0)), quint8(command.at(1)), quint8(command.at(2))};
        // The table was changed directly, so the display is redrawn before it is saved.
        refreshDisplay(displayMode);
    }
    w()->applySettings({quint16(mask), pulse, through});
    const WindowState saved = state();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ends.R8517"));
    rig.fx.services.saveAnswers.enqueue(path);
    w()->btn_save_to_file->click();
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The saved file must match byte for byte: upper-case hex, commas between items, CRLF at the
    // end.
    QCOMPARE(f.readAll(), file);

    // Spoils the window, so that only the load can bring it back to the saved state.
    markWindow();
    QVERIFY(!(state() == saved));
    rig.fx.services.openAnswers.enqueue(path);
    w()->btn_load_from_file->click();
    QVERIFY(memoLines().isEmpty());
    QVERIFY(state() == saved);
}

void TestR8517Exchange::loadChecks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    const QString count = QStringLiteral("error: file data count is %1, should be 195.");
    QStringList items = defaultItems();
    // The first 193 items plus a final flag make 194.
    QTest::newRow("194 items") << QStringList(items.mid(0, 193) + QStringList{"1\r\n"}).join(',') << count.arg(194);
    // Dropping the CRLF and adding a comma leaves an empty 196th item.
    QTest::newRow("196 items, a comma after the last") << (items.join(',').chopped(2) + ",\r\n") << count.arg(196);
    // An empty file still counts as one item.
    QTest::newRow("empty file") << QString() << count.arg(1);
    // Replaces one item of the default file, chosen by its index.
    auto spoilt = [](int item, const QString& value) {
        QStringList i = defaultItems();
        i[item] = value;
        return i.join(',');
    };
    const QString corrupted = QStringLiteral("error: file corrupted");
    const QString range = QStringLiteral("error: value(s) out of range");
    // Wrong characters, wrong widths and line breaks in the wrong place make a corrupted file;
    // pulse 12 counts as corrupted, while pulse 4 below counts as out of range.
    QTest::newRow("g0 command item") << spoilt(40, "g0") << corrupted;
    QTest::newRow("one digit") << spoilt(7, "1") << corrupted;
    QTest::newRow("A0FF status item") << spoilt(0, "A0FF") << corrupted;
    QTest::newRow("blank after a data item") << spoilt(191, "00 ") << corrupted;
    QTest::newRow("FFFF0 mask") << spoilt(192, "FFFF0") << corrupted;
    QTest::newRow("FFF mask") << spoilt(192, "FFF") << corrupted;
    QTest::newRow("pulse index 12") << spoilt(193, "12") << corrupted;
    QTest::newRow("line break inside the line") << spoilt(100, "\r\n3C") << corrupted;
    QTest::newRow("flag 10") << spoilt(194, "10\r\n") << corrupted;
    // Well-formed items outside their ranges: status below 80h, data byte above 7Fh, pulse above
    // 3, flag above 1; a / for pulse or flag is also reported as out of range, not as corrupted.
    QTest::newRow("7F status item") << spoilt(96, "7F") << range;
    QTest::newRow("80 data item") << spoilt(98, "80") << range;
    QTest::newRow("pulse 4") << spoilt(193, "4") << range;
    QTest::newRow("flag 2") << spoilt(194, "2\r\n") << range;
    QTest::newRow("pulse below 0") << spoilt(193, "/") << range;
    QTest::newRow("flag below 0") << spoilt(194, "/\r\n") << range;
    QTest::newRow("G in the mask") << spoilt(192, "0G00") << corrupted;
}

void TestR8517Exchange::loadChecks()
{
    QFETCH(QString, text);
    QFETCH(QString, line);
    Rig rig;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.R8517"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Written as given, so the file holds exactly the text of the row, line breaks included.
    f.write(text.toLatin1());
    f.close();
    markWindow();
    w()->memo_debug->appendPlainText(QStringLiteral("from before"));
    const WindowState before = state();
    rig.fx.services.openAnswers.enqueue(path);
    w()->btn_load_from_file->click();
    // The memo shows only the error: the earlier line is gone.
    QCOMPARE(memoLines(), QStringList{line});
    // A refused file changes nothing in the window.
    QVERIFY(state() == before);
    QVERIFY(rig.fx.services.messages.isEmpty());
    QVERIFY(rig.fx.services.exceptions.isEmpty());
}

void TestR8517Exchange::loadAccepts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("saved");  // the item as the next save writes it
    QStringList lower = defaultItems();
    // Lower-case hex in a status item and in the mask is accepted and saved in upper case.
    lower[0] = "c3";
    lower[192] = "8a01";
    QTest::newRow("lower case") << lower.join(',') << 0 << "C3";
    QStringList equal = defaultItems();
    // GPO 2 OFF given GPO 2 ON's command: accepted without a warning.
    equal[105] = "90";
    QTest::newRow("equal GPO 2 commands") << equal.join(',') << 105 << "90";
    QStringList lf = defaultItems();
    // A bare line feed also ends the file; the next save writes CRLF.
    lf[194] = "0\n";
    QTest::newRow("line feed only") << lf.join(',') << 194 << "0\r\n";
    // The edges of every range: status FFh, data byte 7Fh, pulse index 3.
    QStringList edges = defaultItems();
    edges[0] = "FF";
    edges[1] = "7F";
    edges[193] = "3";
    // The three edge rows share one file and each checks a different item of it.
    QTest::newRow("data byte 7F") << edges.join(',') << 1 << "7F";
    QTest::newRow("status FF") << edges.join(',') << 0 << "FF";
    QTest::newRow("pulse index 3") << edges.join(',') << 193 << "3";
    QStringList noBreak = defaultItems();
    // A file that ends without any line break loads too.
    noBreak[194] = "1";
    QTest::newRow("no line break") << noBreak.join(',') << 192 << "0000";
}

void TestR8517Exchange::loadAccepts()
{
    QFETCH(QString, text);
    QFETCH(int, item);
    QFETCH(QString, saved);
    Rig rig;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("in.R8517"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text.toLatin1());
    f.close();
    markWindow();
    // The editors are set to values that no file holds, to show that a load leaves them alone.
    w()->cb_MIDI_event->setItemIndex(6);
    w()->cb_MIDI_channel->setItemIndex(9);
    w()->cb_MIDI_data_byte_1->setItemIndex(0x33);
    w()->cb_MIDI_data_byte_2->setItemIndex(0x44);
    rig.fx.services.openAnswers.enqueue(path);
    w()->btn_load_from_file->click();
    QVERIFY(memoLines().isEmpty());
    QVERIFY(rig.fx.services.messages.isEmpty());
    // No file sets GPO 5's flag: the one set before is cleared, with its label and OFF line.
    QVERIFY(!w()->cg_GPO_A->checked(4));
    QVERIFY(w()->rg_GPO_A->itemText(8).startsWith(QLatin1String("GPO 05 ON  - ")));
    QVERIFY(w()->rg_GPO_A->itemEnabled(9));
    // The selection, its caption and the editors are not reloaded by a load.
    QCOMPARE(w()->rg_GPI_A->itemIndex(), 0);
    QCOMPARE(w()->btn_assign_MIDI_command->text(), QStringLiteral("assign to 'GPI 01 ON'"));
    QCOMPARE(w()->cb_MIDI_event->itemIndex(), 6);
    QCOMPARE(w()->cb_MIDI_channel->itemIndex(), 9);
    QCOMPARE(w()->cb_MIDI_data_byte_1->itemIndex(), 0x33);
    QCOMPARE(w()->cb_MIDI_data_byte_2->itemIndex(), 0x44);
    const QString out = dir.filePath(QStringLiteral("out.R8517"));
    rig.fx.services.saveAnswers.enqueue(out);
    w()->btn_save_to_file->click();
    QFile g(out);
    QVERIFY(g.open(QIODevice::ReadOnly));
    // Saving again and splitting on commas finds the item where the row expects it, in the form a
    // save writes.
    QCOMPARE(QString::fromLatin1(g.readAll()).split(QLatin1Char(',')).at(item), saved);
}

void TestR8517Exchange::fileErrorsReachTheTechnician()
{
    Rig rig;
    QTemporaryDir dir;
    markWindow();
    const WindowState before = state();
    // The open answer names a file that does not exist.
    rig.fx.services.openAnswers.enqueue(dir.filePath(QStringLiteral("missing.R8517")));
    w()->btn_load_from_file->click();
    // The save answer names a file in a folder that does not exist.
    rig.fx.services.saveAnswers.enqueue(dir.filePath(QStringLiteral("no/such/folder.R8517")));
    w()->btn_save_to_file->click();
    // Each file error is reported once, as an exception that names the file.
    QCOMPARE(rig.fx.services.exceptions.size(), 2);
    QVERIFY(rig.fx.services.exceptions.at(0).contains(QLatin1String("missing.R8517")));
    QVERIFY(rig.fx.services.exceptions.at(1).contains(QLatin1String("folder.R8517")));
    // Neither failed operation changed the window.
    QVERIFY(state() == before);
}

QTEST_MAIN(TestR8517Exchange)
#include "test_r8517_exchange.moc"
