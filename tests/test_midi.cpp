// The MIDI command table, its notations, the five exchange blocks and the configuration
// file, without a window. Expected texts and bytes are written out by hand.
#include "midi/midiblocks.h"
#include "midi/midicommands.h"
#include "midi/midiconfigfile.h"
#include "bytes.h"

#include <QtTest>

namespace {
// Wraps content between an STX byte (0x02) and an ETX byte (0x03), the envelope that every write,
// request and reply in these tests shares, so a frame is always two bytes longer than its content.
QByteArray frame(const QByteArray& content)
{
    return '\x02' + content + '\x03';
}
} // namespace

// Data-driven Qt tests: each X_data slot fills a table of named rows, and the slot of the same
// name runs once per row, reading the columns back with QFETCH in the order they were added.
class TestMidi : public QObject {
    Q_OBJECT
private slots:
    void defaultTable_data();
    void defaultTable();
    void notationEntries_data();
    void notationEntries();
    void lineTexts_data();
    void lineTexts();
    void assignCaption_data();
    void assignCaption();
    void buildCommand_data();
    void buildCommand();
    void writeFramesOfTheDefaults();
    void configWrite_data();
    void configWrite();
    void requests();
    void midiReply_data();
    void midiReply();
    void midiReplyValues();
    void configReply_data();
    void configReply();
    void saveDefaults();
};

// Rows index the default table as [kind][state][io]: kind 0 is GPI and 1 is GPO, state 0 is ON and
// 1 is OFF, and io counts from zero, so "GPI 8 OFF" is [0][1][7].
void TestMidi::defaultTable_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("io");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("data1");
    QTest::addColumn<int>("data2");
    QTest::newRow("GPI 1 ON") << 0 << 0 << 0 << 0xA0 << 0x01 << 0x01;
    QTest::newRow("GPI 8 OFF") << 0 << 1 << 7 << 0xB7 << 0x08 << 0x08;
    QTest::newRow("GPI 9 ON") << 0 << 0 << 8 << 0xA8 << 0x11 << 0x11;
    QTest::newRow("GPI 16 OFF") << 0 << 1 << 15 << 0xBF << 0x18 << 0x18;
    // GPO I/Os 1-8 use status 0x90 (ON) or 0x80 (OFF), and 9-16 use 0x91 or 0x81. The same data1
    // sequence repeats in both halves, as the GPO 1/9 and GPO 6/14 pairs show, and every GPO row
    // here carries data2 0.
    QTest::newRow("GPO 1 ON") << 1 << 0 << 0 << 0x90 << 0x3C << 0x00;
    QTest::newRow("GPO 2 OFF") << 1 << 1 << 1 << 0x80 << 0x3E << 0x00;
    QTest::newRow("GPO 5 ON") << 1 << 0 << 4 << 0x90 << 0x43 << 0x00;
    QTest::newRow("GPO 6 ON") << 1 << 0 << 5 << 0x90 << 0x30 << 0x00;
    QTest::newRow("GPO 8 OFF") << 1 << 1 << 7 << 0x80 << 0x48 << 0x00;
    QTest::newRow("GPO 9 ON") << 1 << 0 << 8 << 0x91 << 0x3C << 0x00;
    QTest::newRow("GPO 14 OFF") << 1 << 1 << 13 << 0x81 << 0x30 << 0x00;
    QTest::newRow("GPO 15 ON") << 1 << 0 << 14 << 0x91 << 0x47 << 0x00;
}

void TestMidi::defaultTable()
{
    QFETCH(int, kind);
    QFETCH(int, state);
    QFETCH(int, io);
    QFETCH(int, status);
    QFETCH(int, data1);
    QFETCH(int, data2);
    // Reads one entry from a freshly built table, so each row checks defaultMidiCommands() on its
    // own.
    const TMidiCommand c = defaultMidiCommands()[kind][state][io];
    QCOMPARE(int(c.status), status);
    QCOMPARE(int(c.data1), data1);
    QCOMPARE(int(c.data2), data2);
}

// Modes 0, 1 and 2 select binary, decimal and hexadecimal. Binary writes 'b' and eight bits,
// decimal the plain number, and hexadecimal '$' with two upper-case digits, so Note On appears as
// b10010000, 144 or $90.
void TestMidi::notationEntries_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("events");
    // Channel names carry the zero-padded 0-based number (00..15, $00..$0F), then "Channel" with
    // the 1-based number padded to two places by a blank, hence "Channel  1".
    QTest::addColumn<QString>("firstChannel");
    QTest::addColumn<QString>("lastChannel");
    QTest::addColumn<QString>("data5");
    QTest::addColumn<QString>("data127");
    QTest::newRow("binary") << 0
                            << QStringList{"b10000000 - Note Off",          "b10010000 - Note On",
                                           "b10100000 - Polyphonic After-touch", "b10110000 - Control Change",
                                           "b11000000 - Program Change",    "b11010000 - After-touch",
                                           "b11100000 - Pitch bend Change"}
                            << "b00000000 - Channel  1" << "b00001111 - Channel 16" << "b00000101" << "b01111111";
    QTest::newRow("decimal") << 1
                             << QStringList{"128 - Note Off",          "144 - Note On",    "160 - Polyphonic After-touch",
                                            "176 - Control Change",    "192 - Program Change", "208 - After-touch",
                                            "224 - Pitch bend Change"}
                             << "00 - Channel  1" << "15 - Channel 16" << "5" << "127";
    QTest::newRow("hexadecimal") << 2
                                 << QStringList{"$80 - Note Off",          "$90 - Note On",
                                                "$A0 - Polyphonic After-touch", "$B0 - Control Change",
                                                "$C0 - Program Change",    "$D0 - After-touch",
                                                "$E0 - Pitch bend Change"}
                                 << "$00 - Channel  1" << "$0F - Channel 16" << "$05" << "$7F";
}

void TestMidi::notationEntries()
{
    QFETCH(int, mode);
    QFETCH(QStringList, events);
    QFETCH(QString, firstChannel);
    QFETCH(QString, lastChannel);
    QFETCH(QString, data5);
    QFETCH(QString, data127);
    // Comparing whole lists also fails on an extra or missing entry, so exactly seven event names
    // are required, in status order 0x80 to 0xE0.
    QCOMPARE(MidiNotation::eventNames(mode), events);
    const QStringList channels = MidiNotation::channelNames(mode);
    // Sixteen channels and 128 data values (0..127) are required; only the ends and entry 5 are
    // spelled out, and the counts cover the rest.
    QCOMPARE(channels.size(), 16);
    QCOMPARE(channels.first(), firstChannel);
    QCOMPARE(channels.last(), lastChannel);
    const QStringList data = MidiNotation::dataByteNames(mode);
    QCOMPARE(data.size(), 128);
    QCOMPARE(data.at(5), data5);
    QCOMPARE(data.at(127), data127);
}

// Values are formatted as whole bytes with no range check. Status 0x05 and 0xF2, and data1 0xC8
// (above 127), still print in the last two rows.
void TestMidi::lineTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("io");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("data1");
    QTest::addColumn<int>("data2");
    QTest::addColumn<QString>("text");
    // Hexadecimal values are separated by two blanks, decimal ones by a comma and a blank. Each
    // value text begins with one blank, which follows the label's closing "-".
    QTest::newRow("GPI 1 ON hexadecimal") << 0 << 0 << 0 << 2 << 0xA0 << 1 << 1 << "GPI 01 ON  -  $A0  $01  $01";
    QTest::newRow("GPI 1 ON decimal") << 0 << 0 << 0 << 1 << 0xA0 << 1 << 1 << "GPI 01 ON  -  160, 1, 1";
    QTest::newRow("GPI 1 ON binary") << 0 << 0 << 0 << 0 << 0xA0 << 1 << 1
                                     << "GPI 01 ON  -  b10100000  b00000001  b00000001";
    QTest::newRow("GPO 12 OFF hexadecimal") << 1 << 1 << 11 << 2 << 0x8B << 0x7E << 0x0C
                                            << "GPO 12 OFF -  $8B  $7E  $0C";
    QTest::newRow("GPI 10 OFF decimal") << 0 << 1 << 9 << 1 << 0x05 << 0 << 127 << "GPI 10 OFF -  5, 0, 127";
    QTest::newRow("status F2 binary") << 1 << 0 << 15 << 0 << 0xF2 << 0xC8 << 0x40
                                      << "GPO 16 ON  -  b11110010  b11001000  b01000000";
}

void TestMidi::lineTexts()
{
    QFETCH(int, kind);
    QFETCH(int, state);
    QFETCH(int, io);
    QFETCH(int, mode);
    QFETCH(int, status);
    QFETCH(int, data1);
    QFETCH(int, data2);
    QFETCH(QString, text);
    // The label is always 13 characters. "GPI 01 ON  - " pads ON with an extra blank to the width
    // of "GPO 12 OFF - ", so the value columns line up. The I/O number is 1-based and two digits,
    // so io 9 gives "10".
    const QString label = MidiNotation::lineLabel(kind, state, io);
    QCOMPARE(label.size(), 13);
    QCOMPARE(label + MidiNotation::commandValues({quint8(status), quint8(data1), quint8(data2)}, mode), text);
    // A mode outside 0..2 (here 3) yields an empty string rather than some fallback notation.
    QCOMPARE(MidiNotation::commandValues({0xA0, 1, 1}, 3), QString());
}

// The caption quotes the line's label up to the dash, with trailing blanks removed. A TRG state
// word is accepted as well as ON and OFF.
void TestMidi::assignCaption_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("caption");
    QTest::newRow("ON line") << "GPI 01 ON  -  $A0  $01  $01" << "assign to 'GPI 01 ON'";
    QTest::newRow("OFF line") << "GPO 16 OFF -  $81  $48  $00" << "assign to 'GPO 16 OFF'";
    QTest::newRow("trigger line") << "GPO 02 TRG -  144, 62, 0" << "assign to 'GPO 02 TRG'";
}

void TestMidi::assignCaption()
{
    QFETCH(QString, line);
    QFETCH(QString, caption);
    QCOMPARE(MidiNotation::assignCaption(line), caption);
}

// status = 0x80 + 16 * event + channel. For example, Control Change (event 3) on channel 10 (index
// 9) gives 0x80 + 0x30 + 9 = 0xB9.
void TestMidi::buildCommand_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("status");
    // byte2 says whether the event uses a second data byte; only Polyphonic After-touch, Control
    // Change and Pitch bend Change do.
    QTest::addColumn<bool>("byte2");
    QTest::newRow("Note Off, channel 1") << 0 << 0 << 0x80 << false;
    QTest::newRow("Note On, channel 16") << 1 << 15 << 0x9F << false;
    QTest::newRow("Polyphonic After-touch, channel 3") << 2 << 2 << 0xA2 << true;
    QTest::newRow("Control Change, channel 10") << 3 << 9 << 0xB9 << true;
    QTest::newRow("Program Change, channel 5") << 4 << 4 << 0xC4 << false;
    QTest::newRow("After-touch, channel 12") << 5 << 11 << 0xDB << false;
    QTest::newRow("Pitch bend Change, channel 7") << 6 << 6 << 0xE6 << true;
}

void TestMidi::buildCommand()
{
    QFETCH(int, event);
    QFETCH(int, channel);
    QFETCH(int, status);
    QFETCH(bool, byte2);
    // buildCommand stores both data bytes even for events without a second data byte;
    // carriesDataByte2 alone makes that distinction.
    const TMidiCommand c = MidiNotation::buildCommand(event, channel, 0x2B, 0x71);
    QCOMPARE(int(c.status), status);
    QCOMPARE(int(c.data1), 0x2B);
    QCOMPARE(int(c.data2), 0x71);
    QCOMPARE(MidiNotation::carriesDataByte2(event), byte2);
}

// Blocks 1 and 2 hold GPI 1-8 and 9-16, and blocks 3 and 4 hold GPO 1-8 and 9-16. Within a block
// each I/O writes its ON command, then its OFF command, every byte as two upper-case hex digits
// with no separator.
void TestMidi::writeFramesOfTheDefaults()
{
    const TMidiTable t = defaultMidiCommands();
    const QByteArray a = TMidiDataBlock::midiWrite(t, 1);
    // 110 = STX + "setMIDI__:" (10) + letter and comma (2) + 16 commands x 3 bytes x 2 digits (96)
    // + ETX.
    QCOMPARE(a.size(), 110);
    QCOMPARE(a, frame("setMIDI__:A,A00101B00101A10202B10202A20303B20303A30404B30404"
                      "A40505B40505A50606B50606A60707B60707A70808B70808"));
    QCOMPARE(TMidiDataBlock::midiWrite(t, 2),
             frame("setMIDI__:B,A81111B81111A91212B91212AA1313BA1313AB1414BB1414"
                   "AC1515BC1515AD1616BD1616AE1717BE1717AF1818BF1818"));
    QCOMPARE(TMidiDataBlock::midiWrite(t, 3),
             frame("setMIDI__:C,903C00803C00903E00803E00904000804000904100804100"
                   "904300804300903000803000904700804700904800804800"));
    QCOMPARE(TMidiDataBlock::midiWrite(t, 4),
             frame("setMIDI__:D,913C00813C00913E00813E00914000814000914100814100"
                   "914300814300913000813000914700814700914800814800"));
}

// The payload is "setConfig:", then the pulse mask as four upper-case hex digits, the pulse index,
// and the pass-through flag as 0 or 1, all comma-separated.
void TestMidi::configWrite_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("pulse");
    QTest::addColumn<bool>("through");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("no PULSE, 250 ms, pass-through") << 0 << 1 << true << QByteArray("\x02setConfig:0000,1,1\x03");
    QTest::newRow("GPO 1 and 16, 1000 ms, no pass-through") << 0x8001 << 3 << false
                                                             << QByteArray("\x02setConfig:8001,3,0\x03");
    QTest::newRow("GPO 11, 100 ms") << 0x0400 << 0 << true << QByteArray("\x02setConfig:0400,0,1\x03");
}

void TestMidi::configWrite()
{
    QFETCH(int, mask);
    QFETCH(int, pulse);
    QFETCH(bool, through);
    QFETCH(QByteArray, bytes);
    const QByteArray f = TMidiDataBlock::configWrite({quint16(mask), pulse, through});
    // 20 = STX + "setConfig:" (10) + four mask digits + ",p,f" (4) + ETX. The size is fixed
    // because the mask always takes four digits, even for 0.
    QCOMPARE(f.size(), 20);
    QCOMPARE(f, bytes);
}

void TestMidi::requests()
{
    // Requests carry no payload: "getMIDI__" plus letter A-D for blocks 1-4. Block 5 asks for the
    // configuration with "getConfig_", which has the same length.
    QCOMPARE(TMidiDataBlock::request(1), QByteArray("\x02getMIDI__A\x03"));
    QCOMPARE(TMidiDataBlock::request(2), QByteArray("\x02getMIDI__B\x03"));
    QCOMPARE(TMidiDataBlock::request(3), QByteArray("\x02getMIDI__C\x03"));
    QCOMPARE(TMidiDataBlock::request(4), QByteArray("\x02getMIDI__D\x03"));
    QCOMPARE(TMidiDataBlock::request(5), QByteArray("\x02getConfig_\x03"));
}

namespace {
// 96 digits: command c is "9c", then "1c" and "4c" (c as one hexadecimal digit).
QByteArray sampleDigits()
{
    // Command c spans digits 6c to 6c+5, so command 11 is "9B1B4B" at digits 66..71. Letters occur
    // only in the second digit of each byte, so lower-casing changes only those.
    return "901040911141921242931343941444951545961646971747"
           "9818489919499A1A4A9B1B4B9C1C4C9D1D4D9E1E4E9F1F4F";
}
} // namespace

// Status 0 accepts the reply, 2 refuses it on length and 3 refuses it on content. block is the
// 0-based letter index (A is 0, D is 3), or -1 when refused.
void TestMidi::midiReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("block");
    const QByteArray d = sampleDigits();
    QTest::newRow("letter A") << frame("sendMIDI_:A," + d) << 0 << 0;
    QTest::newRow("letter D") << frame("sendMIDI_:D," + d) << 0 << 3;
    QTest::newRow("lower-case digits") << frame("sendMIDI_:B," + d.toLower()) << 0 << 1;
    // left(109) drops the ETX, leaving a digit as the last byte. The row still reports 2, not 3,
    // so length is judged before content; the empty reply also gives 2.
    QTest::newRow("one byte short") << frame("sendMIDI_:A," + d).left(109) << 2 << -1;
    QTest::newRow("empty") << QByteArray() << 2 << -1;
    QTest::newRow("letter E") << frame("sendMIDI_:E," + d) << 3 << -1;
    QTest::newRow("no comma") << frame("sendMIDI_:A;" + d) << 3 << -1;
    QTest::newRow("word misspelt") << frame("sendMIDI__A," + d) << 3 << -1;
    QTest::newRow("no STX") << ("X" + frame("sendMIDI_:A," + d).mid(1)) << 3 << -1;
    // "no ETX" keeps the length at 110 and replaces only the end byte, so unlike the short row it
    // reaches the content check.
    QTest::newRow("no ETX") << (frame("sendMIDI_:A," + d).left(109) + "X") << 3 << -1;
    QTest::newRow("g in the last digit") << frame("sendMIDI_:A," + d.left(95) + "g") << 3 << -1;
    QTest::newRow("blank in the first digit") << frame("sendMIDI_:A, " + d.mid(1)) << 3 << -1;
    QTest::newRow("letter @") << frame("sendMIDI_:@," + d) << 3 << -1;
    // The neighbours of the three digit ranges, one per command.
    const QByteArray notDigits = "/:@G`g";
    // Index 6i + 2(i%3) + i%2 gives digits 0, 9, 16, 19, 26 and 35, so each neighbour lands in a
    // different command (0..5) at offsets 0, 3, 4, 1, 2 and 5. '/' and ':' flank '0'-'9', '@' and
    // 'G' flank 'A'-'F', and '`' and 'g' flank 'a'-'f'.
    for (int i = 0; i < notDigits.size(); ++i) {
        QByteArray spoilt = d;
        spoilt[6 * i + 2 * (i % 3) + i % 2] = notDigits.at(i);
        QTest::addRow("%c in the payload", notDigits.at(i)) << frame("sendMIDI_:B," + spoilt) << 3 << -1;
    }
    // STX, "sendMIDI_:", "," and ETX; the letter at 11 has its own rows.
    const QByteArray good = frame("sendMIDI_:D," + d);
    // In the frame, bytes 0..10 are STX and "sendMIDI_:", 11 is the letter, 12 the comma, 13..108
    // the digits and 109 the ETX. These rows spoil fixed bytes only, never a digit.
    const QList<int> fixed = byteRange(0, 10) << 12 << 109;
    for (int at : fixed)
        QTest::addRow("fixed byte %d spoilt", at) << withByteSpoilt(good, at) << 3 << -1;
}

void TestMidi::midiReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, status);
    QFETCH(int, block);
    int got = -1;
    // The outputs start zeroed and at -1, so a refused reply can be shown to leave both the
    // commands and the block number untouched.
    TMidiBlockCommands commands{};
    QCOMPARE(int(TMidiDataBlock::readMidiReply(reply, got, commands)), status);
    if (status == 0) {
        QCOMPARE(got, block);
    } else {
        QCOMPARE(got, -1);
        QVERIFY(commands == TMidiBlockCommands{});  // nothing of a refused reply is taken
    }
}

void TestMidi::midiReplyValues()
{
    int block = -1;
    TMidiBlockCommands c{};
    // Letter C gives block 2, and command c of the payload becomes {0x9c, 0x1c, 0x4c}.
    QCOMPARE(int(TMidiDataBlock::readMidiReply(frame("sendMIDI_:C," + sampleDigits()), block, c)), 0);
    QCOMPARE(block, 2);
    QCOMPARE(c[0], (TMidiCommand{0x90, 0x10, 0x40}));
    QCOMPARE(c[11], (TMidiCommand{0x9B, 0x1B, 0x4B}));
    QCOMPARE(c[15], (TMidiCommand{0x9F, 0x1F, 0x4F}));

    // Block 2 is GPO 1-8: I/O i takes commands 2i (ON) and 2i+1 (OFF).
    TMidiTable t = defaultMidiCommands();
    // store writes only the eight I/Os of this block. The rest of t keeps its defaults, as the
    // last two checks show.
    TMidiDataBlock::store(t, block, c);
    QCOMPARE(t[1][0][0], (TMidiCommand{0x90, 0x10, 0x40}));
    QCOMPARE(t[1][1][0], (TMidiCommand{0x91, 0x11, 0x41}));
    QCOMPARE(t[1][1][7], (TMidiCommand{0x9F, 0x1F, 0x4F}));
    QCOMPARE(t[1][0][8], (TMidiCommand{0x91, 0x3C, 0x00}));  // GPO 9 untouched
    QCOMPARE(t[0][0][0], (TMidiCommand{0xA0, 0x01, 0x01}));  // GPI 1 untouched
}

// The reply frame is 21 bytes: STX, "sendConfig:" (1..11), mask digits (12..15), comma (16), pulse
// (17), comma (18), flag (19) and ETX (20). A mask in either case is accepted, the pulse must be
// 0..3 and the flag 0 or 1.
void TestMidi::configReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("pulse");
    QTest::addColumn<bool>("through");
    QTest::newRow("GPO 1 and 16, 500 ms, no pass-through") << frame("sendConfig:8001,2,0") << 0 << 0x8001 << 2 << false;
    QTest::newRow("lower-case mask") << frame("sendConfig:0a3c,0,1") << 0 << 0x0A3C << 0 << true;
    QTest::newRow("pulse 4") << frame("sendConfig:0000,4,1") << 3 << 0 << 0 << false;
    QTest::newRow("flag 2") << frame("sendConfig:0000,1,2") << 3 << 0 << 0 << false;
    QTest::newRow("mask with a blank") << frame("sendConfig: 001,1,1") << 3 << 0 << 0 << false;
    // This row has the same 21 bytes as a good reply but lacks the colon and adds a trailing
    // comma, so it fails on content (3). The three-digit mask row is 20 bytes and fails on length
    // (2).
    QTest::newRow("ten-character word") << frame("sendConfig0000,1,1,") << 3 << 0 << 0 << false;
    QTest::newRow("twenty bytes") << frame("sendConfig:000,1,1") << 2 << 0 << 0 << false;
    QTest::newRow("pulse 3, flag 1") << frame("sendConfig:FFFF,3,1") << 0 << 0xFFFF << 3 << true;
    QTest::newRow("pulse below 0") << frame("sendConfig:0000,/,1") << 3 << 0 << 0 << false;
    QTest::newRow("flag below 0") << frame("sendConfig:0000,1,/") << 3 << 0 << 0 << false;
    QTest::newRow("G in the mask") << frame("sendConfig:00G0,1,1") << 3 << 0 << 0 << false;
    // STX, "sendConfig:", the two commas and ETX.
    const QByteArray good = frame("sendConfig:4C21,2,1");
    const QList<int> fixed = byteRange(0, 11) << 16 << 18 << 20;
    for (int at : fixed)
        QTest::addRow("fixed byte %d spoilt", at) << withByteSpoilt(good, at) << 3 << 0 << 0 << false;
}

void TestMidi::configReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, status);
    QFETCH(int, mask);
    QFETCH(int, pulse);
    QFETCH(bool, through);
    // s starts with values no accepted row produces, notably pulse -1, so a pass proves each field
    // was written. Refused rows do not inspect s.
    TMidiSettings s{0x1234, -1, true};
    QCOMPARE(int(TMidiDataBlock::readConfigReply(reply, s)), status);
    if (status == 0) {
        QCOMPARE(int(s.pulseMask), mask);
        QCOMPARE(s.pulseIndex, pulse);
        QCOMPARE(s.throughOut, through);
    }
}

void TestMidi::saveDefaults()
{
    // 586 = 64 commands x 3 bytes, each byte as two digits and a comma (576), plus "0000,1,1\r\n"
    // (10). Mask, pulse and flag follow the commands, and CRLF ends the file with no comma after
    // the flag.
    const QByteArray file = TMidiConfigFile::save(defaultMidiCommands(), TMidiSettings{0, 1, true});
    QCOMPARE(file.size(), 586);
    QVERIFY(file.startsWith("A0,01,01,B0,01,01,A1,02,02,B1,02,02,A2,03,03,"));
    // GPO 1 starts at item 96, GPO 6 at item 126, GPO 16 ends at item 191.
    const QList<QByteArray> items = file.split(',');
    // 195 = 192 command items + mask + pulse + flag. The flag keeps its CRLF attached because only
    // commas split the items.
    QCOMPARE(items.size(), 195);
    QCOMPARE(items.mid(96, 6), (QList<QByteArray>{"90", "3C", "00", "80", "3C", "00"}));
    QCOMPARE(items.mid(126, 6), (QList<QByteArray>{"90", "30", "00", "80", "30", "00"}));
    QCOMPARE(items.mid(186, 6), (QList<QByteArray>{"91", "48", "00", "81", "48", "00"}));
    QVERIFY(file.endsWith("81,48,00,0000,1,1\r\n"));
    // right(13) is "00," closing GPO 16 OFF, then "8001,3,0\r\n": the mask as four upper-case hex
    // digits and pass-through false written as 0.
    QCOMPARE(TMidiConfigFile::save(defaultMidiCommands(), TMidiSettings{0x8001, 3, false}).right(13),
             QByteArray("00,8001,3,0\r\n"));
}

QTEST_MAIN(TestMidi)
#include "test_midi.moc"
