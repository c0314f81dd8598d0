// The firmware runs end to end: the window, the real serial port class over Qt's serial
// port, and the boot-loader device on a pseudo-terminal.

#include "bytes.h"
#include "bootloaderdevice.h"
#include "hexbuilder.h"
#include "ptydevice.h"
#include "unit_startup.h"
#include "upgrade/bootloader.h"
#include "upgrade/unit_upgrade_atmega.h"
#include "windowsfixture.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// Every replayed host transcript below starts with these bytes: the framed FlashDownL command
// followed by a single "I".
const QByteArray Entry = QByteArray("\x02" "FlashDownL\x03") + "I";
} // namespace

class TestUpgradePty : public QObject {
    Q_OBJECT
private slots:
    void init();
    void programsAndVerifiesAFullImage();
    void failureReplays_data();
    void failureReplays();

private:
    // The directory is shared by all test functions. init checks it before each one, so load can
    // write its hex file there.
    QTemporaryDir m_dir;
    // Writes the image as a hex file, queues its path as the open-dialog answer, presses the load
    // button and checks that an image was taken.
    void load(WindowsFixture& f, const QByteArray& image)
    {
        const QString path = m_dir.filePath(QStringLiteral("fw.hex"));
        QVERIFY(writeBytes(path, hexImage(image)));
        f.services.openAnswers << path;
        Form_upgrade_ATMega->btn_load_file->click();
        QVERIFY(Form_upgrade_ATMega->imageLoaded());
    }
};

void TestUpgradePty::init()
{
    QVERIFY(m_dir.isValid());
}

void TestUpgradePty::programsAndVerifiesAFullImage()
{
    WindowsFixture f;
    BootLoaderDevice device;
    // The old flash is filled from a different seed, so any page the programming skipped would
    // fail the comparison below.
    device.setFlash(sampleFirmware(0x1E000, 42));  // the old firmware
    PtyDevice pty(&device);
    QVERIFY(pty.ok());
    f.attach(pty);
    const QByteArray firmware = sampleFirmware(0x1E000);
    load(f, firmware);

    Form_upgrade_ATMega->btn_prog_atmega->click();
    // A successful programming run shows no message box.
    QVERIFY(f.services.messages.isEmpty());
    QCOMPARE(Form_upgrade_ATMega->pgb_ProgramATMega->value(), 100);
    // The final "X" gets no reply, so the test polls until the device has left its boot loader.
    QTRY_VERIFY(!device.inBootLoader());  // "X" has no answer to wait for
    QCOMPARE(device.flash().left(0x1E000), firmware);
    QCOMPARE(device.count('E'), 481);

    Form_upgrade_ATMega->btn_verify_atmega->click();
    QCOMPARE(f.services.messages, QStringList{"verification successful."});
    QCOMPARE(Form_upgrade_ATMega->pgb_VerifyATMega->value(), 100);
    // flashBufferVerify holds what was read back. Its first 0x1E000 bytes must match the file.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(Form_upgrade_ATMega->flashBufferVerify.data()), 0x1E000),
             firmware);
    // Each of the two runs, programming and verifying, takes a 250 ms and then a 500 ms pause.
    QCOMPARE(f.services.sleeps, (QList<int>{250, 500, 250, 500}));
}

// Exact bytes from the host and the message, for the failures a real line can show
// without waiting for a timeout.
void TestUpgradePty::failureReplays_data()
{
    // program chooses the button (program or verify). ident replaces the device's identification
    // reply, and an empty one keeps its own. letter and occurrence pick the command whose answer
    // is made wrong.
    QTest::addColumn<bool>("program");
    QTest::addColumn<QByteArray>("ident");
    QTest::addColumn<char>("letter");
    QTest::addColumn<int>("occurrence");
    // hostBytes is everything the host sent, compared exactly, so no extra command may follow the
    // failure.
    QTest::addColumn<QByteArray>("hostBytes");
    QTest::addColumn<QString>("message");

    // The first page of the image in failureReplays, two words. Its bytes sum to 0x11 + 0x22 +
    // 0x33 + 0x44 = 0xAA, the expected sum in the first row.
    const QByteArray page0 = b({0x11, 0x22, 0x33, 0x44});
    QTest::newRow("data sum differs")
        << true << QByteArray() << 'D' << 0
        << Entry + b({'A', 6, 0, 'E', 'A', 0, 0, 'E', 'D'}) + page0
        << "programming aborted at page 1 of 4 (word address $0000): data sum $AB instead of $AA. The device stays "
           "in its boot loader.";
    // The occurrence counts from 0: the host sends "E" three times, and the third one is answered
    // wrongly. With two words per page, page 2 starts at word address $0002.
    QTest::newRow("erase answered wrongly")
        << true << QByteArray() << 'E' << 2
        << Entry + b({'A', 6, 0, 'E', 'A', 0, 0, 'E', 'D'}) + page0 + b({'P', 'A', 2, 0, 'E'})
        << "programming aborted at page 2 of 4 (word address $0002): answer $3F instead of $0D to \"E\". The device "
           "stays in its boot loader.";
    // Page 2 of the image is FF FF FF FF. Its sum 0x3FC has the low byte FC, and the device is
    // made to report FD for the second "U".
    QTest::newRow("read-back sum differs")
        << false << QByteArray() << 'U' << 1 << Entry + b({'A', 0, 0, 'R', 'U', 'A', 2, 0, 'R', 'U'})
        << "verification aborted at page 2 of 4 (word address $0002): read-back sum $FD instead of $FC. The device "
           "stays in its boot loader.";
    // No "x" is ever sent, so no fault is injected. After a refused identification the host sends
    // only "X" after the entry bytes, whether programming or verifying.
    QTest::newRow("unknown signature") << true << b({'S', 0x1E, 0x95, 0x0F, 2, 8, 0}) << 'x' << 0 << Entry + "X"
                                       << "Device not recognized.";
    QTest::newRow("page larger than the page buffer")
        << false << b({'S', 0x1E, 0x97, 0x05, 0xC0, 0x00, 0xF0}) << 'x' << 0 << Entry + "X" << "Device not recognized.";
}

void TestUpgradePty::failureReplays()
{
    QFETCH(bool, program);
    QFETCH(QByteArray, ident);
    QFETCH(char, letter);
    QFETCH(int, occurrence);
    QFETCH(QByteArray, hostBytes);
    QFETCH(QString, message);
    WindowsFixture f;
    BootLoaderDevice device;
    // Two words per page over eight words gives the four pages named in the messages.
    device.pageWords = 2;
    device.flashWords = 8;
    device.identAnswer = ident;
    device.injectFault(letter, occurrence, BootLoaderDevice::BootFault::WrongAnswer);
    PtyDevice pty(&device);
    QVERIFY(pty.ok());
    f.attach(pty);
    // Twelve bytes fill pages 1 to 3 (six words), and page 4 lies beyond the image.
    const QByteArray image = b({0x11, 0x22, 0x33, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4});
    load(f, image);
    // For a verify the flash already holds the image, so only the injected fault can make it fail.
    if (!program)
        device.setFlash(image);
    (program ? Form_upgrade_ATMega->btn_prog_atmega : Form_upgrade_ATMega->btn_verify_atmega)->click();
    QCOMPARE(f.services.messages, QStringList{message});
    // The last host bytes may arrive after the click returns, so the comparison is retried until
    // they match.
    QTRY_COMPARE(device.rawReceived(), hostBytes);
    // After any of these failures the load and verify buttons are enabled again.
    QCOMPARE(Form_upgrade_ATMega->btn_load_file->isEnabled(), true);
    QCOMPARE(Form_upgrade_ATMega->btn_verify_atmega->isEnabled(), true);
}

QTEST_MAIN(TestUpgradePty)
#include "test_upgrade_pty.moc"
