#include "payloaddevice.h"

PayloadDevice::PayloadDevice(FramedDevice& device, const QString& commandShape, const QByteArray& payload)
    : m_shape(QRegularExpression::anchoredPattern(commandShape)), m_payload(payload)
{
    device.on("readLimits", [this](const QByteArray&) {
        if (onFrame)
            onFrame();
        std::lock_guard<std::mutex> l(m_mutex);
        if (!m_rawContent.isEmpty())
            return FramedDevice::frame(m_rawContent);
        return FramedDevice::frame("sendLimits:" + m_payload);
    });
    device.on("setLimits:", [this](const QByteArray& payload) {
        if (onFrame)
            onFrame();
        std::lock_guard<std::mutex> l(m_mutex);
        m_commands << payload;
        if (!m_accept || !m_shape.match(QString::fromLatin1(payload)).hasMatch())
            return QByteArray();
        m_payload = payload;
        m_rawContent.clear();
        return FramedDevice::ack();
    });
}

QByteArray PayloadDevice::payload() const
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_payload;
}

void PayloadDevice::setPayload(const QByteArray& payload)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_payload = payload;
}

void PayloadDevice::setRawReplyContent(const QByteArray& content)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_rawContent = content;
}

QList<QByteArray> PayloadDevice::commands() const
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_commands;
}

void PayloadDevice::setAcceptCommands(bool accept)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_accept = accept;
}
