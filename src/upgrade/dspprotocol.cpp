/*
 * Builds the page-data and page-read frames and reads page-read replies; the chunk checksum makes
 * a chunk and its checksum byte add up to zero. The window calls pageDataPayload for each 64-byte
 * chunk, and pageReadFrame then waitForPageDataResponse for each page. readPageReply checks the
 * size and the sum before STX and ETX, then converts the 512 digits pair by pair.
 */
#include "upgrade/dspprotocol.h"

#include "core/exchange.h"
#include "upgrade/dspimage.h"

using namespace DspProto;

namespace {
const char HexDigits[] = "0123456789ABCDEF";

void appendHex(QByteArray& out, quint8 v)
{
    // High nibble first: 0xA7 gives "A7".
    out.append(HexDigits[v >> 4]).append(HexDigits[v & 0xF]);
}

QByteArray pageField(int page)
{
    QByteArray f;
    // Three digits, most significant first: page 0x12A gives "12A". Callers refuse pages above
    // 0xFFF before this.
    f.append(HexDigits[(page >> 8) & 0xF]).append(HexDigits[(page >> 4) & 0xF]).append(HexDigits[page & 0xF]);
    return f;
}
} // namespace

quint8 chunkChecksum(const QByteArray& chunk)
{
    quint8 sum = 0;
    for (char c : chunk)
        sum = quint8(sum + quint8(c));
    // Example: bytes summing to 0x1234 keep 0x34 and give 0xCC. A sum of 0 gives 0x100, which
    // wraps to 0.
    return quint8(0x100 - sum);
}

QByteArray pageDataPayload(int page, int chunk, const QByteArray& chunkBytes)
{
    if (page < 0 || page > MaxPage || chunk < 0 || chunk >= ChunksPerPage || chunkBytes.size() != ChunkBytes)
        return QByteArray();
    QByteArray p;
    // 10 + 3 + 1 + 1 + 1 + 128 + 1 + 2 characters, the 147 of PageDataPayloadBytes.
    p.reserve(PageDataPayloadBytes);
    p.append("pageData:_").append(pageField(page)).append(',').append(char('0' + chunk)).append(',');
    for (char c : chunkBytes)
        appendHex(p, quint8(c));
    p.append(',');
    appendHex(p, chunkChecksum(chunkBytes));
    return p;
}

QByteArray pageReadFrame(int page)
{
    if (page < 0 || page > MaxPage)
        return QByteArray();
    return makeFrame("pageRead__", pageField(page));
}

bool replyChecksumOk(const QByteArray& reply)
{
    if (reply.size() != PageReplyBytes)
        return false;
    quint8 sum = 0;
    for (char c : reply)
        sum = quint8(sum + quint8(c));
    return sum == 0;
}

PageReply readPageReply(const QByteArray& reply)
{
    PageReply r;
    if (!replyChecksumOk(reply)) {
        r.status = StatusLengthError;
        return r;
    }
    if (reply.at(0) != Proto::STX || reply.at(PageReplyBytes - 1) != Proto::ETX) {
        r.status = StatusFormatError;
        return r;
    }
    QByteArray page(PageBytes, '\0');
    for (int i = 0; i < PageBytes; ++i) {
        // Byte i's digits follow STX at 2i+1 and 2i+2, so byte 5 comes from 11 and 12. The fixed
        // "0x" lets the file check's conversion read the pair.
        const char group[4] = {'0', 'x', reply.at(2 * i + 1), reply.at(2 * i + 2)};
        const int pos = hexGroupErrorPosition(group);
        if (pos != 0) {
            r.valErrors << QStringLiteral("Val() error at pos: %1 in byte %2").arg(pos).arg(i);
            // Every bad pair is listed, not only the first.
            continue;
        }
        page[i] = char(hexGroupValue(group));
    }
    if (!r.valErrors.isEmpty()) {
        r.status = StatusFormatError;
        return r;
    }
    r.status = StatusOk;
    r.page = page;
    return r;
}

PageReply waitForPageDataResponse(SerialPort& port, quint16 timeoutMs)
{
    const QByteArray reply = port.recvString(PageReplyBytes, timeoutMs);
    port.purge();
    if (port.lastError() != 0) {
        PageReply r;
        r.status = StatusPortError;
        return r;
    }
    return readPageReply(reply);
}

bool streamsEqual(const QByteArray& image, const QByteArray& readBack)
{
    return image == readBack;
}
