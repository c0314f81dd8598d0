#pragma once
// All 32 windows created as at program start, with recording services installed first
// so that the start window's port list is filled from `ports`.

#include "recorder.h"
#include "windowset.h"

#include <QString>
#include <memory>

struct WindowsFixture {
    RecordingServices services;
    explicit WindowsFixture(const QString& ports = QStringLiteral("COM1,COM3"))
    {
        services.portList = ports;
        if (!ports.isEmpty())
            for (const QString& p : ports.split(QLatin1Char(',')))
                services.line.existingPorts.insert(p);
        createAllWindows();
    }
    ~WindowsFixture() { destroyAllWindows(); }
    WindowsFixture(const WindowsFixture&) = delete;
    WindowsFixture& operator=(const WindowsFixture&) = delete;
};
