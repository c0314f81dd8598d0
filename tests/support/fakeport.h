#pragma once
// A serial transport with a scripted device behind it and virtual time: a 5000 ms
// timeout costs nothing, and the order of every port operation is recorded.

#include "core/serialport.h"
#include "devicemodel.h"

#include <QSet>
#include <QStringList>
#include <memory>

struct VirtualClock {
    qint64 now = 0;
};

struct FakeLine {
    VirtualClock* clock = nullptr;
    DeviceModel* device = nullptr;
    QSet<QString> existingPorts;  // names that open
    QSet<QString> busyPorts;      // names another program holds
    QSet<QString> deniedPorts;    // names the user may not open
    QStringList* transcript = nullptr;
    int created = 0;
    int freed = 0;
    int openNow = 0;     // port objects open at this moment
    bool failDiscard = false;
    QList<QByteArray> failingSends;  // a send of exactly these bytes fails
};

class FakeTransport : public SerialTransport {
public:
    explicit FakeTransport(FakeLine* line);
    ~FakeTransport() override;

    bool open(const QString& name, PortError& err) override;
    bool configure(int baud, int dataBits, char parity, int stopBitCode, bool softwareFlow,
                   bool hardwareFlow, PortError& err) override;
    bool discard(PortError& err) override;
    bool write(const QByteArray& bytes, PortError& err) override;
    bool waitReadable(int timeoutMs, PortError& err) override;
    QByteArray readAvailable() override;
    void close() override;

private:
    struct Timed {
        qint64 at;
        QByteArray bytes;
        bool vanish;
    };
    void log(const QString& s);
    bool arrivedAny() const;

    FakeLine* m_line;
    QList<Timed> m_incoming;
    bool m_open = false;
    bool m_gone = false;
};

// "\x02sendID____\x03" is written as "<STX>sendID____<ETX>" in transcripts.
QString printable(const QByteArray& bytes);
