/*
 * Keeps a payload as text and replies with it unchanged. A command replaces it only when the whole
 * payload matches the command shape.
 */
#include "payloaddevice.h"

PayloadDevice::PayloadDevice(FramedDevice& device, const QString& commandShape, const QByteArray& payload)
    : LimitsWordsDevice(device), m_shape(QRegularExpression::anchoredPattern(commandShape)), m_payload(payload)
{
}

QByteArray PayloadDevice::replyPayload() const
{
    return m_payload;
}

bool PayloadDevice::take(const QByteArray& payload)
{
    if (!m_shape.match(QString::fromLatin1(payload)).hasMatch())
        return false;
    m_payload = payload;
    // Clears the raw reply so the next read sends the payload just taken.
    m_rawContent.clear();
    return true;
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
