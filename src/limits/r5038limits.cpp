/*
 * Encodes and decodes the R5038's four settings. Outgoing values become a comma payload that
 * TLimitsFrame wraps into a command. A 22-byte reply must pass TLimitsFrame's framing check and a
 * byte-by-byte shape test before it is decoded into Settings. The file pair uses a separate
 * decimal text, whose ranges checkFile enforces. readReply chains the receive, check, log and
 * decode steps and writes `out` only on StatusOk.
 */
#include "limits/r5038limits.h"

#include "core/convert.h"
#include "core/textfile.h"
#include "limits/limitsframe.h"

namespace R5038 {

namespace {

// Masks to the low byte and pads to two upper-case hex digits: 50 gives "32", 5 gives "05", and
// 300 gives "2C".
QByteArray hex2(int v)
{
    return QByteArray::number(uint(v) & 0xFFu, 16).toUpper().rightJustified(2, '0');
}

bool between(char c, char lo, char hi)
{
    return c >= lo && c <= hi;
}

} // namespace

// Attack and release go through hex2, and the two indexes go out as plain decimal: attack 60,
// release 1, priority 2, generator 0 gives "3C,01,2,0".
QByteArray buildPayload(const Settings& s)
{
    return hex2(s.attack) + ',' + hex2(s.release) + ',' + QByteArray::number(s.priority) + ',' +
           QByteArray::number(s.generator);
}

QByteArray buildCommand(const Settings& s)
{
    return TLimitsFrame::command(buildPayload(s));
}

bool replyShapeOk(const QByteArray& r)
{
    if (TLimitsFrame::checkFraming(r, ReplyLength) != StatusOk)
        return false;
    // After the framing, offsets 12..13 hold attack, 15..16 release, 18 priority and 20 generator,
    // with commas at 14, 17 and 19.
    return between(r.at(12), '0', '3') && isHexDigitChar(r.at(13)) && r.at(14) == ',' && between(r.at(15), '0', '3') &&
           isHexDigitChar(r.at(16)) && r.at(17) == ',' && between(r.at(18), '0', '2') && r.at(19) == ',' &&
           between(r.at(20), '0', '2');
}

Settings decodeReply(const QByteArray& r)
{
    Settings s;
    // The shape test has already put hex digits at these offsets, so "3C" decodes to 60.
    tryHexToInt(r.mid(12, 2), s.attack);
    tryHexToInt(r.mid(15, 2), s.release);
    s.priority = r.at(18) - '0';
    s.generator = r.at(20) - '0';
    return s;
}

ReplyStatus readReply(SerialPort& port, quint16 timeoutMs, const std::function<void(const QString&)>& log,
                      Settings& out)
{
    const TLimitsFrame::Received r = TLimitsFrame::receive(port, ReplyLength, timeoutMs);
    if (r.status != StatusOk)
        return r.status;
    if (!replyShapeOk(r.text))
        return StatusFormatError;
    // Logging starts only after the shape test. A reply that fails it returns StatusFormatError
    // with nothing logged and `out` unchanged.
    log(QStringLiteral("rcvd:___(%1)_").arg(r.text.size()) + QString::fromLatin1(r.text) + QLatin1Char('_'));
    log(QStringLiteral("copied:_(20)_") + QString::fromLatin1(r.text.mid(1, 20)) + QLatin1Char('_'));
    out = decodeReply(r.text);
    return StatusOk;
}

QByteArray saveFile(const Settings& s)
{
    // Unlike the wire payload, all four values are decimal here: attack 60 is written "60", not
    // "3C".
    return QByteArray::number(s.attack) + ',' + QByteArray::number(s.release) + ',' + QByteArray::number(s.priority) +
           ',' + QByteArray::number(s.generator) + ",\r\n";
}

FileOutcome checkFile(const QByteArray& content)
{
    FileOutcome o;
    const QStringList items = configFileItems(content);
    if (items.size() != 5) {
        o.result = FileOutcome::CountInvalid;
        return o;
    }
    Settings s;
    s.attack = strToInt(items.at(0));
    s.release = strToInt(items.at(1));
    s.priority = strToInt(items.at(2));
    s.generator = strToInt(items.at(3));
    // The file's attack starts at 1, although the control allows 0 and SAVE writes it.
    const bool valid = s.attack >= 1 && s.attack <= 60 && s.release >= 1 && s.release <= 60 && s.priority >= 0 &&
                       s.priority <= 2 && s.generator >= 0 && s.generator <= 2;
    o.result = valid ? FileOutcome::Accepted : FileOutcome::FileInvalid;
    if (valid)
        o.settings = s;
    return o;
}

QByteArray serviceFrame(Service s)
{
    switch (s) {
    case Service::In1On:
        return makeFrame("setIn1_ON_");
    case Service::In1Off:
        return makeFrame("setIn1_OFF");
    case Service::In2On:
        return makeFrame("setIn2_ON_");
    case Service::In2Off:
        return makeFrame("setIn2_OFF");
    }
    return QByteArray();
}

} // namespace R5038
