// The boot-loader runs against the simulated device behind the fake port (virtual time).

#include "bytes.h"
#include "bootloaderdevice.h"
#include "hexbuilder.h"
#include "recorder.h"
#include "upgrade/bootloader.h"
#include "upgrade/hexfile.h"

#include <QtTest>

#include <vector>

using BF = BootLoaderDevice::BootFault;
// Registers the fault enum with Qt's meta-type system so that QTest::addColumn<BF> and QFETCH can
// carry it through the data-driven rows below.
Q_DECLARE_METATYPE(BF)

namespace {

// One port object on a simulated boot-loader device, opened as an exchange opens it.
struct Rig {
    // Records port operations, sleeps and messages as text lines in transcript, collects user
    // messages in messages, and counts in processed; the tests compare these against expectations.
    RecordingServices services;
    BootLoaderDevice device;
    // Created by services so that every operation on it is written to the transcript; Rig owns it.
    std::unique_ptr<SerialPort> port;
    // Starts fully 0xFF (erased flash), so a page beyond byteCount, or one that fill leaves
    // untouched, reads as empty.
    std::vector<quint8> image = std::vector<quint8>(FlashBufferSize, 0xFF);
    // Starts zeroed; verify writes the read-back flash into it, so the tests can see what was
    // read.
    std::vector<quint8> verifyBuffer = std::vector<quint8>(FlashBufferSize, 0);
    // The number of image bytes treated as content; zero together with a loaded image still counts
    // as no image (see noImageSendsNothing).
    qint32 byteCount = 0;
    // Filled by a run from the device's identification answer; left unchanged when that answer is
    // refused.
    FlashGeometry geometry;
    QList<int> progress;
    QStringList memo;

    // Connects the line to the simulated device and registers COM1 so that createPort can open it,
    // then opens, configures and purges the port the way an exchange does. The transcript is
    // cleared last, so every expected transcript begins at the boot-loader entry.
    Rig()
    {
        services.line.device = &device;
        services.line.existingPorts.insert(QStringLiteral("COM1"));
        port = services.createPort();
        port->open(QStringLiteral("COM1"));
        port->configure();
        port->purge();
        services.transcript.clear();
    }

    // A four-page device (2 words a page, 8 words of flash) keeps transcripts short.
    void smallDevice()
    {
        // With 2 words a page, a page is 4 bytes: bytes 0-3 hold data, 4-7 are all 0xFF (an empty
        // page), and 8-11 hold data. Bytes 12-15 lie beyond byteCount but are still 0xFF in the
        // image.
        device.pageWords = 2;
        device.flashWords = 8;
        const QByteArray content = b({0x11, 0x22, 0x33, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4});
        std::copy(content.begin(), content.end(), image.begin());
        byteCount = 12;
    }

    // Overwrites only the first bytes.size() bytes of the image, and the rest keeps its earlier
    // content. byteCount becomes the new length, which may be larger than the device's flash.
    void fill(const QByteArray& bytes)
    {
        std::copy(bytes.begin(), bytes.end(), image.begin());
        byteCount = int(bytes.size());
    }

    // Passing loaded = false models the case where no HEX file has been loaded. The image keeps
    // its bytes, but the run must refuse it.
    FlashImage flashImage(bool loaded = true) const { return FlashImage{image.data(), byteCount, loaded}; }

    // Each progress percentage the run reports is appended to progress, one entry per page.
    RunEnd program(bool loaded = true)
    {
        return programFlash(*port, flashImage(loaded), geometry, [this](int p) { progress << p; });
    }

    // Reads back into verifyBuffer. The extra callback appends each memo line the run emits to
    // memo.
    RunEnd verify()
    {
        return verifyFlash(
            *port, flashImage(), verifyBuffer.data(), geometry, [this](int p) { progress << p; },
            [this](const QString& l) { memo << l; });
    }

    // Compares only the first size bytes of the simulated flash, since the device may hold more
    // than the test wrote.
    QByteArray deviceFlash(int size) const { return device.flash().left(size); }
    QByteArray imageBytes(int size) const { return QByteArray(reinterpret_cast<const char*>(image.data()), size); }
};

// Builds an expected transcript of port operations and messages.
struct Wire {
    QStringList l;
    // Uses the same printable() form as the recorder, so control bytes appear as names such as
    // <STX>.
    Wire& send(const QByteArray& bytes)
    {
        l << QStringLiteral("port send ") + printable(bytes);
        return *this;
    }
    Wire& sendByte(int byte) { return send(QByteArray(1, char(byte))); }
    // Sends "A" and then the word address low byte first. For example, address(6) records "A",
    // 0x06 and 0x00 as three separate sends.
    Wire& address(int word) { return send("A").sendByte(word & 0xFF).sendByte(word >> 8); }
    Wire& line(const QString& s)
    {
        l << s;
        return *this;
    }
    Wire& entry()
    {
        // Every run that gets an acknowledgement begins like this: the framed entry command, a 500
        // ms pause, a purge, the "I" identification request, and another purge.
        return send("\x02" "FlashDownL\x03").line("sleep 500").line("port purge").send("I").line("port purge");
    }
};

// Renders the word address as four upper-case hex digits, so word 6272 becomes "$1880". The page
// number stays decimal and 1-based.
QString aborted(const char* run, int page, int pages, int word, const QString& what)
{
    return QStringLiteral("%1 aborted at page %2 of %3 (word address $%4): %5. The device stays in its boot loader.")
        .arg(QLatin1String(run))
        .arg(page)
        .arg(pages)
        .arg(QString::number(word, 16).toUpper().rightJustified(4, QLatin1Char('0')))
        .arg(what);
}
} // namespace

class TestBootLoader : public QObject {
    Q_OBJECT
private slots:
    void programTranscript();
    void verifyTranscript();
    void fullDeviceProgramsAndVerifies();
    void emptyPagesAreErasedButNotWritten();
    void programmingWithoutEraseFailsVerification_data();
    void programmingWithoutEraseFailsVerification();
    void corruptedReadBackFailsVerification();
    void pageStepFailures_data();
    void pageStepFailures();
    void dataSumMismatchTranscript();
    void abortNamesPageInDecimalAndAddressInHex();
    void verifyStepFailures_data();
    void verifyStepFailures();
    void identificationRefusals_data();
    void identificationRefusals();
    void acceptedSignatures_data();
    void acceptedSignatures();
    void geometryEndsAreServed_data();
    void geometryEndsAreServed();
    void pageWithOneDataByteIsWritten_data();
    void pageWithOneDataByteIsWritten();
    void verificationComparesEveryByte_data();
    void verificationComparesEveryByte();
    void noAcknowledgeEndsSilently_data();
    void noAcknowledgeEndsSilently();
    void noImageSendsNothing();
    void imageLargerThanFlashIsRefused_data();
    void imageLargerThanFlashIsRefused();
    void failedLeaveIsTold_data();
    void failedLeaveIsTold();
    void progressRounding_data();
    void progressRounding();
};

// The run first erases the last page (word 6), then goes through the pages from word 0. Page 2
// (word 2) is all 0xFF, so it is erased but gets no "D"/"P". Page 4 lies beyond the 12 image bytes
// and is only erased again. With four pages, progress climbs by 25 per page, and the device leaves
// its boot loader after "X".
void TestBootLoader::programTranscript()
{
    Rig r;
    r.smallDevice();
    QCOMPARE(r.program(), RunEnd::Done);
    Wire w;
    w.entry()
        .address(6).send("E")  // the last page first
        .address(0).send("E").send("D").send(b({0x11, 0x22, 0x33, 0x44})).send("P")
        .address(2).send("E")  // erased page: no data
        .address(4).send("E").send("D").send(b({1, 2, 3, 4})).send("P")
        .address(6).send("E")
        .send("X");
    QCOMPARE(r.services.transcript, w.l);
    QCOMPARE(r.deviceFlash(16), r.imageBytes(16));
    QCOMPARE(r.progress, (QList<int>{25, 50, 75, 100}));
    // processed equals the page count here, four.
    QCOMPARE(r.services.processed, 4);
    QCOMPARE(r.geometry.flashWords, 8);
    QCOMPARE(r.geometry.pageWords, 2);
    QVERIFY(!r.device.inBootLoader());
    QVERIFY(r.services.messages.isEmpty());
}

// Checks that verify sends no "E", "D" or "P": each page gets only an address, "R" and "U", and
// "X" follows the last page.
void TestBootLoader::verifyTranscript()
{
    Rig r;
    r.smallDevice();
    r.device.setFlash(r.imageBytes(16));
    QCOMPARE(r.verify(), RunEnd::Done);
    Wire w;
    w.entry();
    for (int word = 0; word < 8; word += 2)
        w.address(word).send("R").send("U");
    w.send("X").line("message verification successful.");
    QCOMPARE(r.services.transcript, w.l);
    // The first memo entry is an empty string and the second is the result line; both memo and
    // messages get the result text.
    QCOMPARE(r.memo, (QStringList{QString(), "verification successful."}));
    // Read back as far as the flash goes, erased beyond it.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(r.verifyBuffer.data()), 16), r.imageBytes(16));
    // verifyBuffer began zeroed, so this 0xFF shows that verify fills the buffer past the flash
    // end with erased bytes.
    QCOMPARE(r.verifyBuffer[16], quint8(0xFF));
    QCOMPARE(r.progress, (QList<int>{25, 50, 75, 100}));
}

void TestBootLoader::fullDeviceProgramsAndVerifies()
{
    // 1E 97 05, 128-word pages, 0xF000 words: 480 pages of 256 bytes.
    Rig r;
    // 0x1E000 bytes are 122880 bytes, which equal 0xF000 words of 2 bytes, or 480 pages of 128
    // words (256 bytes each).
    r.fill(sampleFirmware(0x1E000));
    r.device.setFlash(sampleFirmware(0x1E000, 99));  // an old firmware
    QCOMPARE(r.program(), RunEnd::Done);
    const QStringList c = r.device.commands();
    // The first erase goes to the last page, at 0xF000 - 128 = 0xEF80, before page 0. That extra
    // page visit is why "A" and "E" count 481 while "D" and "P" count 480.
    QCOMPARE(c.mid(0, 7), (QStringList{"I", "A $EF80", "E", "A $0000", "E", "D", "P"}));
    QCOMPARE(c.last(), QStringLiteral("X"));
    QCOMPARE(r.device.count('A'), 481);
    QCOMPARE(r.device.count('E'), 481);
    QCOMPARE(r.device.count('D'), 480);
    QCOMPARE(r.device.count('P'), 480);
    QCOMPARE(r.progress.size(), 480);
    QCOMPARE(r.progress.last(), 100);
    // Progress may repeat a value between pages but never goes back.
    QVERIFY(std::is_sorted(r.progress.begin(), r.progress.end()));
    QCOMPARE(r.services.processed, 480);
    QCOMPARE(r.deviceFlash(0x1E000), r.imageBytes(0x1E000));

    r.progress.clear();
    QCOMPARE(r.verify(), RunEnd::Done);
    QCOMPARE(r.services.messages, QStringList{"verification successful."});
    QCOMPARE(r.progress.size(), 480);
    QCOMPARE(r.device.count('U'), 480);
}

void TestBootLoader::emptyPagesAreErasedButNotWritten()
{
    Rig r;
    // 0xF000 bytes are 61440 bytes, or 240 pages of 256 bytes, which is half the flash. Only those
    // pages are written, but every page, plus the last one first, is still erased.
    QByteArray firmware = sampleFirmware(0xF000);
    r.fill(firmware);  // second half of the flash erased
    QCOMPARE(r.program(), RunEnd::Done);
    QCOMPARE(r.device.count('E'), 481);
    QCOMPARE(r.device.count('D'), 240);
    QCOMPARE(r.device.count('P'), 240);
    QCOMPARE(r.deviceFlash(0x1E000), r.imageBytes(0x1E000));
}

void TestBootLoader::programmingWithoutEraseFailsVerification_data()
{
    QTest::addColumn<bool>("eraseWorks");
    QTest::addColumn<QString>("result");
    QTest::newRow("erased first") << true << "verification successful.";
    QTest::newRow("erase ignored by the device") << false << "verification failed.";
}

void TestBootLoader::programmingWithoutEraseFailsVerification()
{
    QFETCH(bool, eraseWorks);
    QFETCH(QString, result);
    Rig r;
    r.fill(sampleFirmware(0x1E000, 3));
    r.device.setFlash(sampleFirmware(0x1E000, 4));
    // An occurrence of -1 applies the fault to every erase. The old firmware (seed 4) stays in
    // place, and writing seed 3 over it cannot give the image back.
    if (!eraseWorks)
        r.device.injectFault('E', -1, BF::IgnoreErase);
    // Programming itself still ends Done, because it checks only the data sums; only the following
    // verification reveals the mismatch.
    QCOMPARE(r.program(), RunEnd::Done);
    QCOMPARE(r.verify(), RunEnd::Done);
    QCOMPARE(r.memo, (QStringList{QString(), result}));
    QCOMPARE(r.services.messages, QStringList{result});
}

void TestBootLoader::corruptedReadBackFailsVerification()
{
    Rig r;
    r.smallDevice();
    r.device.setFlash(r.imageBytes(16));
    // The fourth "U" (occurrence 3, counted from 0) belongs to the fourth page, which starts at
    // byte 12. The corrupted read still lets verify finish with Done and report failure.
    r.device.injectFault('U', 3, BF::CorruptRead);
    QCOMPARE(r.verify(), RunEnd::Done);
    QCOMPARE(r.services.messages, QStringList{"verification failed."});
    QCOMPARE(r.verifyBuffer[12], quint8(0xFE));  // what was read is kept
}

void TestBootLoader::pageStepFailures_data()
{
    QTest::addColumn<char>("letter");
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<BF>("fault");
    QTest::addColumn<QString>("message");
    // Occurrences count from 0 in the order the device receives each letter. "A" 0 is the first
    // address, which is the last page (word 6), and "E" 1 is the second erase, page 1. "D" 1 is
    // the second data block, page 3, because page 2 is empty and sends none.
    QTest::addColumn<int>("programmed");  // "P" the device saw

    QTest::newRow("last page's address unanswered")
        << 'A' << 0 << BF::Silence << aborted("programming", 4, 4, 6, "no answer to \"A\" (Operation timed out)") << 0;
    QTest::newRow("wrong answer to an erase")
        << 'E' << 1 << BF::WrongAnswer << aborted("programming", 1, 4, 0, "answer $3F instead of $0D to \"E\"") << 0;
    // The expected data sum is the byte sum of the page, 1+2+3+4 = 0x0A; the faulty device answers
    // one more.
    QTest::newRow("data sum differs")
        << 'D' << 1 << BF::WrongAnswer << aborted("programming", 3, 4, 4, "data sum $0B instead of $0A") << 1;
    QTest::newRow("data sum missing")
        << 'D' << 0 << BF::Short << aborted("programming", 1, 4, 0, "no answer to \"D\" (Operation timed out)") << 0;
    QTest::newRow("program unanswered")
        << 'P' << 1 << BF::Silence << aborted("programming", 3, 4, 4, "no answer to \"P\" (Operation timed out)") << 2;
    // A vanished device fails the send or read with a port error instead of a timeout, so the text
    // carries that error rather than "Operation timed out".
    QTest::newRow("device disappears")
        << 'E' << 2 << BF::Vanish << aborted("programming", 2, 4, 2, "no answer to \"E\" (Invalid argument)") << 1;
    QTest::newRow("wrong answer to an address")
        << 'A' << 1 << BF::WrongAnswer << aborted("programming", 1, 4, 0, "answer $3F instead of $0D to \"A\"") << 0;
    // The device counts the "P" it received even though its answer was wrong, so one program is
    // seen.
    QTest::newRow("wrong answer to a program")
        << 'P' << 0 << BF::WrongAnswer << aborted("programming", 1, 4, 0, "answer $3F instead of $0D to \"P\"") << 1;
}

void TestBootLoader::pageStepFailures()
{
    QFETCH(char, letter);
    QFETCH(int, occurrence);
    QFETCH(BF, fault);
    QFETCH(QString, message);
    QFETCH(int, programmed);
    Rig r;
    r.smallDevice();
    r.device.injectFault(letter, occurrence, fault);
    QCOMPARE(r.program(), RunEnd::Aborted);
    QCOMPARE(r.services.messages, QStringList{message});
    // Every answer of the boot loader is awaited 1000 ms, no more and no less.
    QCOMPARE(r.services.transcript.filter(QStringLiteral("port timeout")),
             fault == BF::Silence || fault == BF::Short ? QStringList{"port timeout 1000"} : QStringList());
    QCOMPARE(r.device.count('P'), programmed);
    // After an abort the run sends no "X", so the device stays in its boot loader, as the message
    // says.
    QCOMPARE(r.device.count('X'), 0);
    QVERIFY(!r.services.transcript.contains(QStringLiteral("port send X")));
}

void TestBootLoader::dataSumMismatchTranscript()
{
    // The page whose data sum comes back wrong is never programmed, and the run stops there.
    Rig r;
    r.smallDevice();
    // Page 1's sum is 0x11+0x22+0x33+0x44 = 0xAA, and the faulty device answers 0xAB. The
    // transcript ends right after that page's data, with no "P" and no "X".
    r.device.injectFault('D', 0, BF::WrongAnswer);
    QCOMPARE(r.program(), RunEnd::Aborted);
    Wire w;
    w.entry()
        .address(6).send("E")
        .address(0).send("E").send("D").send(b({0x11, 0x22, 0x33, 0x44}))
        .line("message " + aborted("programming", 1, 4, 0, "data sum $AB instead of $AA"));
    QCOMPARE(r.services.transcript, w.l);
    QVERIFY(r.device.inBootLoader());
}

void TestBootLoader::abortNamesPageInDecimalAndAddressInHex()
{
    // The 50th erase of the pages (word address 49 x 128 = 6272) goes unanswered.
    Rig r;
    r.fill(sampleFirmware(0x1E000));
    r.device.injectFault('E', 50, BF::Silence);
    QCOMPARE(r.program(), RunEnd::Aborted);
    QCOMPARE(r.services.messages,
             QStringList{"programming aborted at page 50 of 480 (word address $1880): no answer to \"E\" (Operation "
                         "timed out). The device stays in its boot loader."});
    QCOMPARE(r.progress.size(), 49);
}

void TestBootLoader::verifyStepFailures_data()
{
    QTest::addColumn<char>("letter");
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<BF>("fault");
    QTest::addColumn<QString>("message");

    QTest::newRow("read unanswered")
        << 'R' << 0 << BF::Silence << aborted("verification", 1, 4, 0, "no answer to \"R\" (Operation timed out)");
    // Page 2 is four 0xFF bytes, whose sum 0x3FC keeps the low byte 0xFC; the faulty device
    // answers 0xFD.
    QTest::newRow("read-back sum wrong")
        << 'U' << 1 << BF::WrongAnswer << aborted("verification", 2, 4, 2, "read-back sum $FD instead of $FC");
    QTest::newRow("read-back sum missing")
        << 'U' << 2 << BF::Short << aborted("verification", 3, 4, 4, "no answer to \"U\" (Operation timed out)");
    // "U" returns the page data followed by the sum, so silence at the first "U" leaves both the
    // page and its sum unread.
    QTest::newRow("page data missing")
        << 'U' << 0 << BF::Silence << aborted("verification", 1, 4, 0, "no answer to \"U\" (Operation timed out)");
    QTest::newRow("wrong answer to an address")
        << 'A' << 1 << BF::WrongAnswer << aborted("verification", 2, 4, 2, "answer $3F instead of $0D to \"A\"");
    QTest::newRow("wrong answer to a read")
        << 'R' << 2 << BF::WrongAnswer << aborted("verification", 3, 4, 4, "answer $3F instead of $0D to \"R\"");
}

void TestBootLoader::verifyStepFailures()
{
    QFETCH(char, letter);
    QFETCH(int, occurrence);
    QFETCH(BF, fault);
    QFETCH(QString, message);
    Rig r;
    r.smallDevice();
    r.device.setFlash(r.imageBytes(16));
    r.device.injectFault(letter, occurrence, fault);
    QCOMPARE(r.verify(), RunEnd::Aborted);
    QCOMPARE(r.services.messages, QStringList{message});
    QCOMPARE(r.services.transcript.filter(QStringLiteral("port timeout")),
             fault == BF::Silence || fault == BF::Short ? QStringList{"port timeout 1000"} : QStringList());
    // An aborted verification emits no memo lines at all, not even the leading empty one.
    QVERIFY(r.memo.isEmpty());
    QCOMPARE(r.device.count('X'), 0);
}

void TestBootLoader::identificationRefusals_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("leaves");  // "X" sent

    // The answer is "S", three signature bytes, the page size in words, and then the flash size in
    // words, low byte first: 0x00, 0xF0 means 0xF000 words.
    QTest::newRow("unknown signature 1E 95 0F") << b({'S', 0x1E, 0x95, 0x0F, 128, 0x00, 0xF0}) << "Device not recognized."
                                                << true;
    // Each of the three signature bytes decides: one wrong byte of an accepted signature.
    QTest::newRow("signature 1F 97 05") << b({'S', 0x1F, 0x97, 0x05, 128, 0x00, 0xF0}) << "Device not recognized."
                                        << true;
    QTest::newRow("signature 1E 95 05") << b({'S', 0x1E, 0x95, 0x05, 128, 0x00, 0xF0}) << "Device not recognized."
                                        << true;
    QTest::newRow("signature 1E 97 02") << b({'S', 0x1E, 0x97, 0x02, 128, 0x00, 0xF0}) << "Device not recognized."
                                        << true;
    QTest::newRow("page size 0") << b({'S', 0x1E, 0x97, 0x05, 0, 0x00, 0xF0}) << "Device not recognized." << true;
    // 0x81, 0x00 gives a flash of 129 words, exactly one page, so only the 129-word page size
    // decides the refusal.
    QTest::newRow("page size 129 words") << b({'S', 0x1E, 0x97, 0x05, 129, 0x81, 0x00}) << "Device not recognized."
                                         << true;
    // 0x0040 is 64 words, which is less than one 128-word page.
    QTest::newRow("flash smaller than a page") << b({'S', 0x1E, 0x97, 0x05, 128, 0x40, 0x00})
                                               << "Device not recognized." << true;
    // 0xF040 words divided by 128 give 480.5 pages.
    QTest::newRow("flash not whole pages") << b({'S', 0x1E, 0x97, 0x05, 128, 0x40, 0xF0}) << "Device not recognized."
                                           << true;
    QTest::newRow("flash size 0") << b({'S', 0x1E, 0x97, 0x05, 128, 0, 0}) << "Device not recognized." << true;
    // Only six of the seven bytes arrive, so the run times out, reports a serial error and sends
    // no "X". A complete answer that is refused still gets "X".
    QTest::newRow("short answer") << b({'S', 0x1E, 0x97, 0x05, 128, 0x00}) << "serial error" << false;
}

void TestBootLoader::identificationRefusals()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, message);
    QFETCH(bool, leaves);
    // Both program and verify go through the same identification, so each row is checked once for
    // each of them.
    for (int run = 0; run < 2; ++run) {
        Rig r;
        r.smallDevice();
        r.device.identAnswer = answer;
        // Values that no accepted answer could give, so any change to the geometry would show.
        r.geometry = FlashGeometry{1234, 5};
        QCOMPARE(run == 0 ? r.program() : r.verify(), leaves ? RunEnd::NotRecognized : RunEnd::SerialError);
        Wire w;
        w.send("\x02" "FlashDownL\x03").line("sleep 500").line("port purge").send("I");
        if (leaves)
            w.send("X");
        else
            w.line("port timeout 1000");
        w.line("message " + message);
        QCOMPARE(r.services.transcript, w.l);
        QCOMPARE(r.geometry.flashWords, 1234);  // nothing taken over from a refused answer
        QCOMPARE(r.geometry.pageWords, 5);
    }
}

void TestBootLoader::acceptedSignatures_data()
{
    QTest::addColumn<quint32>("signature");
    QTest::newRow("ATmega324PB") << quint32(0x1E9517);
    QTest::newRow("ATmega324P") << quint32(0x1E9508);
    QTest::newRow("ATmega324PA") << quint32(0x1E9511);
    QTest::newRow("ATmega1284P") << quint32(0x1E9705);
    QTest::newRow("ATmega64") << quint32(0x1E9602);
}

void TestBootLoader::acceptedSignatures()
{
    QFETCH(quint32, signature);
    Rig r;
    r.smallDevice();
    // Only the signature changes; the small geometry of smallDevice stays.
    r.device.signature = signature;
    QCOMPARE(r.program(), RunEnd::Done);
    QCOMPARE(r.deviceFlash(16), r.imageBytes(16));
}

void TestBootLoader::geometryEndsAreServed_data()
{
    // The smallest page and a flash of a single page are served like any other geometry.
    QTest::addColumn<int>("pageWords");
    QTest::addColumn<int>("flashWords");
    QTest::addColumn<QStringList>("commands");
    // Pages of one word are 2 bytes each, and the last page (word 2) is still erased first. The
    // content bytes 0x40 + i % 0x80 never reach 0xFF, so every page counts as data and gets "D"
    // and "P".
    QTest::newRow("1-word pages") << 1 << 3
                                  << QStringList{"I", "A $0002", "E", "A $0000", "E", "D", "P", "A $0001", "E",
                                                 "D", "P", "A $0002", "E", "D", "P", "X"};
    // In a single-page flash, the page erased first and page 0 are the same page, so that page is
    // erased twice.
    QTest::newRow("flash of one 1-word page") << 1 << 1
                                              << QStringList{"I", "A $0000", "E", "A $0000", "E", "D", "P", "X"};
    QTest::newRow("flash of one 128-word page") << 128 << 128
                                                << QStringList{"I", "A $0000", "E", "A $0000", "E", "D", "P", "X"};
}

void TestBootLoader::geometryEndsAreServed()
{
    QFETCH(int, pageWords);
    QFETCH(int, flashWords);
    QFETCH(QStringList, commands);
    Rig r;
    r.device.pageWords = quint8(pageWords);
    r.device.flashWords = quint16(flashWords);
    QByteArray firmware;
    for (int i = 0; i < 2 * flashWords; ++i)
        firmware.append(char(0x40 + i % 0x80));
    r.fill(firmware);
    QCOMPARE(r.program(), RunEnd::Done);
    QCOMPARE(r.device.commands(), commands);
    QCOMPARE(r.deviceFlash(2 * flashWords), firmware);
    QCOMPARE(r.geometry.pageWords, pageWords);
    QCOMPARE(r.geometry.flashWords, flashWords);
    QCOMPARE(r.verify(), RunEnd::Done);
    QCOMPARE(r.services.messages, QStringList{"verification successful."});
}

void TestBootLoader::pageWithOneDataByteIsWritten_data()
{
    // A page is empty only when every one of its bytes is erased.
    QTest::addColumn<int>("at");
    // Bytes 4 to 7 make up the page at word 2. One non-0xFF byte anywhere in it is enough for "D"
    // and "P", while the other three pages are only erased.
    QTest::newRow("first byte of the page") << 4;
    QTest::newRow("second byte of the page") << 5;
    QTest::newRow("last byte of the page") << 7;
}

void TestBootLoader::pageWithOneDataByteIsWritten()
{
    QFETCH(int, at);
    Rig r;
    r.smallDevice();
    QByteArray firmware(16, char(0xFF));
    firmware[at] = char(0x5A);
    r.fill(firmware);
    QCOMPARE(r.program(), RunEnd::Done);
    QCOMPARE(r.device.commands(),
             (QStringList{"I", "A $0006", "E", "A $0000", "E", "A $0002", "E", "D", "P", "A $0004", "E", "A $0006",
                          "E", "X"}));
    QCOMPARE(r.deviceFlash(16), firmware);
}

void TestBootLoader::verificationComparesEveryByte_data()
{
    // The differing byte has its low bit flipped, so it differs by exactly one bit. For example,
    // 0x11 becomes 0x10.
    QTest::addColumn<int>("at");  // the flash byte that differs from the image, -1 for none
    QTest::addColumn<QString>("result");
    QTest::newRow("all equal") << -1 << "verification successful.";
    QTest::newRow("first byte differs") << 0 << "verification failed.";
    QTest::newRow("a middle byte differs") << 9 << "verification failed.";
    QTest::newRow("last byte of the flash differs") << 15 << "verification failed.";
}

void TestBootLoader::verificationComparesEveryByte()
{
    QFETCH(int, at);
    QFETCH(QString, result);
    Rig r;
    r.smallDevice();
    const QByteArray firmware = b({0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 1, 2, 3, 4, 5, 6, 7, 8});
    r.fill(firmware);
    QByteArray flash = firmware;
    if (at >= 0)
        flash[at] = char(flash.at(at) ^ 0x01);
    r.device.setFlash(flash);
    QCOMPARE(r.verify(), RunEnd::Done);
    QCOMPARE(r.memo, (QStringList{QString(), result}));
    QCOMPARE(r.services.messages, QStringList{result});
}

void TestBootLoader::noAcknowledgeEndsSilently_data()
{
    // Without an answer the run waits 2000 ms for the acknowledgement, twice the 1000 ms used for
    // every other answer. A wrong byte ends the run at once, with no timeout line.
    QTest::addColumn<bool>("silent");  // no answer at all, or 15h instead of ACK
    QTest::addColumn<QStringList>("transcript");
    QTest::newRow("no answer") << true << QStringList{"port send <STX>FlashDownL<ETX>", "port timeout 2000"};
    QTest::newRow("15h instead of ACK") << false << QStringList{"port send <STX>FlashDownL<ETX>"};
}

void TestBootLoader::noAcknowledgeEndsSilently()
{
    QFETCH(bool, silent);
    QFETCH(QStringList, transcript);
    Rig r;
    r.smallDevice();
    if (silent)
        r.device.acknowledgesEntry = false;
    else
        r.device.setFault(Fault::WrongAck);
    QCOMPARE(r.program(), RunEnd::NoAck);
    QCOMPARE(r.services.transcript, transcript);
    // Both cases return NoAck without any message and without sending "I".
    QVERIFY(r.services.messages.isEmpty());
}

void TestBootLoader::noImageSendsNothing()
{
    Rig r;
    r.smallDevice();
    // The run refuses before opening any exchange: the transcript holds only the message and the
    // device receives no byte.
    QCOMPARE(r.program(false), RunEnd::NoImage);
    QCOMPARE(r.services.transcript, QStringList{"message " + noImageText()});
    r.services.transcript.clear();
    // A loaded image with no bytes is refused the same way as one that was never loaded.
    r.byteCount = 0;
    QCOMPARE(r.verify(), RunEnd::NoImage);
    QCOMPARE(r.services.transcript, QStringList{"message " + noImageText()});
    QVERIFY(r.device.rawReceived().isEmpty());
}

void TestBootLoader::imageLargerThanFlashIsRefused_data()
{
    QTest::addColumn<bool>("program");
    QTest::newRow("program") << true;
    QTest::newRow("verify") << false;
}

void TestBootLoader::imageLargerThanFlashIsRefused()
{
    // A verification would compare only what fits and could report success for an image
    // the device cannot hold.
    QFETCH(bool, program);
    Rig r;
    r.smallDevice();
    // 17 bytes, one more than the 16 bytes of an 8-word flash.
    r.fill(b({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
    r.device.setFlash(r.imageBytes(16));
    QCOMPARE(program ? r.program() : r.verify(), RunEnd::TooLarge);
    Wire w;
    // The size check happens only after identification, because the flash size comes from the
    // device. The run sends "X" and then reports, and tooLargeText takes the flash size in words
    // but states it in bytes.
    w.entry().send("X").line("message " + tooLargeText(17, 8));
    QCOMPARE(r.services.transcript, w.l);
    QVERIFY(r.services.messages.first().contains(QStringLiteral("17 bytes, flash 16 bytes")));
    // Unlike a refused identification, an image that is too large still keeps the geometry the
    // device gave.
    QCOMPARE(r.geometry.flashWords, 8);
    QVERIFY(!r.device.inBootLoader());
}

void TestBootLoader::failedLeaveIsTold_data()
{
    QTest::addColumn<QString>("refusal");  // "unknown", "large" or "" for a run to its end
    QTest::addColumn<bool>("program");
    QTest::addColumn<int>("end");
    QTest::addColumn<QStringList>("messages");
    // When "X" cannot be sent, the run adds a second message for the failed leave after any
    // refusal message.
    const QString programming =
        QStringLiteral("programming: sending \"X\" failed (Input/output error). The device may still be in its boot loader.");
    const QString verification =
        QStringLiteral("verification: sending \"X\" failed (Input/output error). The device may still be in its boot loader.");
    const QString large =
        QStringLiteral("The HEX file does not fit into the device: 17 bytes, flash 16 bytes. Nothing was written.");
    QTest::newRow("device refused, program") << "unknown" << true << int(RunEnd::NotRecognized)
                                             << QStringList{"Device not recognized.", programming};
    QTest::newRow("device refused, verify") << "unknown" << false << int(RunEnd::NotRecognized)
                                            << QStringList{"Device not recognized.", verification};
    QTest::newRow("image too large, program") << "large" << true << int(RunEnd::TooLarge)
                                              << QStringList{large, programming};
    QTest::newRow("image too large, verify") << "large" << false << int(RunEnd::TooLarge)
                                             << QStringList{large, verification};
    // A run that would have ended Done returns Aborted when its final "X" fails.
    QTest::newRow("end of programming") << "" << true << int(RunEnd::Aborted) << QStringList{programming};
    QTest::newRow("end of verification") << "" << false << int(RunEnd::Aborted) << QStringList{verification};
}

void TestBootLoader::failedLeaveIsTold()
{
    QFETCH(QString, refusal);
    QFETCH(bool, program);
    QFETCH(int, end);
    QFETCH(QStringList, messages);
    Rig r;
    r.smallDevice();
    r.device.setFlash(r.imageBytes(16));
    if (refusal == QStringLiteral("unknown"))
        r.device.identAnswer = b({'S', 0x1E, 0x95, 0x0F, 2, 8, 0});
    else if (refusal == QStringLiteral("large"))
        r.fill(b({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
    // Every send of exactly "X" fails with an input/output error on the line, while all other
    // sends go through.
    r.services.line.failingSends = {QByteArray("X")};
    QCOMPARE(int(program ? r.program() : r.verify()), end);
    QCOMPARE(r.services.messages, messages);
    QVERIFY(r.services.transcript.contains(QStringLiteral("port send X")));
    QVERIFY(r.device.inBootLoader());
    QVERIFY(r.memo.isEmpty());
}

void TestBootLoader::progressRounding_data()
{
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("percent");
    // 12 of 480 is exactly 2.5 % and 36 of 480 is 7.5 %. They round to 2 and 8, so exact halves
    // round to the even neighbour.
    QTest::newRow("2.5 to even") << 12 << 480 << 2;
    QTest::newRow("7.5 to even") << 36 << 480 << 8;
    // 1 of 3 is 33.3 % and 2 of 3 is 66.7 %, so other fractions round to the nearest whole
    // percent.
    QTest::newRow("one third") << 1 << 3 << 33;
    QTest::newRow("two thirds") << 2 << 3 << 67;
    QTest::newRow("all") << 480 << 480 << 100;
    // 1 of 480 is about 0.2 %, which rounds down to 0. This is why the first progress entry of a
    // large flash can be 0.
    QTest::newRow("first of 480") << 1 << 480 << 0;
}

void TestBootLoader::progressRounding()
{
    QFETCH(int, end);
    QFETCH(int, total);
    QFETCH(int, percent);
    QCOMPARE(progressPercent(end, total), percent);
}

QTEST_GUILESS_MAIN(TestBootLoader)
#include "test_bootloader.moc"
