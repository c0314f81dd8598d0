// The firmware upgrade window: loading, statistics, buttons, views, help and the runs as
// the technician starts them.

#include "bootloaderdevice.h"
#include "hexbuilder.h"
#include "gain/unit_K21640.h"
#include "unit_basic_config.h"
#include "unit_startup.h"
#include "upgrade/hexfile.h"
#include "upgrade/unit_help_atmega.h"
#include "upgrade/unit_upgrade_atmega.h"
#include "windowsfixture.h"

#include <QAction>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Splits on newlines only, so an empty memo yields a list holding one empty string, not an empty
// list.
QStringList memoLines(QPlainTextEdit* memo)
{
    return memo->toPlainText().split(QLatin1Char('\n'));
}

// Both runs need a window whose four run buttons can be checked at once.
QList<bool> runButtons()
{
    TForm_upgrade_ATMega* w = Form_upgrade_ATMega;
    // The order is load, program, reload and program, verify; every expected list in the tests
    // follows it.
    return {w->btn_load_file->isEnabled(), w->btn_prog_atmega->isEnabled(),
            w->btn_reload_file_and_prog_ATMega->isEnabled(), w->btn_verify_atmega->isEnabled()};
}

// All four run buttons enabled, in the order runButtons() returns them.
const QList<bool> AllEnabled{true, true, true, true};
} // namespace

class TestUpgradeAtmega : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test slot, so a temporary folder that could not be made fails
    // every test at its start.
    void init();
    void createdCompact();
    void expertViewToggles();
    void loadShowsStatisticsAndPath();
    void cancelledDialogChangesNothing();
    void loadWithoutPortsKeepsButtonsDisabled();
    void failedLoadAfterSuccess_data();
    void failedLoadAfterSuccess();
    void nothingIsSentWithoutAnImage();
    void reloadAndProgramOnlyAfterASoundReload();
    void programAndVerify();
    void messagesShowWhileThePortIsOpenAndButtonsDisabled();
    void exceptionInARunStillFreesPortAndEnablesButtons();
    void helpOpensCentredOverStart();
    void openedCentredOverStartFromBasicAndModelWindows_data();
    void openedCentredOverStartFromBasicAndModelWindows();
    void escCloses();
    void closeDuringARunWaitsForItsEnd_data();
    void closeDuringARunWaitsForItsEnd();

private:
    TestFolder m_dir;
    // 0x1234 bytes, that is 4660, as the load statistics and the flash comparisons show.
    QByteArray m_firmware = sampleFirmware(0x1234);
};

void TestUpgradeAtmega::init()
{
    QVERIFY(m_dir.isValid());
}

void TestUpgradeAtmega::createdCompact()
{
    WindowsFixture f;
    TForm_upgrade_ATMega* w = Form_upgrade_ATMega;
    QCOMPARE(w->windowTitle(), QStringLiteral("FIRMWARE UPGRADE"));
    // This is the compact view; the expert view measures 1377 x 794.
    QCOMPARE(w->size(), QSize(370, 470));
    QVERIFY(!w->expertView);
    QVERIFY(!w->hexFileLoaded);
    for (QWidget* m : {static_cast<QWidget*>(w->memo_HEXfile_stats), static_cast<QWidget*>(w->memo_flashBuffer),
                       static_cast<QWidget*>(w->memo_flashBufferVerify), static_cast<QWidget*>(w->memo_serial_log)})
        QVERIFY(m->isHidden());
    // Before any image is loaded, only loading is possible.
    QCOMPARE(runButtons(), (QList<bool>{true, false, false, false}));
    // Until a file is loaded, the label shows its own object name.
    QCOMPARE(w->lbl_HEXFilePath->text(), QStringLiteral("lbl_HEXFilePath"));
    QCOMPARE(w->btn_reload_file_and_prog_ATMega->text(), QStringLiteral("reload and program"));
    QCOMPARE(w->btn_help->geometry(), QRect(184, 72, 128, 64));
    QCOMPARE(w->pgb_VerifyATMega->geometry(), QRect(40, 416, 272, 20));
    // Its top at 490 lies below the 470-high compact window; 490 + 296 = 786 fits only the
    // 794-high expert view.
    QCOMPARE(w->memo_HEXfile_stats->geometry(), QRect(8, 490, 352, 296));
    QVERIFY(w->memo_flashBuffer->isReadOnly());
}

void TestUpgradeAtmega::expertViewToggles()
{
    WindowsFixture f;
    TForm_upgrade_ATMega* w = Form_upgrade_ATMega;
    // The shortcut sits on the action, so it works wherever the focus is, as escCloses checks with
    // the focus on a button.
    QCOMPARE(w->toggleVisibilityAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
    w->toggleVisibilityAction()->trigger();
    QVERIFY(w->expertView);
    QCOMPARE(w->size(), QSize(1377, 794));
    QVERIFY(!w->memo_serial_log->isHidden());
    QVERIFY(!w->memo_flashBufferVerify->isHidden());
    w->toggleVisibilityAction()->trigger();
    QVERIFY(!w->expertView);
    QCOMPARE(w->size(), QSize(370, 470));
    QVERIFY(w->memo_HEXfile_stats->isHidden());
}

void TestUpgradeAtmega::loadShowsStatisticsAndPath()
{
    WindowsFixture f;
    TForm_upgrade_ATMega* w = Form_upgrade_ATMega;
    const QString path = m_dir.file("a.hex", hexImage(m_firmware));
    // Stale text and progress are set first, so the checks below show that a load replaces the
    // statistics and resets the bar.
    w->memo_HEXfile_stats->appendPlainText(QStringLiteral("old"));
    w->pgb_ProgramATMega->setValue(40);
    // Each click's file dialog takes the next answer queued here.
    f.services.openAnswers << path;
    w->btn_load_file->click();
    QCOMPARE(f.services.dialogFilters, QStringList{"HEX-files|*.hex"});
    // 4660 / 128 = 36.4, so the image spans 37 pages, none of them empty.
    QCOMPARE(memoLines(w->memo_HEXfile_stats),
             (QStringList{"page size:           128", "byte count HEX:  $001234", "byte count DEZ:     4660",
                          "page count:           37", "empty page count:      0"}));
    QCOMPARE(w->lbl_HEXFilePath->text(), path);
    QCOMPARE(w->lbl_HEXFilePath->toolTip(), path);
    QCOMPARE(w->pgb_ProgramATMega->value(), 0);
    QCOMPARE(w->hexByteCount, 0x1234);
    QVERIFY(w->hexFileLoaded);
    QVERIFY(w->imageLoaded());
    // With a port present and an image loaded, all four run buttons come on.
    QCOMPARE(runButtons(), AllEnabled);
    QVERIFY(f.services.errors.isEmpty());
}

void TestUpgradeAtmega::cancelledDialogChangesNothing()
{
    WindowsFixture f;
    TForm_upgrade_ATMega* w = Form_upgrade_ATMega;
    // The empty second answer is how a cancelled dialog comes back; the statistics and the file
    // name must stay those of a.hex.
    f.services.openAnswers << m_dir.file("a.hex", hexImage(m_firmware)) << QString();
    w->btn_load_file->click();
    const QString before = w->memo_HEXfile_stats->toPlainText();
    w->btn_load_file->click();
    QCOMPARE(w->memo_HEXfile_stats->toPlainText(), before);
    QCOMPARE(w->hexFileName, m_dir.filePath(QStringLiteral("a.hex")));
}

void TestUpgradeAtmega::loadWithoutPortsKeepsButtonsDisabled()
{
    // Given an empty QString, the fixture offers no port. The image still loads, but no run button
    // beyond loading is enabled.
    WindowsFixture f{QString()};
    f.services.openAnswers << m_dir.file("a.hex", hexImage(m_firmware));
    Form_upgrade_ATMega->btn_load_file->click();
    QVERIFY(Form_upgrade_ATMega->hexFileLoaded);
    QCOMPARE(runButtons(), (QList<bool>{true, false, false, false}));
}

void TestUpgradeAtmega::failedLoadAfterSuccess_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<QString>("error");
    // The end-of-file record with its line break; the "no end record" row strips exactly this text
    // from a sound image.
    const QByteArray eof = hexEndRecord() + "\r\n";
    // chop(2) drops the record's last two characters and "00" replaces them, so its checksum no
    // longer fits the data.
    QByteArray badSum = hexRecord(0, 0, QByteArray(4, 'x'));
    badSum.chop(2);
    badSum += "00";
    // The path names a file that is never written; the content column is unused in this row.
    QTest::newRow("file missing") << QByteArray() << true << QString();
    QTest::newRow("empty file") << QByteArray() << false << "unexpected end of file!";
    QTest::newRow("checksum error") << badSum + "\r\n" + eof << false << "checksum error!\rFile :\rb.hex\rLine : 1";
    // Reads that stop early keep a partial image: they fail like the others.
    QTest::newRow("no end record") << hexImage(m_firmware).replace(eof, "") << false << "unexpected end of file!";
    // The second record breaks off after "10zz", which is not a hexadecimal field.
    QTest::newRow("bad field") << hexRecord(0, 0, QByteArray(4, 'x')) + "\r\n:10zz\r\n" + eof << false
                               << "Error in Hex-File!";
    // A sound file without data: its byte count of 0 is no image.
    QTest::newRow("only the end record") << eof << false << QString();
    QTest::newRow("overflow") << hexRecord(0, 0, QByteArray(4, 'x')) + "\r\n" + hexRecord(2, 0, QByteArray("\x20\x00", 2))
                                     + "\r\n" + hexRecord(0, 0x10, "y") + "\r\n" + eof
                              << false << "Buffer overflow!\rFile :\rb.hex\rLine : 3";
}

void TestUpgradeAtmega::failedLoadAfterSuccess()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, missing);
    QFETCH(QString, error);
    WindowsFixture f;
    TForm_upgrade_ATMega* w = Form_upgrade_ATMega;
    // A good load comes first, so each row shows that a failed load takes the earlier image away.
    f.services.openAnswers << m_dir.file("a.hex", hexImage(m_firmware));
    w->btn_load_file->click();
    const QString bad = missing ? m_dir.filePath(QStringLiteral("gone.hex")) : m_dir.file("b.hex", content);
    f.services.openAnswers << bad;
    w->btn_load_file->click();
    QStringList boxes;
    // A missing file gets its own box; rows with an empty error expect no box at all.
    if (missing)
        boxes << QStringLiteral("File ") + bad + QStringLiteral(" not found!");
    else if (!error.isEmpty())
        boxes << error;
    QCOMPARE(f.services.errors, boxes);
    // Whatever the failure, the statistics shrink to this single line.
    QCOMPARE(memoLines(w->memo_HEXfile_stats), QStringList{"error loading file"});
    // Verify stays enabled after a failed load, while both program buttons go off.
    QCOMPARE(runButtons(), (QList<bool>{true, false, false, true}));
    // hexFileLoaded stays set while imageLoaded() turns false: after a failed load the two flags
    // disagree, and the runs follow imageLoaded().
    QVERIFY(w->hexFileLoaded);
    QVERIFY(!w->imageLoaded());
    QCOMPARE(w->lbl_HEXFilePath->text(), bad);
}

void TestUpgradeAtmega::nothingIsSentWithoutAnImage()
{
    // After a failed load "verify" is still enabled, and after any run all four buttons
    // are: neither run may enter the boot loader with a partial or stale image.
    WindowsFixture f;
    BootLoaderDevice device;
    f.services.line.device = &device;
    TForm_upgrade_ATMega* w = Form_upgrade_ATMega;
    // Cut to 100 bytes, b.hex fails to load and leaves no image behind the earlier a.hex.
    f.services.openAnswers << m_dir.file("a.hex", hexImage(m_firmware))
                           << m_dir.file("b.hex", hexImage(m_firmware).left(100));
    w->btn_load_file->click();
    w->btn_load_file->click();
    // The logs of the two loads are dropped, so only the runs' traffic is compared.
    f.services.transcript.clear();
    f.services.errors.clear();
    w->btn_verify_atmega->click();
    QCOMPARE(runButtons(), AllEnabled);
    w->btn_prog_atmega->click();
    // Each run shows the no-image message once and stops before a port is created.
    QCOMPARE(f.services.transcript, (QStringList{"message " + noImageText(), "message " + noImageText()}));
    QCOMPARE(f.services.line.created, 0);
    QVERIFY(device.rawReceived().isEmpty());
    QCOMPARE(runButtons(), AllEnabled);
}

void TestUpgradeAtmega::reloadAndProgramOnlyAfterASoundReload()
{
    WindowsFixture f;
    BootLoaderDevice device;
    f.services.line.device = &device;
    TForm_upgrade_ATMega* w = Form_upgrade_ATMega;
    // The first image differs from m_firmware, so the flash shows which content the reload took.
    const QString path = m_dir.file("a.hex", hexImage(sampleFirmware(0x300, 5)));
    f.services.openAnswers << path;
    w->btn_load_file->click();

    // The file changes on disk; "reload and program" takes the new content.
    writeBytes(path, hexImage(m_firmware));
    w->btn_reload_file_and_prog_ATMega->click();
    // The reload reads the remembered path again instead of asking for a file.
    QCOMPARE(f.services.dialogFilters.size(), 1);  // no dialog the second time
    QCOMPARE(w->hexByteCount, 0x1234);
    QCOMPARE(device.flash().left(0x1234), m_firmware);
    QCOMPARE(w->pgb_ProgramATMega->value(), 100);

    // Now it breaks: nothing of it, nor of the image before, reaches the device.
    writeBytes(path, hexImage(sampleFirmware(0x300, 6)).left(60));
    // Clearing the device log makes rawReceived show only this attempt.
    device.clearLog();
    const int created = f.services.line.created;
    w->btn_reload_file_and_prog_ATMega->click();
    QCOMPARE(f.services.errors, QStringList{"unexpected end of file!"});
    QCOMPARE(memoLines(w->memo_HEXfile_stats), QStringList{"error loading file"});
    QCOMPARE(f.services.line.created, created);
    QVERIFY(device.rawReceived().isEmpty());
    // The failed reload resets the bar from the earlier 100.
    QCOMPARE(w->pgb_ProgramATMega->value(), 0);
    QCOMPARE(device.flash().left(0x1234), m_firmware);
}

void TestUpgradeAtmega::programAndVerify()
{
    WindowsFixture f;
    BootLoaderDevice device;
    f.services.line.device = &device;
    TForm_upgrade_ATMega* w = Form_upgrade_ATMega;
    f.services.openAnswers << m_dir.file("a.hex", hexImage(m_firmware));
    w->btn_load_file->click();
    f.services.transcript.clear();
    w->btn_prog_atmega->click();
    // The run opens the port, waits, configures and purges it, then sends the FlashDownL frame.
    QCOMPARE(f.services.transcript.mid(0, 7),
             (QStringList{"port create", "port open COM3", "sleep 250", "port config 19200 8N0 0 0", "port purge",
                          "port send <STX>FlashDownL<ETX>", "sleep 500"}));
    // The run ends by sending X, then closing and freeing the port.
    QCOMPARE(f.services.transcript.mid(f.services.transcript.size() - 3),
             (QStringList{"port send X", "port close", "port free"}));
    // 0xF000 words are 0x1E000 bytes: the image, then 0x1E000 - 0x1234 bytes of 0xFF up to the end
    // of flash.
    QCOMPARE(device.flash().left(0xF000 * 2), m_firmware + QByteArray(0x1E000 - 0x1234, char(0xFF)));
    QCOMPARE(w->pgb_ProgramATMega->value(), 100);
    QCOMPARE(runButtons(), AllEnabled);
    // A successful programming run shows no box.
    QVERIFY(f.services.messages.isEmpty());

    w->btn_verify_atmega->click();
    QCOMPARE(w->pgb_VerifyATMega->value(), 100);
    // mid(5) skips the five statistics lines; verify appends a blank line and its result.
    QCOMPARE(memoLines(w->memo_HEXfile_stats).mid(5), (QStringList{QString(), "verification successful."}));
    QCOMPARE(f.services.messages, QStringList{"verification successful."});
    // Every port created was freed, and none is still open after verify.
    QCOMPARE(f.services.line.freed, f.services.line.created);
    QCOMPARE(f.services.line.openNow, 0);
    QCOMPARE(w->geometry.flashWords, 0xF000);

    // The device loses a bit: the same image no longer verifies.
    QByteArray changed = device.flash();
    // XOR with 0x10 flips a single bit of byte 0x100.
    changed[0x100] = char(changed.at(0x100) ^ 0x10);
    device.setFlash(changed);
    w->btn_verify_atmega->click();
    // mid(7) skips the five statistics lines plus the two lines of the first verify.
    QCOMPARE(memoLines(w->memo_HEXfile_stats).mid(7), (QStringList{QString(), "verification failed."}));
    QCOMPARE(f.services.messages.last(), QStringLiteral("verification failed."));
    // The buffer read back holds the device's changed byte, not the image's.
    QCOMPARE(quint8(w->flashBufferVerify[0x100]), quint8(changed.at(0x100)));
}

void TestUpgradeAtmega::messagesShowWhileThePortIsOpenAndButtonsDisabled()
{
    WindowsFixture f;
    BootLoaderDevice device;
    // Occurrence 3 counts from 0, so the fourth P frame goes unanswered.
    device.injectFault('P', 3, BootLoaderDevice::BootFault::Silence);
    f.services.line.device = &device;
    TForm_upgrade_ATMega* w = Form_upgrade_ATMega;
    f.services.openAnswers << m_dir.file("a.hex", hexImage(m_firmware));
    w->btn_load_file->click();
    QList<bool> during;
    int openDuring = -1;
    int progressDuring = -1;
    // Called each time a message box would show, it captures the window's state at that moment.
    f.services.onMessage = [&](const QString&) {
        during = runButtons();
        openDuring = f.services.line.openNow;
        progressDuring = w->pgb_ProgramATMega->value();
    };
    w->btn_prog_atmega->click();
    QCOMPARE(f.services.messages.size(), 1);
    // With 128 words a page, 480 pages fill the 0xF000 words, and page 4 begins at word 3 x 128 =
    // 384, which is $0180.
    QCOMPARE(f.services.messages.first(),
             QStringLiteral("programming aborted at page 4 of 480 (word address $0180): no answer to \"P\" (Operation "
                            "timed out). The device stays in its boot loader."));
    // While the box shows, all four buttons are off and the port is still open.
    QCOMPARE(during, (QList<bool>{false, false, false, false}));
    QCOMPARE(openDuring, 1);
    QCOMPARE(progressDuring, 1);  // three pages of 480 done: 0.625 %
    // Once the box is gone, the port is released and the buttons return.
    QCOMPARE(f.services.line.openNow, 0);
    QCOMPARE(runButtons(), AllEnabled);
}

void TestUpgradeAtmega::exceptionInARunStillFreesPortAndEnablesButtons()
{
    WindowsFixture f;
    BootLoaderDevice device;
    device.identAnswer = QByteArray("S\x1E\x95\x0F\x80\x00\xF0", 7);  // not recognized: a message box
    f.services.line.device = &device;
    TForm_upgrade_ATMega* w = Form_upgrade_ATMega;
    f.services.openAnswers << m_dir.file("a.hex", hexImage(m_firmware));
    w->btn_load_file->click();
    // The box itself throws, so the exception leaves the run from inside its message.
    f.services.onMessage = [](const QString&) { throw std::runtime_error("out of resources"); };
    w->btn_verify_atmega->click();
    // The fixture records the text of the exception that escaped.
    QCOMPARE(f.services.exceptions.size(), 1);
    QVERIFY(f.services.exceptions.first().contains(QStringLiteral("out of resources")));
    // Even so, the port is closed and freed and all four buttons return.
    QCOMPARE(f.services.line.openNow, 0);
    QCOMPARE(f.services.line.freed, f.services.line.created);
    QCOMPARE(runButtons(), AllEnabled);
}

void TestUpgradeAtmega::helpOpensCentredOverStart()
{
    WindowsFixture f;
    Form_startup->move(600, 300);
    QPoint at;
    // Records where the help dialog sits at the moment it is shown modally.
    f.services.onModal = [&](QDialog* d) { at = d->pos(); };
    Form_upgrade_ATMega->btn_help->click();
    QCOMPARE(f.services.modals, QList<QDialog*>{Form_Help_ATMega});
    // Centred over the start window, using the help dialog's own 671 x 307 size.
    QCOMPARE(at, QPoint(Form_startup->centerLeft(671), Form_startup->centerTop(307)));
    QCOMPARE(Form_Help_ATMega->windowTitle(), QStringLiteral("HELP ZORVI"));
    QCOMPARE(Form_Help_ATMega->size(), QSize(671, 307));
    const QStringList help = memoLines(Form_Help_ATMega->Memo1);
    QCOMPARE(help.size(), 8);
    QCOMPARE(help.first(), QStringLiteral("1.) click OPEN FLASH PROGRAMMER"));
    QVERIFY(help.at(3).startsWith(QStringLiteral("4.) remove power from K23817 device, hold down buttons 'HAND-SET'")));
    QCOMPARE(help.last(), QStringLiteral("8.) click the traffic lights button at the top ('stop all') or simply close the "
                                         "flash downloader; the K23817 device should now restart with its new firmware"));
}

void TestUpgradeAtmega::openedCentredOverStartFromBasicAndModelWindows_data()
{
    QTest::addColumn<bool>("fromBasic");
    QTest::newRow("basic window") << true;
    QTest::newRow("model window") << false;
}

void TestUpgradeAtmega::openedCentredOverStartFromBasicAndModelWindows()
{
    QFETCH(bool, fromBasic);
    WindowsFixture f;
    Form_startup->move(100, 80);
    // In the expert view the window measures 1377 x 794, larger than the 482 x 537 start window.
    Form_upgrade_ATMega->toggleVisibilityAction()->trigger();  // expert view: wider than the start window
    QList<QPoint> at;
    f.services.onModal = [&](QDialog* d) {
        // Only the upgrade window's own position is recorded; other modal dialogs are ignored.
        if (d == Form_upgrade_ATMega)
            at << d->pos();
    };
    // The basic window is moved away, so the result shows that the start window, not the opener,
    // is the reference.
    Form_basic_config->move(400, 400);
    // Both routes open the same window, so both rows expect the same place.
    if (fromBasic)
        Form_basic_config->btn_upgrade_ATMega->click();
    else
        static_cast<TModelWindow*>(Form_K21640)->openUpgradeFirmware();
    // 100 + 241 - 688 and 80 + 268 - 397 are below 0.
    QCOMPARE(at, QList<QPoint>{QPoint(50, 50)});
}

void TestUpgradeAtmega::escCloses()
{
    WindowsFixture f;
    TForm_upgrade_ATMega* w = Form_upgrade_ATMega;
    w->show();
    QCOMPARE(w->exitFormAction()->shortcut(), QKeySequence(Qt::Key_Escape));
    w->exitFormAction()->trigger();
    QVERIFY(!w->isVisible());
    QVERIFY(Form_startup->isVisible());  // closing brings the start window to the front

    // The keys do what the actions do, with the focus on a button.
    Form_startup->hide();
    w->show();
    // The window must be active for its key shortcuts to reach it.
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->btn_load_file->setFocus();
    QTest::keyClick(w->btn_load_file, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(w->expertView);
    QCOMPARE(w->size(), QSize(1377, 794));
    QVERIFY(w->memo_HEXfile_stats->isVisible());
    QTest::keyClick(w->btn_load_file, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!w->expertView);
    QCOMPARE(w->size(), QSize(370, 470));
    QVERIFY(w->memo_HEXfile_stats->isHidden());
    QTest::keyClick(w->btn_load_file, Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    QVERIFY(Form_startup->isVisible());
    QVERIFY(f.services.dialogFilters.isEmpty());  // no key reached the focused button
}

void TestUpgradeAtmega::closeDuringARunWaitsForItsEnd_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("how");
    QTest::newRow("program, Esc") << "program" << "Esc";
    QTest::newRow("verify, close button") << "verify" << "close";
    QTest::newRow("reload and program, Esc during the statistics") << "reload" << "Esc";
    QTest::newRow("load, close button during the statistics") << "load" << "close";
}

void TestUpgradeAtmega::closeDuringARunWaitsForItsEnd()
{
    // The runs and the file statistics let window messages through, so Esc or the close
    // button can arrive half-way. The window stays up and modal until the run is over; a
    // window gone early would free the start window for a second exchange on the port the
    // run still holds, and the rest of the run would go to a window nobody sees.
    QFETCH(QString, button);
    QFETCH(QString, how);
    WindowsFixture f;
    BootLoaderDevice device;
    f.services.line.device = &device;
    TForm_upgrade_ATMega* w = Form_upgrade_ATMega;
    // Erased bytes in the image make the statistics let messages through as well.
    QByteArray image = m_firmware;
    // The 0x100 bytes from offset 0x200 become 0xFF, the erased value.
    image.replace(0x200, 0x100, QByteArray(0x100, '\xFF'));
    const QString path = m_dir.file("a.hex", hexImage(image));
    f.services.openAnswers << path;
    // Except in the load row, the image is loaded first; for verify it is also programmed, so the
    // verify finds matching flash.
    if (button != QLatin1String("load")) {
        w->btn_load_file->click();
        if (button == QLatin1String("verify"))
            w->btn_prog_atmega->click();
        f.services.openAnswers << path;
    }
    // The start window is hidden, so its return after the close can be seen.
    Form_startup->hide();
    w->show();

    int calls = 0;
    int hiddenAt = 0;
    // Called whenever the window lets messages through. The first call asks for the close, and
    // hiddenAt keeps the first call at which the window was found hidden.
    f.services.onProcessMessages = [&] {
        if (++calls == 1) {
            if (how == QLatin1String("Esc"))
                w->exitFormAction()->trigger();
            else
                w->close();
        }
        if (!w->isVisible() && hiddenAt == 0)
            hiddenAt = calls;
    };
    QStringList boxVisible;
    f.services.onMessage = [&](const QString& text) { boxVisible << text + (w->isVisible() ? " shown" : " hidden"); };
    if (button == QLatin1String("program"))
        w->btn_prog_atmega->click();
    else if (button == QLatin1String("verify"))
        w->btn_verify_atmega->click();
    else if (button == QLatin1String("reload"))
        w->btn_reload_file_and_prog_ATMega->click();
    else
        w->btn_load_file->click();
    // Reset, so the verify at the end is not closed by this hook.
    f.services.onProcessMessages = nullptr;

    QVERIFY(calls >= 1);
    // Zero means that at no call was the window found hidden.
    QCOMPARE(hiddenAt, 0);
    // Only verify shows a box, and it shows while the window is still visible.
    QCOMPARE(boxVisible, button == QLatin1String("verify") ? QStringList{"verification successful. shown"} : QStringList());
    if (button != QLatin1String("load"))
        QCOMPARE(device.flash().left(image.size()), image);
    // Every run, load included, ends with the image's byte count loaded.
    QCOMPARE(w->hexByteCount, image.size());
    QCOMPARE(f.services.line.openNow, 0);
    // The close the technician asked for is carried out once the run is over.
    QVERIFY(!w->isVisible());
    QVERIFY(Form_startup->isVisible());
    QCOMPARE(runButtons(), AllEnabled);

    // And only once: the next run is not cut short.
    w->show();
    w->btn_verify_atmega->click();
    QVERIFY(w->isVisible());
    w->hide();
}

QTEST_MAIN(TestUpgradeAtmega)
#include "test_upgrade_atmega.moc"
