#pragma once
// The R5038's four settings without a window: attack, release, input priority and
// generator rate. On the wire attack and release are two hexadecimal digits, the two
// indexes one decimal digit each; in the file all four are decimal.

#include "core/exchange.h"
#include "limits/limitsfilecheck.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace R5038 {

struct Settings {
    int attack = 50;     // 0..60 on screen
    int release = 50;    // 1..60 on screen
    int priority = 0;    // 0..2
    int generator = 1;   // 0..2
};

constexpr int ReplyLength = 22;

// "32,32,0,1": nothing is checked.
QByteArray buildPayload(const Settings& s);
QByteArray buildCommand(const Settings& s);

// Every byte of a 22-byte reply in its class: framing and word, attack and release with a
// first digit "0".."3" and a hexadecimal second digit of either case, indexes "0".."2".
bool replyShapeOk(const QByteArray& reply);
// The values of a reply that passed the shape test, attack and release as sent (0..63).
Settings decodeReply(const QByteArray& reply);

// The reader over an open port: receive, purge, the common checks and the byte classes;
// on status 0 it logs "rcvd:___(...)" and "copied:_(...)" and fills `out`.
ReplyStatus readReply(SerialPort& port, quint16 timeoutMs, const std::function<void(const QString&)>& log,
                      Settings& out);

// The file's content: the four values in decimal, each followed by ",", and a line end.
QByteArray saveFile(const Settings& s);

struct FileOutcome : TLimitsFileCheck {
    Settings settings;  // Accepted only
};
// Five items; attack and release 1..60 (a saved attack of 0 is refused), both indexes
// 0..2. An item that is not an integer raises ConvertError.
FileOutcome checkFile(const QByteArray& content);

// The hidden service commands: no payload, no acknowledge.
enum class Service { In1On, In1Off, In2On, In2Off };
QByteArray serviceFrame(Service s);

} // namespace R5038
