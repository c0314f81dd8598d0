/*
 * Builds request frames, reads the one-byte acknowledge, words reply statuses and port errors for
 * display, and opens a port in a fixed order. makeFrame wraps a word and payload between STX and
 * ETX. waitForAck counts a port error as failure even when the byte read equals ACK. PortSession
 * takes its port from the installed services, then opens the selected port, pauses, configures and
 * optionally purges, in that order.
 */
#include "core/exchange.h"

#include "core/services.h"

QByteArray makeFrame(const QByteArray& word, const QByteArray& payload)
{
    QByteArray f;
    // Two extra bytes are reserved for STX and ETX.
    f.reserve(word.size() + payload.size() + 2);
    f.append(Proto::STX).append(word).append(payload).append(Proto::ETX);
    return f;
}

bool waitForAck(SerialPort& port, quint16 timeoutMs)
{
    const quint8 b = port.recvByte(timeoutMs);
    return port.lastError() == 0 && b == quint8(Proto::ACK);
}

bool waitForAckAndPurge(SerialPort& port, quint16 timeoutMs)
{
    const bool ok = waitForAck(port, timeoutMs);
    // The purge runs whether or not the acknowledge came, so no stray byte is left for the next
    // read.
    port.purge();
    return ok;
}

QString replyStatusText(int status, const QString& portErrorText, const StatusWording& wording)
{
    switch (status) {
    case StatusOk:
        return QStringLiteral("okay");
    case StatusPortError:
        return QStringLiteral("request failed (") + wording.portErrorPrefix + portErrorText + QLatin1Char(')');
    case StatusLengthError:
        if (wording.lengthIsChecksum)
            return QStringLiteral("request failed (checksum error)");
        return QStringLiteral("request failed (length error)");
    case StatusFormatError:
        return QStringLiteral("request failed (format error)");
    // Conversion and range statuses read as "unknown error" unless the caller's wording names
    // them.
    case StatusConversionError:
        if (wording.namesConversion)
            return QStringLiteral("request failed (conversion error)");
        break;
    case StatusRangeError:
        if (wording.namesDataRange)
            return QStringLiteral("request failed (data range error)");
        break;
    default:
        break;
    }
    return QStringLiteral("request failed (unknown error)");
}

QString writeTimeoutText(const QString& portErrorText, const QString& prefix)
{
    return QStringLiteral("timeout (") + prefix + portErrorText + QLatin1Char(')');
}

QString commFailedText(const QString& portErrorText)
{
    return QStringLiteral("comm failed (") + portErrorText + QLatin1Char(')');
}

QString formatSignedValue(const QString& s)
{
    // Examples: "5" gives "+05", "-5" gives "-05", "123" gives "+123", and "-123", being over
    // three characters, gives "000".
    const bool negative = s.startsWith(QLatin1Char('-'));
    if (negative && s.size() > 3)
        return QStringLiteral("000");
    QString r = negative ? s : QLatin1Char('+') + s;
    while (r.size() < 3)
        r.insert(1, QLatin1Char('0'));
    return r;
}

PortSession::PortSession(Purge purge) : m_port(Services::get().createPort())
{
    m_port->open(selectedPortName());
    // The pause goes through Services, so the benchmarks' empty sleep removes it without changing
    // the order of the steps.
    Services::get().sleep(Proto::OpenPauseMs);
    m_port->configure();
    if (purge == PurgeFirst)
        m_port->purge();
}

PortSession::~PortSession() = default;
