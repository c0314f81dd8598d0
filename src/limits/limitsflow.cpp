/*
 * Runs the limits read and write exchanges for a window. Each operation disables both buttons,
 * opens a PortSession in an inner scope, sends one frame, waits, and reports the outcome inside
 * that scope. The buttons are re-enabled only after the session has closed. read and apply report
 * through the message box, while readToMemo and writeToMemo report only through the log.
 */
#include "limits/limitsflow.h"

#include "core/services.h"
#include "limits/limitsframe.h"

#include <QWidget>
#include <stdexcept>

namespace LimitsFlow {

namespace {
void setEnabled(QWidget* a, QWidget* b, bool on)
{
    a->setEnabled(on);
    b->setEnabled(on);
}
} // namespace

QString sendingLine(const QByteArray& frame)
{
    return QStringLiteral("sending:_") + QString::fromLatin1(frame) + QLatin1Char('_');
}

void read(QWidget* readButton, QWidget* writeButton, const Log& log, const std::function<quint8(SerialPort&)>& wait,
          const StatusWording& wording)
{
    setEnabled(readButton, writeButton, false);
    const QByteArray request = TLimitsFrame::request();
    // The request is logged before the port session opens.
    log(sendingLine(request));
    {
        PortSession session;
        session->sendString(request);
        // `wait` is the caller's reader; its status byte is turned into text together with the
        // session's last error.
        const quint8 status = wait(session.port());
        Services::get().showMessage(replyStatusText(status, session->lastErrorText(), wording));
    }
    setEnabled(readButton, writeButton, true);
}

void apply(QWidget* readButton, QWidget* writeButton, const Log& log, const QByteArray& frame)
{
    setEnabled(readButton, writeButton, false);
    {
        PortSession session;
        // Unlike read, this logs after the port session has opened.
        log(sendingLine(frame));
        // Waits up to Proto::AckTimeoutMs for the acknowledge; sendCommand also purges the port.
        const bool acknowledged = TLimitsFrame::sendCommand(session.port(), frame, Proto::AckTimeoutMs);
        Services::get().showMessage(acknowledged ? QStringLiteral("okay") : writeTimeoutText(session->lastErrorText()));
    }
    setEnabled(readButton, writeButton, true);
}

void readToMemo(QWidget* readButton, QWidget* writeButton, const Log& log,
                const std::function<quint8(SerialPort&)>& wait, const StatusWording& wording)
{
    setEnabled(readButton, writeButton, false);
    {
        PortSession session;
        // Unlike read, the request frame itself is not logged.
        session->sendString(TLimitsFrame::request());
        const quint8 status = wait(session.port());
        log(replyStatusText(status, session->lastErrorText(), wording));
    }
    setEnabled(readButton, writeButton, true);
}

void writeToMemo(QWidget* readButton, QWidget* writeButton, const Log& log, const std::function<QByteArray()>& build)
{
    setEnabled(readButton, writeButton, false);
    {
        // The frame is built and logged, for example "(12)_" followed by the frame, before the
        // port session opens.
        const QByteArray frame = build();
        const QString shown = QString::fromLatin1(frame);
        log(QStringLiteral("(%1)_").arg(frame.size()) + shown + QLatin1Char('_'));
        PortSession session;
        if (TLimitsFrame::sendCommand(session.port(), frame, Proto::AckTimeoutMs)) {
            log(QStringLiteral("ACK received: ") + shown);
            log(QStringLiteral("okay"));
        } else {
            log(QStringLiteral("timeout --- ") + shown);
            // The second timeout line carries the port's own last error text.
            log(writeTimeoutText(session->lastErrorText()));
        }
    }
    setEnabled(readButton, writeButton, true);
}

} // namespace LimitsFlow
