#pragma once
// The K20586 status frame: the reply to "getData___" with IP address, subnet mask,
// gateway and device name in fixed columns, its checks and the address display.

#include "core/exchange.h"

#include <QByteArray>
#include <QString>
#include <array>

using TOctets = std::array<quint8, 4>;

struct TStatusFrame {
    static constexpr int Length = 81;

    TOctets ip{};
    TOctets subnetMask{};
    TOctets gateway{};
    QByteArray deviceName;  // 20 characters

    // STX "getData___" ETX.
    static QByteArray request();
    // Length (2), framing (3), then the fields (4): an octet that is not three digits
    // from 000 to 255, or a name character outside letters, digits, space and "#+-.:_".
    // `out` is complete only for status 0.
    static ReplyStatus read(const QByteArray& reply, TStatusFrame& out);
};

// "192.168.0.10": the octets in decimal without leading zeros.
QString formatAddress(const TOctets& octets);
