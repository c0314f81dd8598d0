#pragma once
// The serial port object every exchange works with. It never throws: each operation
// reports its outcome through the port error (code 0 / "OK" after success).
//
// The byte-level behaviour the exchanges rely on lives here, once: a failed open makes
// the object unusable, purge clears the error before it discards, a fixed-length receive
// returns all N bytes or nothing and restarts its timeout whenever bytes arrive, surplus
// bytes wait for the next purge, and a send returns only once every byte has gone out.
// What talks to the operating system is a SerialTransport underneath, so tests can put
// a scripted device with virtual time in its place.

#include <QByteArray>
#include <QString>
#include <memory>

namespace PortErr {
// Codes follow QSerialPort::SerialPortError so that texts and codes match for real ports.
enum Code : int {
    Ok = 0,
    DeviceNotFound = 1,
    Permission = 2,
    Open = 3,
    Write = 4,
    Read = 5,
    Resource = 6,
    Unsupported = 7,
    Unknown = 8,
    Timeout = 9,
    NotOpen = 10,
};
}

struct PortError {
    int code = PortErr::Ok;
    QString text = QStringLiteral("OK");
    static PortError ok() { return {}; }
    static PortError make(int c, const QString& t) { return PortError{c, t}; }
};

class SerialTransport {
public:
    virtual ~SerialTransport() = default;
    virtual bool open(const QString& name, PortError& err) = 0;
    virtual bool configure(int baud, int dataBits, char parity, int stopBitCode, bool softwareFlow,
                           bool hardwareFlow, PortError& err) = 0;
    // Drops everything waiting in both directions at the operating-system level.
    virtual bool discard(PortError& err) = 0;
    // Returns only when every byte has left (or on error).
    virtual bool write(const QByteArray& bytes, PortError& err) = 0;
    // Waits until at least one byte can be read; false on timeout or error.
    virtual bool waitReadable(int timeoutMs, PortError& err) = 0;
    virtual QByteArray readAvailable() = 0;
    virtual void close() = 0;
};

class SerialPort {
public:
    explicit SerialPort(std::unique_ptr<SerialTransport> transport);
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    void open(const QString& portName);
    void configure(int baud = 19200, int dataBits = 8, char parity = 'N', int stopBitCode = 0,
                   bool softwareFlow = false, bool hardwareFlow = false);
    void purge();
    void sendString(const QByteArray& bytes);
    void sendByte(quint8 byte);
    void sendBuffer(const quint8* data, int length);
    // All `length` bytes or an empty array; the wait ends only after `timeoutMs` without a byte.
    QByteArray recvString(int length, int timeoutMs);
    // One byte, or 0 with a non-zero error on timeout.
    quint8 recvByte(int timeoutMs);
    // Buffer form of recvString: returns the number of bytes stored (length or 0).
    int recvBuffer(quint8* buffer, int length, int timeoutMs);
    void close();

    int lastError() const { return m_error.code; }
    QString lastErrorText() const { return m_error.text; }
    // Why the last open failed (code 0 when it succeeded); later operations clear the
    // port error, this stays.
    const PortError& openError() const { return m_openError; }

private:
    bool usable();
    void fail(const PortError& e) { m_error = e; }
    void succeed() { m_error = PortError::ok(); }

    std::unique_ptr<SerialTransport> m_transport;
    PortError m_error;
    PortError m_openError;
    QByteArray m_input;  // bytes received beyond what a receive asked for
    bool m_open = false;
    bool m_unusable = false;
};

// The transport over Qt's serial port, used by the running program.
std::unique_ptr<SerialTransport> createQtSerialTransport();

// Port names of the system, joined by "," (empty text when there are none).
QString listSystemSerialPorts();
