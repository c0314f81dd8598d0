/*
 * Registers a handler for each limits word on the framed device. Each handler first runs onFrame
 * without the lock, so the callback may call the locking getters. It then builds the reply under
 * m_mutex from replyPayload or take.
 */
#include "limitswordsdevice.h"

LimitsWordsDevice::LimitsWordsDevice(FramedDevice& device)
{
    device.on("readLimits", [this](const QByteArray&) {
        if (onFrame)
            onFrame();
        std::lock_guard<std::mutex> l(m_mutex);
        // Raw content replaces the whole reply, word included.
        if (!m_rawContent.isEmpty())
            return FramedDevice::frame(m_rawContent);
        return FramedDevice::frame("sendLimits:" + replyPayload());
    });
    device.on("setLimits:", [this](const QByteArray& payload) {
        if (onFrame)
            onFrame();
        std::lock_guard<std::mutex> l(m_mutex);
        // Logged before the acceptance check, so refused commands also appear in commands().
        m_commands << payload;
        // Returns an empty reply, not ACK, when commands are off or the subclass refuses the
        // payload.
        if (!m_accept || !take(payload))
            return QByteArray();
        return FramedDevice::ack();
    });
}

void LimitsWordsDevice::setRawReplyContent(const QByteArray& content)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_rawContent = content;
}

QList<QByteArray> LimitsWordsDevice::commands() const
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_commands;
}

void LimitsWordsDevice::setAcceptCommands(bool accept)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_accept = accept;
}
