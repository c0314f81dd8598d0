#pragma once
// Scripted gain devices. Faults of the line come from the FramedDevice each is set up on.

#include "devicemodel.h"

#include <QByteArray>
#include <QList>
#include <mutex>

// A gain device that keeps its settings payload, answers "readGain__" with it in a
// "sendGain__" reply and takes a "setGain___" over with ACK (when it accepts writes and,
// for a fixed `payloadLength`, the payload has that length).
class GainSettingsDevice {
public:
    // The payload the device holds (between the reply word and ETX).
    QByteArray settings() const;
    void setSettings(const QByteArray& payload);
    // When set, the next replies carry this payload instead of the settings (a reply
    // the device would never send, for example a field "x5").
    void setReplyPayload(const QByteArray& payload);
    // Whole reply frame instead of the built one (wrong word, framing faults).
    void setReplyFrame(const QByteArray& frame);
    // "setGain___" answered with ACK only when true.
    void setAcceptWrites(bool on);
    int writesTaken() const;

protected:
    // `payloadLength` < 0: a write of any length is taken.
    GainSettingsDevice(FramedDevice& device, const QByteArray& initial, int payloadLength = -1);

    mutable std::mutex m_mutex;

private:
    int m_payloadLength;
    QByteArray m_settings;
    QByteArray m_replyPayload;
    QByteArray m_replyFrame;
    bool m_accept = true;
    int m_writes = 0;
};

// The K23817 as the simulator knows it: its settings travel in a 54-byte "sendGain__"
// reply, and it acknowledges key commands.
class K23817Device : public GainSettingsDevice {
public:
    explicit K23817Device(FramedDevice& device);

    // Key digits received, in order.
    QList<QByteArray> keys() const;

    // The 42 payload characters it starts with: every gain "20", the limiter "00", the
    // filter off ("1") and self recording allowed ("0").
    static QByteArray initialPayload();

private:
    QList<QByteArray> m_keys;
};

// The K23804 as its frame table describes it: one 40-byte frame for "setGain___" and the
// "sendGain__" reply, bytes numbered from 1: 12-13 PC, 15-16 TV, 18-19 AUX, 21-22 MIC,
// 24-25 phones 1, 27-28 phones 2, 30-31 loudspeaker left, 33-34 loudspeaker right, 36-37
// INA163, 39 phantom; "," at 14, 17, ..., 38. It keeps the frame it was last given and
// acknowledges only a command of exactly that shape.
class K23804Device {
public:
    explicit K23804Device(FramedDevice& device);

    // Bytes first..last (numbered from 1) of the last frame taken over, "setGain___" word
    // included; the settings start as the device leaves the factory (every gain "20",
    // microphone "00", INA163 "00", phantom "1").
    QByteArray bytes(int first, int last) const;
    void setSettings(const QByteArray& payload28);
    // When set, the next replies carry this payload instead of the settings.
    void setReplyPayload(const QByteArray& payload28);
    int refused() const;

private:
    mutable std::mutex m_mutex;
    QByteArray m_frame;
    QByteArray m_replyPayload;
    int m_refused = 0;
};
