// The serial-interface and status windows through the real QSerialPort path, against
// the simulated devices on a pseudo-terminal.
#include "midi/unit_K20586.h"
#include "midi/unit_R4451.h"
#include "ptydevice.h"
#include "serialinterfacedevice.h"
#include "statusdevice.h"
#include "windowsfixture.h"

#include <QtTest>
#include <memory>

// Each test builds a fresh scripted device in init() and tears it down in cleanup(); PtyLine
// supplies the device, the fixture fx and the attaching and stopping of the windows used here.
class TestR4451K20586EndToEnd : public QObject, private PtyLine {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void interfaceSettingsWriteThenRead();
    void kind5Read();
    void statusRead();
    void silentDevices();

private:
    // The serial-interface simulator the R4451 window talks to; it is built on the shared device,
    // so it must not outlive it.
    std::unique_ptr<SerialInterfaceDevice> converter;
    std::unique_ptr<StatusDevice> status;
};

void TestR4451K20586EndToEnd::init()
{
    // One scripted device answers both windows' words.
    device = std::make_unique<FramedDevice>();
    // Both simulators are built from *device, so the device has to exist first.
    converter = std::make_unique<SerialInterfaceDevice>(*device);
    status = std::make_unique<StatusDevice>(*device);
    // A failed attach aborts the test before any slot runs against unattached windows.
    QVERIFY(attachWindows());
}

void TestR4451K20586EndToEnd::cleanup()
{
    // The windows stop before the simulators go, and the simulators are reset before the device
    // they were built from.
    stopWindows();
    status.reset();
    converter.reset();
    device.reset();
}

void TestR4451K20586EndToEnd::interfaceSettingsWriteThenRead()
{
    // Interface index 1 and baud 4800 are expected to leave as "setSerCfg_1,04800", the baud
    // zero-padded to five digits; the "(19)" message is the frame length: STX, 17 characters, ETX.
    Form_R4451->rg_Interface->setItemIndex(1);
    Form_R4451->ed_serBaudrate->setText(QStringLiteral("4800"));
    Form_R4451->btn_writeSerConfig->click();
    QCOMPARE(fx->services.messages, (QStringList{"ACK received: \x02setSerCfg_1,04800\x03", "okay",
                                                 "(19)\x02setSerCfg_1,04800\x03"}));
    QCOMPARE(converter->interfaceDigit(), '1');
    QCOMPARE(converter->baudField(), QByteArray("04800"));

    // The simulator is changed directly, so the read has to bring back values that differ from the
    // ones just written.
    converter->setSettings('0', "31250");
    // Clearing the memo keeps the comparison below to the read exchange alone.
    Form_R4451->memo_debug->clear();
    Form_R4451->btn_readSerConfig->click();
    QCOMPARE(Form_R4451->ed_serBaudrate->text(), QStringLiteral("31250"));
    QCOMPARE(Form_R4451->rg_Interface->itemIndex(), 0);
    QCOMPARE(Form_R4451->memo_debug->toPlainText(),
             QStringLiteral("|\x02readSerCfg:0,31250\x03|\nokay\nread cfg successful"));
    // The device records every frame it received, in order: the write, then the read.
    QCOMPARE(device->frames(),
             (QList<QByteArray>{"\x02setSerCfg_1,04800\x03", "\x02readSerCfg\x03"}));
}

void TestR4451K20586EndToEnd::kind5Read()
{
    Form_R4451->memo_debug->clear();
    // With the Split fault set the read must still end in success; only the last memo line is
    // compared.
    device->setFault(Fault::Split, 150);
    Form_R4451->btn_readIncomingGPI_1->click();
    QCOMPARE(Form_R4451->memo_debug->toPlainText().split(QLatin1Char('\n')).last(), QStringLiteral("read 5 successful"));
}

void TestR4451K20586EndToEnd::statusRead()
{
    // The octets are zero-padded here; the labels are expected to show them without leading zeros,
    // for example 031 as 31 and 000 as 0, while the device name passes through unchanged.
    status->setFields("172.031.004.200", "255.255.252.000", "172.031.004.001", "Studio A:Patch-12 #b");
    Form_K20586->btn_read_deviceClick();
    QCOMPARE(fx->services.messages, QStringList{"okay"});
    QCOMPARE(Form_K20586->lbl_IP_text->text(), QStringLiteral("172.31.4.200"));
    QCOMPARE(Form_K20586->lbl_SNM_text->text(), QStringLiteral("255.255.252.0"));
    QCOMPARE(Form_K20586->lbl_GW_text->text(), QStringLiteral("172.31.4.1"));
    QCOMPARE(Form_K20586->lbl_DeviceName_text->text(), QStringLiteral("Studio A:Patch-12 #b"));
    // Reading the status window sends exactly one request frame.
    QCOMPARE(device->frames(), QList<QByteArray>{"\x02getData___\x03"});
}

void TestR4451K20586EndToEnd::silentDevices()
{
    // Timeouts shortened a hundredfold: 50 ms instead of 5000 ms.
    fx->services.realTimeoutDivisor = 100;
    // With silence, each window fails in its own way: the R4451 read logs errors in the memo, the
    // write reports a timeout plus the frame it sent (interface 0, baud 9600 from the untouched
    // form), and the status read reports a length error.
    device->setFault(Fault::Silence);
    Form_R4451->memo_debug->clear();
    Form_R4451->btn_readIncomingGPI_1->click();
    Form_R4451->btn_writeSerConfig->click();
    Form_K20586->btn_read_deviceClick();
    QCOMPARE(Form_R4451->memo_debug->toPlainText(),
             QStringLiteral("> ERROR <\n||\nrequest failed (format error)\nread 5 failed"));
    QCOMPARE(fx->services.messages, (QStringList{"timeout (synaSer:OK)", "(19)\x02setSerCfg_0,09600\x03",
                                                 "request failed (length error)"}));
}

QTEST_MAIN(TestR4451K20586EndToEnd)
#include "test_r4451_k20586_e2e.moc"
