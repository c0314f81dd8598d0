/*
 * Models the status device on a FramedDevice. Its single handler runs onFrame and returns reply(),
 * which sends either the raw override or the four fields joined by commas.
 */
#include "statusdevice.h"

StatusDevice::StatusDevice(FramedDevice& device)
{
    device.on("getData___", [this](const QByteArray&) {
        if (onFrame)
            onFrame();
        // onFrame runs outside the lock, so it may call reply() or the setters.
        return reply();
    });
}

void StatusDevice::setFields(const QByteArray& ip, const QByteArray& mask, const QByteArray& gateway,
                             const QByteArray& name)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_ip = ip;
    m_mask = mask;
    m_gateway = gateway;
    m_name = name;
}

void StatusDevice::setRawReply(const QByteArray& reply)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_raw = reply;
}

QByteArray StatusDevice::reply() const
{
    std::lock_guard<std::mutex> l(m_mutex);
    if (!m_raw.isEmpty())
        return m_raw;
    return FramedDevice::frame("sendData__:" + m_ip + "," + m_mask + "," + m_gateway + "," + m_name);
}
