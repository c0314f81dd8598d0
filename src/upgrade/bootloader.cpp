#include "upgrade/bootloader.h"

#include "core/exchange.h"
#include "core/services.h"
#include "upgrade/hexfile.h"

#include <cstring>

using namespace BootLoader;

namespace {

QString hex2(int v)
{
    return QStringLiteral("$") + QString::number(v & 0xFF, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

QString hex4(int v)
{
    return QStringLiteral("$") + QString::number(v & 0xFFFF, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

quint8 byteSum(const quint8* data, int length)
{
    quint8 s = 0;
    for (int i = 0; i < length; ++i)
        s = quint8(s + data[i]);
    return s;
}

// One run's conversation with the boot loader. Every step checks the port error after
// each byte or block sent and each answer received; the first failure ends the run and
// is shown naming the step and the page, because the device then stays in its boot
// loader and the technician has to know where it stopped.
class Conversation {
public:
    Conversation(SerialPort& port, const char* runName) : m_port(port), m_runName(QLatin1String(runName)) {}

    // Entry request, then identification; true when the pages may follow.
    RunEnd enter(const FlashImage& image, FlashGeometry& geometry)
    {
        if (!image.loaded || image.byteCount <= 0 || !image.data) {
            Services::get().showMessage(noImageText());
            return RunEnd::NoImage;
        }
        m_port.sendString(makeFrame("FlashDownL"));
        if (!waitForAck(m_port, EntryAckTimeoutMs))
            return RunEnd::NoAck;

        Services::get().sleep(EntryPauseMs);
        m_port.purge();
        m_port.sendByte('I');
        const QByteArray a = m_port.recvString(7, AnswerTimeoutMs);
        if (a.size() != 7) {
            Services::get().showMessage(QStringLiteral("serial error"));
            return RunEnd::SerialError;
        }
        const quint32 signature = quint32(quint8(a[1])) << 16 | quint32(quint8(a[2])) << 8 | quint8(a[3]);
        const qint32 pageWords = quint8(a[4]);
        const qint32 flashWords = qint32(quint8(a[5])) + 256 * qint32(quint8(a[6]));
        // A page the 256-byte page buffer cannot hold, or a flash that is not made of whole
        // pages, would have the pages run past the image or past the device's flash.
        if (!acceptedSignature(signature) || !servableGeometry(flashWords, pageWords))
            return refuse(QStringLiteral("Device not recognized."), RunEnd::NotRecognized);
        geometry.flashWords = flashWords;
        geometry.pageWords = pageWords;
        m_port.purge();
        // Whatever lies beyond the device's flash would be silently cut off.
        if (image.byteCount > 2 * geometry.flashWords)
            return refuse(tooLargeText(image.byteCount, geometry.flashWords), RunEnd::TooLarge);
        m_pageBytes = 2 * geometry.pageWords;
        m_flashBytes = 2 * geometry.flashWords;
        m_pageCount = m_flashBytes / m_pageBytes;
        return RunEnd::Done;
    }

    int pageBytes() const { return m_pageBytes; }
    int flashBytes() const { return m_flashBytes; }
    int pageCount() const { return m_pageCount; }

    void atPage(int page) { m_page = page; }

    // "A", the word address's low byte, its high byte; CR.
    bool setAddress(int wordAddress)
    {
        m_wordAddress = wordAddress;
        return send('A', "A") && send(quint8(wordAddress & 0xFF), "A") && send(quint8((wordAddress >> 8) & 0xFF), "A")
               && expect(CR, "A");
    }

    // A single-letter command answered by CR.
    bool command(char letter)
    {
        const char name[2] = {letter, 0};
        return send(quint8(letter), name) && expect(CR, name);
    }

    bool sendPageData(const quint8* page)
    {
        if (!send('D', "D"))
            return false;
        m_port.sendBuffer(page, m_pageBytes);
        if (m_port.lastError() != 0)
            return fail(QStringLiteral("sending the data of \"D\" failed (%1)").arg(m_port.lastErrorText()));
        const quint8 expected = byteSum(page, m_pageBytes);
        const quint8 got = m_port.recvByte(AnswerTimeoutMs);
        if (m_port.lastError() != 0)
            return noAnswer("D");
        if (got != expected)
            return fail(QStringLiteral("data sum %1 instead of %2").arg(hex2(got), hex2(expected)));
        return true;
    }

    bool uploadPage(quint8* page)
    {
        if (!send('U', "U"))
            return false;
        m_port.recvBuffer(page, m_pageBytes, AnswerTimeoutMs);
        if (m_port.lastError() != 0)
            return noAnswer("U");
        const quint8 expected = byteSum(page, m_pageBytes);
        const quint8 got = m_port.recvByte(AnswerTimeoutMs);
        if (m_port.lastError() != 0)
            return noAnswer("U");
        if (got != expected)
            return fail(QStringLiteral("read-back sum %1 instead of %2").arg(hex2(got), hex2(expected)));
        return true;
    }

    // "X": the boot loader starts the application; nothing comes back. Whether it went
    // out is all the host can know, so a failed send is told to the technician.
    bool leave()
    {
        m_port.sendByte('X');
        if (m_port.lastError() == 0)
            return true;
        Services::get().showMessage(leaveFailedText(m_runName, m_port.lastErrorText()));
        return false;
    }

    // The device is told to leave its boot loader before the technician hears why the run
    // stops; a device that did not hear it must not be taken for one running its program.
    RunEnd refuse(const QString& why, RunEnd end)
    {
        m_port.sendByte('X');
        const bool sent = m_port.lastError() == 0;
        const QString error = m_port.lastErrorText();
        Services::get().showMessage(why);
        if (!sent)
            Services::get().showMessage(leaveFailedText(m_runName, error));
        return end;
    }

    void reportProgress(int page, const ProgressFn& progress)
    {
        if (progress)
            progress(progressPercent(qint64(page + 1) * m_pageBytes, m_flashBytes));
        Services::get().processMessages();
    }

private:
    bool send(quint8 byte, const char* name)
    {
        m_port.sendByte(byte);
        if (m_port.lastError() == 0)
            return true;
        return fail(QStringLiteral("sending \"%1\" failed (%2)").arg(QLatin1String(name), m_port.lastErrorText()));
    }

    bool expect(quint8 expected, const char* name)
    {
        const quint8 got = m_port.recvByte(AnswerTimeoutMs);
        if (m_port.lastError() != 0)
            return noAnswer(name);
        if (got != expected)
            return fail(QStringLiteral("answer %1 instead of %2 to \"%3\"").arg(hex2(got), hex2(expected), QLatin1String(name)));
        return true;
    }

    bool noAnswer(const char* name)
    {
        return fail(QStringLiteral("no answer to \"%1\" (%2)").arg(QLatin1String(name), m_port.lastErrorText()));
    }

    bool fail(const QString& what)
    {
        Services::get().showMessage(m_runName
                                    + QStringLiteral(" aborted at page %1 of %2 (word address %3): ")
                                          .arg(m_page + 1)
                                          .arg(m_pageCount)
                                          .arg(hex4(m_wordAddress))
                                    + what + QStringLiteral(". The device stays in its boot loader."));
        return false;
    }

    SerialPort& m_port;
    QString m_runName;
    int m_pageBytes = 0;
    int m_flashBytes = 0;
    int m_pageCount = 0;
    int m_page = 0;
    int m_wordAddress = 0;
};

} // namespace

QString noImageText()
{
    return QStringLiteral("No HEX file loaded: load a HEX file without errors first. Nothing was sent to the device.");
}

QString leaveFailedText(const QString& runName, const QString& portErrorText)
{
    return runName + QStringLiteral(": sending \"X\" failed (%1). The device may still be in its boot loader.")
                         .arg(portErrorText);
}

QString tooLargeText(qint32 byteCount, qint32 flashWords)
{
    return QStringLiteral("The HEX file does not fit into the device: %1 bytes, flash %2 bytes. Nothing was written.")
        .arg(byteCount)
        .arg(2 * flashWords);
}

bool acceptedSignature(quint32 signature)
{
    switch (signature) {
    case 0x1E9517:  // ATmega324PB
    case 0x1E9508:  // ATmega324P
    case 0x1E9511:  // ATmega324PA
    case 0x1E9705:  // ATmega1284P
    case 0x1E9602:  // ATmega64
        return true;
    default:
        return false;
    }
}

bool servableGeometry(qint32 flashWords, qint32 pageWords)
{
    return pageWords >= 1 && 2 * pageWords <= PageBufferSize && flashWords >= pageWords && flashWords % pageWords == 0;
}

int progressPercent(qint64 end, qint64 total)
{
    if (total <= 0)
        return 0;
    const qint64 num = end * 100;
    qint64 q = num / total;
    const qint64 twiceRest = 2 * (num % total);
    if (twiceRest > total || (twiceRest == total && (q % 2) != 0))
        ++q;
    return int(q);
}

RunEnd programFlash(SerialPort& port, const FlashImage& image, FlashGeometry& geometry, const ProgressFn& progress)
{
    Conversation c(port, "programming");
    const RunEnd entry = c.enter(image, geometry);
    if (entry != RunEnd::Done)
        return entry;

    // The last page goes first: a device whose application is cut off half-way finds no
    // valid end of its program and stays in its boot loader.
    c.atPage(c.pageCount() - 1);
    if (!c.setAddress(geometry.flashWords - geometry.pageWords) || !c.command('E'))
        return RunEnd::Aborted;

    quint8 page[PageBufferSize];
    for (int p = 0; p < c.pageCount(); ++p) {
        const int o = p * c.pageBytes();
        std::memset(page, 0xFF, sizeof page);
        std::memcpy(page, image.data + o, size_t(c.pageBytes()));
        bool empty = true;
        for (int i = 0; i < c.pageBytes() && empty; ++i)
            empty = page[i] == 0xFF;

        c.atPage(p);
        if (!c.setAddress(o / 2) || !c.command('E'))
            return RunEnd::Aborted;
        if (!empty && (!c.sendPageData(page) || !c.command('P')))
            return RunEnd::Aborted;
        c.reportProgress(p, progress);
    }
    return c.leave() ? RunEnd::Done : RunEnd::Aborted;
}

RunEnd verifyFlash(SerialPort& port, const FlashImage& image, quint8* verifyBuffer, FlashGeometry& geometry,
                   const ProgressFn& progress, const std::function<void(const QString&)>& memoLine)
{
    Conversation c(port, "verification");
    const RunEnd entry = c.enter(image, geometry);
    if (entry != RunEnd::Done)
        return entry;

    std::memset(verifyBuffer, 0xFF, size_t(FlashBufferSize));
    quint8 page[PageBufferSize];
    for (int p = 0; p < c.pageCount(); ++p) {
        const int o = p * c.pageBytes();
        std::memset(page, 0xFF, sizeof page);
        c.atPage(p);
        if (!c.setAddress(o / 2) || !c.command('R') || !c.uploadPage(page))
            return RunEnd::Aborted;
        std::memcpy(verifyBuffer + o, page, size_t(c.pageBytes()));
        c.reportProgress(p, progress);
    }
    if (!c.leave())
        return RunEnd::Aborted;

    const bool equal = std::memcmp(verifyBuffer, image.data, size_t(c.flashBytes())) == 0;
    const QString text = equal ? QStringLiteral("verification successful.") : QStringLiteral("verification failed.");
    if (memoLine) {
        memoLine(QString());
        memoLine(text);
    }
    Services::get().showMessage(text);
    return RunEnd::Done;
}
