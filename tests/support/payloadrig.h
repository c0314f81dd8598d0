#pragma once
// A short-payload limits window against the scripted payload device: all windows created,
// the device on the scripted line, a record of whether the window's exchange buttons were
// enabled while the device answered, and a folder for stored files.

#include "devicemodel.h"
#include "hexbuilder.h"
#include "payloaddevice.h"
#include "windowsfixture.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class QAbstractButton;

struct PayloadRig {
    WindowsFixture fx;
    FramedDevice device;
    PayloadDevice dev;
    QList<bool> buttonsDuringExchange;
    TestFolder dir;

    // `exchangeEnabled` tells whether the window's read or write button is enabled;
    // `fileName` names the stored file that file() writes.
    PayloadRig(const QString& commandShape, const QByteArray& payload, const QString& fileName,
               std::function<bool()> exchangeEnabled, const QString& ports);
    PayloadRig(const PayloadRig&) = delete;
    PayloadRig& operator=(const PayloadRig&) = delete;

    // Writes `content` as the stored file and returns its path.
    QString file(const QByteArray& content);
    // Answers the next save dialog with `name` in the folder, presses `saveButton` and
    // returns what was written there (empty when nothing was).
    QByteArray save(QAbstractButton* saveButton, const QString& name);

    // Before a read: "silent" (the device does not answer), "port error" (COM3 has gone),
    // anything else: the device answers with `payload`.
    void arrangeRead(const QString& kind, const QByteArray& payload);
    // Before a write: 1 the device takes no command, 2 COM3 has gone, else it acknowledges.
    void arrangeWrite(int mode);

private:
    QByteArray m_fileName;
};
