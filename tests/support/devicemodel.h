#pragma once
// A scripted device that speaks the framed protocol. The same model answers both behind
// the in-process fake port (virtual time) and on a pseudo-terminal (real time), so a
// device is described once for unit and end-to-end tests.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <functional>
#include <mutex>

struct Chunk {
    int delayMs = 0;       // pause before these bytes leave the device
    QByteArray bytes;
    bool vanish = false;   // the device disappears at this point
};
using Chunks = QList<Chunk>;

class DeviceModel {
public:
    virtual ~DeviceModel() = default;
    // Bytes from the host; returns what the device sends back.
    virtual Chunks receive(const QByteArray& bytes) = 0;
};

// What can go wrong with the next reply.
enum class Fault {
    None,
    Silence,         // no answer at all
    WrongAck,        // 15h instead of 06h (acknowledges only)
    Short,           // last byte missing
    Long,            // one extra byte after the reply
    Split,           // reply in pieces with gaps shorter than the timeout
    CorruptFraming,  // first byte of the reply not STX
    CorruptEnd,      // last byte of the reply not ETX
    Vanish,          // device disappears instead of answering
};

class FramedDevice : public DeviceModel {
public:
    using Handler = std::function<QByteArray(const QByteArray& payload)>;
    using RawHandler = std::function<Chunks(const QByteArray& bytes)>;

    // The handler for frames that start with `word` (longest word wins).
    void on(const QByteArray& word, Handler handler);
    // While set, bytes bypass the frame reader (the boot loader talks raw bytes).
    void setRawHandler(RawHandler handler);
    void clearRawHandler();

    // The model code answered to "sendID____" (10 characters; the frame is built around it).
    void setModelCode(const QByteArray& code);

    // Applies to every following reply until changed back to Fault::None.
    void setFault(Fault f, int splitGapMs = 100);

    Chunks receive(const QByteArray& bytes) override;

    QList<QByteArray> frames() const;  // every complete frame received (STX..ETX)
    QByteArray rawReceived() const;    // everything received, as it came
    void clearLog();

    static QByteArray ack() { return QByteArray(1, '\x06'); }
    static QByteArray frame(const QByteArray& content);

private:
    Chunks shape(const QByteArray& reply);

    mutable std::recursive_mutex m_mutex;
    QMap<QByteArray, Handler> m_handlers;
    RawHandler m_raw;
    QByteArray m_pending;
    QByteArray m_raw_log;
    QList<QByteArray> m_frames;
    Fault m_fault = Fault::None;
    int m_splitGap = 100;
};
