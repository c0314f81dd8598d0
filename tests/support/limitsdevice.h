#pragma once
// A supervision device (VLM3382, VLM3361, VLM3374) for the scripted line: it keeps one
// limit set, answers "readLimits" with it and takes a new one from "setLimits:" with ACK.
// Faults (silence, short, long ...) come from the FramedDevice it is installed on.

#include "limitswordsdevice.h"
#include "limits/limitsframe.h"

#include <QByteArray>
#include <QList>
#include <QVector>

class LimitsDevice : public LimitsWordsDevice {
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
    static QByteArray hexPayload(const QVector<int>& codes);

private:
    QByteArray replyPayload() const override;
    bool take(const QByteArray& payload) override;

    int m_variant;
    QVector<int> m_codes;
    QByteArray m_rawPayload;
};

// Every up-down of the supervision window with its form values, then the model set-up's
// Max values and defaults (variant 0: the form values alone).
TLimitMap supervisionModelStore(int variant);
