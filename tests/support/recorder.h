#pragma once
// Services for tests: ports come from a FakeLine (or a real path for end-to-end tests),
// time is virtual, and every message, dialog and modal window is recorded in one
// transcript together with the port operations, so a test can assert their order.

#include "core/services.h"
#include "fakeport.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QQueue>
#include <QStringList>
#include <functional>

class RecordingServices : public Services {
public:
    RecordingServices();
    ~RecordingServices() override;

    std::unique_ptr<SerialPort> createPort() override;
    QString listSerialPorts() override
    {
        transcript << QStringLiteral("list ports");
        return portList;
    }
    void sleep(int ms) override;
    void processMessages() override
    {
        ++processed;
        if (onProcessMessages)
            onProcessMessages();
    }
    void showMessage(const QString& text) override;
    void showError(const QString& text) override;
    bool reportException(const QString& text) override;
    void endProgram() override { ++endRequests; }
    QString openFileName(QWidget* parent, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& filter) override;
    void showModal(QDialog* window) override;
    void openUrl(const QUrl& url) override;

    // Messages (showMessage), errors (showError) and exception reports, in order.
    QStringList messages;
    QStringList errors;
    QStringList exceptions;
    QStringList transcript;  // port operations, messages and modal windows interleaved
    QList<QDialog*> modals;
    QList<QUrl> urls;
    QStringList dialogFilters;

    QString portList;
    VirtualClock clock;
    FakeLine line;
    bool useRealPorts = false;  // end-to-end: real QSerialPort transport
    int realTimeoutDivisor = 1; // end-to-end: shortens every receive timeout of real ports
    bool continueAfterException = true;
    int endRequests = 0;
    int processed = 0;
    QList<int> sleeps;

    QQueue<QString> openAnswers;  // file names the open dialog returns ("" = cancel)
    QQueue<QString> saveAnswers;
    // Runs while a window is "shown modally"; the window is visible meanwhile.
    std::function<void(QDialog*)> onModal;
    // Runs where the program lets pending window messages through.
    std::function<void()> onProcessMessages;
    // Runs when a message is shown (still inside the operation).
    std::function<void(const QString&)> onMessage;

    // From now on every line appended to `memo` enters the transcript as "memo " + line,
    // in order with the port operations.
    void traceMemo(QPlainTextEdit* memo);
};
