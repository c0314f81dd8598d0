#pragma once
// All 32 windows created as at program start, with recording services installed first
// so that the start window's port list is filled from `ports`.

#include "devicemodel.h"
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

// A test class's per-test line (virtual time): startLine() in init() creates all windows
// and the scripted device on the fake line, for the test's device models to be set up on;
// stopLine() in cleanup(), after the models are gone, ends both.
struct ScriptedLine {
    std::unique_ptr<WindowsFixture> fx;
    std::unique_ptr<FramedDevice> device;

    void startLine()
    {
        fx = std::make_unique<WindowsFixture>();
        device = std::make_unique<FramedDevice>();
        fx->services.line.device = device.get();
    }
    void stopLine()
    {
        fx.reset();
        device.reset();
    }
};

// A test class's end-to-end line: the test makes `device` and sets its models up on it,
// then QVERIFY(attachWindows()) serves it on a pseudo-terminal and creates all windows on
// that port; stopWindows() in cleanup() ends both before the models and the device go.
struct PtyLine {
    std::unique_ptr<FramedDevice> device;
    std::unique_ptr<PtyDevice> pty;
    std::unique_ptr<WindowsFixture> fx;

    bool attachWindows()
    {
        pty = std::make_unique<PtyDevice>(device.get());
        if (!pty->ok())
            return false;
        fx = std::make_unique<WindowsFixture>();
        fx->attach(*pty);
        return true;
    }
    void stopWindows()
    {
        fx.reset();
        pty.reset();
    }
};

// A memo's text as lines; an empty memo has none.
inline QStringList memoTextLines(const QString& text)
{
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}
