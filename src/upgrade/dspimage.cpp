/*
 * Checks, converts and dumps a DSP EEPROM image kept as a text file of fixed-width lines, each a
 * row of hex groups such as "0x1F , " ending in CR LF. checkADAUHexFileFormat compares every byte
 * with a per-place layout and returns a code that checkResultText turns into a message.
 * dspFileStatistics derives line, byte and page counts from the file size alone. convertDspFile
 * turns the groups of whole lines into one byte each, and dumpHeader, dumpSeparator and dumpRows
 * lay bytes out as a 16-column hex table under aligned column labels.
 */
#include "upgrade/dspimage.h"

#include <array>

using namespace DspImage;

namespace {

// The values start at 2 so that each is also a check code of checkResultText, next to 0 for
// success and 1 and 9 for size errors.
enum Expect : quint8 { Zero = 2, LowerX = 3, Comma = 4, Blank = 5, Cr = 6, Lf = 7, HexDigit = 8 };

// What each of a line's 57 places requires, as the check code of a mismatch.
const std::array<quint8, LineBytes>& lineLayout()
{
    // Built once on first use. Each group takes seven places: "0x", two hex digits, blank, comma,
    // blank. The last group drops its trailing blank so that CR and LF fill places 55 and 56.
    static const std::array<quint8, LineBytes> layout = [] {
        std::array<quint8, LineBytes> a{};
        for (int g = 0; g < GroupsPerLine; ++g) {
            const int o = 7 * g;
            a[o] = Zero;
            a[o + 1] = LowerX;
            a[o + 2] = HexDigit;
            a[o + 3] = HexDigit;
            a[o + 4] = Blank;
            a[o + 5] = Comma;
            if (g < GroupsPerLine - 1)
                a[o + 6] = Blank;
        }
        a[55] = Cr;
        a[56] = Lf;
        return a;
    }();
    return layout;
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Anything that is neither a digit nor uppercase A to F is treated as lowercase, so callers
    // check isHexDigit first.
    return c - 'a' + 10;
}

bool fits(quint8 expect, char c)
{
    switch (expect) {
    case Zero:
        return c == '0';
    case LowerX:
        // Only a lowercase x passes here, while hexGroupErrorPosition also accepts X.
        return c == 'x';
    case Comma:
        return c == ',';
    case Blank:
        return c == ' ';
    case Cr:
        return c == '\r';
    case Lf:
        return c == '\n';
    default:
        return isHexDigit(c);
    }
}

QString hexText(int value, int digits)
{
    return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

} // namespace

int checkADAUHexFileFormat(const QByteArray& file)
{
    const qint64 n = file.size();
    // Size is checked before content: an empty file or a partial line gives 1, whole lines that do
    // not make whole blocks give 9, and no byte is compared in either case.
    if (n == 0 || n % LineBytes != 0)
        return 1;
    if (n % BlockBytes != 0)
        return 9;
    const auto& layout = lineLayout();
    int code = 0;
    const char* p = file.constData();
    // The scan does not stop at a mismatch; each mismatch overwrites the code, so the result names
    // the last faulty place in the file. For example, a file whose only fault is an uppercase X in
    // a group gives 3.
    for (qint64 i = 0; i < n; ++i) {
        const quint8 expect = layout[size_t(i % LineBytes)];
        if (!fits(expect, p[i]))
            code = expect;
    }
    return code;
}

QString checkResultText(int code)
{
    switch (code) {
    case 0:
        return QStringLiteral("check successful.");
    case 1:
        return QStringLiteral("check failed: unexpected amount of bytes read (lines).");
    case 2:
        return QStringLiteral("check failed: '0' expected and not found");
    case 3:
        return QStringLiteral("check failed: 'x' expected and not found");
    case 4:
        return QStringLiteral("check failed: ',' expected and not found");
    case 5:
        return QStringLiteral("check failed: ' ' expected and not found");
    case 6:
        return QStringLiteral("check failed: CR expected and not found");
    case 7:
        return QStringLiteral("check failed: LF expected and not found");
    case 8:
        return QStringLiteral("check failed: HEX-digit expected but not found");
    case 9:
        return QStringLiteral("check failed: unexpected amount of bytes read (pages).");
    default:
        return QStringLiteral("check failed: unknown error");
    }
}

QString fileTooLargeText()
{
    return QStringLiteral("check failed: file larger than %1 pages (%2 bytes); nothing was read.")
        .arg(MaxPages)
        .arg(MaxFileBytes);
}

QStringList dspFileStatistics(qint64 fileSize)
{
    // Counts come from the size alone, one data byte per group, and a partial last line is dropped
    // by the division. A data count one past a whole number of pages reports a last page of 1
    // byte.
    const qint64 lines = fileSize / LineBytes;
    const qint64 data = lines * GroupsPerLine;
    return {QStringLiteral("file size:             %1 bytes").arg(fileSize),
            QStringLiteral("calc. lines:           %1 lines").arg(lines),
            QStringLiteral("EEPROM data:           %1 bytes").arg(data),
            QStringLiteral("EEPROM pages:          %1 pages").arg(data / PageBytes),
            QStringLiteral("EEPROM last page:      %1 bytes").arg(data % PageBytes)};
}

int hexGroupErrorPosition(const char* four)
{
    // Returns the 1-based place of the first bad character in a group, or 0; only the "0x" and the
    // two digits are looked at.
    if (four[0] != '0')
        return 1;
    if (four[1] != 'x' && four[1] != 'X')
        return 2;
    if (!isHexDigit(four[2]))
        return 3;
    if (!isHexDigit(four[3]))
        return 4;
    return 0;
}

quint8 hexGroupValue(const char* four)
{
    // Called only after hexGroupErrorPosition returned 0; "0x3F" gives 3 × 16 + 15 = 63.
    return quint8(hexDigitValue(four[2]) * 16 + hexDigitValue(four[3]));
}

DspConversion convertDspFile(const QByteArray& file)
{
    DspConversion r;
    // Only whole lines are converted; a trailing partial line is ignored, and blanks, commas and
    // line ends are not checked here.
    const qint64 lines = file.size() / LineBytes;
    r.image.reserve(int(lines * GroupsPerLine));
    for (qint64 l = 0; l < lines; ++l) {
        const char* line = file.constData() + l * LineBytes;
        for (int g = 0; g < GroupsPerLine; ++g) {
            const char* group = line + 7 * g;
            const int pos = hexGroupErrorPosition(group);
            // The first bad group ends the conversion; the error gives its place within the group,
            // and the image keeps the bytes converted before it.
            if (pos != 0) {
                r.error = QStringLiteral("Val() error at pos:    %1").arg(pos);
                return r;
            }
            r.image.append(char(hexGroupValue(group)));
        }
    }
    return r;
}

QString dumpHeader()
{
    // Eight blanks put each label over its column: a row starts with a five-digit address, a blank
    // and a bar, then " XX" for each byte.
    return QStringLiteral("        00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F");
}

QString dumpSeparator()
{
    // The plus sits under the rows' bar, and 48 dashes span 16 columns of three characters.
    return QStringLiteral("      +") + QString(48, QLatin1Char('-'));
}

QStringList dumpRows(const QByteArray& bytes, int startAddress)
{
    static const char digits[] = "0123456789ABCDEF";
    QStringList rows;
    rows.reserve(int((bytes.size() + 15) / 16));
    for (qint64 o = 0; o < bytes.size(); o += 16) {
        // The address is startAddress plus the row's offset, in at least five uppercase hex
        // digits. With startAddress 0x100, the second row starts "00110 |"; longer addresses are
        // not cut.
        QString row = hexText(int(startAddress + o), 5) + QStringLiteral(" |");
        // The last row holds only the bytes left, so it can be shorter than 16.
        const qint64 end = qMin<qint64>(o + 16, bytes.size());
        for (qint64 i = o; i < end; ++i) {
            const quint8 v = quint8(bytes.at(i));
            row += QLatin1Char(' ');
            row += QLatin1Char(digits[v >> 4]);
            row += QLatin1Char(digits[v & 0xF]);
        }
        rows << row;
    }
    return rows;
}
