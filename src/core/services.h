#pragma once
// Everything a window does that waits, asks the technician or leaves the process goes
// through this one object: the port factory, the port lister, pauses, letting pending
// messages through, message boxes, file dialogs, modal showing and opening a link.
// The running program uses the default implementation; tests install their own, which
// records what was asked and answers from a script without waiting.

#include <QString>
#include <QUrl>
#include <memory>

class QDialog;
class QWidget;
class SerialPort;

class Services {
public:
    virtual ~Services() = default;

    virtual std::unique_ptr<SerialPort> createPort();
    // The system's serial port names joined by ",".
    virtual QString listSerialPorts();
    virtual void sleep(int ms);
    virtual void processMessages();

    // Plain message box with an OK button.
    virtual void showMessage(const QString& text);
    // Error box: system beep and a single abort button.
    virtual void showError(const QString& text);
    // The application's report of an exception; true when the technician continues.
    virtual bool reportException(const QString& text);
    // Ends the program: leaves every running event loop, and when asked before the event
    // loop has started (while the windows are being created), keeps it from starting.
    virtual void endProgram();

    // `filter` in the form "Name|*.ext"; an empty result means the dialog was cancelled.
    virtual QString openFileName(QWidget* parent, const QString& filter);
    virtual QString saveFileName(QWidget* parent, const QString& filter);

    // Shows the window modally; returns when it has been closed.
    virtual void showModal(QDialog* window);
    virtual void openUrl(const QUrl& url);

    static Services& get();
    // Installs `s` (not owned) as the current services; nullptr restores the default.
    static void install(Services* s);
};

// Runs the application's event loop, unless the program was told to end before it could
// start; returns the program's exit code.
int runEventLoop();

// Starts enumerating the serial ports in the background, so the start window's first
// list is ready while the windows are being built (scanning the system takes a few ms).
void prefetchSerialPorts();

// "Name|*.ext|Other|*.x" becomes "Name (*.ext);;Other (*.x)".
QString toQtFileFilter(const QString& filter);
