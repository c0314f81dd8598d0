/*
 * Writes the R8517 command table and settings as one line of comma-separated items, and checks
 * such a line on load. save walks kind, I/O, state and byte in the order that itemOf computes, so
 * item positions agree on both sides. check tests in three stages (count, then form, then range)
 * and returns at the first that fails with its memo line. Only Accepted carries a table and
 * settings.
 */
#include "midi/midiconfigfile.h"

#include "core/convert.h"

namespace {

bool hexDigitsOnly(const QString& item, int length)
{
    int value = 0;
    // The length test comes first, so only items of exactly the required width reach the
    // conversion.
    return item.size() == length && tryHexToInt(item.toLatin1(), value);
}

// Items longer than their form are refused: read whole, "A0FF" would pass as a status.
bool wellFormed(const QStringList& items)
{
    for (int i = 0; i < TMidiConfigFile::CommandItems; ++i)
        if (!hexDigitsOnly(items.at(i), 2))
            return false;
    // Items 192..194 follow the 192 command bytes: the mask, the pulse index and the flag.
    if (!hexDigitsOnly(items.at(192), 4))
        return false;
    if (items.at(193).size() != 1)
        return false;
    const QString& last = items.at(194);
    // The last item is one character, or one character plus CR LF when the split leaves the line
    // end attached.
    return last.size() == 1 || (last.size() == 3 && last.endsWith(QLatin1String("\r\n")));
}

} // namespace

QByteArray TMidiConfigFile::save(const TMidiTable& table, const TMidiSettings& settings)
{
    QByteArray line;
    line.reserve(600);
    auto hex = [](int v, int width) { return QByteArray::number(v, 16).toUpper().rightJustified(width, '0'); };
    for (int kind : {Midi::GPI, Midi::GPO})
        for (int io = 0; io < Midi::IOCount; ++io)
            for (int state : {Midi::ON, Midi::OFF}) {
                const TMidiCommand& c = table[kind][state][io];
                // Each command byte, including the last before the mask, is followed by a comma.
                line += hex(c.status, 2) + ',' + hex(c.data1, 2) + ',' + hex(c.data2, 2) + ',';
            }
    line += hex(settings.pulseMask, 4) + ',' + QByteArray::number(settings.pulseIndex) + ','
            + (settings.throughOut ? '1' : '0') + "\r\n";
    return line;
}

TMidiConfigFile::Outcome TMidiConfigFile::check(const QStringList& items)
{
    Outcome o;
    if (items.size() != ItemCount) {
        o.result = Result::CountError;
        o.memoLine = QStringLiteral("error: file data count is %1, should be %2.").arg(items.size()).arg(ItemCount);
        return o;
    }
    if (!wellFormed(items)) {
        o.result = Result::Corrupted;
        o.memoLine = QStringLiteral("error: file corrupted");
        return o;
    }
    bool inRange = true;
    for (int kind : {Midi::GPI, Midi::GPO})
        for (int io = 0; io < Midi::IOCount; ++io)
            for (int state : {Midi::ON, Midi::OFF}) {
                quint8 bytes[3];
                for (int b = 0; b < 3; ++b) {
                    const int v = items.at(itemOf(kind, io, state, b)).toInt(nullptr, 16);
                    // A status must be 80h or above and a data byte 7Fh or below: "3C" passes as
                    // data but fails as a status. Reading continues after a failure, but the table
                    // is cleared below.
                    inRange = inRange && (b == 0 ? v >= 0x80 : v <= 0x7F);
                    bytes[b] = quint8(v);
                }
                o.table[kind][state][io] = {bytes[0], bytes[1], bytes[2]};
            }
    const QChar pulse = items.at(193).at(0);
    const QChar flag = items.at(194).at(0);
    inRange = inRange && pulse >= QLatin1Char('0') && pulse <= QLatin1Char('3')
              && (flag == QLatin1Char('0') || flag == QLatin1Char('1'));
    if (!inRange) {
        o.result = Result::OutOfRange;
        o.memoLine = QStringLiteral("error: value(s) out of range");
        // A refused load gives back an all-zero table.
        o.table = TMidiTable{};
        return o;
    }
    // Four hexadecimal digits always fit in 16 bits.
    o.settings.pulseMask = quint16(items.at(192).toUInt(nullptr, 16));
    o.settings.pulseIndex = pulse.unicode() - '0';
    o.settings.throughOut = flag == QLatin1Char('1');
    o.result = Result::Accepted;
    return o;
}
