/*
 * Encodes and decodes the R8096's level, sync and mode. Payloads are wrapped by TLimitsFrame. A
 * 20-byte reply passes framing, a byte-by-byte shape test and a decode, and then a check that the
 * level names an entry of levelEntries, before readReply fills `out`. checkFile applies the same
 * list check to a loaded level.
 */
#include "limits/r8096limits.h"

#include "core/convert.h"
#include "core/textfile.h"
#include "limits/limitsframe.h"

namespace R8096 {

namespace {

bool between(char c, char lo, char hi)
{
    return c >= lo && c <= hi;
}

// Matches by decimal text, so a level is accepted only if it equals one of the 41 entries from -20
// to 20.
bool isEntry(int level)
{
    return levelEntries().contains(QString::number(level));
}

} // namespace

QStringList levelEntries()
{
    QStringList l;
    // Index i holds 20 - i, so index 20 is "0" and index 40 is "-20".
    for (int v = 20; v >= -20; --v)
        l << QString::number(v);
    return l;
}

QByteArray buildPayload(const QString& levelText, int sync, int mode)
{
    return formatSignedValue(levelText).toLatin1() + ',' + QByteArray::number(sync) + ',' + QByteArray::number(mode);
}

QByteArray buildCommand(const QString& levelText, int sync, int mode)
{
    return TLimitsFrame::command(buildPayload(levelText, sync, mode));
}

bool replyShapeOk(const QByteArray& r)
{
    if (TLimitsFrame::checkFraming(r, ReplyLength) != StatusOk)
        return false;
    return (r.at(12) == '+' || r.at(12) == '-') && between(r.at(13), '0', '3') && between(r.at(14), '0', '9') &&
           r.at(15) == ',' && between(r.at(16), '0', '1') && r.at(17) == ',' && between(r.at(18), '0', '3');
}

Values decodeReply(const QByteArray& r)
{
    Values v;
    // The sign is at offset 12 and two digits at 13..14. "-07" gives magnitude 7 and level -7;
    // "+39" passes the shape test but yields 39.
    const int magnitude = (r.at(13) - '0') * 10 + (r.at(14) - '0');
    v.level = r.at(12) == '-' ? -magnitude : magnitude;
    v.sync = r.at(16) - '0';
    v.mode = r.at(18) - '0';
    return v;
}

ReplyStatus readReply(SerialPort& port, quint16 timeoutMs, const std::function<void(const QString&)>& log,
                      Values& out)
{
    const TLimitsFrame::Received r = TLimitsFrame::receive(port, ReplyLength, timeoutMs);
    // The raw reply is logged before any status check, so even a reply with a bad status leaves a
    // line with its length.
    log(QStringLiteral("rcvd:___(%1)_").arg(r.text.size()) + QString::fromLatin1(r.text) + QLatin1Char('_'));
    if (r.status != StatusOk)
        return r.status;
    if (!replyShapeOk(r.text))
        return StatusFormatError;
    log(QStringLiteral("copied:_(18)_") + QString::fromLatin1(r.text.mid(1, 18)) + QLatin1Char('_'));
    log(QStringLiteral("tmpvalString:_(3)_") + QString::fromLatin1(r.text.mid(12, 3)) + QLatin1Char('_'));
    const Values v = decodeReply(r.text);
    // A decoded level such as 39 fails here, returning StatusRangeError with `out` untouched.
    if (!isEntry(v.level))
        return StatusRangeError;
    out = v;
    return StatusOk;
}

QByteArray saveFile(const QString& levelText, int sync, int mode)
{
    return buildPayload(levelText, sync, mode) + ",\r\n";
}

FileOutcome checkFile(const QByteArray& content)
{
    FileOutcome o;
    const QStringList items = configFileItems(content);
    if (items.size() != 4) {
        o.result = FileOutcome::CountInvalid;
        return o;
    }
    Values v;
    v.level = strToInt(items.at(0));
    v.sync = strToInt(items.at(1));
    v.mode = strToInt(items.at(2));
    // A level the list cannot show is refused rather than leaving the old one selected.
    const bool valid = isEntry(v.level) && v.sync >= 0 && v.sync <= 1 && v.mode >= 0 && v.mode <= 3;
    o.result = valid ? FileOutcome::Accepted : FileOutcome::FileInvalid;
    if (valid)
        o.values = v;
    return o;
}

} // namespace R8096
