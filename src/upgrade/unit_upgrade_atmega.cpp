/*
 * The firmware upgrade window's behaviour. A HEX file is read straight into `flashBuffer`, and its
 * byte count and completeness decide `imageLoaded()`; the statistics go to the stats memo. Program
 * and verify both pass through `runBootLoader`, which disables the buttons, refuses an image that
 * is not loaded, opens a `PortSession` and hands its port and the image to the free functions
 * `::programFlash` or `::verifyFlash` with progress callbacks. A load must succeed before any run
 * reaches a device.
 */
#include "upgrade/unit_upgrade_atmega.h"

#include "core/exchange.h"
#include "core/guard.h"
#include "core/services.h"
#include "upgrade/hexfile.h"
#include "upgrade/unit_help_atmega.h"

#include <QFontDatabase>

// Assigned by `createAllWindows` and reset to null by `destroyAllWindows`.
TForm_upgrade_ATMega* Form_upgrade_ATMega = nullptr;

namespace {
// The compact size hides the four memos; the expert size shows them.
constexpr int CompactWidth = 370;
constexpr int CompactHeight = 470;
constexpr int ExpertWidth = 1377;
constexpr int ExpertHeight = 794;
} // namespace

// Both buffers get `FlashBufferSize` zero bytes here, so their `data()` pointers are valid before
// any file is loaded.
TForm_upgrade_ATMega::TForm_upgrade_ATMega(QWidget* parent)
    : TModelWindow("firmware upgrade", parent), flashBuffer(size_t(FlashBufferSize), 0),
      flashBufferVerify(size_t(FlashBufferSize), 0)
{
    setupUi(this);
    finishSetup();
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // A fixed-pitch font keeps the columns of the dumps, statistics and serial log aligned.
    for (QWidget* memo : {static_cast<QWidget*>(memo_HEXfile_stats), static_cast<QWidget*>(memo_flashBuffer),
                          static_cast<QWidget*>(memo_flashBufferVerify), static_cast<QWidget*>(memo_serial_log)})
        memo->setFont(fixed);
    connectClicks(this, {
        {btn_load_file, &TForm_upgrade_ATMega::btn_load_fileClick},
        {btn_reload_file_and_prog_ATMega, &TForm_upgrade_ATMega::btn_reload_file_and_prog_ATMegaClick},
        {btn_prog_atmega, &TForm_upgrade_ATMega::btn_prog_atmegaClick},
        {btn_verify_atmega, &TForm_upgrade_ATMega::btn_verify_atmegaClick},
        {btn_help, &TForm_upgrade_ATMega::btn_helpClick},
    });
    runCreate([this] { FormCreate(); });
}

void TForm_upgrade_ATMega::FormCreate()
{
    // With `hexFileLoaded` false, `updateProgramButtons` keeps the programming buttons disabled
    // until a load succeeds.
    hexFileLoaded = false;
    memo_HEXfile_stats->hide();
    memo_flashBuffer->hide();
    memo_flashBufferVerify->hide();
    memo_serial_log->hide();
    resize(CompactWidth, CompactHeight);
    expertView = false;
}

void TForm_upgrade_ATMega::toggle_visibilityExecute()
{
    // `show` is taken from the old value and `expertView` flips only at the end, so each call
    // alternates between the two layouts.
    const bool show = !expertView;
    memo_HEXfile_stats->setVisible(show);
    memo_flashBuffer->setVisible(show);
    memo_flashBufferVerify->setVisible(show);
    memo_serial_log->setVisible(show);
    if (show)
        resize(ExpertWidth, ExpertHeight);
    else
        resize(CompactWidth, CompactHeight);
    expertView = !expertView;
}

void TForm_upgrade_ATMega::updateProgramButtons()
{
    // Programming needs both a successful load and at least one entry in the port list.
    const bool enable = hexFileLoaded && portListCount() > 0;
    btn_prog_atmega->setEnabled(enable);
    btn_reload_file_and_prog_ATMega->setEnabled(enable);
    btn_verify_atmega->setEnabled(enable);
}

bool TForm_upgrade_ATMega::loadFileAndShowStats(const QString& fileName)
{
    // `readHexImage` writes into `flashBuffer` directly, so a failed read still overwrites the
    // previous image there; `hexByteCount` is kept even then.
    const HexLoadResult r = readHexImage(fileName, flashBuffer.data());
    hexByteCount = r.byteCount;
    // A read that stopped early has left a partial image behind: nothing of it may reach a
    // device, so it fails like a file with a bad record.
    m_imageComplete = r.complete && r.byteCount > 0;
    // `hexFileLoaded` is not reset here, so verify stays enabled, but `imageLoaded()` is now false
    // and `runBootLoader` refuses the run.
    if (!m_imageComplete) {
        btn_prog_atmega->setEnabled(false);
        btn_reload_file_and_prog_ATMega->setEnabled(false);
        memo_HEXfile_stats->appendPlainText(QStringLiteral("error loading file"));
        return false;
    }
    hexFileLoaded = true;
    updateProgramButtons();
    // Only the first `hexByteCount` bytes are counted; the callback calls `processMessages` while
    // the statistics are built.
    const QStringList lines =
        hexStatistics(flashBuffer.data(), hexByteCount, [] { Services::get().processMessages(); });
    for (const QString& line : lines)
        memo_HEXfile_stats->appendPlainText(line);
    return true;
}

void TForm_upgrade_ATMega::btn_load_fileClick()
{
    runHoldingClose([this] { loadFile(); });
}

void TForm_upgrade_ATMega::loadFile()
{
    // An empty name from the dialog leaves the previous file name, image, memo and labels
    // untouched.
    const QString name = Services::get().openFileName(this, QStringLiteral("HEX-files|*.hex"));
    if (name.isEmpty())
        return;
    hexFileName = name;
    memo_HEXfile_stats->clear();
    pgb_ProgramATMega->setValue(0);
    pgb_VerifyATMega->setValue(0);
    // The result is not needed here: a failure is already written to the memo, and the label still
    // shows the chosen name.
    loadFileAndShowStats(name);
    lbl_HEXFilePath->setText(name);
    lbl_HEXFilePath->setToolTip(name);
}

void TForm_upgrade_ATMega::btn_reload_file_and_prog_ATMegaClick()
{
    runHoldingClose([this] {
        memo_HEXfile_stats->clear();
        pgb_ProgramATMega->setValue(0);
        pgb_VerifyATMega->setValue(0);
        // This reads the name remembered by the last open dialog, not a newly chosen one.
        const bool loaded = loadFileAndShowStats(hexFileName);
        lbl_HEXFilePath->setText(hexFileName);
        lbl_HEXFilePath->setToolTip(hexFileName);
        // The reader has said what is wrong with the file; an old or partial image must
        // not be programmed in its place.
        if (loaded)
            programFlash();
    });
}

void TForm_upgrade_ATMega::btn_prog_atmegaClick()
{
    // The member `programFlash`, so the run goes through `runBootLoader` and its image check.
    programFlash();
}

void TForm_upgrade_ATMega::btn_verify_atmegaClick()
{
    verifyFlash();
}

void TForm_upgrade_ATMega::btn_helpClick()
{
    openCentredOverStart(Form_Help_ATMega);
}

void TForm_upgrade_ATMega::setRunButtonsEnabled(bool enabled)
{
    // The load button is disabled too, so the image cannot be replaced while a run uses
    // `flashBuffer`.
    btn_load_file->setEnabled(enabled);
    btn_prog_atmega->setEnabled(enabled);
    btn_reload_file_and_prog_ATMega->setEnabled(enabled);
    btn_verify_atmega->setEnabled(enabled);
}

void TForm_upgrade_ATMega::runBootLoader(QProgressBar* bar,
                                         const std::function<void(SerialPort&, const FlashImage&)>& run)
{
    runHoldingClose([&] {
        setRunButtonsEnabled(false);
        // However the run ends, an exception included, the port is freed first (the session
        // below goes out of scope) and then the buttons come back.
        struct ButtonsBack {
            TForm_upgrade_ATMega* w;
            ~ButtonsBack() { w->setRunButtonsEnabled(true); }
        } buttonsBack{this};
        // The bar is reset before the image check, so a refused run also shows zero.
        bar->setValue(0);

        // The image is a view on `flashBuffer` of `hexByteCount` bytes; its `loaded` flag comes
        // from `imageLoaded()`.
        const FlashImage image{flashBuffer.data(), hexByteCount, imageLoaded()};
        if (!image.loaded) {
            // Entering the boot loader for nothing would leave the device without its
            // application.
            Services::get().showMessage(noImageText());
            return;
        }
        // The port is opened only after the image check passed, and it is held for the whole of
        // `run`.
        PortSession session;
        run(session.port(), image);
    });
}

void TForm_upgrade_ATMega::programFlash()
{
    // `::programFlash` is the free function, not this member; `geometry` and a percent callback
    // for the program bar are passed along.
    runBootLoader(pgb_ProgramATMega, [this](SerialPort& port, const FlashImage& image) {
        ::programFlash(port, image, geometry, [this](int percent) { pgb_ProgramATMega->setValue(percent); });
    });
}

void TForm_upgrade_ATMega::verifyFlash()
{
    // The device's pages are read back into `flashBufferVerify`, and each report line is appended
    // to the stats memo.
    runBootLoader(pgb_VerifyATMega, [this](SerialPort& port, const FlashImage& image) {
        ::verifyFlash(
            port, image, flashBufferVerify.data(), geometry,
            [this](int percent) { pgb_VerifyATMega->setValue(percent); },
            [this](const QString& line) { memo_HEXfile_stats->appendPlainText(line); });
    });
}
