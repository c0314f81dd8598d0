#pragma once
// The R8096's three settings without a window: the output level (one of 41 list entries,
// "20" down to "-20"), the frame sync source and the GPI mode. The level travels and is
// filed as a Signed field ("+05", "-07"), the two indexes as single digits.

#include "core/exchange.h"
#include "limits/limitsfilecheck.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace R8096 {

constexpr int ReplyLength = 20;
constexpr int InitialLevelIndex = 20;  // "0"

// "20", "19", .. "0", .. "-20".
QStringList levelEntries();

// "-07,1,2" from the level entry's text and the two indexes; nothing is checked.
QByteArray buildPayload(const QString& levelText, int sync, int mode);
QByteArray buildCommand(const QString& levelText, int sync, int mode);

struct Values {
    int level = 0;
    int sync = 0;
    int mode = 0;
};

// Every byte of a 20-byte reply in its class: framing and word, a sign, a level of two
// decimal digits whose first is "0".."3", a sync digit "0".."1" and a mode digit "0".."3".
bool replyShapeOk(const QByteArray& reply);
Values decodeReply(const QByteArray& reply);

// The reader over an open port. Logs "rcvd:___(...)" whatever arrived, then for a reply of
// the right form "copied:_(...)" and "tmpvalString:_(...)". A level that names no list
// entry is StatusRangeError: such a reply must not leave the old level on screen as if it
// had been read. On status 0 `out` holds the reply's values.
ReplyStatus readReply(SerialPort& port, quint16 timeoutMs, const std::function<void(const QString&)>& log,
                      Values& out);

// The file's content: level as a Signed field, sync, mode, each followed by ",", a line end.
QByteArray saveFile(const QString& levelText, int sync, int mode);

struct FileOutcome : TLimitsFileCheck {
    Values values;  // Accepted only
};
// Four items; a level that names a list entry (-20..20, a leading "+" allowed), sync 0..1,
// mode 0..3. An item that is not an integer raises ConvertError.
FileOutcome checkFile(const QByteArray& content);

} // namespace R8096
