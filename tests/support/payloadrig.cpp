/*
 * Wires a PayloadDevice into the fixture's scripted line and gives tests helpers that arrange a
 * read or write outcome and create or capture stored files.
 */
#include "payloadrig.h"

#include <QAbstractButton>
#include <QFile>

PayloadRig::PayloadRig(const QString& commandShape, const QByteArray& payload, const QString& fileName,
                       std::function<bool()> exchangeEnabled, const QString& ports)
    : fx(ports), dev(device, commandShape, payload), m_fileName(fileName.toLatin1())
{
    fx.services.line.device = &device;
    // Records the enabled state of the window's buttons each time the device receives a frame,
    // that is, while the window waits for the answer.
    dev.onFrame = [this, enabled = std::move(exchangeEnabled)] { buttonsDuringExchange << enabled(); };
}

QString PayloadRig::file(const QByteArray& content)
{
    return dir.file(m_fileName.constData(), content);
}

QByteArray PayloadRig::save(QAbstractButton* saveButton, const QString& name)
{
    const QString path = dir.filePath(name);
    // The dialog answer is queued before the click so that the save dialog can take it.
    fx.services.saveAnswers << path;
    saveButton->click();
    QFile f(path);
    // If nothing was written at the path, the open fails and the result is empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void PayloadRig::arrangeRead(const QString& kind, const QByteArray& payload)
{
    if (kind == QLatin1String("silent"))
        device.setFault(Fault::Silence);
    else if (kind == QLatin1String("port error"))
        fx.services.line.existingPorts.remove(QStringLiteral("COM3"));
    else
        dev.setPayload(payload);
}

void PayloadRig::arrangeWrite(int mode)
{
    if (mode == 1)
        dev.setAcceptCommands(false);
    else if (mode == 2)
        fx.services.line.existingPorts.remove(QStringLiteral("COM3"));
}
