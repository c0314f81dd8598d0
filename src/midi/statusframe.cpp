/*
 * Requests and reads the device's status frame: three dotted IPv4 addresses and a 20-byte name at
 * fixed offsets. read checks the length, then the framing (word, dots, commas, ETX), and only then
 * converts. A failed octet or name character does not stop the reading: every octet and the name
 * are still filled, and the status becomes a conversion error if anything failed. formatAddress
 * turns the octets back into dotted text without padding.
 */
#include "midi/statusframe.h"

#include "core/convert.h"

namespace {
const QByteArray RequestWord("getData___");
const QByteArray ReplyWord("sendData__:");
// Where the three addresses start; each is "ddd.ddd.ddd.ddd" (15 bytes), followed by ",".
constexpr int AddressOffsets[3] = {12, 28, 44};
// The name starts right after the third address and its comma: 44 + 16 = 60.
constexpr int NameOffset = 60;
constexpr int NameLength = 20;

bool isNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' '
           || QByteArrayLiteral("#+-.:_").contains(c);
}

bool framingOk(const QByteArray& r)
{
    // read has already checked the length, so every index here lies inside the reply.
    if (r.at(0) != Proto::STX || r.mid(1, ReplyWord.size()) != ReplyWord || r.at(TStatusFrame::Length - 1) != Proto::ETX)
        return false;
    for (int start : AddressOffsets) {
        for (int dot : {3, 7, 11})
            if (r.at(start + dot) != '.')
                return false;
        if (r.at(start + 15) != ',')
            return false;
    }
    return true;
}

// Three decimal digits within 0..255; anything else leaves 0 and fails.
bool readOctet(const QByteArray& field, quint8& out)
{
    int v = 0;
    out = 0;
    // "256" fails the bound and leaves the octet at 0.
    if (!tryDecimalDigits(field, v) || v > 255)
        return false;
    out = quint8(v);
    return true;
}
} // namespace

QByteArray TStatusFrame::request()
{
    return makeFrame(RequestWord);
}

ReplyStatus TStatusFrame::read(const QByteArray& reply, TStatusFrame& out)
{
    if (reply.size() != Length)
        return StatusLengthError;
    if (!framingOk(reply))
        return StatusFormatError;
    ReplyStatus status = StatusOk;
    TOctets* addresses[3] = {&out.ip, &out.subnetMask, &out.gateway};
    for (int a = 0; a < 3; ++a)
        for (int i = 0; i < 4; ++i)
            if (!readOctet(reply.mid(AddressOffsets[a] + 4 * i, 3), (*addresses[a])[i]))
                status = StatusConversionError;
    // The name is kept even when one of its characters fails the test.
    out.deviceName = reply.mid(NameOffset, NameLength);
    for (char c : out.deviceName)
        if (!isNameChar(c))
            status = StatusConversionError;
    return status;
}

QString formatAddress(const TOctets& octets)
{
    QString s;
    for (int i = 0; i < 4; ++i) {
        if (i)
            s += QLatin1Char('.');
        s += QString::number(octets[i]);
    }
    return s;
}
