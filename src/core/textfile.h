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

// The open dialog, then the chosen file read whole; false when the dialog was cancelled.
// A file that cannot be read raises (the application's error box).
bool openConfigFile(QWidget* parent, const QString& filter, QByteArray& content);
// The save dialog, then the content written; false when cancelled. `content` is made only
// once a file is chosen. A failed write raises and leaves an existing file as it was.
bool saveConfigFile(QWidget* parent, const QString& filter, const std::function<QByteArray()>& content);
bool saveConfigFile(QWidget* parent, const QString& filter, const QByteArray& content);
