// The status window against the scripted status device behind the fake line: layout,
// the read with its checks, the raw reply line and the documentation link.
#include "midi/unit_K20586.h"
#include "captionfit.h"
#include "statusdevice.h"
#include "windowsfixture.h"

#include <QtTest>
#include <memory>

// Drives the K20586 status window through its read button against a StatusDevice scripted over the
// fake serial line that ScriptedLine provides. The tests check the window's fixed layout, whether
// its captions fit, how the reply fields are checked and shown, the messages for each failure and
// the raw reply line in the memo. init starts the line and builds a new StatusDevice on its device
// before every test function, and cleanup drops it again before stopping the line. Results are
// read back from fx->services, which records the messages shown, ports created and freed, opened
// links, the fake clock and a transcript of port calls.
class TestK20586 : public QObject, private ScriptedLine {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void layout();
    void captionsFit();
    void read();
    void failures_data();
    void failures();
    void silentDevice();
    void missingPort();
    void exchangeOrder();
    void documentation();

private:
    TForm_K20586* w() const { return Form_K20586; }
    // Gives the four value labels in the order name, IP, mask, gateway, which differs from the
    // order the device sends them in (IP, mask, gateway, name), as read() shows.
    QStringList values() const
    {
        return {w()->lbl_DeviceName_text->text(), w()->lbl_IP_text->text(), w()->lbl_SNM_text->text(),
                w()->lbl_GW_text->text()};
    }

    // Built in init on the device the line has just started and released in cleanup, so each test
    // function scripts a new one.
    std::unique_ptr<StatusDevice> dev;
};

void TestK20586::init()
{
    startLine();
    // Must come after startLine, since it is built on the line's device.
    dev = std::make_unique<StatusDevice>(*device);
}

void TestK20586::cleanup()
{
    // Released before stopLine, so it is gone before the line it was built on stops.
    dev.reset();
    stopLine();
}

void TestK20586::layout()
{
    QCOMPARE(w()->windowTitle(), QStringLiteral("K20586"));
    QCOMPARE(w()->size(), QSize(609, 367));
    // Each row holds a label, its expected text, its position and whether it is hidden. The PSU,
    // temperature, voltage and current rows sit at y 404 and below in a window 367 high; they are
    // hidden and keep their placeholder texts.
    const QList<std::tuple<QLabel*, QString, QPoint, bool>> labels{
        {w()->lbl_DeviceName, "Device Name:", {40, 16}, false},
        {w()->lbl_DeviceName_text, "", {144, 16}, false},
        {w()->lbl_IP, "IP:", {40, 40}, false},
        {w()->lbl_IP_text, "", {144, 40}, false},
        {w()->lbl_SNM, "Subnet Mask:", {40, 68}, false},
        {w()->lbl_SNM_text, "", {144, 68}, false},
        {w()->lbl_GW, "Gateway:", {40, 96}, false},
        {w()->lbl_GW_text, "", {144, 96}, false},
        {w()->lbl_DC_OK_1, "PSU 1:", {160, 404}, true},
        {w()->lbl_DC_OK_1_text, "OK", {274, 404}, true},
        {w()->lbl_DC_OK_2, "PSU 2:", {160, 432}, true},
        {w()->lbl_DC_OK_2_text, "FAIL", {274, 432}, true},
        {w()->lbl_temp, "temperature:", {160, 460}, true},
        {w()->lbl_temp_text, QString::fromUtf8("98,7 \xc2\xb0" "C"), {274, 460}, true},
        {w()->lbl_OUT_1_voltage, "voltage:", {160, 488}, true},
        {w()->lbl_OUT_1_voltage_text, "98,7 V", {274, 488}, true},
        {w()->lbl_OUT_1_current, "current:", {160, 516}, true},
        {w()->lbl_OUT_1_current_text, "98,7 A", {274, 516}, true},
    };
    for (const auto& [label, text, pos, hidden] : labels) {
        QCOMPARE(label->text(), text);
        QCOMPARE(label->pos(), pos);
        QCOMPARE(label->isHidden(), hidden);
    }
    QCOMPARE(w()->btn_write_device->text(), QStringLiteral("IP RESET"));
    QCOMPARE(w()->btn_write_device->geometry(), QRect(40, 125, 176, 25));
    // Both device buttons start disabled; read() shows that a read leaves the read button enabled.
    QVERIFY(!w()->btn_write_device->isEnabled());
    QCOMPARE(w()->btn_read_device->text(), QStringLiteral("READ DEVICE DATA/CONFIG"));
    QCOMPARE(w()->btn_read_device->geometry(), QRect(328, 128, 219, 25));
    QVERIFY(!w()->btn_read_device->isEnabled());
    QCOMPARE(w()->btn_open_docu->text(), QStringLiteral("open online documentation"));
    QCOMPARE(w()->btn_open_docu->geometry(), QRect(448, 8, 163, 25));
    QCOMPARE(w()->memoErrorMsgs->geometry(), QRect(8, 168, 610, 212));
    QCOMPARE(w()->memoErrorMsgs->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(w()->memoErrorMsgs->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // No shortcuts at all.
    QVERIFY(!w()->exitFormAction());
    QVERIFY(!w()->toggleVisibilityAction());
    w()->show();
    // With no exit action, Escape must leave the shown window open.
    QTest::keyClick(w(), Qt::Key_Escape);
    QVERIFY(w()->isVisible());
    w()->hide();
}

void TestK20586::captionsFit()
{
    // An empty list means cutCaptions reports no caption of the window as cut.
    QCOMPARE(cutCaptions(w()), QStringList());
    // The widest values a frame can bring: twenty wide letters and a full address, each
    // shown whole and clear of the documentation button on the name's row.
    const QList<std::pair<QLabel*, QString>> widest{{w()->lbl_DeviceName_text, QString(20, QLatin1Char('W'))},
                                                    {w()->lbl_IP_text, "255.255.255.255"},
                                                    {w()->lbl_SNM_text, "255.255.255.255"},
                                                    {w()->lbl_GW_text, "255.255.255.255"}};
    for (const auto& [label, text] : widest)
        QVERIFY2(captionFits(label, text), qPrintable(label->objectName()));
    // The name label on the top row must not overlap the documentation button at (448, 8).
    QVERIFY(!w()->lbl_DeviceName_text->geometry().intersects(w()->btn_open_docu->geometry()));
}

void TestK20586::read()
{
    // Arguments are IP, mask, gateway and name, with every octet padded to three digits.
    dev->setFields("192.168.000.010", "255.255.254.000", "010.001.002.254", "Stage-Box #3 L:R+_.x");
    w()->btn_read_deviceClick();
    QCOMPARE(fx->services.messages, QStringList{"okay"});
    // Exactly one request frame goes to the device per read.
    QCOMPARE(device->frames(), QList<QByteArray>{"\x02getData___\x03"});
    QCOMPARE(values(), (QStringList{"Stage-Box #3 L:R+_.x", "192.168.0.10", "255.255.254.0", "10.1.2.254"}));
    // The memo keeps the raw reply unchanged, with its STX and ETX bytes and the padded octets.
    QCOMPARE(w()->memoErrorMsgs->toPlainText(),
             QStringLiteral("\x02sendData__:192.168.000.010,255.255.254.000,010.001.002.254,Stage-Box #3 L:R+_.x\x03"));
    QVERIFY(w()->btn_read_device->isEnabled());
}

void TestK20586::failures_data()
{
    QTest::addColumn<QByteArray>("ip");
    QTest::addColumn<QByteArray>("mask");
    QTest::addColumn<QByteArray>("gateway");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("fault");  // 0 none, 1 one byte short, 2 one byte more, 3 semicolon at 43
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("shown");
    // Well-formed base fields; each row below changes one thing.
    const QByteArray ip = "010.020.030.040", mask = "255.255.255.128", gw = "010.020.030.001";
    const QByteArray name = "Rack 7_Unit:2 +IO #1";
    QTest::newRow("good frame") << ip << mask << gw << name << 0 << "okay" << true;
    // A letter in an octet, an octet above 255 and a slash in the name are all refused with the
    // same unknown error, and the values already shown stay in place.
    QTest::newRow("octet 1a2") << QByteArray("010.1a2.030.040") << mask << gw << name << 0
                               << "request failed (unknown error)" << false;
    QTest::newRow("octet 300") << ip << QByteArray("300.255.255.128") << gw << name << 0
                               << "request failed (unknown error)" << false;
    QTest::newRow("slash in name") << ip << mask << gw << QByteArray("Rack 7/Unit:2 +IO #1") << 0
                                   << "request failed (unknown error)" << false;
    // A name made only of 20 spaces is accepted and shown.
    QTest::newRow("name of 20 spaces") << ip << mask << gw << QByteArray(20, ' ') << 0 << "okay" << true;
    // Index 43 is the comma between mask and gateway: STX at 0, "sendData__" at 1 to 10, the colon
    // at 11, the 15-byte IP at 12 to 26, a comma at 27 and the mask at 28 to 42.
    QTest::newRow("semicolon at 43") << ip << mask << gw << name << 3 << "request failed (format error)" << false;
    QTest::newRow("one byte short") << ip << mask << gw << name << 1 << "request failed (length error)" << false;
    // A reply one byte too long is still accepted and shown.
    QTest::newRow("one byte more") << ip << mask << gw << name << 2 << "okay" << true;
}

void TestK20586::failures()
{
    QFETCH(QByteArray, ip);
    QFETCH(QByteArray, mask);
    QFETCH(QByteArray, gateway);
    QFETCH(QByteArray, name);
    QFETCH(int, fault);
    QFETCH(QString, message);
    QFETCH(bool, shown);
    // A first read puts values in place that a failing read must leave alone.
    dev->setFields("192.168.000.010", "255.255.254.000", "010.001.002.254", "Stage-Box #3 L:R+_.x");
    w()->btn_read_deviceClick();
    const QStringList first{"Stage-Box #3 L:R+_.x", "192.168.0.10", "255.255.254.0", "10.1.2.254"};
    QCOMPARE(values(), first);

    dev->setFields(ip, mask, gateway, name);
    // Taken before any fault is set, so it is the frame the device scripts; the last check
    // compares the memo against it.
    QByteArray reply = dev->reply();
    if (fault == 1)
        device->setFault(Fault::Short);
    if (fault == 2)
        device->setFault(Fault::Long);
    if (fault == 3) {
        reply[43] = ';';
        // The edited frame replaces the scripted reply as it stands.
        dev->setRawReply(reply);
    }
    w()->btn_read_deviceClick();
    QCOMPARE(fx->services.messages, (QStringList{"okay", message}));
    const QString nameText = QString::fromLatin1(name);
    QCOMPARE(values(), shown ? (QStringList{nameText, "10.20.30.40", "255.255.255.128", "10.20.30.1"}) : first);
    const QStringList lines = w()->memoErrorMsgs->toPlainText().split(QLatin1Char('\n'));
    // Each read adds one memo line: the first read's reply, then this one.
    QCOMPARE(lines.size(), 2);
    // A short reply leaves an empty line. Every other row logs the scripted reply itself, with the
    // semicolon edit included; for one byte more, the extra byte does not appear in the line.
    QCOMPARE(lines.at(1), fault == 1 ? QString() : QString::fromLatin1(reply));
    QVERIFY(w()->btn_read_device->isEnabled());
}

void TestK20586::silentDevice()
{
    dev->setFields("192.168.000.010", "255.255.254.000", "010.001.002.254", "Stage-Box #3 L:R+_.x");
    w()->btn_read_deviceClick();
    device->setFault(Fault::Silence);
    const qint64 before = fx->services.clock.now;
    w()->btn_read_deviceClick();
    // A silent device costs the 250 ms sleep after opening plus the 5000 ms read timeout on the
    // fake clock: 5250.
    QCOMPARE(fx->services.clock.now - before, 250 + 5000);
    QCOMPARE(fx->services.messages, (QStringList{"okay", "request failed (length error)"}));
    QCOMPARE(w()->memoErrorMsgs->toPlainText().split(QLatin1Char('\n')).size(), 2);
    // As with a short reply, the memo line for a silent device is empty.
    QCOMPARE(w()->memoErrorMsgs->toPlainText().split(QLatin1Char('\n')).at(1), QString());
    QCOMPARE(w()->lbl_IP_text->text(), QStringLiteral("192.168.0.10"));
}

void TestK20586::missingPort()
{
    // A first good read gives the "okay" that leads the expected message list.
    w()->btn_read_deviceClick();
    // With COM3 gone, opening the port fails and the message carries the system's error text.
    fx->services.line.existingPorts.remove(QStringLiteral("COM3"));
    w()->btn_read_deviceClick();
    QCOMPARE(fx->services.messages, (QStringList{"okay", "request failed (No such file or directory)"}));
    // Both reads free the port, the failed one included.
    QCOMPARE(fx->services.line.freed, 2);
    // The raw reply line comes first, also when the port failed.
    QCOMPARE(w()->memoErrorMsgs->toPlainText().split(QLatin1Char('\n')).size(), 2);
    QVERIFY(w()->btn_read_device->isEnabled());
}

void TestK20586::exchangeOrder()
{
    bool enabledWhileAsked = true;
    // Runs while the device handles the request, so it records the button state during the
    // exchange.
    dev->onFrame = [&] { enabledWhileAsked = w()->btn_read_device->isEnabled(); };
    fx->services.transcript.clear();
    w()->btn_read_deviceClick();
    QVERIFY(!enabledWhileAsked);
    // The message is shown while the port is still open; close and free come after it.
    QCOMPARE(fx->services.transcript,
             (QStringList{"port create", "port open COM3", "sleep 250", "port config 19200 8N0 0 0", "port purge",
                          "port send <STX>getData___<ETX>", "port purge", "message okay", "port close", "port free"}));
}

void TestK20586::documentation()
{
    w()->btn_open_docu->click();
    QCOMPARE(fx->services.urls.size(), 1);
    QVERIFY2(fx->services.urls.first().toString().endsWith(QStringLiteral("/downloads/K20586.pdf")),
             qPrintable(fx->services.urls.first().toString()));
    // Opening the documentation never creates a port.
    QCOMPARE(fx->services.line.created, 0);
}

// Runs the test functions in declaration order, each wrapped in init and cleanup.
QTEST_MAIN(TestK20586)
#include "test_k20586.moc"
