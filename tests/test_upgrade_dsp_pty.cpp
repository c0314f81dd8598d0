// The signal-processor runs end to end: the window, the real serial port class over Qt's
// serial port, and the signal-processor device on a pseudo-terminal.

#include "dspdevice.h"
#include "hexbuilder.h"
#include "ptydevice.h"
#include "upgrade/unit_upgrade_DSP.h"
#include "windowsfixture.h"

#include <QTemporaryDir>
#include <QtTest>

class TestUpgradeDspPty : public QObject {
    Q_OBJECT
private slots:
    void upgradesAndVerifiesATwoPageImage();
};

void TestUpgradeDspPty::upgradesAndVerifiesATwoPageImage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    WindowsFixture f;
    // The device is given eight pages, and the old image set next fills all eight at 256 bytes
    // each (8 * 256).
    DspDevice device(8);
    // A fill other than FF makes the result visible: pages the new image does not cover only read
    // as FF afterwards if the write really reached them.
    device.setMemory(QByteArray(8 * 256, '\x77'));  // the old boot image
    PtyDevice pty(&device);
    QVERIFY(pty.ok());
    f.attach(pty);

    // Page 0 counts up from 00, page 1 down from FF: every chunk has its own checksum.
    QByteArray image;
    // 512 bytes in all, so the image covers pages 0 and 1 and leaves pages 2 to 7 to the padding.
    for (int i = 0; i < 256; ++i)
        image.append(char(i));
    for (int i = 0; i < 256; ++i)
        image.append(char(255 - i));
    // The image goes into a hex file, and its path is queued as the answer to the file dialog that
    // the load button opens.
    const QString path = dir.filePath(QStringLiteral("dsp.hex"));
    QVERIFY(writeBytes(path, dspImageFile(image)));
    f.services.openAnswers << path;
    TForm_upgrade_DSP* w = Form_upgrade_DSP;
    w->btn_DSP_load_HEX->click();
    // The loaded image is held unpadded: exactly the 512 bytes built above.
    QCOMPARE(w->eepromImage, image);

    w->btn_write_EEPROM->click();
    const QStringList status = w->memo_DSP_status_messages->toPlainText().split(QLatin1Char('\n'));
    // Only the last two status lines are checked, so earlier progress lines may change without
    // breaking the test.
    QCOMPARE(status.mid(status.size() - 2), (QStringList{"verification successful.", "connection closed"}));
    // The six pages beyond the image end as FF, so the write covers the whole memory and not just
    // the image.
    QCOMPARE(device.memory(), image + QByteArray(6 * 256, '\xFF'));
    // One data frame and one write frame for each of the eight pages, including the blank ones.
    QCOMPARE(device.count("pageData:_"), 8);
    QCOMPARE(device.count("pageWrite_"), 8);
    // The payload holds the 64 bytes FF down to C0. Their sum is 0x37E0, and the checksum 20 lifts
    // it to 0x3800, so the chunk's bytes plus the checksum sum to zero modulo 256.
    QCOMPARE(device.frames().at(10), QByteArray("\x02pageData:_001,0,") + QByteArray("FFFEFDFCFBFAF9F8F7F6F5F4F3F2F1F0EF"
                                                                                        "EEEDECEBEAE9E8E7E6E5E4E3E2E1E0DF"
                                                                                        "DEDDDCDBDAD9D8D7D6D5D4D3D2D1D0CF"
                                                                                        "CECDCCCBCAC9C8C7C6C5C4C3C2C1C0,"
                                                                                        "20\x03"));
    // After the write the device has left programming mode again.
    QVERIFY(!device.programming());
    QCOMPARE(w->memo_DSP_raw_data->toPlainText().split(QLatin1Char('\n')).size(), 8);
    QCOMPARE(w->memo_DSP_read_data->toPlainText().split(QLatin1Char('\n')).size(), 2 + 32);

    w->btn_verify_EEPROM->click();
    QCOMPARE(f.services.messages, QStringList{"verification successful."});
    QTRY_VERIFY(!device.programming());  // "endProg___" is not answered after a verify
    // Only two 250 ms pauses are taken across the write and the verify together.
    QCOMPARE(f.services.sleeps, (QList<int>{250, 250}));
    QCOMPARE(w->btn_write_EEPROM->isEnabled(), true);
    QCOMPARE(w->btn_DSP_load_HEX->isEnabled(), true);
}

QTEST_MAIN(TestUpgradeDspPty)
#include "test_upgrade_dsp_pty.moc"
