#pragma once
// Intel HEX text for tests and benchmarks: single records with a correct sum, and whole
// images written 16 bytes a line with segment records where the address needs them.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// ":" count address type data checksum, upper-case digits, no line end.
QByteArray hexRecord(int type, int address, const QByteArray& data);
QByteArray hexEndRecord();
// The records of `bytes` placed from address `start`; 16-byte records whose bytes are all
// 0xFF are left out when `skipErased`. Ends with the end record; lines end with CR LF.
QByteArray hexImage(const QByteArray& bytes, int start = 0, bool skipErased = true);
// Writes `content` to `path`; false on failure.
bool writeBytes(const QString& path, const QByteArray& content);

// A temporary folder that test files are written into.
struct TestFolder : QTemporaryDir {
    // Writes `content` as the file `name` in the folder and returns its path.
    QString file(const char* name, const QByteArray& content)
    {
        const QString p = filePath(QLatin1String(name));
        writeBytes(p, content);
        return p;
    }
};
// A reproducible firmware-like image of `size` bytes (no 0xFF runs of a whole page).
QByteArray sampleFirmware(int size, quint32 seed = 1);
