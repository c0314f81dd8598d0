#pragma once
// A supervision device (VLM3382, VLM3361, VLM3374) for the scripted line: it keeps one
// limit set, answers "readLimits" with it and takes a new one from "setLimits:" with ACK.
// Faults (silence, short, long ...) come from the FramedDevice it is installed on.

#include "devicemodel.h"
#include "limits/limitsframe.h"

#include <QByteArray>
#include <QList>
#include <QVector>
#include <functional>
#include <mutex>

class LimitsDevice {
public:
    LimitsDevice(FramedDevice& device, int variant);

    int variant() const { return m_variant; }
    // The stored set, one code per payload field.
    QVector<int> codes() const;
    void setCodes(const QVector<int>& codes);
    // The payload as the device sends it ("32,28,...", upper case).
    QByteArray payload() const;
    // Replaces the reply's payload text as it stands (lower-case digits, stray characters).
    void setRawPayload(const QByteArray& payload);
    // Replaces the whole reply content after STX (before ETX), e.g. a misspelt word.
    void setRawReplyContent(const QByteArray& content);
    // Payloads of every "setLimits:" received.
    QList<QByteArray> commands() const;
    // When false the device ignores "setLimits:" (no ACK, nothing stored).
    void setAcceptCommands(bool accept);

    // Runs on every "readLimits" and "setLimits:" before the device answers (to look at
    // the host while it waits).
    std::function<void()> onFrame;

    static QByteArray hexPayload(const QVector<int>& codes);

private:
    mutable std::mutex m_mutex;
    int m_variant;
    QVector<int> m_codes;
    QByteArray m_rawPayload;
    QByteArray m_rawContent;
    QList<QByteArray> m_commands;
    bool m_accept = true;
};

// Every up-down of the supervision window with its form values, then the model set-up's
// Max values and defaults (variant 0: the form values alone).
TLimitMap supervisionModelStore(int variant);
