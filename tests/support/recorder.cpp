#include "recorder.h"

RecordingServices::RecordingServices()
{
    line.clock = &clock;
    line.transcript = &transcript;
    Services::install(this);
}

RecordingServices::~RecordingServices()
{
    Services::install(nullptr);
}

std::unique_ptr<SerialPort> RecordingServices::createPort()
{
    if (useRealPorts)
        return Services::createPort();
    return std::make_unique<SerialPort>(std::make_unique<FakeTransport>(&line));
}

void RecordingServices::sleep(int ms)
{
    sleeps << ms;
    transcript << QStringLiteral("sleep %1").arg(ms);
    if (useRealPorts)
        return;  // end-to-end tests take the pause out
    clock.now += ms;
}

void RecordingServices::showMessage(const QString& text)
{
    messages << text;
    transcript << QStringLiteral("message ") + text;
    if (onMessage)
        onMessage(text);
}

void RecordingServices::showError(const QString& text)
{
    errors << text;
    transcript << QStringLiteral("error ") + text;
    if (onMessage)
        onMessage(text);
}

bool RecordingServices::reportException(const QString& text)
{
    exceptions << text;
    transcript << QStringLiteral("exception ") + text;
    return continueAfterException;
}

QString RecordingServices::openFileName(QWidget*, const QString& filter)
{
    dialogFilters << filter;
    transcript << QStringLiteral("open dialog ") + filter;
    return openAnswers.isEmpty() ? QString() : openAnswers.dequeue();
}

QString RecordingServices::saveFileName(QWidget*, const QString& filter)
{
    dialogFilters << filter;
    transcript << QStringLiteral("save dialog ") + filter;
    return saveAnswers.isEmpty() ? QString() : saveAnswers.dequeue();
}

void RecordingServices::showModal(QDialog* window)
{
    modals << window;
    transcript << QStringLiteral("modal ") + window->metaObject()->className();
    window->show();
    if (onModal)
        onModal(window);
    if (window->isVisible())
        window->close();
}

void RecordingServices::openUrl(const QUrl& url)
{
    urls << url;
    transcript << QStringLiteral("url ") + url.toString();
}
