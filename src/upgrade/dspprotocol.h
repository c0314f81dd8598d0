#pragma once
// The frames and replies with which the device programs its signal processor's boot
// memory: 64-byte chunks with a checksum, and 256-byte pages read back as hexadecimal
// digits with a raw checksum byte. Frames and replies are built and read here from bytes;
// the window runs the sequences.

#include "core/serialport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace DspProto {
constexpr int ChunkBytes = 64;
constexpr int ChunksPerPage = 4;
constexpr int PageBytes = 256;
constexpr int MaxPage = 0xFFF;          // the page field has three digits
constexpr int PageReplyBytes = 515;     // STX, 512 digits, checksum byte, ETX
constexpr int PageDataPayloadBytes = 147;
constexpr int TimeoutMs = 5000;         // acknowledges and page-read replies
} // namespace DspProto

// Two's complement of the low 8 bits of the chunk's sum: chunk and checksum add up to 0.
quint8 chunkChecksum(const QByteArray& chunk);
// "pageData:_" + page (3 digits) + "," + chunk digit + "," + 128 digits + "," + checksum:
// what goes between STX and ETX, and the line the raw-data memo shows. Empty for a page
// above FFF, a chunk outside 0..3 or a chunk that is not 64 bytes.
QByteArray pageDataPayload(int page, int chunk, const QByteArray& chunkBytes);
// STX "pageRead__" + page (3 digits) + ETX; empty for a page outside 000..FFF.
QByteArray pageReadFrame(int page);

// True if and only if the reply has 515 bytes that add up to 0 modulo 256.
bool replyChecksumOk(const QByteArray& reply);

struct PageReply {
    int status = 0;        // reply status; 2 is the checksum
    QByteArray page;       // 256 bytes when the status is 0
    QStringList valErrors; // "Val() error at pos: 3 in byte 5" for each pair that is no number
};
// Reads a received page-read reply (the port error has been examined already). A pair of
// characters that is no hexadecimal number leaves its line in `valErrors` and makes the
// page unreadable (status 3): what could not be read must never count as read.
PageReply readPageReply(const QByteArray& reply);

// Receives the 515-byte reply, purges, examines the port error and reads the reply.
PageReply waitForPageDataResponse(SerialPort& port, quint16 timeoutMs);

// Same size and the same bytes.
bool streamsEqual(const QByteArray& image, const QByteArray& readBack);
