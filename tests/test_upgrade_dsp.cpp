// The signal-processor upgrade window: layout, views, help, loading an image file, and
// the upgrade, verify and read runs against a scripted device with virtual time.

#include "dspdevice.h"
#include "hexbuilder.h"
#include "unit_startup.h"
#include "upgrade/bootloader.h"
#include "upgrade/unit_help_DSP.h"
#include "upgrade/unit_upgrade_DSP.h"
#include "windowsfixture.h"

#include <QAction>
#include <QFile>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {
// An empty memo gives an empty list, because split alone would return one empty string.
QStringList memoLines(QPlainTextEdit* memo)
{
    const QString t = memo->toPlainText();
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

// 64 x 00, 64 x FF, 64 x 01, then 00 to 3F: four chunks with four different checksums.
QByteArray page0()
{
    // Each 64-byte chunk fills four rows of the 16-byte dump, so dump rows 4 and 8 are the first
    // rows of 0xFF and 0x01.
    QByteArray p = QByteArray(64, '\x00') + QByteArray(64, '\xFF') + QByteArray(64, '\x01');
    for (int i = 0; i < 64; ++i)
        p.append(char(i));
    return p;
}

QByteArray page1()
{
    // One full page of 0x3C, so every row of its dump reads 3C throughout.
    return QByteArray(256, '\x3C');
}

// LOAD FILE, UPGRADE, VERIFY, READ DSP.
QList<bool> buttons()
{
    // Read DSP's enabled state is read even while the button is hidden in the compact view.
    TForm_upgrade_DSP* w = Form_upgrade_DSP;
    return {w->btn_DSP_load_HEX->isEnabled(), w->btn_write_EEPROM->isEnabled(), w->btn_verify_EEPROM->isEnabled(),
            w->btn_read_EEPROM->isEnabled()};
}

const QList<bool> AllEnabled{true, true, true, true};

// The words of the frames the device took, in order.
QStringList words(const DspDevice& d)
{
    QStringList r;
    for (const QByteArray& f : d.frames())
        r << QString::fromLatin1(f.mid(1, 10));
    return r;
}

// The column header of every hex dump, offsets 00 to 0F.
const QString Header = QStringLiteral("        00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F");
const QString Separator = QStringLiteral("      +------------------------------------------------");
// The status after loading the one-page sample: 1824 bytes are 32 lines of 57 bytes, and they
// carry 256 bytes, exactly one page.
const QStringList OneBlockStatus{"check successful.",
                                 "",
                                 "",
                                 "file size:             1824 bytes",
                                 "calc. lines:           32 lines",
                                 "EEPROM data:           256 bytes",
                                 "EEPROM pages:          1 pages",
                                 "EEPROM last page:      0 bytes",
                                 "",
                                 "EEPROM content size:   256 bytes"};
} // namespace

class TestUpgradeDsp : public QObject {
    Q_OBJECT
private slots:
    void init();
    void createdWithItsLayout();
    void expertViewToggles();
    void helpOpensCentredOverStart();
    void loads_data();
    void loads();
    void failedLoadKeepsTheEarlierImage();
    void cancelledDialogFollowsThePortList();
    void noPortKeepsTheRunButtonsDisabled();
    void unreadableFileShowsItsReason();
    void fileBeyondThreeDigitPagesIsNotRead();
    void onePageUpgradeTranscript();
    void missingAcknowledges_data();
    void missingAcknowledges();
    void pageReadFailures_data();
    void pageReadFailures();
    void emptyImageIsRefusedBeforeThePortOpens();
    void imagePageLimit_data();
    void imagePageLimit();
    void buttonsStayDisabledAndMessagesWaitDuringTheRuns();
    void verifyShowsItsResultInABox();
    void verifyWithoutStartAcknowledge();
    void exceptionsLeaveTheRunButtonsDisabled_data();
    void exceptionsLeaveTheRunButtonsDisabled();
    void loadButtonReturnsAfterAnException();
    void progressFollowsChunksThenPages();
    void readDspWithoutStartAcknowledge();
    void readDspShowsTheFirst512Pages();
    void upgradeOverALineThatFailsPartWay_data();
    void upgradeOverALineThatFailsPartWay();
    void closeDuringARunWaitsForItsEnd_data();
    void closeDuringARunWaitsForItsEnd();

private:
    TestFolder m_dir;
    // QVERIFY and QCOMPARE return only from this helper, so after a failed load the calling test
    // keeps running and may report later, follow-on failures.
    void load(WindowsFixture& f, const QByteArray& image)
    {
        f.services.openAnswers << m_dir.file("image.hex", dspImageFile(image));
        Form_upgrade_DSP->btn_DSP_load_HEX->click();
        QVERIFY(Form_upgrade_DSP->imageLoaded);
        QCOMPARE(Form_upgrade_DSP->eepromImage, image);
    }
    // A one-page image loaded, on a device that does not acknowledge "startProg_", so that
    // a run that starts ends at once.
    void loadWithoutProgrammingMode(WindowsFixture& f, DspDevice& device)
    {
        // Occurrences count from 0, as the data rows show by naming the second pageData:_ as 1, so
        // this silences the first startProg_.
        device.injectFault("startProg_", 0, DspDevice::DspFault::Silence);
        f.services.line.device = &device;
        load(f, page0());
    }
};

void TestUpgradeDsp::init()
{
    QVERIFY(m_dir.isValid());
}

void TestUpgradeDsp::createdWithItsLayout()
{
    WindowsFixture f;
    TForm_upgrade_DSP* w = Form_upgrade_DSP;
    QCOMPARE(w->windowTitle(), QStringLiteral("AUDIO DSP SOFTWARE UPGRADE"));
    // This is the compact view, which hides the raw-data memo and Read DSP.
    QCOMPARE(w->size(), QSize(1338, 375));
    QVERIFY(!w->expertView);
    QVERIFY(!w->imageLoaded);
    QVERIFY(w->memo_DSP_raw_data->isHidden());
    QVERIFY(w->btn_read_EEPROM->isHidden());
    // Before the first load, only loading is enabled, Read DSP included.
    QCOMPARE(buttons(), (QList<bool>{true, false, false, false}));
    const QList<QPair<QWidget*, QRect>> places{
        {w->memo_DSP_status_messages, QRect(8, 8, 360, 314)}, {w->memo_DSP_converted_data, QRect(376, 8, 470, 312)},
        {w->memo_DSP_read_data, QRect(856, 8, 470, 312)},     {w->progressbar_ADAU, QRect(16, 329, 552, 25)},
        {w->btn_DSP_load_HEX, QRect(808, 329, 99, 25)},       {w->btn_read_EEPROM, QRect(912, 329, 99, 25)},
        {w->btn_write_EEPROM, QRect(1016, 329, 99, 25)},      {w->btn_verify_EEPROM, QRect(1120, 329, 96, 25)},
        {w->btn_Help_DSP, QRect(1224, 329, 96, 25)},          {w->memo_DSP_raw_data, QRect(8, 368, 1320, 272)}};
    // Every memo, the bar and all five buttons sit at fixed pixel places.
    for (const auto& p : places)
        QCOMPARE(p.first->geometry(), p.second);
    QCOMPARE((QStringList{w->btn_DSP_load_HEX->text(), w->btn_read_EEPROM->text(), w->btn_write_EEPROM->text(),
                          w->btn_verify_EEPROM->text(), w->btn_Help_DSP->text()}),
             (QStringList{"LOAD FILE", "READ DSP", "UPGRADE", "VERIFY", "HELP"}));
    for (QPlainTextEdit* m : {w->memo_DSP_status_messages, w->memo_DSP_converted_data, w->memo_DSP_read_data,
                              w->memo_DSP_raw_data}) {
        QVERIFY(m->isReadOnly());
        // The dump's columns line up only if every character is as wide as any other. Asked
        // of the glyphs, not of QFontInfo::fixedPitch, which reports some monospaced fonts
        // (Noto Sans Mono) as proportional.
        const QFontMetrics metrics(m->font());
        QCOMPARE(metrics.horizontalAdvance(QLatin1Char('i')), metrics.horizontalAdvance(QLatin1Char('W')));
        // A space must be as wide as a digit as well, since the dump pads its columns with spaces.
        QCOMPARE(metrics.horizontalAdvance(QLatin1Char('0')), metrics.horizontalAdvance(QLatin1Char(' ')));
    }
}

void TestUpgradeDsp::expertViewToggles()
{
    WindowsFixture f;
    TForm_upgrade_DSP* w = Form_upgrade_DSP;
    QCOMPARE(w->toggleVisibilityAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
    w->toggleVisibilityAction()->trigger();
    QVERIFY(w->expertView);
    // The expert view grows only in height, from 375 to 647, to make room for the raw-data memo
    // placed at 368 with a height of 272.
    QCOMPARE(w->size(), QSize(1338, 647));
    QVERIFY(!w->memo_DSP_raw_data->isHidden());
    w->toggleVisibilityAction()->trigger();
    QVERIFY(!w->expertView);
    QCOMPARE(w->size(), QSize(1338, 375));
    QVERIFY(w->memo_DSP_raw_data->isHidden());

    w->show();
    QCOMPARE(w->exitFormAction()->shortcut(), QKeySequence(Qt::Key_Escape));
    w->exitFormAction()->trigger();
    QVERIFY(!w->isVisible());

    // The keys do the same, also with the focus in a memo.
    Form_startup->hide();
    w->show();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    QPlainTextEdit* memo = w->memo_DSP_status_messages;
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(w->expertView);
    QCOMPARE(w->size(), QSize(1338, 647));
    QVERIFY(w->memo_DSP_raw_data->isVisible());
    QTest::keyClick(memo, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!w->expertView);
    QCOMPARE(w->size(), QSize(1338, 375));
    QVERIFY(w->memo_DSP_raw_data->isHidden());
    QTest::keyClick(memo, Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    QVERIFY(Form_startup->isVisible());  // through the close event
}

void TestUpgradeDsp::helpOpensCentredOverStart()
{
    WindowsFixture f;
    Form_startup->move(700, 400);
    QPoint at;
    f.services.onModal = [&](QDialog* d) { at = d->pos(); };
    Form_upgrade_DSP->btn_Help_DSP->click();
    QCOMPARE(f.services.modals, QList<QDialog*>{Form_help_DSP});
    // 700 + 482 div 2 - 671 div 2, 400 + 537 div 2 - 307 div 2.
    QCOMPARE(Form_startup->size(), QSize(482, 537));
    // 700 + 241 - 335 = 606 and 400 + 268 - 153 = 515, with the halves rounded down.
    QCOMPARE(at, QPoint(606, 515));
    QCOMPARE(Form_help_DSP->windowTitle(), QStringLiteral("HELP DSP UPGRADE"));
    QCOMPARE(Form_help_DSP->size(), QSize(671, 307));
    QCOMPARE(Form_help_DSP->Memo_Help_DSP->geometry(), QRect(16, 8, 646, 290));
    QVERIFY(Form_help_DSP->Memo_Help_DSP->isReadOnly());
    // The help text is compared line by line, with padding spaces and spelling as they stand.
    QCOMPARE(memoLines(Form_help_DSP->Memo_Help_DSP),
             (QStringList{"1.) load appropriate *.dsp file", "2.) click UPGRADE ",
                          "3.) the text-box to the bottom left should display wether the upgrade was successful or not",
                          "", "possible errors:",
                          "timeout:" + QString(31, QLatin1Char(' '))
                              + "check your USB connection/cable, click REFRESH PORTS, verify if the correct port is "
                                "selected",
                          QString(46, QLatin1Char(' ')) + "and try again",
                          "checksum/format error:    try a different USB cable",
                          "verification failed:" + QString(15, QLatin1Char(' '))
                              + "try again, if problem persists, try a different USB cable"}));
}

void TestUpgradeDsp::loads_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("status");
    QTest::addColumn<QStringList>("dump");  // first and last row; empty when nothing was converted
    QTest::addColumn<QByteArray>("image");

    // The one-page sample file, which the rows below alter.
    const QByteArray block = dspImageFile(page0());
    QByteArray lower = block;
    // The first two values, at offsets 0 and 7, get new values written in lower-case digits, which
    // must read as AB and CD.
    lower.replace(0, 4, "0xab").replace(7, 4, "0xcd");
    QByteArray lowerImage = page0();
    lowerImage[0] = char(0xAB);
    lowerImage[1] = char(0xCD);
    QByteArray upperX = block;
    // Values stand 7 characters apart in 57-byte lines, so 57 x 4 + 21 + 1 is the x of the fourth
    // value on the fifth line, made upper-case.
    upperX[57 * 4 + 21 + 1] = 'X';
    QByteArray ends = block;
    // Two faults in one file, a bad first character and a blank in place of the final LF; only the
    // LF fault is reported.
    ends[0] = '#';
    ends[1823] = ' ';
    const QStringList linesText{"check failed: unexpected amount of bytes read (lines)."};

    QTest::newRow("one block") << block << OneBlockStatus
                               << QStringList{"00000 | 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
                                              "000F0 | 30 31 32 33 34 35 36 37 38 39 3A 3B 3C 3D 3E 3F"}
                               << page0();
    QTest::newRow("lower-case digits") << lower << OneBlockStatus
                                       << QStringList{"00000 | AB CD 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
                                                      "000F0 | 30 31 32 33 34 35 36 37 38 39 3A 3B 3C 3D 3E 3F"}
                                       << lowerImage;
    // Less than one 57-byte line.
    QTest::newRow("56 bytes") << block.left(56) << linesText << QStringList() << QByteArray();
    QTest::newRow("empty file") << QByteArray() << linesText << QStringList() << QByteArray();
    // Dropping the CR from each of the 32 lines leaves 1792 bytes, which no longer divide into
    // 57-byte lines.
    QTest::newRow("LF-only line ends") << QByteArray(block).replace("\r\n", "\n") << linesText << QStringList()
                                       << QByteArray();
    // 31 whole lines pass the line check, but at 8 values a line they carry 248 bytes, short of a
    // 256-byte page.
    QTest::newRow("31 good lines") << block.left(31 * 57)
                                   << QStringList{"check failed: unexpected amount of bytes read (pages)."}
                                   << QStringList() << QByteArray();
    QTest::newRow("0X") << upperX << QStringList{"check failed: 'x' expected and not found"} << QStringList()
                        << QByteArray();
    QTest::newRow("bad first byte, blank for the last LF")
        << ends << QStringList{"check failed: LF expected and not found"} << QStringList() << QByteArray();
}

void TestUpgradeDsp::loads()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, status);
    QFETCH(QStringList, dump);
    QFETCH(QByteArray, image);
    WindowsFixture f;
    TForm_upgrade_DSP* w = Form_upgrade_DSP;
    // Earlier text in three memos shows what a load clears: the status is replaced, and the raw
    // data and the dump are emptied, even when the load fails.
    w->memo_DSP_status_messages->appendPlainText(QStringLiteral("earlier"));
    w->memo_DSP_converted_data->appendPlainText(QStringLiteral("earlier dump"));
    w->memo_DSP_raw_data->appendPlainText(QStringLiteral("earlier data"));
    f.services.openAnswers << m_dir.file("a.hex", content);
    w->btn_DSP_load_HEX->click();

    QCOMPARE(f.services.dialogFilters, QStringList{"HEX-files|*.hex"});
    QCOMPARE(memoLines(w->memo_DSP_status_messages), status);
    QVERIFY(memoLines(w->memo_DSP_raw_data).isEmpty());
    const QStringList converted = memoLines(w->memo_DSP_converted_data);
    if (dump.isEmpty()) {
        QVERIFY(converted.isEmpty());
        QVERIFY(!w->imageLoaded);
        // After a failed load Read DSP stays on, since reading does not use the image.
        QCOMPARE(buttons(), (QList<bool>{true, false, false, true}));
    } else {
        // Header, separator and 16 rows of 16 bytes for the 256-byte page.
        QCOMPARE(converted.size(), 18);
        QCOMPARE(converted.mid(0, 2), (QStringList{Header, Separator}));
        QCOMPARE(converted.at(2), dump.first());
        QCOMPARE(converted.at(6), QStringLiteral("00040 | FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"));
        QCOMPARE(converted.at(10), QStringLiteral("00080 | 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01"));
        QCOMPARE(converted.last(), dump.last());
        QVERIFY(w->imageLoaded);
        QCOMPARE(buttons(), AllEnabled);
        QCOMPARE(w->progressbar_ADAU->maximum(), 15);
        QCOMPARE(w->progressbar_ADAU->value(), 15);
    }
    // Empty on failure, because this fixture starts with no earlier image.
    QCOMPARE(w->eepromImage, image);
    QVERIFY(f.services.messages.isEmpty());
}

void TestUpgradeDsp::failedLoadKeepsTheEarlierImage()
{
    WindowsFixture f;
    TForm_upgrade_DSP* w = Form_upgrade_DSP;
    load(f, page0());
    // Cut after 31 lines, page1's file fails the page check.
    f.services.openAnswers << m_dir.file("b.hex", dspImageFile(page1()).left(31 * 57));
    w->btn_DSP_load_HEX->click();
    QCOMPARE(memoLines(w->memo_DSP_status_messages),
             QStringList{"check failed: unexpected amount of bytes read (pages)."});
    // The dump is cleared, yet the earlier image and all four buttons stay.
    QVERIFY(memoLines(w->memo_DSP_converted_data).isEmpty());
    QCOMPARE(w->eepromImage, page0());
    QVERIFY(w->imageLoaded);
    QCOMPARE(buttons(), AllEnabled);
}

void TestUpgradeDsp::cancelledDialogFollowsThePortList()
{
    WindowsFixture f;
    TForm_upgrade_DSP* w = Form_upgrade_DSP;
    w->memo_DSP_status_messages->appendPlainText(QStringLiteral("kept"));
    // No answer is queued for this dialog, which is the cancelled case the slot is named for.
    w->btn_DSP_load_HEX->click();
    // With a port listed, the cancel still enables Read DSP.
    QCOMPARE(buttons(), (QList<bool>{true, false, false, true}));
    QCOMPARE(memoLines(w->memo_DSP_status_messages), QStringList{"kept"});

    // The port list is empty now: the cancelled dialog takes READ DSP back too.
    f.services.portList.clear();
    Form_startup->cb_COM_ports->clear();
    w->btn_DSP_load_HEX->click();
    QCOMPARE(buttons(), (QList<bool>{true, false, false, false}));
}

void TestUpgradeDsp::noPortKeepsTheRunButtonsDisabled()
{
    // Given an empty QString, the fixture leaves no port to run on.
    WindowsFixture f{QString()};
    f.services.openAnswers << m_dir.file("a.hex", dspImageFile(page0()));
    Form_upgrade_DSP->btn_DSP_load_HEX->click();
    QVERIFY(Form_upgrade_DSP->imageLoaded);
    // An image alone is not enough: with no port, every run button stays off.
    QCOMPARE(buttons(), (QList<bool>{true, false, false, false}));
}

void TestUpgradeDsp::unreadableFileShowsItsReason()
{
    WindowsFixture f;
    TForm_upgrade_DSP* w = Form_upgrade_DSP;
    load(f, page0());
    const QString gone = m_dir.filePath(QStringLiteral("gone.hex"));
    QList<bool> during;
    // Captured while the box shows: only Read DSP is enabled then, and loading is off as well.
    f.services.onMessage = [&](const QString&) { during = buttons(); };
    f.services.openAnswers << gone;
    w->btn_DSP_load_HEX->click();
    QCOMPARE(f.services.messages,
             QStringList{"File " + gone + " could not be read or written because: No such file or directory"});
    QCOMPARE(during, (QList<bool>{false, false, false, true}));
    // The status memo, the dump and the image of the earlier load all survive the failed read.
    QCOMPARE(memoLines(w->memo_DSP_status_messages), OneBlockStatus);
    QCOMPARE(memoLines(w->memo_DSP_converted_data).size(), 18);
    QCOMPARE(w->eepromImage, page0());
    QCOMPARE(buttons(), AllEnabled);

    // A device or a pipe behind the name is not read: an endless device would be read up to
    // the size limit, a pipe without a writer would hold the window forever.
    const QString endless = m_dir.filePath(QStringLiteral("endless.hex"));
    // A symbolic link to /dev/zero, which never ends when read.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), endless));
    const QString pipe = m_dir.filePath(QStringLiteral("pipe.hex"));
    // mkfifo makes a named pipe with no writer; a return of 0 means it was created.
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString& name : {endless, pipe}) {
        f.services.messages.clear();
        f.services.openAnswers << name;
        w->btn_DSP_load_HEX->click();
        QCOMPARE(f.services.messages,
                 QStringList{"File " + name + " could not be read or written because: not a regular file"});
        QCOMPARE(memoLines(w->memo_DSP_status_messages), OneBlockStatus);
        QCOMPARE(w->eepromImage, page0());
        QCOMPARE(buttons(), AllEnabled);
    }
}

void TestUpgradeDsp::fileBeyondThreeDigitPagesIsNotRead()
{
    WindowsFixture f;
    TForm_upgrade_DSP* w = Form_upgrade_DSP;
    load(f, page0());
    // 4097 pages: never read, its own message.
    const QString big = m_dir.filePath(QStringLiteral("big.hex"));
    QFile b(big);
    QVERIFY(b.open(QIODevice::WriteOnly));
    // 4096 pages of 1824 bytes make 7471104 bytes, and one more page makes 4097.
    QVERIFY(b.resize(7471104 + 1824));
    // Resizing without writing leaves the file full of zero bytes.
    b.close();
    f.services.openAnswers << big;
    w->btn_DSP_load_HEX->click();
    QCOMPARE(memoLines(w->memo_DSP_status_messages),
             QStringList{"check failed: file larger than 4096 pages (7471104 bytes); nothing was read."});
    QVERIFY(memoLines(w->memo_DSP_converted_data).isEmpty());
    QCOMPARE(w->eepromImage, page0());
    QCOMPARE(buttons(), AllEnabled);

    // 4096 pages are read and checked (these zeros fail the check at the last LF).
    QVERIFY(b.open(QIODevice::WriteOnly));
    // Exactly 4096 pages, the largest file that is still read.
    QVERIFY(b.resize(7471104));
    b.close();
    f.services.openAnswers << big;
    w->btn_DSP_load_HEX->click();
    QCOMPARE(memoLines(w->memo_DSP_status_messages), QStringList{"check failed: LF expected and not found"});

}

void TestUpgradeDsp::onePageUpgradeTranscript()
{
    WindowsFixture f;
    DspDevice device;
    device.setMemory(QByteArray(512, '\x5A'));  // what the signal processor held before
    f.services.line.device = &device;
    TForm_upgrade_DSP* w = Form_upgrade_DSP;
    load(f, page0());
    f.services.transcript.clear();
    w->btn_write_EEPROM->click();

    const QString purge = QStringLiteral("port purge");
    const QString write = QStringLiteral("port send <STX>pageWrite_<ETX>");
    // A purge comes before every frame. In pageData:_000,k, 000 is the page and k the chunk, and
    // each 64-byte chunk is followed by pageWrite_. The last field is the low byte of the data
    // sum, negated: 64 x 0x01 = 0x40 gives C0, 64 x 0xFF = 0x3FC0 gives 40, and 0 to 3F sum to
    // 0x7E0, which gives 20. With one page, a single pageRead__ follows.
    QCOMPARE(f.services.transcript,
             (QStringList{"port create", "port open COM3", "sleep 250", "port config 19200 8N0 0 0", purge,
                          "port send <STX>startProg_<ETX>", purge, "port send <STX>chipErase_<ETX>", purge,
                          "port send <STX>pageData:_000,0," + QString("00").repeated(64) + ",00<ETX>", purge, write,
                          purge, "port send <STX>pageData:_000,1," + QString("FF").repeated(64) + ",40<ETX>", purge,
                          write, purge, "port send <STX>pageData:_000,2," + QString("01").repeated(64) + ",C0<ETX>",
                          purge, write, purge,
                          "port send <STX>pageData:_000,3,"
                          "000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F"
                          "202122232425262728292A2B2C2D2E2F303132333435363738393A3B3C3D3E3F,20<ETX>",
                          purge, write, purge, "port send <STX>pageRead__000<ETX>", purge,
                          "port send <STX>endProg___<ETX>", purge, "port close", "port free"}));
    QCOMPARE(device.memory().left(256), page0());
    // The second page was not written, so it still reads as erased by chipErase_.
    QCOMPARE(device.memory().mid(256, 256), QByteArray(256, '\xFF'));  // erased
    // endProg___ has taken the device out of programming.
    QVERIFY(!device.programming());

    // After the ten load lines come the verify result and the report of the closed connection.
    QCOMPARE(memoLines(w->memo_DSP_status_messages), (OneBlockStatus + QStringList{"verification successful.", "connection closed"}));
    const QStringList raw = memoLines(w->memo_DSP_raw_data);
    // In this run the four raw lines are the four chunks as sent, without STX and ETX.
    QCOMPARE(raw.size(), 4);
    QCOMPARE(raw.at(1), "pageData:_000,1," + QString("FF").repeated(64) + ",40");
    const QStringList read = memoLines(w->memo_DSP_read_data);
    QCOMPARE(read.size(), 18);
    QCOMPARE(read.mid(0, 2), (QStringList{Header, Separator}));
    QCOMPARE(read.at(2), QStringLiteral("00000 | 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
    // Row 14 is address C0 = 3 x 64, the start of the fourth chunk, 00 to 3F.
    QCOMPARE(read.at(14), QStringLiteral("000C0 | 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"));
    QCOMPARE(f.services.line.openNow, 0);
    QCOMPARE(buttons(), AllEnabled);
    QCOMPARE(f.services.processed, 2);  // once at the start, once for the page read back
}

void TestUpgradeDsp::missingAcknowledges_data()
{
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<QStringList>("statusTail");
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<int>("rawLines");

    // An unanswered startProg_ ends the run at once with endProg___; nothing is erased or written.
    QTest::newRow("startProg_") << QByteArray("startProg_") << 0 << QStringList{"comm failed (OK)", "connection closed"}
                                << QStringList{"startProg_", "endProg___"} << 1;
    // Nothing is written; the old content is read back and differs.
    QTest::newRow("chipErase_") << QByteArray("chipErase_") << 0
                                << QStringList{"verification failed.", "connection closed"}
                                << QStringList{"startProg_", "chipErase_", "pageRead__", "pageRead__", "endProg___"}
                                << 1;
    // Occurrence 1 is the second chunk. After it, the run sends no more chunks and goes on to read
    // both pages back.
    QTest::newRow("second pageData:_")
        << QByteArray("pageData:_") << 1 << QStringList{"data timeout", "verification failed.", "connection closed"}
        << QStringList{"startProg_", "chipErase_", "pageData:_", "pageWrite_", "pageData:_", "pageRead__",
                       "pageRead__", "endProg___"}
        << 2;
    QTest::newRow("third pageWrite_")
        << QByteArray("pageWrite_") << 2
        << QStringList{"page write timeout", "verification failed.", "connection closed"}
        << QStringList{"startProg_", "chipErase_", "pageData:_", "pageWrite_", "pageData:_", "pageWrite_",
                       "pageData:_", "pageWrite_", "pageRead__", "pageRead__", "endProg___"}
        << 3;
    // Every frame but the last is answered: all eight chunks are sent and verified, and only the
    // closing step times out.
    QTest::newRow("endProg___") << QByteArray("endProg___") << 0
                                << QStringList{"verification successful.", "connection timeout"} << QStringList() << 8;
}

void TestUpgradeDsp::missingAcknowledges()
{
    QFETCH(QByteArray, word);
    QFETCH(int, occurrence);
    QFETCH(QStringList, statusTail);
    QFETCH(QStringList, frames);
    QFETCH(int, rawLines);
    WindowsFixture f;
    DspDevice device;
    device.setMemory(QByteArray(512, '\x5A'));
    device.injectFault(word, occurrence, DspDevice::DspFault::Silence);
    f.services.line.device = &device;
    TForm_upgrade_DSP* w = Form_upgrade_DSP;
    load(f, page0() + page1());
    f.services.transcript.clear();
    const qint64 start = f.services.clock.now;
    w->btn_write_EEPROM->click();

    // The tail after the ten status lines of the load.
    QCOMPARE(memoLines(w->memo_DSP_status_messages).mid(OneBlockStatus.size()), statusTail);
    if (!frames.isEmpty())
        QCOMPARE(words(device), frames);
    QCOMPARE(memoLines(w->memo_DSP_raw_data).size(), rawLines);
    // One acknowledge waited for in vain, for its whole 5000 ms.
    QCOMPARE(f.services.transcript.count(QStringLiteral("port timeout 5000")), 1);
    // 250 ms is the sleep after the port opens and 5000 ms the single failed wait, so answered
    // frames take no virtual time.
    QCOMPARE(f.services.clock.now - start, 250 + 5000);
    QCOMPARE(f.services.line.openNow, 0);
    QCOMPARE(f.services.line.freed, f.services.line.created);
    QCOMPARE(buttons(), AllEnabled);
}

void TestUpgradeDsp::pageReadFailures_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("faultByte");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("valLines");
    using F = DspDevice::DspFault;
    // A missing reply is reported as a checksum error, just like an off-by-one sum.
    QTest::newRow("checksum off by one") << int(F::ChecksumOff) << 0 << "request failed (checksum error)" << QStringList();
    QTest::newRow("bad framing") << int(F::BadFraming) << 0 << "request failed (format error)" << QStringList();
    QTest::newRow("no reply") << int(F::Silence) << 0 << "request failed (checksum error)" << QStringList();
    // Byte 5 and byte 7 of the image are 0: a pair read as 0 would have matched.
    QTest::newRow("G1 in byte 5") << int(F::NonHexPair) << 5 << "request failed (format error)"
                                  << QStringList{"Val() error at pos: 3 in byte 5"};
    QTest::newRow("-1 in byte 7") << int(F::SignedPair) << 7 << "request failed (format error)"
                                  << QStringList{"Val() error at pos: 3 in byte 7"};
}

void TestUpgradeDsp::pageReadFailures()
{
    QFETCH(int, fault);
    QFETCH(int, faultByte);
    QFETCH(QString, message);
    QFETCH(QStringList, valLines);
    WindowsFixture f;
    DspDevice device;
    // Only the first page read goes wrong; faultByte picks the byte for the two faults that spoil
    // a single byte.
    device.injectFault("pageRead__", 0, DspDevice::DspFault(fault), faultByte);
    f.services.line.device = &device;
    TForm_upgrade_DSP* w = Form_upgrade_DSP;
    load(f, page0() + page1());
    w->btn_write_EEPROM->click();

    QCOMPARE(memoLines(w->memo_DSP_status_messages).mid(OneBlockStatus.size()),
             (valLines + QStringList{"verification failed.", "connection closed"}));
    // The failing page leaves its message; the next page is still read.
    const QStringList read = memoLines(w->memo_DSP_read_data);
    // Header and separator, one message line for page 0, then page 1's 16 rows.
    QCOMPARE(read.size(), 2 + 1 + 16);
    QCOMPARE(read.at(2), message);
    QCOMPARE(read.at(3), QStringLiteral("00100 | 3C 3C 3C 3C 3C 3C 3C 3C 3C 3C 3C 3C 3C 3C 3C 3C"));
    QCOMPARE(read.last(), QStringLiteral("001F0 | 3C 3C 3C 3C 3C 3C 3C 3C 3C 3C 3C 3C 3C 3C 3C 3C"));
    // The write itself succeeded; only the read back went wrong.
    QCOMPARE(device.memory().left(512), page0() + page1());
}

void TestUpgradeDsp::emptyImageIsRefusedBeforeThePortOpens()
{
    WindowsFixture f;
    DspDevice device;
    f.services.line.device = &device;
    TForm_upgrade_DSP* w = Form_upgrade_DSP;
    f.services.openAnswers << m_dir.file("empty.hex", QByteArray());
    w->btn_DSP_load_HEX->click();
    QVERIFY(!w->imageLoaded);
    QCOMPARE(buttons(), (QList<bool>{true, false, false, true}));
    // Even called directly, neither run erases or reads for an image that is not there.
    w->btn_write_EEPROMClick();
    w->btn_verify_EEPROMClick();
    // Each run shows the no-image message once and creates no port.
    QCOMPARE(f.services.messages, (QStringList{noImageText(), noImageText()}));
    QCOMPARE(f.services.line.created, 0);
    QVERIFY(device.rawReceived().isEmpty());
    QCOMPARE(buttons(), (QList<bool>{true, false, false, true}));
}

void TestUpgradeDsp::imagePageLimit_data()
{
    QTest::addColumn<bool>("upgrade");
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("sent");
    QTest::newRow("UPGRADE, 4096 pages") << true << 4096 << true;
    QTest::newRow("UPGRADE, 4097 pages") << true << 4097 << false;
    QTest::newRow("VERIFY, 4096 pages") << false << 4096 << true;
    QTest::newRow("VERIFY, 4097 pages") << false << 4097 << false;
}

void TestUpgradeDsp::imagePageLimit()
{
    // Page numbers have three hexadecimal digits: pages 000 to FFF can be sent, no more. No
    // file can hold more, but the image itself is held to the limit all the same.
    QFETCH(bool, upgrade);
    QFETCH(int, pages);
    QFETCH(bool, sent);
    WindowsFixture f;
    DspDevice device;
    // The device ignores startProg_, so a run that does start costs only startProg_ and
    // endProg___.
    loadWithoutProgrammingMode(f, device);
    TForm_upgrade_DSP* w = Form_upgrade_DSP;
    // The image is set directly, which bypasses the file size check: 4096 or 4097 pages of 256
    // bytes.
    w->eepromImage = QByteArray(pages * 256, '\x11');
    (upgrade ? w->btn_write_EEPROM : w->btn_verify_EEPROM)->click();
    QCOMPARE(f.services.messages, sent ? QStringList() : QStringList{noImageText()});
    // A refused image opens no port and sends nothing.
    QCOMPARE(words(device), sent ? (QStringList{"startProg_", "endProg___"}) : QStringList());
    QCOMPARE(f.services.line.created, sent ? 1 : 0);
    QCOMPARE(buttons(), AllEnabled);
}

void TestUpgradeDsp::buttonsStayDisabledAndMessagesWaitDuringTheRuns()
{
    WindowsFixture f;
    DspDevice device;
    f.services.line.device = &device;
    TForm_upgrade_DSP* w = Form_upgrade_DSP;
    load(f, page0() + page1());
    QList<QList<bool>> seen;
    QList<int> processedAt;
    // Called for each frame the device takes, recording the buttons and, for page frames, how
    // often messages had been let through.
    device.onFrame = [&](const QByteArray& word) {
        seen << buttons();
        if (word == "pageData:_" || word == "pageWrite_" || word == "pageRead__")
            processedAt << f.services.processed;
    };
    w->btn_write_EEPROM->click();
    // startProg_ and chipErase_, 8 chunks with 8 pageWrite_, 2 pageRead__ and endProg___: 21
    // frames in all.
    QCOMPARE(seen.size(), 2 + 16 + 2 + 1);
    for (const QList<bool>& s : seen)
        QCOMPARE(s, (QList<bool>{false, false, false, true}));
    // Once before the first frame, then once per page read back; never while writing.
    QCOMPARE(processedAt, (QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}));
    QCOMPARE(f.services.processed, 3);
    // The page bar for two pages: its maximum is 1, the last page index.
    QCOMPARE(w->progressbar_ADAU->maximum(), 1);
    QCOMPARE(w->progressbar_ADAU->value(), 1);
    QCOMPARE(buttons(), AllEnabled);
}

void TestUpgradeDsp::verifyShowsItsResultInABox()
{
    WindowsFixture f;
    DspDevice device;
    device.setMemory(page0() + page1());
    f.services.line.device = &device;
    TForm_upgrade_DSP* w = Form_upgrade_DSP;
    load(f, page0() + page1());
    const QString statusBefore = w->memo_DSP_status_messages->toPlainText();
    f.services.transcript.clear();
    QList<bool> during;
    int openDuring = -1;
    // Captured while the result box shows.
    f.services.onMessage = [&](const QString&) {
        during = buttons();
        openDuring = f.services.line.openNow;
    };
    w->btn_verify_EEPROM->click();
    // Verify only reads: no chipErase_ and no chunks. The box comes before endProg___, while the
    // port is still open.
    QCOMPARE(f.services.transcript,
             (QStringList{"port create", "port open COM3", "sleep 250", "port config 19200 8N0 0 0",
                          "port send <STX>startProg_<ETX>", "port purge", "port send <STX>pageRead__000<ETX>",
                          "port purge", "port send <STX>pageRead__001<ETX>", "port purge",
                          "message verification successful.", "port send <STX>endProg___<ETX>", "port close",
                          "port free"}));
    QCOMPARE(during, (QList<bool>{false, false, false, true}));
    QCOMPARE(openDuring, 1);
    QCOMPARE(w->memo_DSP_status_messages->toPlainText(), statusBefore);
    // Header, separator and 16 rows for each of the two pages.
    QCOMPARE(memoLines(w->memo_DSP_read_data).size(), 2 + 32);
    QCOMPARE(f.services.processed, 2);
    QCOMPARE(buttons(), AllEnabled);

    QByteArray changed = page0() + page1();
    // Byte 300 is 0x12C: page 1, row 0x120, column 0C.
    changed[300] = char(0x3D);
    device.setMemory(changed);
    w->btn_verify_EEPROM->click();
    QCOMPARE(f.services.messages.last(), QStringLiteral("verification failed."));
    // Index 2 + 16 + 2 skips the header, page 0's 16 rows and page 1's first two rows.
    QCOMPARE(memoLines(w->memo_DSP_read_data).at(2 + 16 + 2),
             QStringLiteral("00120 | 3C 3C 3C 3C 3C 3C 3C 3C 3C 3C 3C 3C 3D 3C 3C 3C"));
}

void TestUpgradeDsp::verifyWithoutStartAcknowledge()
{
    WindowsFixture f;
    DspDevice device;
    loadWithoutProgrammingMode(f, device);
    TForm_upgrade_DSP* w = Form_upgrade_DSP;
    w->btn_verify_EEPROM->click();
    // The start failure is written into the read dump, not into a box or the status memo.
    QCOMPARE(memoLines(w->memo_DSP_read_data), (QStringList{Header, Separator, "comm failed (OK)"}));
    QVERIFY(f.services.messages.isEmpty());
    QCOMPARE(words(device), (QStringList{"startProg_", "endProg___"}));
    QCOMPARE(memoLines(w->memo_DSP_status_messages), OneBlockStatus);

    // A port that does not open: the purge's own failure is what the technician reads.
    f.services.line.existingPorts.clear();
    w->btn_verify_EEPROM->click();
    QCOMPARE(memoLines(w->memo_DSP_read_data), (QStringList{Header, Separator, "comm failed (No such file or directory)"}));
    QCOMPARE(buttons(), AllEnabled);
}

void TestUpgradeDsp::exceptionsLeaveTheRunButtonsDisabled_data()
{
    QTest::addColumn<bool>("upgrade");
    QTest::addColumn<QString>("reason");
    QTest::newRow("verify, the result box fails") << false << "out of resources";
    QTest::newRow("upgrade, the device model fails at the first write") << true << "device model failed";
}

void TestUpgradeDsp::exceptionsLeaveTheRunButtonsDisabled()
{
    QFETCH(bool, upgrade);
    QFETCH(QString, reason);
    WindowsFixture f;
    DspDevice device;
    device.setMemory(page0());
    f.services.line.device = &device;
    TForm_upgrade_DSP* w = Form_upgrade_DSP;
    load(f, page0());
    if (upgrade) {
        // The device throws as the first pageWrite_ arrives, in the middle of the upgrade.
        device.onFrame = [](const QByteArray& word) {
            if (word == "pageWrite_")
                throw std::runtime_error("device model failed");
        };
        w->btn_write_EEPROM->click();
    } else {
        f.services.onMessage = [](const QString&) { throw std::runtime_error("out of resources"); };
        w->btn_verify_EEPROM->click();
    }
    QCOMPARE(f.services.exceptions.size(), 1);
    QVERIFY(f.services.exceptions.first().contains(reason));
    // The port is freed whatever happened; the buttons the run disabled stay disabled.
    QCOMPARE(f.services.line.openNow, 0);
    QCOMPARE(f.services.line.freed, 1);
    QCOMPARE(f.services.line.created, 1);
    QCOMPARE(buttons(), (QList<bool>{false, false, false, true}));
}

void TestUpgradeDsp::loadButtonReturnsAfterAnException()
{
    WindowsFixture f;
    TForm_upgrade_DSP* w = Form_upgrade_DSP;
    load(f, page0());
    // The box for the missing file throws.
    f.services.onMessage = [](const QString&) { throw std::runtime_error("no memory for a box"); };
    f.services.openAnswers << m_dir.filePath(QStringLiteral("gone.hex"));
    w->btn_DSP_load_HEX->click();
    QCOMPARE(f.services.exceptions.size(), 1);
    // Even so, loading and the run buttons are back.
    QCOMPARE(buttons(), AllEnabled);
}

void TestUpgradeDsp::progressFollowsChunksThenPages()
{
    WindowsFixture f;
    DspDevice device;
    f.services.line.device = &device;
    TForm_upgrade_DSP* w = Form_upgrade_DSP;
    load(f, page0() + page1());
    // Maximum and position of the bar as each frame leaves, from the second chunk on.
    QStringList seen;
    device.onFrame = [&](const QByteArray& word) {
        // count() does not yet include the frame in hand, so 0 marks the first chunk, which is
        // skipped.
        if (word == "pageData:_" && device.count("pageData:_") == 0)
            return;
        if (word == "pageData:_" || word == "pageRead__" || word == "endProg___")
            seen << QStringLiteral("%1 %2/%3")
                        .arg(QString::fromLatin1(word))
                        .arg(w->progressbar_ADAU->value())
                        .arg(w->progressbar_ADAU->maximum());
    };
    w->btn_write_EEPROM->click();
    // The chunk bar has maximum 8, two pages of four chunks, and its value is the number of chunks
    // already sent. The page bar follows with maximum 1: it stays at 0 after page 0 is read and
    // reaches 1 after page 1.
    QCOMPARE(seen, (QStringList{"pageData:_ 1/8", "pageData:_ 2/8", "pageData:_ 3/8", "pageData:_ 4/8",
                                "pageData:_ 5/8", "pageData:_ 6/8", "pageData:_ 7/8", "pageRead__ 0/1",
                                "pageRead__ 0/1", "endProg___ 1/1"}));

    seen.clear();
    w->btn_verify_EEPROM->click();
    // Verify sends no chunks and starts straight on the page bar.
    QCOMPARE(seen, (QStringList{"pageRead__ 0/1", "pageRead__ 0/1", "endProg___ 1/1"}));
}

void TestUpgradeDsp::readDspWithoutStartAcknowledge()
{
    WindowsFixture f;
    DspDevice device;
    loadWithoutProgrammingMode(f, device);
    TForm_upgrade_DSP* w = Form_upgrade_DSP;
    f.services.transcript.clear();
    const qint64 start = f.services.clock.now;
    w->btn_read_EEPROM->click();
    // After the unanswered startProg_ come the 5000 ms wait and the closing frame; no page is
    // read.
    QCOMPARE(f.services.transcript,
             (QStringList{"port create", "port open COM3", "sleep 250", "port config 19200 8N0 0 0",
                          "port send <STX>startProg_<ETX>", "port timeout 5000", "port purge",
                          "port send <STX>endProg___<ETX>", "port close", "port free"}));
    QCOMPARE(f.services.clock.now - start, 250 + 5000);
    QCOMPARE(memoLines(w->memo_DSP_read_data), (QStringList{Header, Separator, "comm failed (OK)"}));
    QCOMPARE(memoLines(w->memo_DSP_status_messages), OneBlockStatus);
    QVERIFY(f.services.messages.isEmpty());
    // Maximum 511, for the 512 pages that Read DSP reads.
    QCOMPARE(w->progressbar_ADAU->maximum(), 511);
    QCOMPARE(w->progressbar_ADAU->value(), 0);
    QCOMPARE(buttons(), AllEnabled);
}

void TestUpgradeDsp::readDspShowsTheFirst512Pages()
{
    WindowsFixture f;
    DspDevice device;
    QByteArray memory;
    // Page p is filled with p's low byte, so page 300 holds 0x2C and page 511 holds 0xFF.
    for (int p = 0; p < 512; ++p)
        memory.append(QByteArray(256, char(p & 0xFF)));
    device.setMemory(memory);
    f.services.line.device = &device;
    TForm_upgrade_DSP* w = Form_upgrade_DSP;
    // The loaded image is a single page, yet 512 pages are read regardless.
    load(f, page1());
    w->btn_read_EEPROM->click();
    const QStringList read = memoLines(w->memo_DSP_read_data);
    QCOMPARE(read.size(), 2 + 512 * 16);
    // Page 300, row 3: 300 x 256 + 3 x 16 = 0x12C30.
    QCOMPARE(read.at(2 + 16 * 300 + 3), QStringLiteral("12C30 | 2C 2C 2C 2C 2C 2C 2C 2C 2C 2C 2C 2C 2C 2C 2C 2C"));
    QCOMPARE(read.last(), QStringLiteral("1FFF0 | FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"));
    QCOMPARE(device.count("pageRead__"), 512);
    QCOMPARE(words(device).last(), QStringLiteral("endProg___"));
    // Reading erases nothing.
    QCOMPARE(device.count("chipErase_"), 0);
    QCOMPARE(w->progressbar_ADAU->maximum(), 511);
    QCOMPARE(w->progressbar_ADAU->value(), 511);
    QCOMPARE(w->eepromImage, page1());  // shown, not kept
    // Messages are let through once for each page read.
    QCOMPARE(f.services.processed, 512);
}

void TestUpgradeDsp::upgradeOverALineThatFailsPartWay_data()
{
    QTest::addColumn<QByteArray>("word");  // the frame whose answer goes wrong
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QStringList>("statusTail");
    QTest::addColumn<QStringList>("readTail");  // after the dump header and separator
    QTest::addColumn<int>("pageReads");  // page reads the device took
    const QString gone = QStringLiteral("request failed (Input/output error)");
    // After the device vanishes, both page reads fail with an input/output error and neither
    // reaches it.
    QTest::newRow("device gone at the third chunk")
        << QByteArray("pageData:_") << 2 << int(Fault::Vanish)
        << QStringList{"data timeout", "verification failed.", "connection timeout"} << QStringList{gone, gone} << 0;
    QTest::newRow("device gone at the first page read")
        << QByteArray("pageRead__") << 0 << int(Fault::Vanish)
        << QStringList{"verification failed.", "connection timeout"} << QStringList{gone, gone} << 1;
    QTest::newRow("15h for startProg_") << QByteArray("startProg_") << 0 << int(Fault::WrongAck)
                                        << QStringList{"comm failed (OK)", "connection closed"} << QStringList() << 0;
    // The dump's first row shows page 0's first chunk, written before the second pageWrite_ was
    // answered with 15h.
    QTest::newRow("15h for the second pageWrite_")
        << QByteArray("pageWrite_") << 1 << int(Fault::WrongAck)
        << QStringList{"page write timeout", "verification failed.", "connection closed"}
        << QStringList{"00000 | 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"} << 2;
}

void TestUpgradeDsp::upgradeOverALineThatFailsPartWay()
{
    // A run that goes wrong in the middle tells the technician what happened, ends with the
    // port freed and gives the buttons back.
    QFETCH(QByteArray, word);
    QFETCH(int, occurrence);
    QFETCH(int, fault);
    QFETCH(QStringList, statusTail);
    QFETCH(QStringList, readTail);
    QFETCH(int, pageReads);
    WindowsFixture f;
    DspDevice device;
    f.services.line.device = &device;
    TForm_upgrade_DSP* w = Form_upgrade_DSP;
    load(f, page0() + page1());
    // Inside this handler w is the frame's word, not the window. The fault is set for the chosen
    // occurrence and cleared again for every other frame.
    device.onFrame = [&](const QByteArray& w) {
        device.setFault(w == word && device.count(w) == occurrence ? Fault(fault) : Fault::None);
    };
    w->btn_write_EEPROM->click();

    QCOMPARE(memoLines(w->memo_DSP_status_messages).mid(OneBlockStatus.size()), statusTail);
    const QStringList read = memoLines(w->memo_DSP_read_data);
    // A one-line tail is checked against the first dump row only.
    if (readTail.size() == 1)
        QCOMPARE(read.value(2), readTail.first());  // the rows of the first page, as far as written
    else
        QCOMPARE(read.mid(2), readTail);
    QCOMPARE(device.count("pageRead__"), pageReads);
    // None of these runs shows a box.
    QVERIFY(!f.services.messages.size());
    QCOMPARE(f.services.line.openNow, 0);
    QCOMPARE(f.services.line.freed, f.services.line.created);
    QCOMPARE(buttons(), AllEnabled);
}

void TestUpgradeDsp::closeDuringARunWaitsForItsEnd_data()
{
    QTest::addColumn<int>("run");  // 0 UPGRADE, 1 VERIFY, 2 READ DSP
    QTest::addColumn<QString>("how");
    QTest::newRow("UPGRADE, Esc") << 0 << "Esc";
    QTest::newRow("UPGRADE, close button") << 0 << "close";
    QTest::newRow("VERIFY, Esc") << 1 << "Esc";
    QTest::newRow("READ DSP, close button") << 2 << "close";
}

void TestUpgradeDsp::closeDuringARunWaitsForItsEnd()
{
    // The pages are read back with window messages let through, so Esc or the close button
    // can arrive in the middle of a run. The window stays up and modal until the run has
    // ended; a window gone early would free the start window for a second exchange on the
    // port the run still holds, and hide the run's result.
    QFETCH(int, run);
    QFETCH(QString, how);
    WindowsFixture f;
    DspDevice device;
    device.setMemory(page0() + page1());
    f.services.line.device = &device;
    TForm_upgrade_DSP* w = Form_upgrade_DSP;
    load(f, page0() + page1());
    Form_startup->hide();
    w->show();
    QStringList visibleAt;
    device.onFrame = [&](const QByteArray& word) {
        // The close is asked for as the first page read is taken.
        if (word == "pageRead__" && device.count("pageRead__") == 0) {
            if (how == QLatin1String("Esc"))
                w->exitFormAction()->trigger();
            else
                w->close();
        }
        // Each frame taken while the window is still visible is recorded.
        if (w->isVisible())
            visibleAt << QString::fromLatin1(word);
    };
    QStringList boxVisible;
    f.services.onMessage = [&](const QString& text) { boxVisible << text + (w->isVisible() ? " shown" : " hidden"); };
    if (run == 0)
        w->btn_write_EEPROM->click();
    else if (run == 1)
        w->btn_verify_EEPROM->click();
    else
        w->btn_read_EEPROM->click();

    // Every page read, 2 for the image or 512 for Read DSP, and the closing frame happen with the
    // window still up.
    QCOMPARE(visibleAt.count(QStringLiteral("pageRead__")), run == 2 ? 512 : 2);
    QCOMPARE(visibleAt.last(), QStringLiteral("endProg___"));
    // Only verify's box appears, and it appears while the window is visible.
    QCOMPARE(boxVisible, run == 1 ? QStringList{"verification successful. shown"} : QStringList());
    QCOMPARE(f.services.line.openNow, 0);
    // The close the technician asked for is carried out once the run is over.
    QVERIFY(!w->isVisible());
    QVERIFY(Form_startup->isVisible());
    QCOMPARE(buttons(), AllEnabled);

    // And only once: the next run is not cut short, and the window opens again normally.
    w->show();
    // With the handler removed, the next run is not closed again.
    device.onFrame = nullptr;
    w->btn_verify_EEPROM->click();
    QVERIFY(w->isVisible());
    w->hide();
}

QTEST_MAIN(TestUpgradeDsp)
#include "test_upgrade_dsp.moc"
