#pragma once

#include <QApplication>

// The application object: name "TARVIK-DEVICES", and the last net under every event so
// that no exception leaves through Qt's event loop.
class TarvikApplication : public QApplication {
public:
    TarvikApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Names the application. Only the name is set: a display name would be appended by
    // the platform to every window caption, and the captions are the windows' own texts.
    static void identify();

    // Creates every window, shows the start window, runs the event loop and destroys the
    // windows again; returns the exit code.
    static int run();
};
