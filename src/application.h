#pragma once

#include <QApplication>

// The application object: title "TARVIK-DEVICES", and the last net under every event so
// that no exception leaves through Qt's event loop.
class TarvikApplication : public QApplication {
public:
    TarvikApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
