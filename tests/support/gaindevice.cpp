#include "gaindevice.h"

K23817Device::K23817Device(FramedDevice& device) : m_settings(initialPayload())
{
    device.on("readGain__", [this](const QByteArray&) {
        std::lock_guard<std::mutex> l(m_mutex);
        if (!m_replyFrame.isEmpty())
            return m_replyFrame;
        return FramedDevice::frame("sendGain__" + (m_replyPayload.isEmpty() ? m_settings : m_replyPayload));
    });
    device.on("setGain___", [this](const QByteArray& payload) {
        std::lock_guard<std::mutex> l(m_mutex);
        if (!m_accept)
            return QByteArray();
        m_settings = payload;
        return FramedDevice::ack();
    });
    device.on("sendKey___", [this](const QByteArray& payload) {
        std::lock_guard<std::mutex> l(m_mutex);
        m_keys << payload;
        return FramedDevice::ack();
    });
}

QByteArray K23817Device::initialPayload()
{
    QByteArray p;
    for (int i = 0; i < 12; ++i)
        p += "20,";
    p += "00,1,0";
    return p;
}

QByteArray K23817Device::settings() const
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_settings;
}

void K23817Device::setSettings(const QByteArray& payload)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_settings = payload;
}

QList<QByteArray> K23817Device::keys() const
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_keys;
}

void K23817Device::setReplyPayload(const QByteArray& payload)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_replyPayload = payload;
}

void K23817Device::setReplyFrame(const QByteArray& frame)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_replyFrame = frame;
}

void K23817Device::setAcceptWrites(bool on)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_accept = on;
}
