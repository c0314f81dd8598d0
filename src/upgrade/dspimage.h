#pragma once
// The signal processor's boot image as the technician loads it: a text file of 57-byte
// lines, each "0x" + two hexadecimal digits eight times, separated by " , " and ended
// by " ," CR LF; 32 lines make one 256-byte page. No widgets here: the check, the
// conversion to bytes, the statistics and the hexadecimal dump take bytes and return
// values.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace DspImage {
constexpr int LineBytes = 57;        // one text line, CR LF included
constexpr int GroupsPerLine = 8;     // image bytes per line
constexpr int BlockBytes = 1824;     // 32 lines: one page of the image
constexpr int PageBytes = 256;
// Page numbers travel as three hexadecimal digits: pages 000 to FFF exist, no more.
constexpr int MaxPages = 0x1000;
constexpr qint64 MaxFileBytes = qint64(MaxPages) * BlockBytes;  // 7,471,104
} // namespace DspImage

// Check code of a file's bytes: 0 when every byte is what its place in its line asks
// for; 1 when the size is no whole number of lines (an empty file included, as it holds
// no page at all); 9 when it is no whole number of pages; otherwise the code of the last
// failing byte: 2 "0", 3 "x", 4 ",", 5 space, 6 CR, 7 LF, 8 hexadecimal digit.
int checkADAUHexFileFormat(const QByteArray& file);
// The status-memo line of a check code.
QString checkResultText(int code);
// The line shown in place of the check for a file too large to be sent page by page.
QString fileTooLargeText();

// The five statistics lines of a file of `fileSize` bytes that passed the check.
QStringList dspFileStatistics(qint64 fileSize);

// Where the conversion of "0x" + two digits fails: the position (1 to 4) of the first
// character that does not fit, 0 when the four convert. Digits are read in either case;
// a sign or a blank is no digit.
int hexGroupErrorPosition(const char* four);
// Value of a group that converts (hexGroupErrorPosition gave 0).
quint8 hexGroupValue(const char* four);

struct DspConversion {
    QByteArray image;
    QString error;  // "Val() error at pos:    " + position, empty when every group converted
    bool ok() const { return error.isEmpty(); }
};
// The image bytes of a checked file, one per group, in file order.
DspConversion convertDspFile(const QByteArray& file);

// The hexadecimal dump: header, separator and one row per 16 bytes.
QString dumpHeader();
QString dumpSeparator();
// Rows of `bytes`, the first row's address being `startAddress`: five upper-case
// hexadecimal digits, " | ", then the bytes as two digits separated by single blanks.
QStringList dumpRows(const QByteArray& bytes, int startAddress);
