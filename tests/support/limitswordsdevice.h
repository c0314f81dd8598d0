#pragma once
// A device that speaks the limits words: "readLimits" is answered with its payload in a
// "sendLimits:" reply (or a raw reply content when one is set), and a "setLimits:" is
// logged and, when the device accepts commands and the model takes the payload, answered
// with ACK. onFrame runs on every such frame before the device answers.

#include "devicemodel.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <mutex>

class LimitsWordsDevice {
public:
    virtual ~LimitsWordsDevice() = default;

    // Replaces the whole reply content after STX (before ETX), e.g. a misspelt word.
    void setRawReplyContent(const QByteArray& content);
    // Payloads of every "setLimits:" received, accepted or not.
    QList<QByteArray> commands() const;
    // When false the device ignores "setLimits:" (no ACK, nothing stored).
    void setAcceptCommands(bool accept);

    // Runs on every "readLimits" and "setLimits:" before the device answers (to look at
    // the host while it waits).
    std::function<void()> onFrame;

protected:
    explicit LimitsWordsDevice(FramedDevice& device);

    // Both run with m_mutex held: the reply's payload, and whether a command's payload is
    // taken over (then the device acknowledges).
    virtual QByteArray replyPayload() const = 0;
    virtual bool take(const QByteArray& payload) = 0;

    mutable std::mutex m_mutex;
    QByteArray m_rawContent;

private:
    QList<QByteArray> m_commands;
    bool m_accept = true;
};
