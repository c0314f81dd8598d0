// The K21640 and K23804 windows through the real QSerialPort path, against simulated
// devices on a pseudo-terminal: one read and one apply each.
#include "gain/unit_K21640.h"
#include "gain/unit_K23804.h"
#include "gaindevice.h"
#include "ptydevice.h"
#include "windowsfixture.h"

#include <QtTest>
#include <memory>

// Each test creates its simulated device with start() before the windows attach to the line.
// cleanup stops the windows before the device is released, so no window is left talking to a
// released device.
class TestGainWindowsEndToEnd : public QObject, private PtyLine {
    Q_OBJECT
private slots:
    void cleanup();
    void k21640ReadAndApply();
    void k23804ReadAndApply();

private:
    void start();
};

void TestGainWindowsEndToEnd::start()
{
    // Each test gets a fresh device, and cleanup resets it, so no simulated settings carry over
    // from the other test.
    device = std::make_unique<FramedDevice>();
}

void TestGainWindowsEndToEnd::cleanup()
{
    stopWindows();
    device.reset();
}

void TestGainWindowsEndToEnd::k21640ReadAndApply()
{
    start();
    K23817Device k(*device);  // same 54-byte frames
    QVERIFY(attachWindows());

    // The string holds fifteen fields. The read must show the thirteenth, 17, as the limiter entry
    // and the fourteenth, 1, as the filter entry.
    k.setSettings("05,06,07,08,09,10,11,12,13,14,15,16,17,1,0");
    Form_K21640->btn_read_GAIN_values->click();
    QCOMPARE(fx->services.messages, QStringList{"okay"});
    QCOMPARE(Form_K21640->Label_Gain_Headset_Mic->text(), QStringLiteral("14dB"));
    QCOMPARE(Form_K21640->Label_Gain_Headset_out->text(), QStringLiteral("11dB"));
    QCOMPARE(Form_K21640->ListBox_Limiter->itemIndex(), 17);
    QCOMPARE(Form_K21640->FILTER->itemIndex(), 1);

    Form_K21640->ListBox_Gain_AES_In->setItemIndex(39);
    Form_K21640->cb_disableButton->setChecked(true);
    Form_K21640->btn_write_GAIN_values->click();
    QCOMPARE(fx->services.messages, (QStringList{"okay", "okay"}));
    // Only two fields differ from what was read: the seventh, now 39, and the last, now 1 from the
    // ticked box. The apply sends every other value back unchanged.
    QCOMPARE(k.settings(), QByteArray("05,06,07,08,09,10,39,12,13,14,15,16,17,1,1"));
}

void TestGainWindowsEndToEnd::k23804ReadAndApply()
{
    start();
    K23804Device k(*device);
    QVERIFY(attachWindows());

    k.setSettings("21,22,23,15,25,26,27,28,00,0");
    Form_K23804->btn_read_GAIN_values->click();
    QCOMPARE(fx->services.messages, QStringList{"okay"});
    QCOMPARE(Form_K23804->Label_Gain_AUX->text(), QStringLiteral("-3dB"));
    QCOMPARE(Form_K23804->Label_Gain_MIC->text(), QStringLiteral("44dB"));
    QCOMPARE(Form_K23804->Label_AUX_NORM->text(), QStringLiteral("LED (50)"));
    QCOMPARE(Form_K23804->PHANTOM->itemIndex(), 0);

    Form_K23804->ListBox_Gain_LSP_R->setItemIndex(40);
    Form_K23804->PHANTOM->setItemIndex(1);
    Form_K23804->btn_write_GAIN_values->click();
    QCOMPARE(fx->services.messages, (QStringList{"okay", "okay"}));
    // This is the frame the device received. The eighth field carries the new 40 and the last
    // field the PHANTOM entry 1, while the ninth field, read as 00, goes out as 03.
    QCOMPARE(k.bytes(1, 40), QByteArray("\x02setGain___21,22,23,15,25,26,27,40,03,1\x03"));
    // After the apply, both buttons are usable again.
    QVERIFY(Form_K23804->btn_read_GAIN_values->isEnabled());
    QVERIFY(Form_K23804->btn_write_GAIN_values->isEnabled());
}

QTEST_MAIN(TestGainWindowsEndToEnd)
#include "test_gain_windows_e2e.moc"
