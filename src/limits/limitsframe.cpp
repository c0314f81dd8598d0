/*
 * Implements the limits frame words and the checks applied to every limits reply, then the
 * supervision models' payload. Sending runs buildPayload, then buildCommand, then sendCommand.
 * Reading runs readReply, then receiveLogged, receive and checkFraming, and finally parsePayload.
 * applyCodes writes such a code array back into a TLimitStore. The per-variant field layouts are
 * built once, on the first call to payloadLayout, and are shared with TLimitsConfigFile.
 */
#include "limits/limitsframe.h"

#include "core/convert.h"

const QByteArray TLimitsFrame::RequestWord = QByteArrayLiteral("readLimits");
const QByteArray TLimitsFrame::CommandWord = QByteArrayLiteral("setLimits:");
const QByteArray TLimitsFrame::ReplyWord = QByteArrayLiteral("sendLimits:");

QByteArray TLimitsFrame::request()
{
    return makeFrame(RequestWord);
}

QByteArray TLimitsFrame::command(const QByteArray& payload)
{
    return makeFrame(CommandWord, payload);
}

QByteArray TLimitsFrame::reply(const QByteArray& payload)
{
    return makeFrame(ReplyWord, payload);
}

ReplyStatus TLimitsFrame::checkFraming(const QByteArray& text, int length)
{
    // The shortest accepted reply is 13 characters: STX, the 11-character word and ETX. Any length
    // mismatch is reported before the content is examined.
    if (text.size() != length || length < ReplyHeaderLength + 1)
        return StatusLengthError;
    // The reply word must occupy characters 1 to 11 exactly, and the frame must end with ETX.
    if (text.at(0) != Proto::STX || text.mid(1, ReplyWord.size()) != ReplyWord || text.at(length - 1) != Proto::ETX)
        return StatusFormatError;
    return StatusOk;
}

TLimitsFrame::Received TLimitsFrame::receive(SerialPort& port, int length, quint16 timeoutMs)
{
    Received r;
    // The error text is read before the purge and read again after it, so the receive's own error
    // text is kept apart from the purge's.
    r.text = port.recvString(length, timeoutMs);
    r.receiveErrorText = port.lastErrorText();
    port.purge();
    r.portError = port.lastError();
    r.portErrorText = port.lastErrorText();
    // A port error takes precedence: the framing is checked only when the error code after the
    // purge is 0.
    r.status = r.portError != 0 ? StatusPortError : checkFraming(r.text, length);
    return r;
}

TLimitsFrame::Received TLimitsFrame::receiveLogged(SerialPort& port, int length, quint16 timeoutMs,
                                                   const std::function<void(const QString&)>& log)
{
    const Received r = receive(port, length, timeoutMs);
    const QString len = QString::number(r.text.size());
    const QString text = QString::fromLatin1(r.text);
    // The "error?" line is logged on every read. A length or format error adds no second line.
    log(QStringLiteral("error?(") + r.receiveErrorText + QStringLiteral("), buffer(") + len + QStringLiteral("):_") + text +
        QLatin1Char('_'));
    if (r.status == StatusPortError)
        log(QStringLiteral("error(") + r.portErrorText + QStringLiteral("), buffer(") + len + QStringLiteral("):_") + text +
            QLatin1Char('_'));
    else if (r.status == StatusOk)
        log(QStringLiteral("received(") + len + QStringLiteral("):_") + text + QLatin1Char('_'));
    return r;
}

bool TLimitsFrame::sendCommand(SerialPort& port, const QByteArray& frame, quint16 timeoutMs)
{
    port.sendString(frame);
    return waitForAckAndPurge(port, timeoutMs);
}

bool isHexDigitChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Each length is 12 header characters plus 3 per code (two digits and a comma, with ETX after the
// last). For example, VLM3374 gives 12 + 3 × 34 = 114.
const quint8 limitsReplyLength[4] = {0, 168, 150, 114};
const quint8 limitsSeparatorCount[4] = {0, 51, 45, 33};

namespace Supervision {

const QString SupplyAlarm = QStringLiteral("upDownPSU1CurrentALARM");
const QString SupplyOkay = QStringLiteral("upDownPSU1CurrentOKAY");

QString modelCode(int variant)
{
    switch (variant) {
    case VLM3382:
        return QStringLiteral("VLM3382");
    case VLM3361:
        return QStringLiteral("VLM3361");
    case VLM3374:
        return QStringLiteral("VLM3374");
    default:
        return QString();
    }
}

namespace {

QString two(int k)
{
    // For example, 3 becomes "03".
    return QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
}

// Field order: the temperature pair, the PSU voltage set, VLM3382's 24 output voltages, the two
// supply low bytes, the output current pairs, the delays, and last the two supply high bytes. That
// gives 52, 46 and 34 fields.
QVector<LimitField> makeLayout(int variant)
{
    QVector<LimitField> f;
    auto add = [&f](const QString& name, FieldPart part = FieldPart::Whole) { f.append(LimitField{name, part}); };
    add(QStringLiteral("upDownTempALARM"));
    add(QStringLiteral("upDownTempOKAY"));
    add(QStringLiteral("upDownVoltageALARM_high"));
    add(QStringLiteral("upDownVoltageOKAY_high"));
    add(QStringLiteral("upDownVoltageOKAY_low"));
    add(QStringLiteral("upDownVoltageALARM_low"));
    int outputs = 0;
    if (variant == VLM3382) {
        outputs = 6;
        for (int k = 1; k <= 6; ++k) {
            const QString o = QStringLiteral("upDownVoltageOUT_%1_").arg(k);
            add(o + QStringLiteral("ALARM_high"));
            add(o + QStringLiteral("OKAY_high"));
            add(o + QStringLiteral("OKAY_low"));
            add(o + QStringLiteral("ALARM_low"));
        }
    } else if (variant == VLM3361) {
        outputs = 12;
    } else {
        outputs = 8;
    }
    add(SupplyAlarm, FieldPart::LowByte);
    add(SupplyOkay, FieldPart::LowByte);
    for (int k = 1; k <= outputs; ++k) {
        add(QStringLiteral("upDownOUT%1CurrentALARM").arg(two(k)));
        add(QStringLiteral("upDownOUT%1CurrentOKAY").arg(two(k)));
    }
    for (int k = 1; k <= outputs; ++k)
        add(QStringLiteral("upDownOUT%1Delay").arg(two(k)));
    add(SupplyAlarm, FieldPart::HighByte);
    add(SupplyOkay, FieldPart::HighByte);
    return f;
}

QByteArray hexField(int value)
{
    // At least two upper-case digits; a negative value as its 16-bit pattern.
    return QByteArray::number(uint(value) & 0xFFFFu, 16).toUpper().rightJustified(2, '0');
}

} // namespace

const QVector<LimitField>& payloadLayout(int variant)
{
    static const QVector<LimitField> none;
    // Built once, on the first call; entry variant - 1 belongs to each variant.
    static const QVector<LimitField> layouts[3] = {makeLayout(VLM3382), makeLayout(VLM3361), makeLayout(VLM3374)};
    // Checked before indexing, so the layouts array is never read out of range.
    if (variant < VLM3382 || variant > VLM3374)
        return none;
    return layouts[variant - 1];
}

int codeCount(int variant)
{
    return int(payloadLayout(variant).size());
}

QByteArray buildPayload(int variant, const TLimitStore& store)
{
    QByteArray p;
    const QVector<LimitField>& layout = payloadLayout(variant);
    for (int i = 0; i < layout.size(); ++i) {
        const LimitField& f = layout.at(i);
        const int pos = store.position(f.upDown);
        int v = pos;
        if (f.part == FieldPart::LowByte)
            v = pos & 0xFF;
        else if (f.part == FieldPart::HighByte)
            v = (pos & 0xFF00) >> 8;
        // Commas go between fields only; unlike the config file, the payload has no trailing
        // comma.
        if (i > 0)
            p.append(',');
        p.append(hexField(v));
    }
    return p;
}

QByteArray buildCommand(int variant, const TLimitStore& store)
{
    return TLimitsFrame::command(buildPayload(variant, store));
}

ReplyStatus parsePayload(int variant, const QByteArray& payloadAndEtx, QVector<int>& codes)
{
    const int n = codeCount(variant);
    // The size must be n fields × 2 digits plus n - 1 commas plus ETX. For example, VLM3374 needs
    // 102. The ETX itself was already checked by checkFraming.
    if (n == 0 || payloadAndEtx.size() != 3 * n)
        return StatusFormatError;
    const char* s = payloadAndEtx.constData();
    // Fields of two digits, each but the last followed by ",".
    for (int i = 0; i < n - 1; ++i)
        if (!isHexDigitChar(s[3 * i]) || !isHexDigitChar(s[3 * i + 1]) || s[3 * i + 2] != ',')
            return StatusFormatError;
    // The last field's third character is the ETX and is not tested here.
    if (!isHexDigitChar(s[3 * n - 3]) || !isHexDigitChar(s[3 * n - 2]))
        return StatusFormatError;
    QVector<int> out(n, 0);
    for (int i = 0; i < n; ++i) {
        int v = 0;
        if (!tryHexToInt(payloadAndEtx.mid(3 * i, 2), v))
            return StatusConversionError;
        out[i] = v;
    }
    // `codes` is assigned only after every field has converted, so any failure leaves it
    // unchanged.
    codes = out;
    return StatusOk;
}

bool applyCodes(int variant, const QVector<int>& codes, TLimitStore& store)
{
    const QVector<LimitField>& layout = payloadLayout(variant);
    if (layout.isEmpty() || codes.size() < layout.size())
        return false;
    const QVector<int> copy = codes;
    // Each supply current's bytes arrive in separate fields, so they are collected here and
    // combined after the loop.
    int alarmLow = 0, alarmHigh = 0, okayLow = 0, okayHigh = 0;
    for (int i = 0; i < layout.size(); ++i) {
        const LimitField& f = layout.at(i);
        const int v = copy.at(i);
        if (f.part == FieldPart::Whole) {
            store.setPosition(f.upDown, qint16(v));
            continue;
        }
        // Any split field that is not the alarm field is treated as the okay field.
        const bool alarm = f.upDown == SupplyAlarm;
        if (f.part == FieldPart::LowByte)
            (alarm ? alarmLow : okayLow) = v;
        else
            (alarm ? alarmHigh : okayHigh) = v;
    }
    // Formed in 16 signed bits: a high byte of 80h or more gives a negative code.
    store.setPosition(SupplyAlarm, qint16(quint16(alarmLow + 256 * alarmHigh)));
    store.setPosition(SupplyOkay, qint16(quint16(okayLow + 256 * okayHigh)));
    return true;
}

ReplyStatus readReply(SerialPort& port, int variant, quint16 timeoutMs, const std::function<void(const QString&)>& log,
                      QVector<int>& codes)
{
    // An unknown variant asks for 0 characters, which checkFraming always rejects as a length
    // error.
    const int n = (variant >= VLM3382 && variant <= VLM3374) ? limitsReplyLength[variant] : 0;
    const TLimitsFrame::Received r = TLimitsFrame::receiveLogged(port, n, timeoutMs, log);
    if (r.status != StatusOk)
        return r.status;
    // The payload together with its ETX, the form parsePayload expects; it is logged as
    // "copied(n)".
    const QByteArray copied = r.payloadAndEtx();
    log(QStringLiteral("copied(") + QString::number(copied.size()) + QStringLiteral("):_") + QString::fromLatin1(copied) +
        QLatin1Char('_'));
    return parsePayload(variant, copied, codes);
}

} // namespace Supervision
