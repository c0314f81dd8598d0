#pragma once
// Byte strings written as numbers, for transcripts of raw protocols: b({0x41, 0x00}).

#include <QByteArray>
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
