// The R8049 and R6115 windows through the real QSerialPort path, against the simulated
// devices on a pseudo-terminal: one read and one apply per frame size.
#include "gain/unit_R6115.h"
#include "gain/unit_R8049.h"
#include "levelgaindevice.h"
#include "ptydevice.h"
#include "windowsfixture.h"

#include <QtTest>
#include <memory>

// Each slot calls start() to build a fresh simulated device and LevelGainDevice and to attach the
// windows. QtTest runs cleanup() after every slot to take them down again.
class TestLevelGainEndToEnd : public QObject, private PtyLine {
    Q_OBJECT
private slots:
    void cleanup();
    void r8049ReadAndApply();
    void r6115ReadAndApply();
    void silentDevice();

private:
    void start(LevelGainDevice::Model model);

    // Built on a reference to *device, so it has to be created after device and destroyed before
    // it.
    std::unique_ptr<LevelGainDevice> r;
};

void TestLevelGainEndToEnd::start(LevelGainDevice::Model model)
{
    device = std::make_unique<FramedDevice>();
    r = std::make_unique<LevelGainDevice>(*device, model);
    // A failing QVERIFY here returns from start() only. The slot goes on running, but the test is
    // already recorded as failed.
    QVERIFY(attachWindows());
}

void TestLevelGainEndToEnd::cleanup()
{
    // The windows are stopped first, then r is reset ahead of device, because r refers to the
    // device.
    stopWindows();
    r.reset();
    device.reset();
}

void TestLevelGainEndToEnd::r8049ReadAndApply()
{
    start(LevelGainDevice::R8049);
    device->setFault(Fault::Split, 120);
    // Thirteen signed levels come first, then thirteen flag fields. The 41-step lists run from +20
    // down to -20, so "-20" selects 20 - (-20) = 40 on amplifier 1 and "-16" selects 36 on
    // amplifier 12. The thirteenth level, "-09", is the limiter, shown as "-9dBu".
    r->setSettings("-20,-38,+18,+00,-09,+11,+02,-13,+07,-02,+04,-16,-09,2,0,1,0,1,0,0,1,1,0,1,1,0");
    Form_R8049->btn_read_GAIN_values->click();
    // Exactly one message so far, the one from the read.
    QCOMPARE(fx->services.messages, QStringList{"okay"});
    QCOMPARE(Form_R8049->ListBox_Amplifier_01->itemIndex(), 40);
    QCOMPARE(Form_R8049->Label_Amplifier_2->text(), QStringLiteral("-38dB"));
    QCOMPARE(Form_R8049->ListBox_Amplifier_12->itemIndex(), 36);
    QCOMPARE(Form_R8049->Label_Limiter->text(), QStringLiteral("-9dBu"));
    QCOMPARE(Form_R8049->RADIO_BOX1->itemIndex(), 2);
    QCOMPARE(Form_R8049->RADIO_BOX2->itemIndex(), 0);
    QVERIFY(Form_R8049->cb_disableButton->isChecked());
    QVERIFY(Form_R8049->CheckBox_EA_PGM2->isChecked());
    QVERIFY(!Form_R8049->CheckBox_LATCH5->isChecked());

    // The apply runs on a line without the split fault.
    device->setFault(Fault::None);
    // Index 20 on a +20..-20 list is 0 dB, so the fifth level goes from "-09" to "+00". Unchecking
    // LATCH1 turns the ninth flag field from 1 to 0.
    Form_R8049->ListBox_Amplifier_05->setItemIndex(20);
    Form_R8049->CheckBox_LATCH1->setChecked(false);
    Form_R8049->btn_write_GAIN_values->click();
    // last() is used because the read's "okay" is still in the list.
    QCOMPARE(fx->services.messages.last(), QStringLiteral("okay"));
    // settings() holds what the simulated device received from the apply.
    QCOMPARE(r->settings(), QByteArray("-20,-38,+18,+00,+00,+11,+02,-13,+07,-02,+04,-16,-09,2,0,1,0,1,0,0,1,0,0,1,1,0"));
}

void TestLevelGainEndToEnd::r6115ReadAndApply()
{
    start(LevelGainDevice::R6115);
    // Thirteen levels and two flags. The ninth level, "-19", selects 20 + 19 = 39, and the
    // limiter's "+00" is the second step of its list, index 1.
    r->setSettings("+03,-20,-04,+09,-11,+17,-01,+12,-19,-32,+06,-08,+00,1,1");
    Form_R6115->btn_read_GAIN_values->click();
    QCOMPARE(fx->services.messages, QStringList{"okay"});
    QCOMPARE(Form_R6115->ListBox_Amplifier_09->itemIndex(), 39);
    QCOMPARE(Form_R6115->Label_Amplifier_10->text(), QStringLiteral("-32dB"));
    QCOMPARE(Form_R6115->ListBox_Limiter->itemIndex(), 1);
    QCOMPARE(Form_R6115->CONFIG->itemIndex(), 1);
    QVERIFY(!Form_R6115->Image_Blockschaltbild2->isHidden());

    // Index 0 is +20 dB, so the eleventh level goes from "+06" to "+20".
    Form_R6115->ListBox_Amplifier_11->setItemIndex(0);
    Form_R6115->btn_write_GAIN_values->click();
    QCOMPARE(fx->services.messages.last(), QStringLiteral("okay"));
    QCOMPARE(r->settings(), QByteArray("+03,-20,-04,+09,-11,+17,-01,+12,-19,-32,+20,-08,+00,1,1"));
}

void TestLevelGainEndToEnd::silentDevice()
{
    start(LevelGainDevice::R6115);
    // Timeouts shortened a hundredfold: 50 ms instead of 5000 ms.
    fx->services.realTimeoutDivisor = 100;
    device->setFault(Fault::Silence);
    Form_R6115->btn_read_GAIN_values->click();
    Form_R6115->btn_write_GAIN_values->click();
    // The read fails because nothing arrives, and the apply fails because no OK comes back within
    // the shortened timeout.
    QCOMPARE(fx->services.messages, (QStringList{"request failed (length error)", "timeout (OK)"}));
    // The first debug line shows an empty reception: a count of 0 and nothing between the
    // underscores.
    QCOMPARE(Form_R6115->memo_debug->toPlainText().split(QLatin1Char('\n')).first(), QStringLiteral("(0)__"));
}

QTEST_MAIN(TestLevelGainEndToEnd)
#include "test_levelgain_e2e.moc"
