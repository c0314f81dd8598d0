#pragma once
// Whole-file text I/O for configuration files. Saving goes through QSaveFile, so a
// failed write leaves an existing file as it was; both report failures in a text meant
// for the technician.

#include <QString>

bool saveTextFile(const QString& path, const QByteArray& content, QString* error = nullptr);
bool loadTextFile(const QString& path, QByteArray& content, QString* error = nullptr);
