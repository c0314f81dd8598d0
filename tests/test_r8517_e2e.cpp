// The R8517 window through the real QSerialPort path, against the scripted device on a
// pseudo-terminal: APPLY writes all five blocks, READ DEVICE CONFIG takes them back.
#include "midi/unit_R8517.h"
#include "ptydevice.h"
#include "r8517device.h"
#include "windowsfixture.h"

#include <QPlainTextEdit>
#include <QtTest>
#include <memory>

// Each test function runs against a fresh scripted device: init builds it and attaches the
// windows, and cleanup tears everything down, so a fault set in one test never carries into the
// next.
class TestR8517EndToEnd : public QObject, private PtyLine {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void applyThenRead();
    void silentDevice();
    void oddRepliesOverTheRealPort_data();
    void oddRepliesOverTheRealPort();

private:
    // Scripted R8517 behaviour built from the framed device; it is created after the device and
    // released before it.
    std::unique_ptr<R8517Device> r8517;
};

void TestR8517EndToEnd::init()
{
    device = std::make_unique<FramedDevice>();
    r8517 = std::make_unique<R8517Device>(*device);
    // Failing here aborts the test function before any button is clicked.
    QVERIFY(attachWindows());
}

void TestR8517EndToEnd::cleanup()
{
    // The windows stop first, then the wrapper and the device go in the reverse order of their
    // creation.
    stopWindows();
    r8517.reset();
    device.reset();
}

void TestR8517EndToEnd::applyThenRead()
{
    TForm_R8517* w = Form_R8517;
    // Selecting the OFF row of GPI 16 (item 2 * 7 + 1 in the GPI 9-16 group) makes it the target
    // of the assign button.
    w->rg_GPI_B->setItemIndex(15);  // GPI 16 OFF
    // Event index 6 with channel index 13 gives status EDh (E0h plus 0Dh). With data bytes 6Ah and
    // 7Bh this is the ED6A7B that replaces BF1818 at the end of block B below.
    w->cb_MIDI_event->setItemIndex(6);
    w->cb_MIDI_channel->setItemIndex(13);
    w->cb_MIDI_data_byte_1->setItemIndex(0x6A);
    w->cb_MIDI_data_byte_2->setItemIndex(0x7B);
    w->btn_assign_MIDI_command->click();
    // Ticks GPO 16 as a PULSE output, bit 15 of the mask, so the configuration block carries 8000.
    w->cg_GPO_B->checkBox(7)->click();
    w->rg_pulseWidth->setItemIndex(3);

    w->btn_write_device->click();
    QCOMPARE(w->memo_debug->toPlainText(),
             QStringLiteral("data block 1/5 written.\ndata block 2/5 written.\ndata block 3/5 written.\n"
                            "data block 4/5 written.\ndata block 5/5 written."));
    // Only the last command of the GPI 9-16 block differs from the defaults, which shows the
    // assignment reached the table before APPLY.
    QCOMPARE(r8517->block('B'), QByteArray("A81111B81111A91212B91212AA1313BA1313AB1414BB1414"
                                           "AC1515BC1515AD1616BD1616AE1717BE1717AF1818ED6A7B"));
    // Mask 8000 for GPO 16, pulse index 3, and the untouched pass-through flag 1.
    QCOMPARE(r8517->config(), QByteArray("8000,3,1"));

    // Back from the device, after the window has been changed in between.
    midiCommands[0][1][15] = {0x80, 0, 0};
    // Unticking GPO 16 and moving the pulse width away from 3 leaves both to be restored only by
    // the read.
    w->cg_GPO_B->checkBox(7)->click();
    w->rg_pulseWidth->setItemIndex(0);
    w->btn_read_device->click();
    QCOMPARE(w->memo_debug->toPlainText(),
             QStringLiteral("data block 1/5 received.\ndata block 2/5 received.\ndata block 3/5 received.\n"
                            "data block 4/5 received.\ndata block 5/5 received."));
    // The command written earlier comes back over the port and overwrites the zeroed entry.
    QCOMPARE(midiCommands[0][1][15], (TMidiCommand{0xED, 0x6A, 0x7B}));
    QCOMPARE(w->rg_GPI_B->itemText(15), QStringLiteral("GPI 16 OFF -  $ED  $6A  $7B"));
    QVERIFY(w->cg_GPO_B->checked(7));
    // With GPO 16 back in PULSE mode its ON row reads TRG, still showing the default 91h 48h 00h.
    QCOMPARE(w->rg_GPO_B->itemText(14), QStringLiteral("GPO 16 TRG -  $91  $48  $00"));
    QCOMPARE(w->rg_pulseWidth->itemIndex(), 3);
    // One device log spans both exchanges: five write frames plus five request frames.
    QCOMPARE(device->frames().size(), 10);
}

void TestR8517EndToEnd::silentDevice()
{
    // Timeouts shortened a hundredfold: 20 ms instead of 2000 ms.
    fx->services.realTimeoutDivisor = 100;
    // With Fault::Silence the device never answers: each write still goes out and is reported as a
    // timeout, while the read stops after its first request.
    device->setFault(Fault::Silence);
    Form_R8517->btn_write_device->click();
    QCOMPARE(Form_R8517->memo_debug->toPlainText(),
             QStringLiteral("write timeout 1/5 (OK)\nwrite timeout 2/5 (OK)\nwrite timeout 3/5 (OK)\n"
                            "write timeout 4/5 (OK)\nwrite timeout 5/5 (OK)"));
    Form_R8517->btn_read_device->click();
    // A read gives up at the first unanswered request, so only one line appears and nothing more
    // is sent.
    QCOMPARE(Form_R8517->memo_debug->toPlainText(), QStringLiteral("request 1/5 failed (length error)"));
    QCOMPARE(device->frames().size(), 6);
    // GPI 01 ON keeps its default command, so the failed read stored nothing.
    QCOMPARE(midiCommands[0][0][0], (TMidiCommand{0xA0, 0x01, 0x01}));
}

void TestR8517EndToEnd::oddRepliesOverTheRealPort_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("one byte too many") << int(Fault::Long);
    QTest::newRow("in pieces") << int(Fault::Split);
    QTest::newRow("15h for an acknowledge") << int(Fault::WrongAck);
}

void TestR8517EndToEnd::oddRepliesOverTheRealPort()
{
    QFETCH(int, fault);
    device->setFault(Fault(fault), 20);
    Form_R8517->btn_write_device->click();
    // A wrong acknowledge counts as no acknowledge, so those writes read as timeouts; the other
    // faults still end in a written block.
    const QString written = fault == int(Fault::WrongAck) ? QStringLiteral("write timeout %1/5 (OK)")
                                                          : QStringLiteral("data block %1/5 written.");
    QStringList lines;
    for (int k = 1; k <= 5; ++k)
        lines << written.arg(k);
    QCOMPARE(Form_R8517->memo_debug->toPlainText(), lines.join(QLatin1Char('\n')));
    // Every surplus byte is purged before the next request: all five replies read whole.
    // The device took every write (it only answers oddly), so it sends the tool's table back.
    midiCommands[1][1][15] = {0xC0, 0x11, 0x22};
    Form_R8517->btn_read_device->click();
    QCOMPARE(Form_R8517->memo_debug->toPlainText(),
             QStringLiteral("data block 1/5 received.\ndata block 2/5 received.\ndata block 3/5 received.\n"
                            "data block 4/5 received.\ndata block 5/5 received."));
    // GPO 16 OFF returns to its default 81h 48h 00h from the device, replacing the C0h 11h 22h set
    // just before the read.
    QCOMPARE(midiCommands[1][1][15], (TMidiCommand{0x81, 0x48, 0x00}));
}

QTEST_MAIN(TestR8517EndToEnd)
#include "test_r8517_e2e.moc"
