#pragma once
// What every exchange with a device shares: the frame, the acknowledge wait, the reply
// status and its texts, the signed field, and the port object's life for one operation.

#include "core/serialport.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace Proto {
constexpr char STX = 0x02;
constexpr char ETX = 0x03;
constexpr char ACK = 0x06;

constexpr int ReplyTimeoutMs = 5000;
constexpr int AckTimeoutMs = 5000;
constexpr int OpenPauseMs = 250;
} // namespace Proto

// Reply status of every reply reader.
enum ReplyStatus : quint8 {
    StatusOk = 0,
    StatusPortError = 1,
    StatusLengthError = 2,
    StatusFormatError = 3,
    StatusConversionError = 4,
    StatusRangeError = 5,
};

// STX + word + payload + ETX.
QByteArray makeFrame(const QByteArray& word, const QByteArray& payload = QByteArray());

// One byte within the timeout; true only for ACK with no port error. Purges afterwards,
// whatever came.
bool waitForAckAndPurge(SerialPort& port, quint16 timeoutMs);
// The boot loader's variant: the same test, without the purge.
bool waitForAck(SerialPort& port, quint16 timeoutMs);

// Which statuses a window family names; the others read "request failed (unknown error)".
struct StatusWording {
    bool namesConversion = false;
    bool namesDataRange = false;
    QString portErrorPrefix;  // put before the port error text of status 1
    bool lengthIsChecksum = false;  // status 2 of a reader that tests a checksum in place of the length
};
// The families of windows and how they word a reply status.
namespace Wording {
// K23817, K23804, K21640, supervision, R5038, R8096, R8517, K20586: status 4 unnamed.
inline StatusWording plain() { return {}; }
// R8049, R6115, R6127, R6164.
inline StatusWording conversion() { return {true, false, QString()}; }
// VLM3418.
inline StatusWording conversionAndRange() { return {true, true, QString()}; }
// R4451 reads.
inline StatusWording serialInterface() { return {false, false, QStringLiteral("ser: ")}; }
// Signal-processor page reads: status 2 is the page checksum.
inline StatusWording signalProcessor() { return {false, false, QString(), true}; }
} // namespace Wording

QString replyStatusText(int status, const QString& portErrorText, const StatusWording& wording = {});
// "timeout (" + prefix + text + ")": the message of a write whose acknowledge did not come
// (the serial-interface window puts "synaSer:" before the port's text).
QString writeTimeoutText(const QString& portErrorText, const QString& prefix = QString());
// "comm failed (" + text + ")": a missing acknowledge in the signal-processor runs.
QString commFailedText(const QString& portErrorText);

// A decimal text as a sign and at least two digits: "5" -> "+05", "-40" -> "-40".
QString formatSignedValue(const QString& s);

// The port name every exchange uses: the start window's selected port-list entry, or the
// text typed into the list when no entry is selected (empty while no start window exists).
QString selectedPortName();
// Number of entries of the start window's port list (0 while no start window exists).
int portListCount();

// One operation's port object: created through the services, opened on the selected port,
// paused, configured and (unless told otherwise) purged; freed when this goes out of scope,
// whatever happened in between.
class PortSession {
public:
    enum Purge { PurgeFirst, NoFirstPurge };
    explicit PortSession(Purge purge = PurgeFirst);
    ~PortSession();
    PortSession(const PortSession&) = delete;
    PortSession& operator=(const PortSession&) = delete;

    SerialPort& port() { return *m_port; }
    SerialPort* operator->() { return m_port.get(); }

private:
    std::unique_ptr<SerialPort> m_port;
};
