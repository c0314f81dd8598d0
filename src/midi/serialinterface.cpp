/*
 * Builds and checks the R4451 converter's messages: the requests for the nine command texts and
 * for the settings, the settings reply and command, and the baud-rate edit rule. convertBaudField
 * reads the baud field of both the reply and the edit text, so the same limit of at most five
 * decimal digits and no more than 65535 applies to both. serSettingsCommand writes the value back
 * padded to five digits.
 */
#include "midi/serialinterface.h"

#include "core/convert.h"

namespace {
const QByteArray MessageWord("readSerMsg:");
const QByteArray SettingsRequestWord("readSerCfg");
const QByteArray SettingsReplyWord("readSerCfg:");
const QByteArray SettingsCommandWord("setSerCfg_");
const QByteArray MessagePrefix("readSerMsg:05,");
const QString DefaultBaudText = QStringLiteral("9600");
} // namespace

QByteArray serMessageRequest(int kind)
{
    if (kind == SerInterface::SettingsKind)
        return makeFrame(SettingsRequestWord);
    // Kind 3 gives "readSerMsg:" followed by "03".
    return makeFrame(MessageWord, "0" + QByteArray::number(kind));
}

int serMessageReplyLength(int kind)
{
    if (kind >= 1 && kind <= 4)
        return 56;
    if (kind >= 5 && kind <= 8)
        return 96;
    if (kind == 9)
        return 36;
    // Any kind outside 1..9, the settings kind included, expects 20 bytes, the length
    // readSerSettingsReply requires.
    return 20;
}

bool hasSerMessagePrefix(const QByteArray& reply)
{
    // mid stops at the end of the array, so a short or empty reply fails the comparison.
    return reply.mid(1, MessagePrefix.size()) == MessagePrefix;
}

ReplyStatus readSerMessageReply(int kind, const QByteArray& reply)
{
    // Kinds other than 5..8 are never checked and always give StatusOk.
    if (kind >= 5 && kind <= 8 && !hasSerMessagePrefix(reply))
        return StatusFormatError;
    return StatusOk;
}

bool convertBaudField(const QByteArray& digits, quint16& value)
{
    int v = 0;
    // The size test keeps long digit runs out before conversion, and the bound refuses "70000".
    if (digits.size() > 5 || !tryDecimalDigits(digits, v) || v > 0xFFFF)
        return false;
    value = quint16(v);
    return true;
}

bool convertBaudText(const QString& editText, quint16& value)
{
    const QString first = editText.left(5);
    // Only characters up to 0x7F are passed on to the Latin-1 conversion.
    for (QChar c : first)
        if (c.unicode() > 0x7F)
            return false;
    return convertBaudField(first.toLatin1(), value);
}

ReplyStatus readSerSettingsReply(const QByteArray& reply, SerSettings& out)
{
    // Layout: STX at 0, the word at 1..11, the interface digit at 12, a comma at 13, the baud
    // digits at 14..18 and ETX at 19.
    if (reply.size() != 20 || reply.at(0) != Proto::STX || reply.mid(1, 11) != SettingsReplyWord
        || (reply.at(12) != '0' && reply.at(12) != '1') || reply.at(13) != ',' || reply.at(19) != Proto::ETX)
        return StatusFormatError;
    // The interface index is set before the baud test, so a conversion error still reports it.
    out.interfaceIndex = reply.at(12) - '0';
    out.baudValid = convertBaudField(reply.mid(14, 5), out.baud);
    return out.baudValid ? StatusOk : StatusConversionError;
}

QByteArray serSettingsCommand(int interfaceIndex, quint16 baud)
{
    return makeFrame(SettingsCommandWord,
                     QByteArray::number(interfaceIndex) + ',' + QByteArray::number(baud).rightJustified(5, '0'));
}

BaudEdit filterBaudText(const QString& text, int caret)
{
    BaudEdit r{text, caret, false};
    if (text.isEmpty())
        return r;
    // Walking backwards keeps removals from shifting characters not yet visited. The caret moves
    // left once for each removed character wherever it stood, never below 0.
    for (int i = r.text.size() - 1; i >= 0; --i) {
        const QChar c = r.text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            r.text.remove(i, 1);
            r.caret = qMax(0, r.caret - 1);
        }
    }
    if (r.text.isEmpty())
        return r;
    bool ok = false;
    // A digit run too long for toLongLong fails ok and is reset like any out-of-range number: "0"
    // becomes "9600" with the caret at 4.
    const qlonglong n = r.text.toLongLong(&ok);
    if (!ok || n < SerInterface::MinBaud || n > SerInterface::MaxBaud) {
        r.text = DefaultBaudText;
        r.caret = int(r.text.size());
        r.resetToDefault = true;
    }
    return r;
}
