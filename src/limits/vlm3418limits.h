#pragma once
// The VLM3418's limit set without a window: two temperatures (whole degrees) and ten
// output start delays (seconds), always in this order: ALARM, OKAY, OUT 1 .. OUT 10. The
// command, the reply, the configuration file and the window all use it.
//
// On the wire a temperature travels in tenths of a degree as four hexadecimal digits, a
// delay as two. A reply is checked for its shape first, then field by field for its
// range; only a reply whose twelve fields all pass gives a set.

#include "core/exchange.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <functional>

namespace Vlm3418 {

constexpr int ValueCount = 12;
constexpr int ReplyLength = 52;
constexpr int PayloadLength = 39;  // reply bytes 13 to 51
constexpr int TempMin = 40;
constexpr int TempMax = 99;
constexpr int DelayMin = 1;
constexpr int DelayMax = 60;

// "01C2,0190,01,..." from twelve values; nothing is checked.
QByteArray buildPayload(const QVector<int>& values);
// STX "setLimits:" payload ETX.
QByteArray buildCommand(const QVector<int>& values);

// The payload's shape: 4 + 4 hexadecimal digits for the temperatures and 2 for each delay
// (either case), with "," between the fields.
bool payloadShapeOk(const QByteArray& payload);

// Converts and range-tests the fields in order, logging "index temp: ..." and "index
// delay: ..." for each one taken, and stops at the first that fails. StatusFormatError for
// a misshapen payload (nothing logged), StatusConversionError, StatusRangeError, or
// StatusOk with the twelve values in `values`.
ReplyStatus parsePayload(const QByteArray& payload, const std::function<void(const QString&)>& log,
                         QVector<int>& values);

// The reader over an open port: receive, purge, the common checks and this model's own,
// with every debug line through `log`. On status 0 `values` holds the set; otherwise it
// is untouched.
ReplyStatus readReply(SerialPort& port, quint16 timeoutMs, const std::function<void(const QString&)>& log,
                      QVector<int>& values);

// What SAVE demands: both temperatures in 40..99, ALARM above OKAY, every delay in 1..60.
bool limitSetValid(const QVector<int>& values);

// The file's content: the twelve values in decimal, each followed by ",", and a line end.
QByteArray saveFile(const QVector<int>& values);

struct FileOutcome {
    enum Result { Accepted, CountInvalid, DataInvalid } result = CountInvalid;
    int items = 0;
    QVector<int> values;  // Accepted only
    // "file invalid (count: 12)" or "file invalid (data invalid)"; empty when accepted.
    QString memoLine() const;
};
// Checks a file's whole content: 13 items, then twelve integers in their ranges. An item
// that is not an integer raises ConvertError, after the count test and before any range
// result counts.
FileOutcome checkFile(const QByteArray& content);

} // namespace Vlm3418
