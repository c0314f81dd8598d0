#pragma once
// A device on a pseudo-terminal: the real QSerialPort path opens `path()` and talks to
// a DeviceModel answering from a thread of its own, in real time.

#include "devicemodel.h"

#include <QString>
#include <atomic>
#include <thread>

class PtyDevice {
public:
    explicit PtyDevice(DeviceModel* model);
    ~PtyDevice();

    bool ok() const { return m_master >= 0; }
    QString path() const { return m_path; }
    // Closes the device side: the next read on the host side fails.
    void vanish();

private:
    void run();

    DeviceModel* m_model;
    int m_master = -1;
    int m_slave = -1;
    QString m_path;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
