#pragma once
// The firmware image: an Intel HEX file read into a 128 KiB memory image, and the
// statistics the upgrade window shows of it. No widgets here; the reader reports its
// failures through the services' error box like the window would.

#include <QString>
#include <QStringList>
#include <functional>

constexpr qint32 FlashBufferSize = 0x20000;  // addresses 0 .. 0x1FFFF exist, nothing else
constexpr qint32 StatsPageSize = 128;         // the statistics' page, not the device's

struct HexLoadResult {
    // One past the highest data address stored, 0 for an empty file, -1 for a file that
    // cannot be opened, has an unsupported record type, a bad record sum or a line that is
    // no sound record (text before the ":" or after the checksum, an end record with data,
    // anything but empty lines after the end record).
    qint32 byteCount = -1;
    // True only when the end-of-file record was reached without any failure; a read that
    // stopped early keeps what it stored but is no image to program.
    bool complete = false;
};

// Reads `fileName` into `flashBuffer` (FlashBufferSize bytes). The buffer is erased to
// 0xFF only once the file has opened and is not empty. Every failure has been shown in
// an error box when this returns.
HexLoadResult readHexImage(const QString& fileName, quint8* flashBuffer);
// The same reader over the text of a file already in memory; `fileName` is what the
// error boxes name.
HexLoadResult readHexText(const QByteArray& text, const QString& fileName, quint8* flashBuffer);
// The reader's plain result: the byte count of readHexImage.
qint32 loadHexFile(const QString& fileName, quint8* flashBuffer);

// The five statistics lines of an image whose data ends at `byteCount` (> 0).
// `onErasedByte` runs after every 0xFF byte examined while the empty pages are counted.
QStringList hexStatistics(const quint8* flashBuffer, qint32 byteCount,
                          const std::function<void()>& onErasedByte = {});
