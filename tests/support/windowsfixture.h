#pragma once
// All 32 windows created as at program start, with recording services installed first
// so that the start window's port list is filled from `ports`.

#include "ptydevice.h"
#include "recorder.h"
#include "unit_startup.h"
#include "windowset.h"

#include <QString>
#include <QStringList>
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

    // End-to-end: real serial ports, the pseudo-terminal as the only (selected) port, and
    // every receive timeout divided by `timeoutDivisor` so that silence costs little.
    void attach(const PtyDevice& pty, int timeoutDivisor = 1)
    {
        services.useRealPorts = true;
        services.realTimeoutDivisor = timeoutDivisor;
        services.portList = pty.path();
        Form_startup->fetchComPorts();
    }
    WindowsFixture(const WindowsFixture&) = delete;
    WindowsFixture& operator=(const WindowsFixture&) = delete;
};

// A memo's text as lines; an empty memo has none.
inline QStringList memoTextLines(const QString& text)
{
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}
