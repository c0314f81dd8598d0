/*
 * Lets tests run a serial transport against a scripted device in virtual time. write() asks the
 * device at once and queues its chunks with arrival times, and waitReadable() moves the shared
 * clock to the next arrival or by the whole timeout. Every operation is logged to the line's
 * transcript, and the line counts created, freed and open ports. A chunk marked vanish ends the
 * port: reaching it makes later waits, sends and purges fail.
 */
#include "fakeport.h"

QString printable(const QByteArray& bytes)
{
    QString s;
    for (char ch : bytes) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // For example, "\x02AB\x15" prints as "<STX>AB<15>". Bytes outside 32..126, other than
        // STX, ETX and ACK, show as two lowercase hex digits.
        if (c == 2)
            s += QStringLiteral("<STX>");
        else if (c == 3)
            s += QStringLiteral("<ETX>");
        else if (c == 6)
            s += QStringLiteral("<ACK>");
        else if (c < 32 || c > 126)
            s += QStringLiteral("<%1>").arg(c, 2, 16, QLatin1Char('0'));
        else
            s += QLatin1Char(char(c));
    }
    return s;
}

FakeTransport::FakeTransport(FakeLine* line) : m_line(line)
{
    ++m_line->created;
    log(QStringLiteral("port create"));
}

FakeTransport::~FakeTransport()
{
    // A port destroyed while still open is taken off openNow here, without close().
    if (m_open)
        --m_line->openNow;
    ++m_line->freed;
    log(QStringLiteral("port free"));
}

void FakeTransport::log(const QString& s)
{
    if (m_line->transcript)
        m_line->transcript->append(s);
}

bool FakeTransport::open(const QString& name, PortError& err)
{
    log(QStringLiteral("port open ") + name);
    // The checks run in this order, so a name that is both busy and existing fails with the
    // locking error.
    if (m_line->busyPorts.contains(name)) {
        err = PortError::make(PortErr::Permission, QStringLiteral("Permission error while locking the device"));
        return false;
    }
    if (m_line->deniedPorts.contains(name)) {
        err = PortError::make(PortErr::Permission, QStringLiteral("Permission denied"));
        return false;
    }
    if (!m_line->existingPorts.contains(name)) {
        err = PortError::make(PortErr::DeviceNotFound, QStringLiteral("No such file or directory"));
        return false;
    }
    m_open = true;
    ++m_line->openNow;
    return true;
}

bool FakeTransport::configure(int baud, int dataBits, char parity, int stopBitCode, bool softwareFlow,
                              bool hardwareFlow, PortError&)
{
    // Only logged. With 9600, 8, 'N', 1, false, false the line reads "port config 9600 8N1 0 0".
    log(QStringLiteral("port config %1 %2%3%4 %5 %6")
            .arg(baud)
            .arg(dataBits)
            .arg(QLatin1Char(parity))
            .arg(stopBitCode)
            .arg(softwareFlow)
            .arg(hardwareFlow));
    return true;
}

bool FakeTransport::arrivedAny() const
{
    // Chunks are queued in arrival order, so only the first needs checking.
    return !m_incoming.isEmpty() && m_incoming.first().at <= m_line->clock->now;
}

bool FakeTransport::discard(PortError& err)
{
    log(QStringLiteral("port purge"));
    // Otherwise only arrived chunks before any vanish marker are dropped, so a pending
    // disappearance still happens.
    if (m_line->failDiscard || m_gone) {
        err = PortError::make(PortErr::Resource, QStringLiteral("Input/output error"));
        return false;
    }
    // Bytes still on their way are not in the buffers yet.
    while (arrivedAny() && !m_incoming.first().vanish)
        m_incoming.removeFirst();
    return true;
}

bool FakeTransport::write(const QByteArray& bytes, PortError& err)
{
    // Logged before the failure checks, so a failing send still shows in the transcript.
    log(QStringLiteral("port send ") + printable(bytes));
    if (m_gone || m_line->failingSends.contains(bytes)) {
        err = PortError::make(PortErr::Write, QStringLiteral("Input/output error"));
        return false;
    }
    if (!m_line->device)
        return true;
    // Replies queue behind any not yet read, and each delay counts from the chunk before. At now
    // 1000 with an empty queue, delays 0 and 50 arrive at 1000 and 1050.
    qint64 t = m_line->clock->now;
    if (!m_incoming.isEmpty())
        t = qMax(t, m_incoming.last().at);
    for (const Chunk& c : m_line->device->receive(bytes)) {
        t += c.delayMs;
        m_incoming.append(Timed{t, c.bytes, c.vanish});
    }
    return true;
}

bool FakeTransport::waitReadable(int timeoutMs, PortError& err)
{
    if (m_gone) {
        err = PortError::make(PortErr::Read, QStringLiteral("Invalid argument"));
        return false;
    }
    // An arrival exactly at now + timeout is in time. With now 0, a chunk at 120 and timeout 100,
    // the wait fails and now becomes 100; the next wait of 100 reaches the chunk and sets now to
    // 120.
    if (m_incoming.isEmpty() || m_incoming.first().at > m_line->clock->now + timeoutMs) {
        m_line->clock->now += timeoutMs;
        log(QStringLiteral("port timeout %1").arg(timeoutMs));
        err = PortError::make(PortErr::Timeout, QStringLiteral("Operation timed out"));
        return false;
    }
    // qMax keeps the clock from running back when the chunk has already arrived.
    m_line->clock->now = qMax(m_line->clock->now, m_incoming.first().at);
    if (m_incoming.first().vanish) {
        m_gone = true;
        err = PortError::make(PortErr::Read, QStringLiteral("Invalid argument"));
        return false;
    }
    return true;
}

QByteArray FakeTransport::readAvailable()
{
    QByteArray out;
    // Does not move the clock, and returns empty when nothing has arrived yet.
    while (arrivedAny() && !m_incoming.first().vanish)
        out.append(m_incoming.takeFirst().bytes);
    return out;
}

void FakeTransport::close()
{
    log(QStringLiteral("port close"));
    // A second close does not lower openNow again.
    if (m_open)
        --m_line->openNow;
    m_open = false;
}
