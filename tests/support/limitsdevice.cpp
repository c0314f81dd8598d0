/*
 * Simulates the supervision limits device. It holds its limit set as integer codes and sends them
 * as comma-separated, two-digit, upper-case hex. It replaces them only from a command with exactly
 * the variant's field count, each field two hex characters. A raw payload set by the test is sent
 * instead until a command is taken. supervisionModelStore builds the limit map the window is
 * expected to start from.
 */
#include "limitsdevice.h"

namespace {
int fieldCount(int variant)
{
    // Variant 1 has 52 fields, variant 2 has 46, and any other value 34.
    return variant == 1 ? 52 : variant == 2 ? 46 : 34;
}
}

LimitsDevice::LimitsDevice(FramedDevice& device, int variant) : LimitsWordsDevice(device), m_variant(variant)
{
    // A stored set that differs from every window default, so a read is visible.
    const int n = fieldCount(variant);
    m_codes.resize(n);
    // The codes run from 3 upward in steps of 7 mod 200: i=0 gives 3, i=1 gives 10, i=29 gives 206
    // % 200 = 6.
    for (int i = 0; i < n; ++i)
        m_codes[i] = (i * 7 + 3) % 200;
}

QByteArray LimitsDevice::replyPayload() const
{
    // Runs with m_mutex held by the base class, so it reads the fields directly.
    return m_rawPayload.isEmpty() ? hexPayload(m_codes) : m_rawPayload;
}

bool LimitsDevice::take(const QByteArray& payload)
{
    const QList<QByteArray> fields = payload.split(',');
    // A wrong field count refuses the whole payload, and the stored codes stay as they were.
    if (fields.size() != fieldCount(m_variant))
        return false;
    QVector<int> codes;
    for (const QByteArray& f : fields) {
        bool ok = false;
        const int v = f.toInt(&ok, 16);
        // The length check refuses one-digit or longer fields that would still parse. Since
        // m_codes is assigned only after the loop, one bad field changes nothing.
        if (!ok || f.size() != 2)
            return false;
        codes << v;
    }
    m_codes = codes;
    // Once a command is taken, the next read reports the new codes rather than an earlier raw
    // payload.
    m_rawPayload.clear();
    return true;
}

QVector<int> LimitsDevice::codes() const
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_codes;
}

void LimitsDevice::setCodes(const QVector<int>& codes)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_codes = codes;
}

QByteArray LimitsDevice::payload() const
{
    std::lock_guard<std::mutex> l(m_mutex);
    return hexPayload(m_codes);
}

void LimitsDevice::setRawPayload(const QByteArray& payload)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_rawPayload = payload;
}

QByteArray LimitsDevice::hexPayload(const QVector<int>& codes)
{
    QByteArray p;
    for (int i = 0; i < codes.size(); ++i) {
        if (i)
            p.append(',');
        // Masking keeps two digits: 10 gives "0A" and 300 gives 0x2C, "2C".
        p.append(QByteArray::number(codes.at(i) & 0xFF, 16).toUpper().rightJustified(2, '0'));
    }
    return p;
}

TLimitMap supervisionModelStore(int variant)
{
    TLimitMap m;
    // Pads the number to two digits, so 3 becomes "03" in "upDownOUT03Delay".
    auto two = [](int k) { return QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')); };
    m.define(QStringLiteral("upDownTempALARM"), 50, 0, 120);
    m.define(QStringLiteral("upDownTempOKAY"), 40, 0, 120);
    const char* sets[] = {"ALARM_high", "OKAY_high", "OKAY_low", "ALARM_low"};
    const int volts[] = {132, 126, 114, 108};
    for (int j = 0; j < 4; ++j)
        m.define(QStringLiteral("upDownVoltage") + QLatin1String(sets[j]), volts[j], 100, 140);
    for (int k = 1; k <= 6; ++k)
        for (int j = 0; j < 4; ++j)
            m.define(QStringLiteral("upDownVoltageOUT_%1_").arg(k) + QLatin1String(sets[j]), volts[j], 100, 140);
    for (int p = 1; p <= 2; ++p) {
        m.define(QStringLiteral("upDownPSU%1CurrentALARM").arg(p), 250, 5, 250);
        m.define(QStringLiteral("upDownPSU%1CurrentOKAY").arg(p), 200, 5, 250);
    }
    for (int k = 1; k <= 12; ++k) {
        m.define(QStringLiteral("upDownOUT%1CurrentALARM").arg(two(k)), 30, 5, 90);
        m.define(QStringLiteral("upDownOUT%1CurrentOKAY").arg(two(k)), 25, 5, 90);
        m.define(QStringLiteral("upDownOUT%1Delay").arg(two(k)), k, 0, 60);
    }
    m.define(QStringLiteral("upDownShutdownDelay"), 1, 0, 60);
    // Outside variants 1 to 3, only the form values are returned.
    if (variant < 1 || variant > 3)
        return m;
    // Max first: lowering Max below the position lowers the position.
    auto setMax = [&m](const QString& n, int max) {
        m.setMaximum(n, max);
        if (m.position(n) > max)
            m.setPosition(n, max);
    };
    // Row 0 is never reached past the check above. For variant 2 the PSU1 maxima become 400 and
    // 350, and the form positions 250 and 200 stay within them.
    const int supply[4][2] = {{0, 0}, {750, 570}, {400, 350}, {300, 275}};
    setMax(QStringLiteral("upDownPSU1CurrentALARM"), supply[variant][0]);
    setMax(QStringLiteral("upDownPSU1CurrentOKAY"), supply[variant][1]);
    const int outputs[4] = {0, 6, 12, 8};
    const int outMax[4] = {0, 150, 90, 50};
    const int alarm[4] = {0, 90, 85, 45};
    const int okay[4] = {0, 75, 80, 40};
    // Variant 1 adjusts outputs 1 to 6, variant 2 all 12 and variant 3 outputs 1 to 8; later
    // outputs keep the form values.
    for (int k = 1; k <= outputs[variant]; ++k) {
        setMax(QStringLiteral("upDownOUT%1CurrentALARM").arg(two(k)), outMax[variant]);
        setMax(QStringLiteral("upDownOUT%1CurrentOKAY").arg(two(k)), variant == 3 && k == 1 ? 49 : outMax[variant]);
        // Positions are set after the maxima are raised; for variant 1, ALARM goes from 30 to 90
        // under a Max of 150.
        m.setPosition(QStringLiteral("upDownOUT%1CurrentALARM").arg(two(k)), alarm[variant]);
        m.setPosition(QStringLiteral("upDownOUT%1CurrentOKAY").arg(two(k)), okay[variant]);
        // Variant 1 keeps the form delays equal to k; the others cycle 1, 2, 3, 4: k=5 gives (4 %
        // 4) + 1 = 1.
        if (variant != 1)
            m.setPosition(QStringLiteral("upDownOUT%1Delay").arg(two(k)), (k - 1) % 4 + 1);
    }
    return m;
}
