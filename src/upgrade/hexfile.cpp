#include "upgrade/hexfile.h"

#include "core/convert.h"
#include "core/services.h"
#include "core/textfile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

// The longest record a field is ever read from: ":" + count + address + type + 255 data
// bytes + checksum = 521 characters. Whatever stands further right on a line is never
// looked at, so a line is kept only up to here and a file without line ends cannot make
// the reader hold more than this.
constexpr int MaxKeptLineLength = 1024;

// Lines as a text file gives them: CR, LF and CR LF each end a line, the last line needs
// no line end, and an empty line is a line.
class HexLineReader {
public:
    explicit HexLineReader(QIODevice& file) : m_file(file) {}

    bool atEnd() { return !fill(); }

    QByteArray readLine()
    {
        QByteArray line;
        while (fill()) {
            const char c = m_buf.at(m_pos++);
            if (c == '\n')
                return line;
            if (c == '\r') {
                if (fill() && m_buf.at(m_pos) == '\n')
                    ++m_pos;
                return line;
            }
            if (line.size() < MaxKeptLineLength)
                line.append(c);
        }
        return line;
    }

private:
    bool fill()
    {
        if (m_pos < m_buf.size())
            return true;
        if (m_eof)
            return false;
        m_buf = m_file.read(64 * 1024);
        m_pos = 0;
        if (m_buf.isEmpty()) {
            // End of the file, or a read failure, which can only end the file early.
            m_eof = true;
            return false;
        }
        return true;
    }

    QIODevice& m_file;
    QByteArray m_buf;
    int m_pos = 0;
    bool m_eof = false;
};

class HexReader {
public:
    HexReader(const QString& fileName, quint8* flashBuffer) : m_fileName(fileName), m_buffer(flashBuffer) {}

    // `file` is open for reading.
    HexLoadResult run(QIODevice& file)
    {
        HexLoadResult r;
        r.byteCount = 0;
        HexLineReader lines(file);
        if (lines.atEnd()) {
            fail(QStringLiteral("unexpected end of file!"));
            return r;
        }
        std::memset(m_buffer, 0xFF, size_t(FlashBufferSize));
        qint32 segment = 0;
        for (;;) {
            if (lines.atEnd()) {
                fail(QStringLiteral("unexpected end of file!"));
                return r;
            }
            m_line = lines.readLine();
            ++m_lineNumber;
            if (m_line.isEmpty())
                continue;
            // Skipping such a line would drop its record without a word: a byte-order mark
            // or one damaged ":" would leave a hole in an image that then loads as complete.
            if (m_line.at(0) != ':')
                return refuse(r);
            m_pos = 1;  // the character after ":"
            m_sum = 0;
            const int count = readHexField(2);
            if (m_error)
                return r;
            qint32 address = segment * 16 + readHexField(4);
            if (m_error)
                return r;
            if (address > FlashBufferSize) {
                fail(located(QStringLiteral("Buffer overflow!")));
                return r;
            }
            const int type = readHexField(2);
            if (m_error)
                return r;
            bool endRecord = false;
            switch (type) {
            case 0x00:
                for (int i = 0; i < count; ++i) {
                    const quint16 v = readHexField(2);
                    if (m_error)
                        return r;
                    if (address >= FlashBufferSize) {
                        fail(located(QStringLiteral("Buffer overflow!")));
                        return r;
                    }
                    m_buffer[address++] = quint8(v);
                }
                if (address > r.byteCount)
                    r.byteCount = address;
                break;
            case 0x01:
                // A count other than 0 is a damaged record, such as a data record whose
                // type lost a bit; it must not end the file early.
                if (count != 0)
                    return refuse(r);
                endRecord = true;
                break;
            case 0x02:
                segment = readHexField(4);
                if (m_error)
                    return r;
                break;
            case 0x03:
                for (int i = 0; i < count; ++i) {
                    readHexField(2);
                    if (m_error)
                        return r;
                }
                break;
            default:
                return refuse(r);  // 04 and 05 included: addresses this image cannot hold
            }
            readHexField(2);  // the checksum byte, which brings a sound record's sum to 0
            if (m_error)
                return r;
            if (m_sum != 0) {
                fail(located(QStringLiteral("checksum error!")));
                r.byteCount = -1;
                return r;
            }
            // Whatever follows the checksum on the line is a damaged line end or a second
            // record run into this one.
            if (m_pos < m_line.size())
                return refuse(r);
            if (endRecord)
                break;
        }
        // After the end record only empty lines may follow; anything else means the end
        // record is not where the file ends.
        while (!lines.atEnd()) {
            m_line = lines.readLine();
            ++m_lineNumber;
            if (!m_line.isEmpty())
                return refuse(r);
        }
        r.complete = true;
        return r;
    }

private:
    // `n` hexadecimal digits from the read position (fewer where the line ends sooner);
    // the record sum takes both bytes of the value.
    quint16 readHexField(int n)
    {
        int v = 0;
        if (!tryHexToInt(m_line.mid(m_pos, n), v)) {
            fail(QStringLiteral("Error in Hex-File!"));
            m_error = true;
            return 0;
        }
        m_pos += n;
        m_sum = quint8(m_sum + (v & 0xFF) + ((v >> 8) & 0xFF));
        return quint16(v);
    }

    QString located(const QString& what) const
    {
        return what + QStringLiteral("\rFile :\r") + QFileInfo(m_fileName).fileName() + QStringLiteral("\rLine : ")
               + QString::number(m_lineNumber);
    }

    static void fail(const QString& text) { Services::get().showError(text); }

    // A line that is no sound record: the load fails, naming the line.
    HexLoadResult refuse(HexLoadResult r) const
    {
        fail(located(QStringLiteral("Error in Hex-File!")));
        r.byteCount = -1;
        r.complete = false;
        return r;
    }

    QString m_fileName;
    quint8* m_buffer;
    QByteArray m_line;
    int m_lineNumber = 0;
    int m_pos = 0;  // 0-based index into m_line
    quint8 m_sum = 0;
    bool m_error = false;
};

QString rightAligned(qint32 n)
{
    return QString::number(n).rightJustified(7, QLatin1Char(' '));
}

} // namespace

HexLoadResult readHexImage(const QString& fileName, quint8* flashBuffer)
{
    // A device or a pipe behind the name counts as no file: it could hold the reader forever.
    QFile file(fileName);
    QString why;
    if (!openRegularFile(file, &why)) {
        Services::get().showError(QStringLiteral("File ") + fileName + QStringLiteral(" not found!"));
        return HexLoadResult{};
    }
    return HexReader(fileName, flashBuffer).run(file);
}

HexLoadResult readHexText(const QByteArray& text, const QString& fileName, quint8* flashBuffer)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    return HexReader(fileName, flashBuffer).run(buffer);
}

qint32 loadHexFile(const QString& fileName, quint8* flashBuffer)
{
    return readHexImage(fileName, flashBuffer).byteCount;
}

QStringList hexStatistics(const quint8* flashBuffer, qint32 byteCount, const std::function<void()>& onErasedByte)
{
    const qint32 lastPage = byteCount / StatsPageSize;
    qint32 emptyPages = 0;
    for (qint32 p = 0; p <= lastPage; ++p) {
        const qint32 start = p * StatsPageSize;
        // A byte count of 0x20000 names a page that begins past the image; it holds no
        // data, so it counts as empty like every other page after the data's end.
        if (start + StatsPageSize > FlashBufferSize) {
            ++emptyPages;
            continue;
        }
        bool empty = true;
        for (qint32 i = 0; i < StatsPageSize; ++i) {
            if (flashBuffer[start + i] != 0xFF) {
                empty = false;
                break;
            }
            if (onErasedByte)
                onErasedByte();
        }
        if (empty)
            ++emptyPages;
    }
    return {
        QStringLiteral("page size:       ") + rightAligned(StatsPageSize),
        QStringLiteral("byte count HEX:  $") + QString::number(byteCount, 16).toUpper().rightJustified(6, QLatin1Char('0')),
        QStringLiteral("byte count DEZ:  ") + rightAligned(byteCount),
        QStringLiteral("page count:      ") + rightAligned(lastPage + 1),
        QStringLiteral("empty page count:") + rightAligned(emptyPages),
    };
}
