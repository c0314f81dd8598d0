/*
 * Builds Intel HEX text. hexRecord formats one record and keeps a running byte sum for its
 * checksum. hexImage cuts a byte array into 16-byte data records, writes a type-02 segment record
 * whenever a record falls in a new 64 KiB block, and closes with the end record. writeBytes puts
 * any content on disk, and sampleFirmware gives reproducible bytes to encode.
 */
#include "hexbuilder.h"

#include <QFile>

QByteArray hexRecord(int type, int address, const QByteArray& data)
{
    QByteArray r = ":";
    quint8 sum = 0;
    // Each byte goes in as two upper-case digits and is added to the sum; only its low 8 bits
    // count, so a negative or larger int still gives exactly two digits.
    auto put = [&](int byte) {
        r += QByteArray::number(byte & 0xFF, 16).rightJustified(2, '0').toUpper();
        sum = quint8(sum + (byte & 0xFF));
    };
    put(int(data.size()));
    put(address >> 8);
    put(address);
    put(type);
    for (char c : data)
        put(quint8(c));
    // The checksum makes all record bytes sum to 0 mod 256: the end record's bytes 00 00 00 01 sum
    // to 1, giving FF and ":00000001FF".
    put(quint8(0x100 - sum));
    return r;
}

QByteArray hexEndRecord()
{
    return hexRecord(0x01, 0, QByteArray());
}

QByteArray hexImage(const QByteArray& bytes, int start, bool skipErased)
{
    QByteArray out;
    // Starting at -1 means the first written record is always preceded by a segment record, even
    // at address 0.
    int segment = -1;
    for (int i = 0; i < bytes.size(); i += 16) {
        const QByteArray chunk = bytes.mid(i, 16);
        if (skipErased && chunk.count(char(0xFF)) == chunk.size())
            continue;
        const int address = start + i;
        // The segment value times 16 is the block base: address 0x12345 gives 0x1000, and 0x1000 *
        // 16 = 0x10000.
        const int seg = (address >> 16) << 12;
        if (seg != segment) {
            QByteArray s;
            s.append(char(seg >> 8)).append(char(seg & 0xFF));
            out += hexRecord(0x02, 0, s) + "\r\n";
            segment = seg;
        }
        out += hexRecord(0x00, address & 0xFFFF, chunk) + "\r\n";
    }
    out += hexEndRecord() + "\r\n";
    return out;
}

bool writeBytes(const QString& path, const QByteArray& content)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as failure.
    return f.write(content) == content.size();
}

QByteArray sampleFirmware(int size, quint32 seed)
{
    QByteArray b(size, 0);
    quint32 x = seed * 2654435761u + 12345u;
    for (int i = 0; i < size; ++i) {
        // Each byte is the top byte of a 32-bit state advanced by a multiply and add, so one size
        // and seed always give the same bytes.
        x = x * 1664525u + 1013904223u;
        b[i] = char((x >> 24) & 0xFF);
        if (quint8(b[i]) == 0xFF && (i % 128) == 0)
            b[i] = 0x00;  // no page starts erased, so no page looks empty by chance
    }
    return b;
}
