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
