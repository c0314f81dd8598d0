#pragma once
// READ DEVICE and APPLY of the limits windows that log their frames to the debug memo and
// report the result in a message box (R5038, R8096), and READ and WRITE of those that
// report in the debug memo alone (VLM3418, K22713). Both buttons are off for the whole
// operation; the result is shown while the port object is still open. An exception that
// escapes leaves the buttons off.

#include "core/exchange.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QWidget;

namespace LimitsFlow {

using Log = std::function<void(const QString&)>;

// "sending:_" + frame + "_".
QString sendingLine(const QByteArray& frame);

// Logs and sends "readLimits", runs `wait` on the open port and shows its status.
void read(QWidget* readButton, QWidget* writeButton, const Log& log, const std::function<quint8(SerialPort&)>& wait,
          const StatusWording& wording = {});
// Logs and sends `frame`, waits for the acknowledge and shows "okay" or "timeout (...)".
void apply(QWidget* readButton, QWidget* writeButton, const Log& log, const QByteArray& frame);

// Sends "readLimits", runs `wait` on the open port and logs its status.
void readToMemo(QWidget* readButton, QWidget* writeButton, const Log& log,
                const std::function<quint8(SerialPort&)>& wait, const StatusWording& wording = {});
// Logs "(length)_" + frame + "_" of the frame `build` makes, sends it and logs the
// acknowledge ("ACK received: " + frame, "okay") or the timeout ("timeout --- " + frame,
// then the port's reason).
void writeToMemo(QWidget* readButton, QWidget* writeButton, const Log& log, const std::function<QByteArray()>& build);

} // namespace LimitsFlow
