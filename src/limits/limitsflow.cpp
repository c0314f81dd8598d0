#include "limits/limitsflow.h"

#include "core/services.h"
#include "core/textfile.h"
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
    log(sendingLine(request));
    {
        PortSession session;
        session->sendString(request);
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
        log(sendingLine(frame));
        const bool acknowledged = TLimitsFrame::sendCommand(session.port(), frame, Proto::AckTimeoutMs);
        Services::get().showMessage(acknowledged ? QStringLiteral("okay") : writeTimeoutText(session->lastErrorText()));
    }
    setEnabled(readButton, writeButton, true);
}

bool openConfigFile(QWidget* parent, const QString& filter, QByteArray& content)
{
    const QString fileName = Services::get().openFileName(parent, filter);
    if (fileName.isEmpty())
        return false;
    QString error;
    if (!loadTextFile(fileName, content, &error))
        throw std::runtime_error(error.toStdString());
    return true;
}

bool saveConfigFile(QWidget* parent, const QString& filter, const QByteArray& content)
{
    const QString fileName = Services::get().saveFileName(parent, filter);
    if (fileName.isEmpty())
        return false;
    QString error;
    if (!saveTextFile(fileName, content, &error))
        throw std::runtime_error(error.toStdString());
    return true;
}

} // namespace LimitsFlow
