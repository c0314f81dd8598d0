// The serial-interface converter's messages without a window: requests, reply lengths,
// the interface settings reply and command, the command-text replies and the baud-rate
// edit rule.
#include "midi/serialinterface.h"
#include "bytes.h"

#include <QtTest>

// Each test is a QtTest data-driven pair: the _data slot adds named rows of columns, and the slot
// of the same name runs once per row, reading the row with QFETCH.
class TestSerialInterface : public QObject {
    Q_OBJECT
private slots:
    void requests_data();
    void requests();
    void settingsReply_data();
    void settingsReply();
    void messageReply_data();
    void messageReply();
    void command_data();
    void command();
    void baudText_data();
    void baudText();
    void baudFilter_data();
    void baudFilter();
};

// Each row ties a message kind to its exact request frame and to the reply length the reader must
// wait for. Kinds 1 to 9 are written as two digits after "readSerMsg:".
void TestSerialInterface::requests_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("replyLength");
    QTest::newRow("1") << 1 << QByteArray("\x02readSerMsg:01\x03") << 56;
    QTest::newRow("4") << 4 << QByteArray("\x02readSerMsg:04\x03") << 56;
    QTest::newRow("5") << 5 << QByteArray("\x02readSerMsg:05\x03") << 96;
    QTest::newRow("8") << 8 << QByteArray("\x02readSerMsg:08\x03") << 96;
    QTest::newRow("9") << 9 << QByteArray("\x02readSerMsg:09\x03") << 36;
    // Kind 10 asks for the settings rather than a message. Its 20 bytes are STX, the 11-byte
    // "readSerCfg:", the interface digit, a comma, five baud digits and ETX: 1 + 11 + 1 + 1 + 5 +
    // 1 = 20.
    QTest::newRow("10") << 10 << QByteArray("\x02readSerCfg\x03") << 20;
}

void TestSerialInterface::requests()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, request);
    QFETCH(int, replyLength);
    QCOMPARE(serMessageRequest(kind), request);
    QCOMPARE(serMessageReplyLength(kind), replyLength);
}

// Status 0 means the whole reply was taken. Status 3 means the frame or interface digit was
// rejected, and every such row expects interfaceIndex -1. Status 4 means the frame and interface
// were read but the baud digits were not.
void TestSerialInterface::settingsReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("interfaceIndex");
    QTest::addColumn<int>("baud");  // -1: no valid baud rate
    QTest::newRow("RS422 19200") << QByteArray("\x02readSerCfg:1,19200\x03") << 0 << 1 << 19200;
    QTest::newRow("RS232 09600") << QByteArray("\x02readSerCfg:0,09600\x03") << 0 << 0 << 9600;
    // 65535 is the largest baud that fits 16 bits; the "above 16 bits" row shows that 65536 gives
    // status 4.
    QTest::newRow("largest") << QByteArray("\x02readSerCfg:1,65535\x03") << 0 << 1 << 65535;
    // Zero converts as a valid baud here, unlike in the edit filter further down, which resets 0
    // to the default.
    QTest::newRow("zero converts") << QByteArray("\x02readSerCfg:0,00000\x03") << 0 << 0 << 0;
    // Only '0' and '1' are taken as the interface digit. Both '2' and '/' give status 3.
    QTest::newRow("interface 2") << QByteArray("\x02readSerCfg:2,19200\x03") << 3 << -1 << -1;
    QTest::newRow("nothing came") << QByteArray() << 3 << -1 << -1;
    // A reply one byte short of 20 is rejected as a frame with status 3, not as a bad baud.
    QTest::newRow("one byte short") << QByteArray("\x02readSerCfg:1,1920\x03") << 3 << -1 << -1;
    QTest::newRow("first byte not STX") << QByteArray("XreadSerCfg:1,19200\x03") << 3 << -1 << -1;
    QTest::newRow("word misspelt") << QByteArray("\x02readSerCfG:1,19200\x03") << 3 << -1 << -1;
    QTest::newRow("word without colon") << QByteArray("\x02readSerCfg_1,19200\x03") << 3 << -1 << -1;
    QTest::newRow("semicolon") << QByteArray("\x02readSerCfg:1;19200\x03") << 3 << -1 << -1;
    QTest::newRow("last byte not ETX") << QByteArray("\x02readSerCfg:1,19200X") << 3 << -1 << -1;
    QTest::newRow("above 16 bits") << QByteArray("\x02readSerCfg:0,65536\x03") << 4 << 0 << -1;
    QTest::newRow("letter in baud") << QByteArray("\x02readSerCfg:1,1a200\x03") << 4 << 1 << -1;
    QTest::newRow("blank in baud") << QByteArray("\x02readSerCfg:1, 9600\x03") << 4 << 1 << -1;
    QTest::newRow("sign in baud") << QByteArray("\x02readSerCfg:0,+9600\x03") << 4 << 0 << -1;
    QTest::newRow("interface below 0") << QByteArray("\x02readSerCfg:/,19200\x03") << 3 << -1 << -1;
    // STX, "readSerCfg:", "," and ETX.
    const QByteArray good("\x02readSerCfg:1,04800\x03");
    // Index 0 is STX, 1 to 11 are "readSerCfg:", 13 is the comma and 19 is the ETX of the 20-byte
    // reply. Indices 12 and 14 to 18 hold the interface and baud digits and are left out.
    const QList<int> fixed = byteRange(0, 11) << 13 << 19;
    for (int at : fixed)
        QTest::addRow("fixed byte %d spoilt", at) << withByteSpoilt(good, at) << 3 << -1 << -1;
}

void TestSerialInterface::settingsReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, status);
    QFETCH(int, interfaceIndex);
    QFETCH(int, baud);
    SerSettings s;
    QCOMPARE(int(readSerSettingsReply(reply, s)), status);
    QCOMPARE(s.interfaceIndex, interfaceIndex);
    // baudValid must be false on every status-3 or status-4 row and true otherwise. The baud
    // itself is compared only when a row expects one.
    QCOMPARE(s.baudValid, baud >= 0);
    if (baud >= 0)
        QCOMPARE(int(s.baud), baud);
}

// Kinds 5 and 8 are checked against the prefix "readSerMsg:05," right after STX. The kind 8 row
// passes with the same "05" text, so the expected prefix does not follow the kind.
void TestSerialInterface::messageReply_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("prefix");
    QTest::addColumn<int>("status");
    // 1 + 14 + 80 + 1 = 96 bytes, the reply length of kinds 5 to 8.
    const QByteArray good = "\x02readSerMsg:05," + QByteArray(80, 'g') + "\x03";
    QTest::newRow("kind 5 with its prefix") << 5 << good << true << 0;
    QTest::newRow("kind 5, nothing came") << 5 << QByteArray() << false << 3;
    QTest::newRow("kind 5, garbage") << 5 << QByteArray(96, 'Z') << false << 3;
    QTest::newRow("kind 5, other message") << 5 << QByteArray("\x02readSerMsg:06," + QByteArray(80, 'g') + "\x03")
                                          << false << 3;
    QTest::newRow("kind 5, no comma") << 5 << QByteArray("\x02readSerMsg:05;" + QByteArray(80, 'g') + "\x03")
                                     << false << 3;
    // The prefix text is present but starts at the first byte instead of the second. Without the
    // leading STX it is not found, even though the length is 96.
    QTest::newRow("kind 5, prefix without STX") << 5 << QByteArray("readSerMsg:05," + QByteArray(82, 'g')) << false
                                               << 3;
    QTest::newRow("kind 8, nothing came") << 8 << QByteArray() << false << 3;
    QTest::newRow("kind 8 with the prefix") << 8 << good << true << 0;
    // Bytes 2 to 15 (counted from 1) are the prefix: "readSerMsg:05,".
    for (int at : byteRange(1, 14))
        QTest::addRow("kind 5, prefix byte %d spoilt", at) << 5 << withByteSpoilt(good, at) << false << 3;
    // Kinds 1, 4 and 9 get status 0 even for empty or garbage replies. hasSerMessagePrefix still
    // reports false for them, since it looks only at the bytes.
    QTest::newRow("kind 1 is not examined") << 1 << QByteArray() << false << 0;
    QTest::newRow("kind 4 is not examined") << 4 << QByteArray(56, 'Z') << false << 0;
    QTest::newRow("kind 9 is not examined") << 9 << QByteArray(36, 'Z') << false << 0;
}

void TestSerialInterface::messageReply()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, reply);
    QFETCH(bool, prefix);
    QFETCH(int, status);
    QCOMPARE(hasSerMessagePrefix(reply), prefix);
    QCOMPARE(int(readSerMessageReply(kind, reply)), status);
}

// The command uses "setSerCfg_" with an underscore, where the settings reply has "readSerCfg:"
// with a colon. The baud is padded to five digits.
void TestSerialInterface::command_data()
{
    QTest::addColumn<int>("interfaceIndex");
    QTest::addColumn<int>("baud");
    QTest::addColumn<QByteArray>("command");
    QTest::newRow("RS422 9600") << 1 << 9600 << QByteArray("\x02setSerCfg_1,09600\x03");
    QTest::newRow("RS232 19200") << 0 << 19200 << QByteArray("\x02setSerCfg_0,19200\x03");
    // Baud 1 is written as "00001".
    QTest::newRow("RS422 1") << 1 << 1 << QByteArray("\x02setSerCfg_1,00001\x03");
    QTest::newRow("RS232 65535") << 0 << 65535 << QByteArray("\x02setSerCfg_0,65535\x03");
}

void TestSerialInterface::command()
{
    QFETCH(int, interfaceIndex);
    QFETCH(int, baud);
    QFETCH(QByteArray, command);
    const QByteArray c = serSettingsCommand(interfaceIndex, quint16(baud));
    QCOMPARE(c, command);
    // 1 + 10 + 1 + 1 + 5 + 1 = 19 bytes for every baud, because padding keeps the digit count at
    // five.
    QCOMPARE(c.size(), 19);
}

// convertBaudText reads at most the first five characters, so "123456" yields 12345. "000007"
// reads "00000" as 0 and never sees the 7. A non-digit among them, an empty text or a value over
// 65535 such as 99999 makes it fail.
void TestSerialInterface::baudText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("baud");  // -1: no conversion
    QTest::newRow("9600") << "9600" << 9600;
    QTest::newRow("five digits") << "57600" << 57600;
    QTest::newRow("first five of six") << "123456" << 12345;
    QTest::newRow("leading zeros") << "000007" << 0;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("above 16 bits") << "99999" << -1;
    QTest::newRow("letter") << "12a" << -1;
    QTest::newRow("blank") << " 960" << -1;
}

void TestSerialInterface::baudText()
{
    QFETCH(QString, text);
    QFETCH(int, baud);
    // Starting from 4321 rather than 0 lets the "leading zeros" row prove that 0 was written and
    // not left over.
    quint16 v = 4321;
    QCOMPARE(convertBaudText(text, v), baud >= 0);
    if (baud >= 0)
        QCOMPARE(int(v), baud);
}

// Non-digits are dropped, and the caret moves left by one for each dropped character before it.
// For example, "x9x6x00" with caret 7 loses three characters before the caret and ends at 4. A
// filtered value of 0 or above 65535 sets resetToDefault and replaces the text with "9600".
void TestSerialInterface::baudFilter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("resultCaret");  // -1: not looked at (replaced by the default)
    QTest::addColumn<bool>("reset");
    QTest::newRow("pasted 12a4") << "12a4" << 4 << "124" << 3 << false;
    QTest::newRow("digits stay") << "19200" << 2 << "19200" << 2 << false;
    QTest::newRow("three removals") << "x9x6x00" << 7 << "9600" << 4 << false;
    QTest::newRow("caret at start stays at 0") << "a1" << 0 << "1" << 0 << false;
    QTest::newRow("smallest") << "1" << 1 << "1" << 1 << false;
    QTest::newRow("largest") << "65535" << 5 << "65535" << 5 << false;
    QTest::newRow("0") << "0" << 1 << "9600" << -1 << true;
    QTest::newRow("70000") << "70000" << 5 << "9600" << -1 << true;
    QTest::newRow("65536") << "65536" << 5 << "9600" << -1 << true;
    QTest::newRow("letters around 0") << "a0b" << 3 << "9600" << -1 << true;
    // An empty result, whether typed or left after filtering, is kept as it is with caret 0 and no
    // reset.
    QTest::newRow("empty stays empty") << "" << 0 << "" << 0 << false;
    QTest::newRow("empty after filtering") << "abc" << 3 << "" << 0 << false;
}

void TestSerialInterface::baudFilter()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, result);
    QFETCH(int, resultCaret);
    QFETCH(bool, reset);
    const BaudEdit r = filterBaudText(text, caret);
    QCOMPARE(r.text, result);
    QCOMPARE(r.resetToDefault, reset);
    // Reset rows carry -1, so their caret is not compared.
    if (resultCaret >= 0)
        QCOMPARE(r.caret, resultCaret);
}

// QTEST_MAIN builds the main() that runs every private slot. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestSerialInterface)
#include "test_serialinterface.moc"
