/*
 * Models the serial-interface converter on a FramedDevice, with handlers for message reads,
 * configuration reads and configuration writes. Each handler runs onFrame before taking m_mutex,
 * which also guards the test-side accessors. A non-empty m_raw replaces both kinds of read reply
 * as it stands. Otherwise replies are framed from the stored settings, and accepted configuration
 * writes replace those settings and are acknowledged.
 */
#include "serialinterfacedevice.h"

SerialInterfaceDevice::SerialInterfaceDevice(FramedDevice& device)
{
    device.on("readSerMsg:", [this](const QByteArray& payload) {
        if (onFrame)
            onFrame();
        std::lock_guard<std::mutex> l(m_mutex);
        if (!m_raw.isEmpty())
            return m_raw;
        // Reply lengths by kind: 1-4 56 bytes, 5-8 96, 9 36 (STX and ETX included).
        const int kind = payload.size() == 2 && payload.at(0) == '0' ? payload.at(1) - '0' : 0;
        const int length = kind >= 1 && kind <= 4 ? 56 : kind >= 5 && kind <= 8 ? 96 : kind == 9 ? 36 : 0;
        // Any kind outside 1..9 gets no answer.
        if (!length)
            return QByteArray();
        QByteArray content = "readSerMsg:" + payload + ",GPI" + QByteArray::number(kind) + " text";
        // Padding with dots to length-2 lets the STX and ETX complete the full length. For "03",
        // the 23-byte text becomes 54 bytes.
        return FramedDevice::frame(content.leftJustified(length - 2, '.'));
    });
    device.on("readSerCfg", [this](const QByteArray&) {
        if (onFrame)
            onFrame();
        std::lock_guard<std::mutex> l(m_mutex);
        if (!m_raw.isEmpty())
            return m_raw;
        // With the defaults this is "readSerCfg:0,38400".
        return FramedDevice::frame("readSerCfg:" + QByteArray(1, m_interface) + "," + m_baud);
    });
    device.on("setSerCfg_", [this](const QByteArray& payload) {
        if (onFrame)
            onFrame();
        std::lock_guard<std::mutex> l(m_mutex);
        // Each payload is recorded, even one that is then refused.
        m_commands << payload;
        // One interface digit, ",", five baud digits.
        if (!m_accept || payload.size() != 7 || payload.at(1) != ',')
            return QByteArray();
        // From "1,19200" the interface becomes '1' and the baud field "19200".
        m_interface = payload.at(0);
        m_baud = payload.mid(2);
        return FramedDevice::ack();
    });
}

void SerialInterfaceDevice::setSettings(char interfaceDigit, const QByteArray& baudField)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_interface = interfaceDigit;
    m_baud = baudField;
}

char SerialInterfaceDevice::interfaceDigit() const
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_interface;
}

QByteArray SerialInterfaceDevice::baudField() const
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_baud;
}

void SerialInterfaceDevice::setRawReply(const QByteArray& reply)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_raw = reply;
}

QList<QByteArray> SerialInterfaceDevice::commands() const
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_commands;
}

void SerialInterfaceDevice::setAcceptCommands(bool accept)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_accept = accept;
}
