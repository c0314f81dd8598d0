#pragma once
// Text-to-number conversions that raise on bad input, as the file and reply readers need:
// a file item that is not a number ends the operation through the application's report.

#include <QString>
#include <stdexcept>

class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decimal integer with an optional sign, or "$" followed by hexadecimal digits, after
// optional leading blanks or tabs; anything else (a trailing blank included) raises.
int strToInt(const QString& text);
// Like strToInt, but returns false instead of raising.
bool tryStrToInt(const QString& text, int& value);
// Hexadecimal digits of either case; false for anything else (empty text included).
bool tryHexToInt(const QByteArray& text, int& value);
// Decimal digits only (no blank, sign or prefix), at most nine of them; false for anything
// else (empty text included). For fixed-width fields whose every character must be a digit.
bool tryDecimalDigits(const QByteArray& text, int& value);
