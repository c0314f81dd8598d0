#include "core/textfile.h"

#include "core/services.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

namespace {
// Every byte or a failure: a write that stops part-way (a full disk, a size limit) reports
// the bytes it did write and no error, and a buffered write would let commit() keep the
// truncated file as if all were well. Writing on after a short write brings out the error.
bool writeAll(QSaveFile& file, const QByteArray& content)
{
    qint64 done = 0;
    while (done < content.size()) {
        const qint64 n = file.write(content.constData() + done, content.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}
} // namespace

bool saveTextFile(const QString& path, const QByteArray& content, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !writeAll(file, content) || !file.commit()) {
        if (error)
            *error = QStringLiteral("could not write file %1 (%2)").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool openRegularFile(QFile& file, QString* error)
{
    const QFileInfo info(file.fileName());
    if (info.exists() && !info.isFile() && !info.isDir()) {  // a folder fails to open with Qt's own reason
        *error = QStringLiteral("not a regular file");
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    return true;
}

bool loadTextFile(const QString& path, QByteArray& content, QString* error)
{
    const auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("could not read file %1 (%2)").arg(path, why);
        return false;
    };
    QFile file(path);
    QString why;
    if (!openRegularFile(file, &why))
        return fail(why);
    // One byte past the limit is enough to know a file is too large; more is never read.
    QByteArray bytes = file.read(MaxConfigFileBytes + 1);
    if (file.error() != QFile::NoError)
        return fail(file.errorString());
    if (bytes.size() > MaxConfigFileBytes)
        return fail(QStringLiteral("larger than %1 bytes").arg(MaxConfigFileBytes));
    content = bytes;
    return true;
}

QStringList configFileItems(const QByteArray& content)
{
    // Lines end at CR LF, LF or CR; each is followed by CR LF again, so a file without a
    // final line end reads the same as one with it.
    const QString text = QString::fromUtf8(content);
    QString joined;
    joined.reserve(text.size() + 2);
    int start = 0;
    const int n = int(text.size());
    while (start < n) {
        int end = start;
        while (end < n && text.at(end) != QLatin1Char('\r') && text.at(end) != QLatin1Char('\n'))
            ++end;
        joined += QStringView(text).mid(start, end - start);
        joined += QLatin1String("\r\n");
        if (end < n && text.at(end) == QLatin1Char('\r') && end + 1 < n && text.at(end + 1) == QLatin1Char('\n'))
            ++end;
        start = end + 1;
    }
    return joined.split(QLatin1Char(','));
}

// Returns false; raises the failure unless the caller takes it in `out`.
static bool failed(const QString& error, QString* out)
{
    if (!out)
        throw std::runtime_error(error.toStdString());
    *out = error;
    return false;
}

bool openConfigFile(QWidget* parent, const QString& filter, QByteArray& content, QString* error)
{
    const QString fileName = Services::get().openFileName(parent, filter);
    if (fileName.isEmpty())
        return false;
    QString why;
    if (!loadTextFile(fileName, content, &why))
        return failed(why, error);
    return true;
}

bool saveConfigFile(QWidget* parent, const QString& filter, const std::function<QByteArray()>& content,
                    QString* error)
{
    const QString fileName = Services::get().saveFileName(parent, filter);
    if (fileName.isEmpty())
        return false;
    QString why;
    if (!saveTextFile(fileName, content(), &why))
        return failed(why, error);
    return true;
}

bool saveConfigFile(QWidget* parent, const QString& filter, const QByteArray& content)
{
    return saveConfigFile(parent, filter, [&content] { return content; });
}
