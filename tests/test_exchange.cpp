// The serial port object and the exchange helpers every window shares, against a
// scripted device with virtual time.
#include "core/exchange.h"
#include "devicemodel.h"
#include "fakeport.h"
#include "recorder.h"

#include <QtTest>

namespace {
// One port object on a fake line with a device that answers `reply` to any frame.
struct Line {
    RecordingServices services;
    FramedDevice device;
    // Only COM1 exists on the fake line, and it leads to the scripted device.
    Line()
    {
        services.line.existingPorts = {QStringLiteral("COM1")};
        services.line.device = &device;
    }
    // Runs open, configure and purge in that order, leaving an open port with an empty buffer and
    // a cleared error.
    std::unique_ptr<SerialPort> openPort(const QString& name = QStringLiteral("COM1"))
    {
        auto p = services.createPort();
        p->open(name);
        p->configure();
        p->purge();
        return p;
    }
};
} // namespace

class TestExchange : public QObject {
    Q_OBJECT
private slots:
    void formatSignedValue_data();
    void formatSignedValue();
    void replyStatusTexts_data();
    void replyStatusTexts();
    void familyWordings();

    void failedOpenLeavesThePortUnusable();
    void portHeldByAnotherProgram();
    void purgeClearsTheErrorFirst();
    void fixedLengthReceiveIsAllOrNothing_data();
    void fixedLengthReceiveIsAllOrNothing();
    void timeoutRestartsWhenBytesArrive();
    void surplusBytesWaitForThePurge();
    void receiveByteReturnsZeroOnTimeout();
    void vanishedDeviceReportsAnError();

    void ackWait_data();
    void ackWait();
    void ackWaitWithoutPurgeKeepsFollowingBytes();

    void sessionRunsTheExchangeSteps();
    void sessionFreesThePortWhenTheOperationRaises();
};

void TestExchange::formatSignedValue_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // The result is a sign and two digits. A value that needs three digits, such as -123, gives
    // '000'.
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

void TestExchange::replyStatusTexts_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("conversion");
    QTest::addColumn<bool>("range");
    QTest::addColumn<QString>("text");
    // Status 0 is okay, 1 adds the port's error text, 2 is length and 3 is format. Statuses 4 and
    // 5 are named only when the wording asks for them.
    QTest::newRow("0") << 0 << false << false << "okay";
    QTest::newRow("1") << 1 << false << false << "request failed (No such file or directory)";
    QTest::newRow("2") << 2 << false << false << "request failed (length error)";
    QTest::newRow("3") << 3 << false << false << "request failed (format error)";
    QTest::newRow("4 unnamed") << 4 << false << false << "request failed (unknown error)";
    QTest::newRow("4 named") << 4 << true << false << "request failed (conversion error)";
    // Naming conversion does not affect status 5; only namesDataRange does.
    QTest::newRow("5 unnamed") << 5 << true << false << "request failed (unknown error)";
    QTest::newRow("5 named") << 5 << true << true << "request failed (data range error)";
    // Status 9 has no name even with both flags set.
    QTest::newRow("9") << 9 << true << true << "request failed (unknown error)";
}

void TestExchange::familyWordings()
{
    const QString e = QStringLiteral("E");
    QCOMPARE(replyStatusText(4, e, Wording::plain()), QStringLiteral("request failed (unknown error)"));
    QCOMPARE(replyStatusText(4, e, Wording::conversion()), QStringLiteral("request failed (conversion error)"));
    QCOMPARE(replyStatusText(5, e, Wording::conversion()), QStringLiteral("request failed (unknown error)"));
    QCOMPARE(replyStatusText(5, e, Wording::conversionAndRange()), QStringLiteral("request failed (data range error)"));
    // The serial-interface wording puts 'ser: ' before the error text, while the signal-processor
    // wording gives the text bare.
    QCOMPARE(replyStatusText(1, e, Wording::serialInterface()), QStringLiteral("request failed (ser: E)"));
    // Status 2 reads as a checksum error for the signal processor but as a length error for the
    // serial interface.
    QCOMPARE(replyStatusText(2, e, Wording::signalProcessor()), QStringLiteral("request failed (checksum error)"));
    QCOMPARE(replyStatusText(2, e, Wording::serialInterface()), QStringLiteral("request failed (length error)"));
    QCOMPARE(replyStatusText(1, e, Wording::signalProcessor()), QStringLiteral("request failed (E)"));
    QCOMPARE(writeTimeoutText(e), QStringLiteral("timeout (E)"));
    // The prefix is joined to the text without a blank.
    QCOMPARE(writeTimeoutText(e, QStringLiteral("synaSer:")), QStringLiteral("timeout (synaSer:E)"));
    QCOMPARE(commFailedText(e), QStringLiteral("comm failed (E)"));
}

void TestExchange::replyStatusTexts()
{
    QFETCH(int, status);
    QFETCH(bool, conversion);
    QFETCH(bool, range);
    QFETCH(QString, text);
    StatusWording w;
    w.namesConversion = conversion;
    w.namesDataRange = range;
    QCOMPARE(replyStatusText(status, QStringLiteral("No such file or directory"), w), text);
}

void TestExchange::failedOpenLeavesThePortUnusable()
{
    Line l;
    auto p = l.services.createPort();
    // COM9 is not among the line's ports, so the open fails and each later call keeps reporting an
    // error.
    p->open(QStringLiteral("COM9"));
    QVERIFY(p->lastError() != 0);
    QCOMPARE(p->lastErrorText(), QStringLiteral("No such file or directory"));
    p->configure();
    QVERIFY(p->lastError() != 0);
    p->sendString(makeFrame("readGain__"));
    QVERIFY(p->lastError() != 0);
    // A purge clears the error first, then fails itself: the reader's status 1.
    p->purge();
    QVERIFY(p->lastError() != 0);
    QVERIFY(p->recvString(12, 5000).isEmpty());
    // No frame reached the device.
    QVERIFY(l.device.frames().isEmpty());
}

void TestExchange::portHeldByAnotherProgram()
{
    // Held by another program: the open fails and every later step reports why.
    Line l;
    // COM1 exists but is marked busy.
    l.services.line.busyPorts = {QStringLiteral("COM1")};
    auto p = l.openPort();
    // The ack wait fails, and the error text names the locking failure rather than a timeout.
    QVERIFY(!waitForAckAndPurge(*p, 5000));
    QCOMPARE(writeTimeoutText(p->lastErrorText()),
             QStringLiteral("timeout (Permission error while locking the device)"));
    QVERIFY(l.device.frames().isEmpty());
}

void TestExchange::purgeClearsTheErrorFirst()
{
    Line l;
    auto p = l.openPort();
    // Nothing was sent, so the 5-byte receive times out after 100 ms.
    QVERIFY(p->recvString(5, 100).isEmpty());
    QCOMPARE(p->lastError(), int(PortErr::Timeout));
    // A purge on a working port resets the error to 0, whose text is 'OK'.
    p->purge();
    QCOMPARE(p->lastError(), 0);
    QCOMPARE(p->lastErrorText(), QStringLiteral("OK"));
}

void TestExchange::fixedLengthReceiveIsAllOrNothing_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray reply = FramedDevice::frame("K23817____");
    QTest::newRow("complete") << int(Fault::None) << reply;
    QTest::newRow("split with short gaps") << int(Fault::Split) << reply;
    // Fewer than 12 bytes yield nothing, not a partial reply.
    QTest::newRow("short") << int(Fault::Short) << QByteArray();
    QTest::newRow("silent") << int(Fault::Silence) << QByteArray();
    // A longer reply yields its first 12 bytes, which make one frame: STX, ten characters and ETX.
    QTest::newRow("long: first N bytes") << int(Fault::Long) << reply;
}

void TestExchange::fixedLengthReceiveIsAllOrNothing()
{
    QFETCH(int, fault);
    QFETCH(QByteArray, expected);
    Line l;
    l.device.setModelCode("K23817____");
    // The second argument is the gap between split pieces; 4000 ms stays under the 5000 ms
    // timeout.
    l.device.setFault(Fault(fault), 4000);
    auto p = l.openPort();
    p->sendString(makeFrame("sendID____"));
    QCOMPARE(p->recvString(12, 5000), expected);
    // The error is clear exactly when the full reply came.
    QCOMPARE(p->lastError() == 0, !expected.isEmpty());
}

void TestExchange::timeoutRestartsWhenBytesArrive()
{
    // Four pieces, 4 s apart: 12 s in all, but never 5 s without a byte.
    Line l;
    l.device.setModelCode("K23817____");
    l.device.setFault(Fault::Split, 4000);
    auto p = l.openPort();
    const qint64 start = l.services.clock.now;
    p->sendString(makeFrame("sendID____"));
    QCOMPARE(p->recvString(12, 5000).size(), 12);
    // Four pieces leave three 4 s gaps, so the virtual clock advances by at least 12000 ms.
    QVERIFY(l.services.clock.now - start >= 12000);

    // A gap longer than the timeout ends the wait, and the bytes in hand are dropped.
    l.device.setFault(Fault::Split, 6000);
    p->purge();
    p->sendString(makeFrame("sendID____"));
    QVERIFY(p->recvString(12, 5000).isEmpty());
    // The failed wait reports PortErr::Timeout, not a read error.
    QCOMPARE(p->lastError(), int(PortErr::Timeout));
    // The first piece ("\x02K2") is gone: a receive without a purge in between gets the
    // pieces that came later, not the head of the failed reply.
    QCOMPARE(p->recvString(9, 20000), QByteArray("3817____\x03"));
}

void TestExchange::surplusBytesWaitForThePurge()
{
    Line l;
    l.device.on("twice_____", [](const QByteArray&) { return QByteArray("ABCDEF"); });
    auto p = l.openPort();
    p->sendString(makeFrame("twice_____"));
    // The device sends six bytes. Each receive takes only what it asks for and leaves the rest
    // buffered.
    QCOMPARE(p->recvString(2, 1000), QByteArray("AB"));
    QCOMPARE(p->recvString(2, 1000), QByteArray("CD"));
    // The purge discards the remaining 'EF'.
    p->purge();
    QVERIFY(p->recvString(2, 1000).isEmpty());
}

void TestExchange::receiveByteReturnsZeroOnTimeout()
{
    Line l;
    auto p = l.openPort();
    // recvByte returns 0 both for a received zero byte and on timeout, so only lastError tells the
    // two apart.
    QCOMPARE(p->recvByte(1000), quint8(0));
    QVERIFY(p->lastError() != 0);
    quint8 buf[4] = {1, 2, 3, 4};
    // On timeout no bytes are counted.
    QCOMPARE(p->recvBuffer(buf, 4, 1000), 0);
}

void TestExchange::vanishedDeviceReportsAnError()
{
    Line l;
    l.device.setModelCode("K23817____");
    l.device.setFault(Fault::Vanish);
    auto p = l.openPort();
    p->sendString(makeFrame("sendID____"));
    QVERIFY(p->recvString(12, 5000).isEmpty());
    // A vanished device gives PortErr::Read rather than a timeout.
    QCOMPARE(p->lastError(), int(PortErr::Read));
    p->purge();
    // Unlike after a timeout, the purge leaves an error here.
    QVERIFY(p->lastError() != 0);
}

void TestExchange::ackWait_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("ok");
    QTest::newRow("ACK") << int(Fault::None) << true;
    QTest::newRow("15h instead") << int(Fault::WrongAck) << false;
    QTest::newRow("nothing") << int(Fault::Silence) << false;
}

void TestExchange::ackWait()
{
    QFETCH(int, fault);
    QFETCH(bool, ok);
    Line l;
    // The device answers ACK followed by 'junk', and the helper's purge must drop the junk in
    // every row.
    l.device.on("setGain___", [](const QByteArray&) { return FramedDevice::ack() + QByteArray("junk"); });
    l.device.setFault(Fault(fault));
    auto p = l.openPort();
    p->sendString(makeFrame("setGain___", "00"));
    QCOMPARE(waitForAckAndPurge(*p, 5000), ok);
    // Purged whatever came: the error reads "OK" and nothing is left to receive.
    QCOMPARE(p->lastErrorText(), QStringLiteral("OK"));
    // Even a failed wait leaves 'OK' as the error text, so the timeout message reads 'timeout
    // (OK)'.
    QCOMPARE(writeTimeoutText(p->lastErrorText()), QStringLiteral("timeout (OK)"));
    QVERIFY(p->recvString(1, 10).isEmpty());
}

void TestExchange::ackWaitWithoutPurgeKeepsFollowingBytes()
{
    Line l;
    l.device.on("FlashDownL", [](const QByteArray&) { return FramedDevice::ack() + QByteArray("Z"); });
    auto p = l.openPort();
    p->sendString(makeFrame("FlashDownL"));
    // waitForAck takes the ACK and leaves the bytes after it in the buffer.
    QVERIFY(waitForAck(*p, 2000));
    QCOMPARE(p->recvString(1, 10), QByteArray("Z"));
}

void TestExchange::sessionRunsTheExchangeSteps()
{
    // Without a start window the typed-name fallback yields "", which names no port:
    // the session still runs every step and reports through the port error.
    Line l;
    {
        PortSession s;
        s->sendString(makeFrame("readGain__"));
        QVERIFY(s->recvString(54, 5000).isEmpty());
        s->purge();
        QVERIFY(s->lastError() != 0);
    }
    // 'port open ' ends in a blank because the port name is empty. The 250 ms pause follows the
    // open, and the port is freed exactly once.
    const QStringList expected = {QStringLiteral("port create"), QStringLiteral("port open "),
                                  QStringLiteral("sleep 250"), QStringLiteral("port free")};
    QCOMPARE(l.services.transcript, expected);
    QCOMPARE(l.services.line.freed, 1);
}

void TestExchange::sessionFreesThePortWhenTheOperationRaises()
{
    Line l;
    try {
        PortSession s;
        // The throw unwinds through PortSession's destructor, which must free the port it created.
        throw std::runtime_error("boom");
    } catch (const std::runtime_error&) {
    }
    QCOMPARE(l.services.line.created, 1);
    QCOMPARE(l.services.line.freed, 1);
}

QTEST_GUILESS_MAIN(TestExchange)
#include "test_exchange.moc"
