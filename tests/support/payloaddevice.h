#pragma once
// A limits device with a short payload (VLM3418, R5038, R8096) for the scripted line: it
// answers "readLimits" with its stored payload and takes the payload of a "setLimits:"
// whose shape matches the model's command (then ACK); anything else gets no answer. The
// payloads are the test's own text, written from the device's protocol.

#include "limitswordsdevice.h"

#include <QByteArray>
#include <QRegularExpression>

class PayloadDevice : public LimitsWordsDevice {
public:
    // `commandShape` must match a whole command payload.
    PayloadDevice(FramedDevice& device, const QString& commandShape, const QByteArray& payload);

    QByteArray payload() const;
    // The payload of the next replies, as it stands (any case, stray characters).
    void setPayload(const QByteArray& payload);

private:
    QByteArray replyPayload() const override;
    bool take(const QByteArray& payload) override;

    QRegularExpression m_shape;
    QByteArray m_payload;
};
