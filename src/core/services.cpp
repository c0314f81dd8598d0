#include "core/services.h"

#include "core/serialport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <QThread>

#include <future>

namespace {
Services g_default;
Services* g_current = nullptr;

QWidget* activeParent()
{
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}
} // namespace

Services& Services::get()
{
    return g_current ? *g_current : g_default;
}

void Services::install(Services* s)
{
    g_current = s;
}

std::unique_ptr<SerialPort> Services::createPort()
{
    return std::make_unique<SerialPort>(createQtSerialTransport());
}

namespace {
std::future<QString> g_prefetchedPorts;
}

void prefetchSerialPorts()
{
    g_prefetchedPorts = std::async(std::launch::async, listSystemSerialPorts);
}

QString Services::listSerialPorts()
{
    // The first list comes from the enumeration started with the process; every later
    // refresh asks the system again.
    if (g_prefetchedPorts.valid())
        return g_prefetchedPorts.get();
    return listSystemSerialPorts();
}

void Services::sleep(int ms)
{
    if (ms > 0)
        QThread::msleep(ulong(ms));
}

void Services::processMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Services::showMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
                    activeParent());
    box.exec();
}

void Services::showError(const QString& text)
{
    QApplication::beep();
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Abort,
                    activeParent());
    box.exec();
}

bool Services::reportException(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(),
                    text + QStringLiteral("\r\n\r\nPress OK to continue the program, or Abort to end it."),
                    QMessageBox::Ok | QMessageBox::Abort, activeParent());
    box.setDefaultButton(QMessageBox::Ok);
    // Only the explicit Abort ends the program: Esc and the close button mean "continue",
    // so that no window's values are lost by a key pressed to get rid of the box.
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    return box.clickedButton() != box.button(QMessageBox::Abort);
}

namespace {
// Qt forgets an exit asked for before its event loop runs; the program must not.
bool g_endRequested = false;
constexpr int EndedExitCode = 1;
} // namespace

void Services::endProgram()
{
    g_endRequested = true;
    // Leaves every event loop, the nested ones of modal windows included.
    QCoreApplication::exit(EndedExitCode);
}

int runEventLoop()
{
    const int rc = g_endRequested ? EndedExitCode : QCoreApplication::exec();
    g_endRequested = false;
    return rc;
}

QString Services::openFileName(QWidget* parent, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, QString(), QString(), toQtFileFilter(filter));
}

QString Services::saveFileName(QWidget* parent, const QString& filter)
{
    // The technician has chosen the name; an existing file is replaced without a question.
    return QFileDialog::getSaveFileName(parent, QString(), QString(), toQtFileFilter(filter), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

void Services::showModal(QDialog* window)
{
    window->exec();
}

void Services::openUrl(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

QString toQtFileFilter(const QString& filter)
{
    if (filter.isEmpty())
        return QString();
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
    if (parts.size() % 2 == 1)
        out << parts.last();
    return out.join(QStringLiteral(";;"));
}
