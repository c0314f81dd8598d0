#pragma once
// The result of checking a short limits file (R5038, R8096) and the message box a refusal
// shows.

#include <QString>

struct TLimitsFileCheck {
    enum Result { Accepted, CountInvalid, FileInvalid } result = CountInvalid;

    // "count invalid" or "file invalid"; empty when accepted.
    QString message() const
    {
        if (result == CountInvalid)
            return QStringLiteral("count invalid");
        if (result == FileInvalid)
            return QStringLiteral("file invalid");
        return QString();
    }
};
