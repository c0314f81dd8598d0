#include "core/serialport.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

PortError fromPort(const QSerialPort& port)
{
    return PortError::make(int(port.error()), port.errorString());
}

// Where a port name lives: an absolute path as it stands, any other name under /dev, as
// Qt resolves the names it lists. Qt is handed the resolved path, so the file checked
// below is the file opened.
QString systemLocation(const QString& name)
{
    return name.startsWith(QLatin1Char('/')) ? name : QStringLiteral("/dev/") + name;
}

// A technician may type a port name that the system does not list. Only a terminal is a
// serial port: anything else (an ordinary file, /dev/null) fails exactly like a missing
// port before anything is configured or written, so a typed name can never open or
// create an ordinary file.
class TerminalCheck {
public:
    explicit TerminalCheck(const QString& path)
    {
        const QByteArray p = QFile::encodeName(path);
        struct stat st {};
        if (::stat(p.constData(), &st) != 0 || !S_ISCHR(st.st_mode))
            return;
        // The descriptor stays open until Qt holds its own, so the line is not dropped
        // and raised again between the two (a device may take that for a reset). When
        // this open fails (no permission, held by another program), Qt's own open
        // reports why.
        m_fd = ::open(p.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        m_terminal = m_fd < 0 || ::isatty(m_fd) == 1;
    }
    ~TerminalCheck()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TerminalCheck(const TerminalCheck&) = delete;
    TerminalCheck& operator=(const TerminalCheck&) = delete;

    bool terminal() const { return m_terminal; }

private:
    int m_fd = -1;
    bool m_terminal = false;
};

class QtSerialTransport final : public SerialTransport {
public:
    bool open(const QString& name, PortError& err) override
    {
        const QString path = systemLocation(name);
        const TerminalCheck check(path);
        if (name.isEmpty() || !check.terminal()) {
            err = PortError::make(PortErr::DeviceNotFound, QStringLiteral("No such file or directory"));
            return false;
        }
        m_port.setPortName(path);
        if (!m_port.open(QIODevice::ReadWrite)) {
            err = fromPort(m_port);
            return false;
        }
        return true;
    }

    bool configure(int baud, int dataBits, char parity, int stopBitCode, bool softwareFlow,
                   bool hardwareFlow, PortError& err) override
    {
        const auto parityMode = parity == 'E' ? QSerialPort::EvenParity
                              : parity == 'O' ? QSerialPort::OddParity
                                              : QSerialPort::NoParity;
        const auto stop = stopBitCode == 2 ? QSerialPort::TwoStop
                        : stopBitCode == 1 ? QSerialPort::OneAndHalfStop
                                           : QSerialPort::OneStop;
        const auto flow = hardwareFlow ? QSerialPort::HardwareControl
                        : softwareFlow ? QSerialPort::SoftwareControl
                                       : QSerialPort::NoFlowControl;
        const bool ok = m_port.setBaudRate(baud) && m_port.setDataBits(QSerialPort::DataBits(dataBits))
                        && m_port.setParity(parityMode) && m_port.setStopBits(stop)
                        && m_port.setFlowControl(flow);
        if (!ok)
            err = fromPort(m_port);
        return ok;
    }

    bool discard(PortError& err) override
    {
        m_port.clearError();
        // Bytes Qt has already taken in are part of the input too.
        m_port.readAll();
        if (!m_port.clear(QSerialPort::AllDirections)) {
            err = fromPort(m_port);
            return false;
        }
        return true;
    }

    bool write(const QByteArray& bytes, PortError& err) override
    {
        m_port.clearError();
        if (bytes.isEmpty())
            return true;
        if (m_port.write(bytes) != bytes.size()) {
            err = fromPort(m_port);
            return false;
        }
        // Qt only queues a write; the frame must have left before the object can be freed.
        QDeadlineTimer deadline(10000);
        while (m_port.bytesToWrite() > 0) {
            if (!m_port.waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime())))
                || deadline.hasExpired()) {
                err = m_port.error() == QSerialPort::NoError
                          ? PortError::make(PortErr::Write, QStringLiteral("Write timed out"))
                          : fromPort(m_port);
                return false;
            }
        }
        return true;
    }

    bool waitReadable(int timeoutMs, PortError& err) override
    {
        m_port.clearError();
        if (m_port.bytesAvailable() > 0)
            return true;
        if (m_port.waitForReadyRead(timeoutMs) && m_port.bytesAvailable() > 0)
            return true;
        if (m_port.error() == QSerialPort::NoError)
            err = PortError::make(PortErr::Timeout, QStringLiteral("Operation timed out"));
        else
            err = fromPort(m_port);
        if (m_port.error() == QSerialPort::ReadError || m_port.error() == QSerialPort::ResourceError)
            m_port.close();  // the other end is gone; Qt would keep reporting the port as open
        return false;
    }

    QByteArray readAvailable() override { return m_port.readAll(); }

    void close() override
    {
        if (m_port.isOpen())
            m_port.close();
    }

private:
    QSerialPort m_port;
};

} // namespace

std::unique_ptr<SerialTransport> createQtSerialTransport()
{
    return std::make_unique<QtSerialTransport>();
}

QString listSystemSerialPorts()
{
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names << info.portName();
    return names.join(QLatin1Char(','));
}
