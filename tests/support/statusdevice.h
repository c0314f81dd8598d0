#pragma once
// A status device (K20586) for the scripted line: it answers "getData___" with its
// 81-byte status frame built from the fields it holds, written as they travel.

#include "devicemodel.h"

#include <QByteArray>
#include <functional>
#include <mutex>

class StatusDevice {
public:
    explicit StatusDevice(FramedDevice& device);

    // Fields as they travel: "ddd.ddd.ddd.ddd" addresses and a 20-character name.
    void setFields(const QByteArray& ip, const QByteArray& mask, const QByteArray& gateway, const QByteArray& name);
    // Replaces the next replies as they stand (STX..ETX included); empty: back to normal.
    void setRawReply(const QByteArray& reply);
    // The frame the device sends now.
    QByteArray reply() const;
    // Runs on every request before the device answers.
    std::function<void()> onFrame;

private:
    mutable std::mutex m_mutex;
    QByteArray m_ip = "172.016.005.020";
    QByteArray m_mask = "255.255.000.000";
    QByteArray m_gateway = "172.016.000.001";
    QByteArray m_name = "Stage-Box #3 L:R+_.x";
    QByteArray m_raw;
};
