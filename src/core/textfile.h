#pragma once
// Whole-file text I/O for configuration files. Saving goes through QSaveFile, so a
// failed write leaves an existing file as it was; both report failures in a text meant
// for the technician.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

bool saveTextFile(const QString& path, const QByteArray& content, QString* error = nullptr);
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
