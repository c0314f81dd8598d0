/*
 * Implements the test Services. The constructor connects the fake line to the virtual clock and
 * the shared transcript, then installs itself; the destructor uninstalls it. Each service call
 * appends a line to the transcript, keeps its argument in a list and runs the matching hook if one
 * is set, so a test can both inspect and steer the program in the middle of an operation. Dialog
 * answers come from queues. Ports are either fake ones on the FakeLine or, with useRealPorts, real
 * serial transports whose receive waits ScaledTransport shortens.
 */
#include "recorder.h"

#include <QTextBlock>

RecordingServices::RecordingServices()
{
    // line is declared after clock and transcript, so it is destroyed before the objects these
    // pointers refer to.
    line.clock = &clock;
    line.transcript = &transcript;
    Services::install(this);
}

RecordingServices::~RecordingServices()
{
    Services::install(nullptr);
}

namespace {
// Passes everything to the real transport but waits a fraction of each timeout, so an
// end-to-end test of a silent device does not take the full 5 s.
class ScaledTransport : public SerialTransport {
public:
    // Every call is forwarded to the wrapped transport; only waitReadable changes its argument.
    ScaledTransport(std::unique_ptr<SerialTransport> inner, int divisor) : m_inner(std::move(inner)), m_div(divisor) {}
    bool open(const QString& name, PortError& err) override { return m_inner->open(name, err); }
    bool configure(int b, int d, char p, int s, bool sw, bool hw, PortError& err) override
    {
        return m_inner->configure(b, d, p, s, sw, hw, err);
    }
    bool discard(PortError& err) override { return m_inner->discard(err); }
    bool write(const QByteArray& bytes, PortError& err) override { return m_inner->write(bytes, err); }
    bool waitReadable(int timeoutMs, PortError& err) override
    {
        // The timeout is divided but kept at 1 ms or more. With divisor 10, a 5000 ms wait becomes
        // 500 ms, and a 5 ms wait becomes 1 ms rather than 0.
        return m_inner->waitReadable(qMax(1, timeoutMs / m_div), err);
    }
    QByteArray readAvailable() override { return m_inner->readAvailable(); }
    void close() override { m_inner->close(); }

private:
    std::unique_ptr<SerialTransport> m_inner;
    int m_div;
};
} // namespace

std::unique_ptr<SerialPort> RecordingServices::createPort()
{
    if (useRealPorts) {
        transcript << QStringLiteral("port create (real)");
        // qMax makes a divisor of 0 or below act as 1.
        return std::make_unique<SerialPort>(
            std::make_unique<ScaledTransport>(createQtSerialTransport(), qMax(1, realTimeoutDivisor)));
    }
    return std::make_unique<SerialPort>(std::make_unique<FakeTransport>(&line));
}

void RecordingServices::sleep(int ms)
{
    sleeps << ms;
    transcript << QStringLiteral("sleep %1").arg(ms);
    if (useRealPorts)
        return;  // end-to-end tests take the pause out
    // On the fake line, time moves only here: a 200 ms sleep advances clock.now by exactly 200.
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
    // Errors also reach onMessage, so one hook sees both messages and errors.
    if (onMessage)
        onMessage(text);
}

bool RecordingServices::reportException(const QString& text)
{
    exceptions << text;
    transcript << QStringLiteral("exception ") + text;
    // The answer is whatever the test put in continueAfterException.
    return continueAfterException;
}

QString RecordingServices::openFileName(QWidget*, const QString& filter)
{
    dialogFilters << filter;
    transcript << QStringLiteral("open dialog ") + filter;
    // An empty queue answers with an empty string, which counts as a cancelled dialog.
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
    // Nothing blocks here. The window is shown, the hook runs while it is visible, and the window
    // is closed afterwards unless the hook already closed it.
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

void RecordingServices::traceMemo(QPlainTextEdit* memo)
{
    // The memo is the connection's context object, so logging stops when the memo is destroyed.
    // Each change logs the document's current last block.
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [this, memo] {
        transcript << QStringLiteral("memo ") + memo->document()->lastBlock().text();
    });
}
