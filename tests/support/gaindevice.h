#pragma once
// The K23817 as the simulator knows it: it keeps its settings, answers "readGain__"
// with them in a 54-byte "sendGain__" reply, takes "setGain___" over and acknowledges
// it, and acknowledges key commands. Faults come from the FramedDevice it is set up on.

#include "devicemodel.h"

#include <QByteArray>
#include <QList>
#include <mutex>

class K23817Device {
public:
    explicit K23817Device(FramedDevice& device);

    // The 42 payload characters the device holds; initially every gain "20", the limiter
    // "00", the filter off ("1") and self recording allowed ("0").
    QByteArray settings() const;
    void setSettings(const QByteArray& payload);
    // Key digits received, in order.
    QList<QByteArray> keys() const;

    // When set, the next replies carry this payload instead of the settings (a reply
    // the device would never send, for example a field "x5").
    void setReplyPayload(const QByteArray& payload);
    // Whole reply frame instead of the built one (framing faults).
    void setReplyFrame(const QByteArray& frame);
    // "setGain___" answered with ACK only when true.
    void setAcceptWrites(bool on);

    static QByteArray initialPayload();

private:
    mutable std::mutex m_mutex;
    QByteArray m_settings;
    QByteArray m_replyPayload;
    QByteArray m_replyFrame;
    QList<QByteArray> m_keys;
    bool m_accept = true;
};
