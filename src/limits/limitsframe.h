#pragma once
// The limits exchange shared by every limits window: the request "readLimits", the
// command "setLimits:" answered by ACK, and the reply "sendLimits:" with the checks every
// limits reply goes through first. Each window adds its own payload on top.
//
// Below it, the supervision models' payload (VLM3382, VLM3361, VLM3374): which up-down
// travels in which field, how the supply current is split into two bytes, and the reader
// of its reply. It works on a TLimitStore, so the same code serves the window and tests.

#include "core/exchange.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVector>
#include <functional>

class TLimitsFrame {
public:
    static const QByteArray RequestWord;  // "readLimits"
    static const QByteArray CommandWord;  // "setLimits:"
    static const QByteArray ReplyWord;    // "sendLimits:" (eleven characters)
    // STX and the reply word: the payload starts after them.
    static constexpr int ReplyHeaderLength = 12;

    // STX "readLimits" ETX.
    static QByteArray request();
    // STX "setLimits:" payload ETX.
    static QByteArray command(const QByteArray& payload);
    // STX "sendLimits:" payload ETX (what a device answers).
    static QByteArray reply(const QByteArray& payload);

    // One receive of a limits reply and the common checks after it.
    struct Received {
        QByteArray text;           // exactly the asked length, or empty when the receive failed
        QString receiveErrorText;  // the port's error text right after the receive, before the purge
        int portError = 0;         // after the purge
        QString portErrorText;     // after the purge
        ReplyStatus status = StatusOk;  // Ok, PortError, LengthError or FormatError

        // Characters 13 to N: the payload and the closing ETX.
        QByteArray payloadAndEtx() const { return text.mid(ReplyHeaderLength); }
        // The payload alone.
        QByteArray payload() const { return text.mid(ReplyHeaderLength, text.size() - ReplyHeaderLength - 1); }
    };

    // Receives `length` characters in one receive, purges, then tests in this order: port
    // error (status 1), length (2), STX, reply word and ETX (3). The payload's own checks
    // are the caller's.
    static Received receive(SerialPort& port, int length, quint16 timeoutMs);
    // The same, with the debug lines of the memo-logging readers: "error?(...)" on every
    // read (the receive's own error text), "error(...)" after a port error, "received(...)"
    // once the framing has passed.
    static Received receiveLogged(SerialPort& port, int length, quint16 timeoutMs,
                                  const std::function<void(const QString&)>& log);
    // The length and framing tests alone: StatusOk, StatusLengthError or StatusFormatError.
    static ReplyStatus checkFraming(const QByteArray& text, int length);

    // Sends a command frame in one piece and waits for the acknowledge (purging after it).
    static bool sendCommand(SerialPort& port, const QByteArray& frame, quint16 timeoutMs = Proto::AckTimeoutMs);
};

// 0-9, A-F, a-f.
bool isHexDigitChar(char c);

// What the limits logic needs of a window: its up-downs by name.
class TLimitStore {
public:
    virtual ~TLimitStore() = default;
    // The position as the control reports it when read.
    virtual int position(const QString& upDown) const = 0;
    // Sets the position from the program: no clamping, no click event.
    virtual void setPosition(const QString& upDown, int position) = 0;
    virtual int minimum(const QString& upDown) const = 0;
    virtual int maximum(const QString& upDown) const = 0;
};

// A store of plain values: what the logic is tested against in place of a window.
class TLimitMap : public TLimitStore {
public:
    struct Limit {
        int position = 0;
        int min = 0;
        int max = 0;
    };
    int position(const QString& upDown) const override { return m_limits.value(upDown).position; }
    void setPosition(const QString& upDown, int position) override { m_limits[upDown].position = position; }
    int minimum(const QString& upDown) const override { return m_limits.value(upDown).min; }
    int maximum(const QString& upDown) const override { return m_limits.value(upDown).max; }

    void define(const QString& upDown, int position, int min, int max) { m_limits[upDown] = Limit{position, min, max}; }
    void setMaximum(const QString& upDown, int max) { m_limits[upDown].max = max; }
    bool contains(const QString& upDown) const { return m_limits.contains(upDown); }
    QMap<QString, Limit>& limits() { return m_limits; }

private:
    QMap<QString, Limit> m_limits;
};

namespace Supervision {

enum Variant : int { VLM3382 = 1, VLM3361 = 2, VLM3374 = 3 };

// The model code of a variant ("VLM3382" ...), empty for anything else.
QString modelCode(int variant);

enum class FieldPart {
    Whole,     // the position as it stands
    LowByte,   // supply current, position AND 255
    HighByte,  // supply current, (position AND FF00h) >> 8
};

struct LimitField {
    QString upDown;
    FieldPart part = FieldPart::Whole;
};

// Field i of the model's payload; empty for an unknown variant.
const QVector<LimitField>& payloadLayout(int variant);
// Number of codes n of the payload.
int codeCount(int variant);

// The supply current's two up-downs.
extern const QString SupplyAlarm;  // "upDownPSU1CurrentALARM"
extern const QString SupplyOkay;   // "upDownPSU1CurrentOKAY"

// "05,FA,..." from the store's positions, no check of range or order.
QByteArray buildPayload(int variant, const TLimitStore& store);
// STX "setLimits:" payload ETX.
QByteArray buildCommand(int variant, const TLimitStore& store);

// Shape test and conversion of characters 13 to N of a reply (payload and ETX): fields of
// two hexadecimal digits (either case) separated by ",". StatusFormatError for a misshapen
// payload, StatusConversionError for a field that does not convert, else StatusOk with
// one code per field in `codes`.
ReplyStatus parsePayload(int variant, const QByteArray& payloadAndEtx, QVector<int>& codes);

// Puts a code array in the model's payload layout into the store: every up-down takes its
// entry as a 16-bit signed value, the supply currents low byte + 256 x high byte (after
// all others). Nothing is clamped or checked. An array shorter than the layout changes
// nothing and returns false.
bool applyCodes(int variant, const QVector<int>& codes, TLimitStore& store);

// The supervision reader over an open port: receives the model's reply, writes its debug
// lines through `log`, and on status 0 fills `codes` (nothing else is touched).
ReplyStatus readReply(SerialPort& port, int variant, quint16 timeoutMs, const std::function<void(const QString&)>& log,
                      QVector<int>& codes);

} // namespace Supervision

// Reply length N and separator count (n - 1), indexed by the variant (entry 0 unused).
extern const quint8 limitsReplyLength[4];
extern const quint8 limitsSeparatorCount[4];
