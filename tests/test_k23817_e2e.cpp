// The K23817 window through the real QSerialPort path, against the simulated device on a
// pseudo-terminal: read, apply and a key command.
#include "gain/unit_K23817.h"
#include "gaindevice.h"
#include "ptydevice.h"
#include "windowsfixture.h"

#include <QtTest>
#include <memory>

class TestK23817EndToEnd : public QObject, private PtyLine {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void read_data();
    void read();
    void apply();
    void key();
    void silentDevice();

private:
    std::unique_ptr<K23817Device> k;
};

// The device is made first because K23817Device is constructed from it; QVERIFY here aborts the
// test function if attachWindows() reports failure.
void TestK23817EndToEnd::init()
{
    device = std::make_unique<FramedDevice>();
    k = std::make_unique<K23817Device>(*device);
    QVERIFY(attachWindows());
}

// Tears down in reverse of init: the windows stop first, then k, which was built from *device, is
// released before the device itself.
void TestK23817EndToEnd::cleanup()
{
    stopWindows();
    k.reset();
    device.reset();
}

void TestK23817EndToEnd::read_data()
{
    QTest::addColumn<bool>("split");
    QTest::newRow("in one piece") << false;
    QTest::newRow("in pieces with gaps") << true;
}

void TestK23817EndToEnd::read()
{
    QFETCH(bool, split);
    if (split)
        device->setFault(Fault::Split, 150);
    // The first twelve fields are all different, so the index checks pin the mapping: 40, the
    // first field, must land in Handset_Mic and 29, the twelfth, in Rec_Tel.
    k->setSettings("40,39,38,37,36,35,34,33,32,31,30,29,20,0,1");
    Form_K23817->btn_read_GAIN_values->click();
    QCOMPARE(fx->services.messages, QStringList{"okay"});
    // Whatever the split fault does to the traffic, the device must see exactly one read request.
    QCOMPARE(device->frames(), QList<QByteArray>{"\x02readGain__\x03"});
    QCOMPARE(Form_K23817->ListBox_Gain_Handset_Mic->itemIndex(), 40);
    QCOMPARE(Form_K23817->Label_Gain_Handset_Mic->text(), QStringLiteral("-20dB"));
    QCOMPARE(Form_K23817->ListBox_Gain_Rec_Tel->itemIndex(), 29);
    QCOMPARE(Form_K23817->Label_Limiter->text(), QStringLiteral("-20dBu"));
    QCOMPARE(Form_K23817->FILTER->itemIndex(), 0);
    QVERIFY(Form_K23817->cb_disableButton->isChecked());
    QVERIFY(!Form_K23817->btn_recSelf->isEnabled());
}

void TestK23817EndToEnd::apply()
{
    Form_K23817->ListBox_Gain_Tel_out->setItemIndex(25);
    Form_K23817->btn_write_GAIN_values->click();
    QCOMPARE(fx->services.messages, QStringList{"okay"});
    // Only the sixth field reads 25, so the sixth field is the one Tel_out writes; the messages
    // check shows the apply reported success.
    QCOMPARE(k->settings(), QByteArray("20,20,20,20,20,25,20,20,20,20,20,20,00,1,0"));
}

void TestK23817EndToEnd::key()
{
    Form_K23817->btn_recTel->click();
    // A key command reports nothing on success, unlike read and apply, which each show okay.
    QVERIFY(fx->services.messages.isEmpty());
    QCOMPARE(k->keys(), QList<QByteArray>{"4"});
    QCOMPARE(device->frames(), QList<QByteArray>{"\x02sendKey___4\x03"});
}

void TestK23817EndToEnd::silentDevice()
{
    // Timeouts shortened a hundredfold: 50 ms instead of 5000 ms.
    fx->services.realTimeoutDivisor = 100;
    device->setFault(Fault::Silence);
    Form_K23817->ListBox_Gain_AES_In->setItemIndex(3);
    Form_K23817->btn_read_GAIN_values->click();
    Form_K23817->btn_write_GAIN_values->click();
    Form_K23817->btn_handset->click();
    // One message per button in click order; the three frames show each action sent a single
    // request with no resend.
    QCOMPARE(fx->services.messages,
             (QStringList{"request failed (length error)", "timeout (OK)", "request failed (OK)"}));
    // The failed read must leave the edit made before it in place.
    QCOMPARE(Form_K23817->ListBox_Gain_AES_In->itemIndex(), 3);
    QCOMPARE(device->frames().size(), 3);
}

QTEST_MAIN(TestK23817EndToEnd)
#include "test_k23817_e2e.moc"
