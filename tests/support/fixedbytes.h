#pragma once
// Replies with one fixed byte spoilt, for tables that must see every framing byte of a
// reply checked: a letter becomes its other case (so that a comparison that ignores case
// shows too), any other byte its neighbour (STX and ETX each other, ":" ";", "," "-",
// "." "/", "0" "1").

#include <QByteArray>
#include <QList>

inline QByteArray withByteSpoilt(const QByteArray& good, int offset)
{
    QByteArray r = good;
    const char c = r.at(offset);
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    r[offset] = char(c ^ (letter ? 0x20 : 0x01));
    return r;
}

// Offsets first to last, both included: the letters of a reply word.
inline QList<int> byteRange(int first, int last)
{
    QList<int> r;
    for (int i = first; i <= last; ++i)
        r << i;
    return r;
}
