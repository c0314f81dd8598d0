/*
 * Converts the VLM3418 limit set between twelve integers and the forms it takes outside the
 * program: the hexadecimal payload of the set command, the received reply and the decimal
 * configuration file. Outgoing values pass through buildPayload into a frame. Incoming replies
 * pass through readReply, which receives the frame and hands its payload to parsePayload, which
 * tests the whole shape with payloadShapeOk before it converts and range-tests field by field.
 * Fields 0 and 1 are temperatures and all later ones are delays; fieldStart and fieldWidth fix
 * where each field sits in the 39-byte payload.
 */
#include "limits/vlm3418limits.h"

#include "core/convert.h"
#include "core/textfile.h"
#include "limits/limitsframe.h"

namespace Vlm3418 {

namespace {

QByteArray hex(int value, int digits)
{
    // Masking to 16 bits keeps a negative value to four digits at most. rightJustified pads but
    // never cuts, so hex(450, 4) gives "01C2".
    return QByteArray::number(uint(value) & 0xFFFFu, 16).toUpper().rightJustified(digits, '0');
}

bool isTemperature(int index)
{
    return index < 2;
}

bool inRange(int index, int value)
{
    return isTemperature(index) ? value >= TempMin && value <= TempMax : value >= DelayMin && value <= DelayMax;
}

// Start of field i within the payload, and its width.
int fieldStart(int i)
{
    // Temperatures sit at 0 and 5, delays at 10, 13, …, 37, so the last delay ends at byte 39, the
    // payload length.
    return isTemperature(i) ? 5 * i : 10 + 3 * (i - 2);
}

int fieldWidth(int i)
{
    return isTemperature(i) ? 4 : 2;
}

} // namespace

QByteArray buildPayload(const QVector<int>& values)
{
    QByteArray p;
    for (int i = 0; i < ValueCount; ++i) {
        if (i > 0)
            p.append(',');
        // QVector::value gives 0 for a missing index, so a short vector still yields twelve
        // fields.
        const int v = values.value(i);
        // A temperature goes out in tenths: 45 degrees becomes 450, sent as "01C2".
        p.append(isTemperature(i) ? hex(v * 10, 4) : hex(v, 2));
    }
    return p;
}

QByteArray buildCommand(const QVector<int>& values)
{
    return TLimitsFrame::command(buildPayload(values));
}

bool payloadShapeOk(const QByteArray& payload)
{
    if (payload.size() != PayloadLength)
        return false;
    for (int i = 0; i < ValueCount; ++i) {
        const int start = fieldStart(i);
        // Both upper- and lower-case hexadecimal digits are accepted here.
        for (int k = 0; k < fieldWidth(i); ++k)
            if (!isHexDigitChar(payload.at(start + k)))
                return false;
        // Every field but the last must be followed by a comma.
        if (i + 1 < ValueCount && payload.at(start + fieldWidth(i)) != ',')
            return false;
    }
    return true;
}

ReplyStatus parsePayload(const QByteArray& payload, const std::function<void(const QString&)>& log,
                         QVector<int>& values)
{
    // Fields are read only after the whole shape has passed: a general hexadecimal
    // conversion would take blanks, signs and "0x" as part of a number.
    if (!payloadShapeOk(payload))
        return StatusFormatError;
    QVector<int> out(ValueCount, 0);
    for (int i = 0; i < ValueCount; ++i) {
        int v = 0;
        if (!tryHexToInt(payload.mid(fieldStart(i), fieldWidth(i)), v))
            return StatusConversionError;
        if (isTemperature(i)) {
            log(QStringLiteral("index temp: %1 // value: %2").arg(i).arg(v));
            // The range is tested on the tenths, 400..990. The division below truncates, so 455 is
            // stored as 45.
            if (v < TempMin * 10 || v > TempMax * 10)
                return StatusRangeError;
            out[i] = v / 10;
        } else {
            log(QStringLiteral("index delay: %1 // value: %2").arg(i - 2).arg(v));
            if (!inRange(i, v))
                return StatusRangeError;
            out[i] = v;
        }
    }
    // `values` is assigned only here, so every failing return leaves the caller's vector as it
    // was.
    values = out;
    return StatusOk;
}

ReplyStatus readReply(SerialPort& port, quint16 timeoutMs, const std::function<void(const QString&)>& log,
                      QVector<int>& values)
{
    const TLimitsFrame::Received r = TLimitsFrame::receiveLogged(port, ReplyLength, timeoutMs, log);
    // A receive failure is returned unchanged, and the payload is not parsed.
    if (r.status != StatusOk)
        return r.status;
    const QByteArray payload = r.payload();
    log(QStringLiteral("copied(%1):_").arg(payload.size()) + QString::fromLatin1(payload) + QLatin1Char('_'));
    return parsePayload(payload, log, values);
}

bool limitSetValid(const QVector<int>& values)
{
    if (values.size() != ValueCount)
        return false;
    for (int i = 0; i < ValueCount; ++i)
        if (!inRange(i, values.at(i)))
            return false;
    // ALARM must be strictly above OKAY: equal temperatures fail.
    return values.at(0) > values.at(1);
}

QByteArray saveFile(const QVector<int>& values)
{
    QByteArray line;
    // The last value is followed by a comma too. checkFile's expected count of ValueCount + 1
    // items assumes this trailing comma.
    for (int v : values)
        line.append(QByteArray::number(v)).append(',');
    return line.append("\r\n");
}

QString FileOutcome::memoLine() const
{
    // Accepted falls out of the switch and gives an empty string.
    switch (result) {
    case CountInvalid:
        return QStringLiteral("file invalid (count: %1)").arg(items);
    case DataInvalid:
        return QStringLiteral("file invalid (data invalid)");
    case Accepted:
        break;
    }
    return QString();
}

FileOutcome checkFile(const QByteArray& content)
{
    FileOutcome o;
    const QStringList items = configFileItems(content);
    o.items = int(items.size());
    // Twelve values plus the item after the trailing comma give the required 13.
    if (o.items != ValueCount + 1) {
        o.result = FileOutcome::CountInvalid;
        return o;
    }
    // Every item is converted, also after a failed range test, so that an item that is no
    // number always ends the load through the conversion error.
    QVector<int> values(ValueCount, 0);
    bool valid = true;
    for (int i = 0; i < ValueCount; ++i) {
        values[i] = strToInt(items.at(i));
        valid = valid && inRange(i, values.at(i));
    }
    if (!valid) {
        o.result = FileOutcome::DataInvalid;
        return o;
    }
    o.result = FileOutcome::Accepted;
    // values is filled only for an accepted file.
    o.values = values;
    return o;
}

} // namespace Vlm3418
