/*
 * Turns text into int for file items and device replies. There is a general parser that takes a
 * sign or "$" hexadecimal, a wrapper that raises ConvertError instead of returning false, and two
 * fixed-field parsers over raw bytes that accept only digits. tryStrToInt checks every character
 * itself before Qt converts the text, then range-checks the 64-bit result against int. On false,
 * `value` is never written.
 */
#include "core/convert.h"

#include <climits>

bool tryStrToInt(const QString& input, int& value)
{
    // Leading blanks and tabs are skipped, as the conversion the files were written for
    // always did; anything after the number is refused.
    int skip = 0;
    while (skip < input.size() && (input.at(skip) == QLatin1Char(' ') || input.at(skip) == QLatin1Char('\t')))
        ++skip;
    const QString text = input.mid(skip);
    if (text.isEmpty())
        return false;
    bool ok = false;
    qlonglong v = 0;
    if (text.startsWith(QLatin1Char('$'))) {
        // Qt's conversion would also take blanks, a sign or a "0x" prefix; a file item
        // holds nothing but the digits.
        const QString digits = text.mid(1);
        if (digits.isEmpty())
            return false;
        // For example "$1A" gives 26; "$-1" or "$ 1A" are refused here.
        for (const QChar c : digits) {
            const char16_t u = c.unicode();
            if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f')))
                return false;
        }
        v = digits.toLongLong(&ok, 16);
    } else {
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            // A sign is allowed only at position 0; a lone "+" or "-" passes this loop but then
            // fails toLongLong.
            if (!(c.isDigit() && c.unicode() < 128) && !(i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+'))))
                return false;
        }
        v = text.toLongLong(&ok, 10);
    }
    // "2147483648" and "$FFFFFFFF" parse as qlonglong but lie above INT_MAX, so both give false.
    if (!ok || v < INT_MIN || v > INT_MAX)
        return false;
    value = int(v);
    return true;
}

int strToInt(const QString& text)
{
    int v = 0;
    if (!tryStrToInt(text, v))
        throw ConvertError(QStringLiteral("\"%1\" is an invalid integer").arg(text).toStdString());
    return v;
}

bool tryHexToInt(const QByteArray& text, int& value)
{
    // Seven hex digits at most keep v at or below 0xFFFFFFF, so the accumulation cannot overflow
    // int.
    if (text.isEmpty() || text.size() > 7)
        return false;
    int v = 0;
    for (char c : text) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            return false;
        v = v * 16 + d;
    }
    value = v;
    return true;
}

bool tryDecimalDigits(const QByteArray& text, int& value)
{
    // Nine digits at most give 999999999, below INT_MAX.
    if (text.isEmpty() || text.size() > 9)
        return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    value = v;
    return true;
}
