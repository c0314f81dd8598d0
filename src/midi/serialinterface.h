#pragma once
// The R4451 converter's messages: the requests of the serial command texts and of the
// interface settings, the interface settings reply and command, and the rule the
// baud-rate edit follows. Bytes in, values out; the window only moves them to controls.

#include "core/exchange.h"

#include <QByteArray>
#include <QString>

namespace SerInterface {
// Kinds 1 to 9 are the command texts ("readSerMsg:0" + digit); kind 10 the interface settings.
constexpr int SettingsKind = 10;
constexpr int CommandLength = 19;
constexpr int MinBaud = 1;
constexpr int MaxBaud = 65535;
} // namespace SerInterface

// STX "readSerMsg:0" + kind digit ETX for kinds 1 to 9, STX "readSerCfg" ETX for kind 10.
QByteArray serMessageRequest(int kind);
// The fixed length of the reply a kind is answered with: 56, 96, 36 or 20 bytes.
int serMessageReplyLength(int kind);

// Kinds 5 to 8: bytes 2 to 15 of the reply read "readSerMsg:05,".
bool hasSerMessagePrefix(const QByteArray& reply);
// Status of a command-text reply (kinds 1 to 9). Only the prefix of kinds 5 to 8 can be
// checked; a reply without it, a missing one included, is a format error.
ReplyStatus readSerMessageReply(int kind, const QByteArray& reply);

struct SerSettings {
    int interfaceIndex = -1;  // 0 RS232, 1 RS422; set whenever the framing passed
    bool baudValid = false;
    quint16 baud = 0;
};
// The 20-byte interface settings reply: format error (3) unless framing and interface
// digit are right; conversion error (4) when the baud field is no 16-bit decimal number,
// in which case the interface index is still given.
ReplyStatus readSerSettingsReply(const QByteArray& reply, SerSettings& out);

// A decimal number of at most five digits within 0..65535; false for anything else
// (empty, signs, blanks, letters).
bool convertBaudField(const QByteArray& digits, quint16& value);
// The baud rate as the write takes it: the edit's first five characters.
bool convertBaudText(const QString& editText, quint16& value);

// STX "setSerCfg_" + interface digit + "," + baud rate in five digits + ETX (19 bytes).
QByteArray serSettingsCommand(int interfaceIndex, quint16 baud);

// What the baud-rate edit does with a changed text: every non-digit removed (the caret one
// place further left for each), and a number outside 1..65535 replaced by the default.
// An empty text, typed or left by the filter, stays as it is: there is nothing to check.
struct BaudEdit {
    QString text;
    int caret = 0;
    bool resetToDefault = false;
};
BaudEdit filterBaudText(const QString& text, int caret);
