#pragma once
// Whole-file text I/O for configuration files. Saving goes through QSaveFile, so a
// failed write leaves an existing file as it was; both report failures in a text meant
// for the technician.

#include <QString>
#include <QStringList>
#include <functional>

class QFile;
class QWidget;

// Opens `file` for reading only when its name leads to a regular file (links followed). A
// name typed into a file dialog can lead to a device or a pipe: opening a pipe waits for a
// writer and a device may never end, so the window would hang. False with the reason in
// `error` otherwise.
bool openRegularFile(QFile& file, QString* error);

// The largest configuration file read: far above any format's size, so a file chosen by
// mistake is refused instead of being read whole into memory.
constexpr qint64 MaxConfigFileBytes = 1024 * 1024;

bool saveTextFile(const QString& path, const QByteArray& content, QString* error = nullptr);
// Reads a whole configuration file of at most MaxConfigFileBytes from a regular file.
bool loadTextFile(const QString& path, QByteArray& content, QString* error = nullptr);

// The items of a configuration file: its lines joined again with CR LF (the way the files
// have always been read), split at every "," and only there; the text after the last ","
// (the line break) is one more item.
QStringList configFileItems(const QByteArray& content);

// The open dialog, then the chosen file read whole; false when the dialog was cancelled or
// the file could not be read. An unreadable file raises (the application's error box),
// unless `error` is given: then it is false with the reason in `error`.
bool openConfigFile(QWidget* parent, const QString& filter, QByteArray& content, QString* error = nullptr);
// The save dialog, then the content written; false when cancelled. `content` is made only
// once a file is chosen. A failed write leaves an existing file as it was and raises, or,
// with `error` given, is false with the reason in `error`.
bool saveConfigFile(QWidget* parent, const QString& filter, const std::function<QByteArray()>& content,
                    QString* error = nullptr);
bool saveConfigFile(QWidget* parent, const QString& filter, const QByteArray& content);
