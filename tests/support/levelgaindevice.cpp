#include "levelgaindevice.h"

QByteArray LevelGainDevice::initialPayload(Model model)
{
    // Twelve levels and the limiter, each a sign and two digits with its comma.
    QByteArray p = "+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+06,";
    if (model == R8049)
        return p + "3,3,0,0,0,0,0,0,0,0,0,0,0";  // two filters, the switch, ten flags
    return p + "0,0";                            // mode, flag
}

LevelGainDevice::LevelGainDevice(FramedDevice& device, Model model)
    : m_payloadLength(model == R8049 ? 77 : 55), m_settings(initialPayload(model))
{
    device.on("readGain__", [this](const QByteArray&) {
        std::lock_guard<std::mutex> l(m_mutex);
        if (!m_replyFrame.isEmpty())
            return m_replyFrame;
        return FramedDevice::frame("sendGain__" + (m_replyPayload.isEmpty() ? m_settings : m_replyPayload));
    });
    device.on("setGain___", [this](const QByteArray& payload) {
        std::lock_guard<std::mutex> l(m_mutex);
        if (!m_accept || payload.size() != m_payloadLength)
            return QByteArray();
        m_settings = payload;
        ++m_writes;
        return FramedDevice::ack();
    });
}

QByteArray LevelGainDevice::settings() const
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_settings;
}

void LevelGainDevice::setSettings(const QByteArray& payload)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_settings = payload;
}

void LevelGainDevice::setReplyPayload(const QByteArray& payload)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_replyPayload = payload;
}

void LevelGainDevice::setReplyFrame(const QByteArray& frame)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_replyFrame = frame;
}

void LevelGainDevice::setAcceptWrites(bool on)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_accept = on;
}

int LevelGainDevice::writesTaken() const
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_writes;
}
