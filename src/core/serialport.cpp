/*
 * Implements SerialPort over a SerialTransport: each operation checks that the port is usable,
 * calls the transport and records the outcome in the port error rather than throwing. A failed
 * open marks the object unusable, and every later call reports that open's error until an open
 * succeeds. Received bytes gather in m_input; a receive takes exactly the count asked for from its
 * front, and open, purge and close empty it.
 */
#include "core/serialport.h"

SerialPort::SerialPort(std::unique_ptr<SerialTransport> transport) : m_transport(std::move(transport)) {}

SerialPort::~SerialPort()
{
    if (m_open)
        m_transport->close();
}

bool SerialPort::usable()
{
    if (m_open && !m_unusable)
        return true;
    // A port that failed to open keeps telling why, so the technician sees the real cause.
    fail(m_unusable ? m_openError : PortError::make(PortErr::NotOpen, QStringLiteral("Device is not open")));
    return false;
}

void SerialPort::open(const QString& portName)
{
    // Reopening closes the previous connection first, so the transport never holds two at once.
    if (m_open) {
        m_transport->close();
        m_open = false;
    }
    m_input.clear();
    PortError err;
    if (!m_transport->open(portName, err)) {
        m_unusable = true;
        m_openError = err;
        fail(err);
        return;
    }
    m_open = true;
    m_unusable = false;
    m_openError = PortError::ok();
    succeed();
}

void SerialPort::configure(int baud, int dataBits, char parity, int stopBitCode, bool softwareFlow,
                           bool hardwareFlow)
{
    if (!usable())
        return;
    PortError err;
    if (m_transport->configure(baud, dataBits, parity, stopBitCode, softwareFlow, hardwareFlow, err))
        succeed();
    else
        fail(err);
}

void SerialPort::purge()
{
    // Cleared first because discard only ever sets failures: a successful purge must not leave an
    // earlier error standing.
    succeed();
    m_input.clear();
    if (!usable())
        return;
    PortError err;
    if (!m_transport->discard(err))
        fail(err);
}

void SerialPort::sendString(const QByteArray& bytes)
{
    if (!usable())
        return;
    PortError err;
    if (m_transport->write(bytes, err))
        succeed();
    else
        fail(err);
}

void SerialPort::sendByte(quint8 byte)
{
    sendString(QByteArray(1, char(byte)));
}

void SerialPort::sendBuffer(const quint8* data, int length)
{
    if (length <= 0 || !data) {
        sendString(QByteArray());
        return;
    }
    sendString(QByteArray(reinterpret_cast<const char*>(data), length));
}

QByteArray SerialPort::recvString(int length, int timeoutMs)
{
    if (!usable())
        return {};
    if (length <= 0) {
        succeed();
        return {};
    }
    // Each wait gets the full timeoutMs again, so a 4-byte reply arriving one byte every 900 ms
    // with a 1000 ms timeout still succeeds after 3.6 s.
    while (m_input.size() < length) {
        PortError err;
        if (!m_transport->waitReadable(timeoutMs, err)) {
            // The bytes of an incomplete reply are of no use to anyone.
            m_input.clear();
            fail(err);
            return {};
        }
        m_input.append(m_transport->readAvailable());
    }
    QByteArray result = m_input.left(length);
    m_input.remove(0, length);
    succeed();
    return result;
}

quint8 SerialPort::recvByte(int timeoutMs)
{
    const QByteArray b = recvString(1, timeoutMs);
    // A received 0 looks the same as a timeout here; only lastError tells them apart.
    return b.isEmpty() ? 0 : quint8(b.at(0));
}

int SerialPort::recvBuffer(quint8* buffer, int length, int timeoutMs)
{
    const QByteArray b = recvString(length, timeoutMs);
    if (b.isEmpty() || !buffer)
        return 0;
    memcpy(buffer, b.constData(), size_t(b.size()));
    return int(b.size());
}

void SerialPort::close()
{
    if (m_open)
        m_transport->close();
    m_open = false;
    m_input.clear();
    succeed();
}
