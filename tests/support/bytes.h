#pragma once
// Byte strings written as numbers, for transcripts of raw protocols: b({0x41, 0x00});
// near misses of the fixed bytes of a frame.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <initializer_list>

inline QByteArray b(std::initializer_list<int> bytes)
{
    QByteArray r;
    for (int x : bytes)
        r.append(char(x));
    return r;
}

// The low 8 bits of the sum of the bytes.
inline quint8 byteSum(const QByteArray& bytes)
{
    quint8 s = 0;
    for (char c : bytes)
        s = quint8(s + quint8(c));
    return s;
}

// The byte closest to `c` that is still wrong: a letter in the other case (so that a
// comparison that ignores case shows too), any other byte with its lowest bit flipped
// (STX and ETX swap, ":" becomes ";", "," becomes "-", "." becomes "/", "0" becomes "1").
inline char nearMiss(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return char(c ^ 0x20);
    return char(c ^ 0x01);
}

// `good` with the byte at `offset` a near miss.
inline QByteArray withByteSpoilt(const QByteArray& good, int offset)
{
    QByteArray r = good;
    r[offset] = nearMiss(r.at(offset));
    return r;
}

// One copy of `frame` per position in `at`, with that byte a near miss: a table row for
// every fixed byte of a reply.
inline QList<QPair<int, QByteArray>> nearMisses(const QByteArray& frame, std::initializer_list<int> at)
{
    QList<QPair<int, QByteArray>> out;
    for (int i : at)
        out.append({i, withByteSpoilt(frame, i)});
    return out;
}

// Offsets first to last, both included: the letters of a reply word.
inline QList<int> byteRange(int first, int last)
{
    QList<int> r;
    for (int i = first; i <= last; ++i)
        r << i;
    return r;
}
