#pragma once
// A limits device with a short payload (VLM3418, R5038, R8096) for the scripted line: it
// answers "readLimits" with its stored payload and takes the payload of a "setLimits:"
// whose shape matches the model's command (then ACK); anything else gets no answer. The
// payloads are the test's own text, written from the device's protocol.

#include "devicemodel.h"

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <functional>
#include <mutex>

class PayloadDevice {
public:
    // `commandShape` must match a whole command payload.
    PayloadDevice(FramedDevice& device, const QString& commandShape, const QByteArray& payload);

    QByteArray payload() const;
    // The payload of the next replies, as it stands (any case, stray characters).
    void setPayload(const QByteArray& payload);
    // The whole reply after STX and before ETX (a misspelt word, a wrong length).
    void setRawReplyContent(const QByteArray& content);
    // Payloads of every "setLimits:" received, accepted or not.
    QList<QByteArray> commands() const;
    void setAcceptCommands(bool accept);

    // Runs on every "readLimits" and "setLimits:" before the device answers.
    std::function<void()> onFrame;

private:
    mutable std::mutex m_mutex;
    QRegularExpression m_shape;
    QByteArray m_payload;
    QByteArray m_rawContent;
    QList<QByteArray> m_commands;
    bool m_accept = true;
};
