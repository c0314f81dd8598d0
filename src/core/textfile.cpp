#include "core/textfile.h"

#include <QFile>
#include <QSaveFile>

bool saveTextFile(const QString& path, const QByteArray& content, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("could not write file %1 (%2)").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool loadTextFile(const QString& path, QByteArray& content, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("could not read file %1 (%2)").arg(path, file.errorString());
        return false;
    }
    content = file.readAll();
    if (file.error() != QFile::NoError) {
        if (error)
            *error = QStringLiteral("could not read file %1 (%2)").arg(path, file.errorString());
        return false;
    }
    return true;
}
