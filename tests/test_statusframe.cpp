// The K20586 status frame without a window: its checks in order and the address display.
#include "midi/statusframe.h"
#include "bytes.h"

#include <QtTest>

class TestStatusFrame : public QObject {
    Q_OBJECT
private slots:
    void request();
    void goodFrame();
    void checks_data();
    void checks();
    void formatAddress_data();
    void formatAddress();
};

namespace {
// Address, mask, gateway and name as they travel; each test changes one of them.
QByteArray frameOf(const QByteArray& ip, const QByteArray& mask, const QByteArray& gw, const QByteArray& name)
{
    // Offsets in the 81-byte frame: STX at 0, the word and its colon at 1 to 11, address 12 to 26,
    // comma 27, mask 28 to 42, comma 43, gateway 44 to 58, comma 59, the 20-byte name 60 to 79 and
    // ETX at 80.
    return "\x02sendData__:" + ip + "," + mask + "," + gw + "," + name + "\x03";
}
// Each octet is three zero-padded digits, so an address is 15 bytes and its dots fall 3, 7 and 11
// bytes into it, e.g. 15, 19 and 23 for the address.
const QByteArray Ip = "192.168.000.010";
const QByteArray Mask = "255.255.254.000";
const QByteArray Gw = "010.001.002.254";
const QByteArray Name = "Stage-Box #3 L:R+_.x";
} // namespace

void TestStatusFrame::request()
{
    QCOMPARE(TStatusFrame::request(), QByteArray("\x02getData___\x03"));
}

void TestStatusFrame::goodFrame()
{
    const QByteArray reply = frameOf(Ip, Mask, Gw, Name);
    QCOMPARE(reply.size(), 81);
    TStatusFrame f;
    // Status 0 is a frame read in full; the padded texts come back as numbers, so "010" becomes 10
    // and "000" becomes 0.
    QCOMPARE(int(TStatusFrame::read(reply, f)), 0);
    QCOMPARE(f.ip, (TOctets{192, 168, 0, 10}));
    QCOMPARE(f.subnetMask, (TOctets{255, 255, 254, 0}));
    QCOMPARE(f.gateway, (TOctets{10, 1, 2, 254}));
    QCOMPARE(f.deviceName, Name);
}

void TestStatusFrame::checks_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("status");
    const QByteArray good = frameOf(Ip, Mask, Gw, Name);
    auto at = [&good](int offset, char c) {
        QByteArray r = good;
        r[offset] = c;
        return r;
    };
    // Statuses these rows expect: 2 for any length other than 81, 3 for a wrong fixed byte, 4 for
    // a bad octet or name byte, and 0 for a frame that passes.
    QTest::newRow("nothing came") << QByteArray() << 2;
    QTest::newRow("80 bytes") << good.left(80) << 2;
    QTest::newRow("82 bytes") << good + "X" << 2;
    QTest::newRow("first byte not STX") << at(0, 'X') << 3;
    QTest::newRow("word misspelt") << at(5, 'd') << 3;
    QTest::newRow("word without colon") << at(11, '_') << 3;
    QTest::newRow("semicolon at 43") << at(43, ';') << 3;
    QTest::newRow("semicolon at 27") << at(27, ';') << 3;
    QTest::newRow("semicolon at 59") << at(59, ';') << 3;
    QTest::newRow("comma for dot at 15") << at(15, ',') << 3;
    QTest::newRow("no dot at 39") << at(39, '0') << 3;
    QTest::newRow("no dot at 55") << at(55, '0') << 3;
    QTest::newRow("last byte not ETX") << at(80, 'X') << 3;
    QTest::newRow("octet 1a2") << frameOf("192.1a2.000.010", Mask, Gw, Name) << 4;
    QTest::newRow("octet 300") << frameOf(Ip, "300.255.254.000", Gw, Name) << 4;
    QTest::newRow("octet 256") << frameOf(Ip, Mask, "010.001.002.256", Name) << 4;
    QTest::newRow("octet with blank") << frameOf(Ip, Mask, "010. 01.002.254", Name) << 4;
    QTest::newRow("octet with sign") << frameOf("+92.168.000.010", Mask, Gw, Name) << 4;
    QTest::newRow("slash in name") << frameOf(Ip, Mask, Gw, "Stage/Box #3 L:R+_.x") << 4;
    QTest::newRow("comma in name") << frameOf(Ip, Mask, Gw, "Stage,Box #3 L:R+_.x") << 4;
    // The literal is split because a hex escape takes every hex digit after it, and "\xe4B" would
    // not end after e4.
    QTest::newRow("byte above 127 in name") << frameOf(Ip, Mask, Gw, "Stage\xe4" "Box #3 L:R+_.x") << 4;
    QTest::newRow("name of 20 spaces") << frameOf(Ip, Mask, Gw, QByteArray(20, ' ')) << 0;
    // The ends of every range of name characters, and each of the six signs.
    QTest::newRow("name of range ends") << frameOf(Ip, Mask, Gw, "AZaz09 #+-.:_ZA90za ") << 0;
    // Their neighbours outside.
    for (char c : QByteArray("@[`{!\"$*;^\x1f")) {
        // "Stage-Box #3 L", one byte and "R+_.x" keep the name at 20 bytes, so only that byte's
        // value can fail the read.
        const QByteArray name = "Stage-Box #3 L" + QByteArray(1, c) + "R+_.x";
        QTest::addRow("name with %02X", int(quint8(c))) << frameOf(Ip, Mask, Gw, name) << 4;
    }
    // STX, "sendData__:", the nine dots, the three commas and ETX.
    const QList<int> fixed = byteRange(0, 11) << 15 << 19 << 23 << 27 << 31 << 35 << 39 << 43 << 47 << 51 << 55 << 59
                                              << 80;
    for (int at : fixed)
        QTest::addRow("fixed byte %d spoilt", at) << withByteSpoilt(good, at) << 3;
    // 255 and 000 are the ends of the accepted octet range; 256 and 300 above give status 4.
    QTest::newRow("octets 255 and 000") << frameOf("255.000.255.000", Mask, Gw, Name) << 0;
}

void TestStatusFrame::checks()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, status);
    TStatusFrame f;
    QCOMPARE(int(TStatusFrame::read(reply, f)), status);
}

void TestStatusFrame::formatAddress_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("d");
    QTest::addColumn<QString>("text");
    QTest::newRow("zeros") << 0 << 0 << 0 << 0 << "0.0.0.0";
    QTest::newRow("mixed widths") << 192 << 168 << 0 << 10 << "192.168.0.10";
    QTest::newRow("order kept") << 7 << 45 << 255 << 100 << "7.45.255.100";
}

void TestStatusFrame::formatAddress()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, d);
    QFETCH(QString, text);
    // Octets come out in order, in decimal and unpadded, unlike the three-digit fields of the
    // frame.
    QCOMPARE(::formatAddress(TOctets{quint8(a), quint8(b), quint8(c), quint8(d)}), text);
}

QTEST_MAIN(TestStatusFrame)
#include "test_statusframe.moc"
