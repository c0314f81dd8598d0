#pragma once
// A serial-interface converter (R4451) for the scripted line: it answers the command-text
// requests "readSerMsg:0k" with replies of their fixed lengths, "readSerCfg" with its
// interface settings, and takes new settings from "setSerCfg_" with ACK.

#include "devicemodel.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <mutex>

class SerialInterfaceDevice {
public:
    explicit SerialInterfaceDevice(FramedDevice& device);

    // Interface digit ('0' RS232, '1' RS422) and baud field (five characters) as sent.
    void setSettings(char interfaceDigit, const QByteArray& baudField);
    char interfaceDigit() const;
    QByteArray baudField() const;
    // Replaces the next replies as they stand (STX..ETX included); empty: back to normal.
    void setRawReply(const QByteArray& reply);
    // Payloads of every "setSerCfg_" received.
    QList<QByteArray> commands() const;
    // When false the device ignores "setSerCfg_" (no ACK, nothing stored).
    void setAcceptCommands(bool accept);
    // Runs on every request before the device answers.
    std::function<void()> onFrame;

private:
    mutable std::mutex m_mutex;
    char m_interface = '0';
    QByteArray m_baud = "38400";
    QByteArray m_raw;
    QList<QByteArray> m_commands;
    bool m_accept = true;
};
