/*
 * Loads a signal-processor boot image from its text file, then programs, verifies or reads the
 * device's boot memory over the serial port. Loading checks and converts the file, dumps the bytes
 * and keeps them in eepromImage with imageLoaded set, which enables write and verify. Writing
 * sends startProg_ and chipErase_, then each 64-byte chunk followed by pageWrite_. It then reads
 * every page back, compares the result with eepromImage and ends with endProg___. Verify and read
 * share that page-read loop, and every run drives the one progress bar.
 */
#include "upgrade/unit_upgrade_DSP.h"

#include "core/exchange.h"
#include "core/guard.h"
#include "core/services.h"
#include "core/textfile.h"
#include "upgrade/bootloader.h"
#include "upgrade/dspimage.h"
#include "upgrade/dspprotocol.h"
#include "upgrade/unit_help_DSP.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QScopeGuard>
#include <stdexcept>

TForm_upgrade_DSP* Form_upgrade_DSP = nullptr;

using namespace DspProto;

namespace {
// Window heights with the raw-data memo hidden and shown; toggle_visibilityExecute switches
// between them.
constexpr int CompactHeight = 375;
constexpr int ExpertHeight = 647;

// A file that cannot be read; carries the system's own reason.
class FileReadError : public std::runtime_error {
public:
    // The reason travels as UTF-8 through what() to the handler in btn_DSP_load_HEXClick, which
    // decodes it again.
    explicit FileReadError(const QString& reason) : std::runtime_error(reason.toStdString()) {}
};
} // namespace

TForm_upgrade_DSP::TForm_upgrade_DSP(QWidget* parent) : TModelWindow("signal-processor upgrade", parent)
{
    setupUi(this);
    finishSetup();
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // A fixed-width font keeps the dump columns aligned.
    for (QWidget* memo : {static_cast<QWidget*>(memo_DSP_status_messages), static_cast<QWidget*>(memo_DSP_converted_data),
                          static_cast<QWidget*>(memo_DSP_read_data), static_cast<QWidget*>(memo_DSP_raw_data)})
        memo->setFont(fixed);
    connectClicks(this, {
        {btn_DSP_load_HEX, &TForm_upgrade_DSP::btn_DSP_load_HEXClick},
        {btn_write_EEPROM, &TForm_upgrade_DSP::btn_write_EEPROMClick},
        {btn_verify_EEPROM, &TForm_upgrade_DSP::btn_verify_EEPROMClick},
        {btn_read_EEPROM, &TForm_upgrade_DSP::btn_read_EEPROMClick},
        {btn_Help_DSP, &TForm_upgrade_DSP::btn_Help_DSPClick},
    });
    runGuarded([this] { FormCreate(); });
}

// The window starts in the compact view with no image bytes.
void TForm_upgrade_DSP::FormCreate()
{
    memo_DSP_raw_data->hide();
    resize(width(), CompactHeight);
    expertView = false;
    eepromImage.clear();
}

void TForm_upgrade_DSP::toggle_visibilityExecute()
{
    if (expertView) {
        memo_DSP_raw_data->hide();
        resize(width(), CompactHeight);
    } else {
        memo_DSP_raw_data->show();
        resize(width(), ExpertHeight);
    }
    expertView = !expertView;
}

// Reading needs only a port; writing and verifying also need a loaded image.
void TForm_upgrade_DSP::checkConnectButtonEnable()
{
    const bool port = portListCount() > 0;
    btn_read_EEPROM->setEnabled(port);
    btn_write_EEPROM->setEnabled(port && imageLoaded);
    btn_verify_EEPROM->setEnabled(port && imageLoaded);
}

void TForm_upgrade_DSP::btn_Help_DSPClick()
{
    openCentredOverStart(Form_help_DSP);
}

void TForm_upgrade_DSP::setProgressMaximum(int maximum)
{
    // A bar of range 0..0 would show as busy for as long as the window lives.
    progressbar_ADAU->setRange(0, qMax(maximum, 1));
    progressbar_ADAU->setValue(0);
}

void TForm_upgrade_DSP::btn_DSP_load_HEXClick()
{
    const QString name = Services::get().openFileName(this, QStringLiteral("HEX-files|*.hex"));
    // An empty name means the dialog was cancelled: the buttons are put back and nothing is read.
    if (name.isEmpty()) {
        btn_DSP_load_HEX->setEnabled(true);
        checkConnectButtonEnable();
        return;
    }
    btn_DSP_load_HEX->setEnabled(false);
    btn_write_EEPROM->setEnabled(false);
    btn_verify_EEPROM->setEnabled(false);
    // However the load ends, the load button comes back and the others follow the image.
    const auto loadEnd = qScopeGuard([this] {
        btn_DSP_load_HEX->setEnabled(true);
        checkConnectButtonEnable();
    });
    // Read failures thrown by loadFile become one message. The scope guard restores the buttons
    // afterwards.
    try {
        loadFile(name);
    } catch (const std::exception& e) {
        Services::get().showMessage(QStringLiteral("File ") + name + QStringLiteral(" could not be read or written because: ")
                                    + QString::fromUtf8(e.what()));
    }
}

void TForm_upgrade_DSP::loadFile(const QString& fileName)
{
    // Page numbers have three digits: a larger file could never be sent, so it is not read.
    const auto tooLarge = [this] {
        memo_DSP_status_messages->clear();
        memo_DSP_status_messages->appendPlainText(fileTooLargeText());
        memo_DSP_raw_data->clear();
        memo_DSP_converted_data->clear();
    };
    const QFileInfo info(fileName);
    // The size test before opening spares reading a file that is known to be too large. Example:
    // the limit is 4096 pages × 1824 bytes = 7,471,104.
    if (info.exists() && info.size() > DspImage::MaxFileBytes) {
        tooLarge();
        return;
    }
    // Read as bytes: the CR of every line end is part of the format. The read is bounded
    // as well, since a file may grow while it is read.
    QFile file(fileName);
    QString why;
    if (!openRegularFile(file, &why))
        throw FileReadError(why);
    // Asking for one byte more than the limit tells a file exactly at the limit from one that grew
    // past it.
    const QByteArray bytes = file.read(DspImage::MaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw FileReadError(file.errorString());
    file.close();
    if (bytes.size() > DspImage::MaxFileBytes) {
        tooLarge();
        return;
    }

    memo_DSP_status_messages->clear();
    const int code = checkADAUHexFileFormat(bytes);
    memo_DSP_status_messages->appendPlainText(checkResultText(code));
    DspConversion conversion;
    // Only check code 0 leads to statistics and conversion; any other code stops after its status
    // line.
    if (code == 0) {
        memo_DSP_status_messages->appendPlainText(QString());
        memo_DSP_status_messages->appendPlainText(QString());
        memo_DSP_raw_data->clear();
        memo_DSP_converted_data->clear();
        for (const QString& line : dspFileStatistics(bytes.size()))
            memo_DSP_status_messages->appendPlainText(line);
        conversion = convertDspFile(bytes);
        if (!conversion.ok())
            memo_DSP_status_messages->appendPlainText(conversion.error);
    }
    // A failed check or conversion empties both data memos but leaves eepromImage and imageLoaded
    // unchanged, so an image loaded earlier stays the one that write and verify use.
    if (code != 0 || !conversion.ok()) {
        memo_DSP_raw_data->clear();
        memo_DSP_converted_data->clear();
        return;
    }

    const QByteArray& image = conversion.image;
    // One bar step per 16-byte dump row. Example: 512 bytes make 32 rows, so the maximum is 31 and
    // the loop below ends there.
    setProgressMaximum(int(image.size() / 16) - 1);
    memo_DSP_status_messages->appendPlainText(QString());
    memo_DSP_status_messages->appendPlainText(QStringLiteral("EEPROM content size:   %1 bytes").arg(image.size()));
    const QStringList rows = dumpRows(image, 0);
    for (int i = 0; i < rows.size(); ++i)
        progressbar_ADAU->setValue(i);
    memo_DSP_converted_data->appendPlainText(dumpHeader());
    memo_DSP_converted_data->appendPlainText(dumpSeparator());
    memo_DSP_converted_data->appendPlainText(rows.join(QLatin1Char('\n')));
    // The image is stored only after the check, the conversion and the dump have all succeeded.
    eepromImage = image;
    imageLoaded = true;
    checkConnectButtonEnable();
}

bool TForm_upgrade_DSP::imageSendable()
{
    const qsizetype size = eepromImage.size();
    // Example: 1024 bytes make 4 whole pages and pass. 300 bytes, or more than 4096 pages, are
    // refused.
    if (imageLoaded && size > 0 && size % PageBytes == 0 && size / PageBytes <= MaxPage + 1)
        return true;
    // Erasing the signal processor for an image that cannot follow would leave it empty.
    Services::get().showMessage(noImageText());
    return false;
}

void TForm_upgrade_DSP::setRunButtonsEnabled(bool enabled)
{
    btn_DSP_load_HEX->setEnabled(enabled);
    btn_write_EEPROM->setEnabled(enabled);
    btn_verify_EEPROM->setEnabled(enabled);
}

// A page whose reply fails adds nothing to readBack. The read-back then comes out shorter than the
// image, and the comparison after it fails. Messages are processed after each page so the memo and
// bar update during the run.
void TForm_upgrade_DSP::readPages(SerialPort& port, int pages, QByteArray* readBack)
{
    for (int p = 0; p < pages; ++p) {
        port.sendString(pageReadFrame(p));
        const PageReply reply = waitForPageDataResponse(port, TimeoutMs);
        for (const QString& line : reply.valErrors)
            memo_DSP_status_messages->appendPlainText(line);
        if (reply.status == StatusOk) {
            if (readBack)
                readBack->append(reply.page);
            memo_DSP_read_data->appendPlainText(dumpRows(reply.page, p * PageBytes).join(QLatin1Char('\n')));
        } else {
            memo_DSP_read_data->appendPlainText(
                replyStatusText(reply.status, port.lastErrorText(), Wording::signalProcessor()));
        }
        progressbar_ADAU->setValue(p);
        Services::get().processMessages();
    }
}

namespace {
void startReadDataMemo(QPlainTextEdit* memo)
{
    // Every read run starts the memo afresh with the dump header and separator.
    memo->clear();
    memo->appendPlainText(dumpHeader());
    memo->appendPlainText(dumpSeparator());
}
} // namespace

void TForm_upgrade_DSP::writeImage(SerialPort& port)
{
    memo_DSP_raw_data->clear();
    // One step per chunk. Example: 1024 bytes give 16 chunks, and the value after page p chunk c
    // is p*4+c+1, ending at 16.
    progressbar_ADAU->setRange(0, int(eepromImage.size() / ChunkBytes));
    // Nothing is shown while the chunks go out (no messages are let through), so the memo
    // takes its lines in one piece when the writing ends, however it ends: laying out a
    // line per chunk would cost more than the line itself.
    QStringList raw;
    // The payload is listed before it is sent, so after a timeout the memo still shows the chunk
    // that failed.
    const auto rawShown = qScopeGuard([&] {
        if (!raw.isEmpty())
            memo_DSP_raw_data->appendPlainText(raw.join(QLatin1Char('\n')));
    });
    const int pages = int(eepromImage.size() / PageBytes);
    for (int p = 0; p < pages; ++p) {
        for (int c = 0; c < ChunksPerPage; ++c) {
            // Chunk offset in the image: page 2 chunk 3 starts at 2*256 + 3*64 = 704.
            const QByteArray payload = pageDataPayload(p, c, eepromImage.mid(p * PageBytes + c * ChunkBytes, ChunkBytes));
            raw << QString::fromLatin1(payload);
            port.sendString(makeFrame(payload));
            // Any missing acknowledge ends the whole write; the read-back in upgradeRun then
            // reports the mismatch.
            if (!waitForAckAndPurge(port, TimeoutMs)) {
                memo_DSP_status_messages->appendPlainText(QStringLiteral("data timeout"));
                return;
            }
            port.sendString(makeFrame("pageWrite_"));
            if (!waitForAckAndPurge(port, TimeoutMs)) {
                memo_DSP_status_messages->appendPlainText(QStringLiteral("page write timeout"));
                return;
            }
            progressbar_ADAU->setValue(p * ChunksPerPage + c + 1);
        }
    }
}

void TForm_upgrade_DSP::btn_write_EEPROMClick()
{
    // The check comes first, so no port session opens and nothing is sent for an image that cannot
    // be written.
    if (!imageSendable())
        return;
    runHoldingClose([this] {
        setRunButtonsEnabled(false);
        // Processing messages here lets the disabled buttons show before the run holds the window.
        Services::get().processMessages();
        upgradeRun();
        // Reached only when the run ended normally: after an exception the port is freed,
        // but the buttons stay disabled, as in every window that disables them for an
        // exchange.
        setRunButtonsEnabled(true);
    });
}

void TForm_upgrade_DSP::upgradeRun()
{
    PortSession session;
    SerialPort& port = session.port();
    memo_DSP_raw_data->appendPlainText(QStringLiteral("data"));

    port.sendString(makeFrame("startProg_"));
    if (!waitForAckAndPurge(port, TimeoutMs)) {
        memo_DSP_status_messages->appendPlainText(commFailedText(port.lastErrorText()));
    } else {
        port.sendString(makeFrame("chipErase_"));
        // The read-back below runs even when the erase gets no acknowledge or the write stops
        // early, so the verification line reports every such run as failed.
        if (waitForAckAndPurge(port, TimeoutMs))
            writeImage(port);
        QByteArray readBack;
        const int pages = int(eepromImage.size() / PageBytes);
        // readPages sets the bar to the page index from 0, hence pages - 1.
        setProgressMaximum(pages - 1);
        startReadDataMemo(memo_DSP_read_data);
        readPages(port, pages, &readBack);
        memo_DSP_status_messages->appendPlainText(streamsEqual(eepromImage, readBack)
                                                      ? QStringLiteral("verification successful.")
                                                      : QStringLiteral("verification failed."));
    }
    // endProg___ goes out on every path, acknowledged startProg_ or not.
    port.sendString(makeFrame("endProg___"));
    memo_DSP_status_messages->appendPlainText(waitForAckAndPurge(port, TimeoutMs) ? QStringLiteral("connection closed")
                                                                                 : QStringLiteral("connection timeout"));
}

void TForm_upgrade_DSP::btn_verify_EEPROMClick()
{
    if (!imageSendable())
        return;
    runHoldingClose([this] {
        setRunButtonsEnabled(false);
        verifyRun();
        setRunButtonsEnabled(true);
    });
}

// Same page-read loop as the write's read-back, but the result appears in a message box and no
// acknowledge of endProg___ is awaited.
void TForm_upgrade_DSP::verifyRun()
{
    PortSession session(PortSession::NoFirstPurge);
    SerialPort& port = session.port();
    const int pages = int(eepromImage.size() / PageBytes);
    setProgressMaximum(pages - 1);
    startReadDataMemo(memo_DSP_read_data);

    port.sendString(makeFrame("startProg_"));
    if (!waitForAckAndPurge(port, TimeoutMs)) {
        memo_DSP_read_data->appendPlainText(commFailedText(port.lastErrorText()));
    } else {
        QByteArray readBack;
        readPages(port, pages, &readBack);
        Services::get().showMessage(streamsEqual(eepromImage, readBack) ? QStringLiteral("verification successful.")
                                                                        : QStringLiteral("verification failed."));
    }
    port.sendString(makeFrame("endProg___"));
}

void TForm_upgrade_DSP::btn_read_EEPROMClick()
{
    // Unlike write and verify, reading leaves the run buttons enabled and needs no loaded image.
    runHoldingClose([this] { readRun(); });
}

void TForm_upgrade_DSP::readRun()
{
    // A fixed 512 pages, 131,072 bytes, whatever image is loaded; the pages are only dumped, never
    // collected.
    const int pages = 512;
    PortSession session(PortSession::NoFirstPurge);
    SerialPort& port = session.port();
    setProgressMaximum(pages - 1);
    startReadDataMemo(memo_DSP_read_data);

    port.sendString(makeFrame("startProg_"));
    if (!waitForAckAndPurge(port, TimeoutMs))
        memo_DSP_read_data->appendPlainText(commFailedText(port.lastErrorText()));
    else
        readPages(port, pages, nullptr);
    port.sendString(makeFrame("endProg___"));
}
