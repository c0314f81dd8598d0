/*
 * Models the R8517 on a FramedDevice. The constructor fills blocks A..D with distinct sample
 * digits and registers handlers for two write commands and two read requests. Every handler runs
 * onFrame first and then takes m_mutex, the same mutex that guards the test-side setters and
 * getters. Writes are logged and are stored only while acknowledging is on. Reads go through
 * reply(), which lets a test silence, replace or re-letter the answer by block number.
 */
#include "r8517device.h"

R8517Device::R8517Device(FramedDevice& device)
{
    // Something other than the tool's defaults in every block, so that a read shows.
    for (char l : {'A', 'B', 'C', 'D'}) {
        QByteArray d;
        // Each of the 16 entries is six hex digits: 0x90 plus the letter's offset, then 0x10+c,
        // then 0x40+c. For block B with c=0 this gives "911040", so every block holds 96 digits.
        for (int c = 0; c < 16; ++c)
            d += QByteArray::number(0x90 + (l - 'A'), 16).toUpper() + QByteArray::number(0x10 + c, 16).toUpper()
                 + QByteArray::number(0x40 + c, 16).toUpper();
        m_blocks[l] = d;
    }
    // A write is recorded, then stored and acknowledged unless the device is told to ignore it.
    auto write = [this](const QByteArray& payload, const std::function<void()>& store) {
        if (onFrame)
            onFrame();
        // onFrame runs before the lock is taken, so it can call the locked getters without
        // deadlocking on the non-recursive mutex.
        std::lock_guard<std::mutex> l(m_mutex);
        m_writes << payload;
        // With acknowledging off, the payload is still recorded but store() is skipped, and the
        // empty reply means no answer is sent.
        if (!m_ack)
            return QByteArray();
        store();
        return FramedDevice::ack();
    };
    device.on("setMIDI__:", [this, write](const QByteArray& payload) {
        return write(payload, [&] {
            // Only a 98-byte payload (letter, comma, 96 digits) changes a block. Any other payload
            // is still recorded and acknowledged.
            if (payload.size() == 98 && payload.at(1) == ',')
                m_blocks[payload.at(0)] = payload.mid(2);
        });
    });
    device.on("setConfig:", [this, write](const QByteArray& payload) {
        return write(payload, [&] { m_config = payload; });
    });
    device.on("getMIDI__", [this](const QByteArray& letter) {
        if (onFrame)
            onFrame();
        std::lock_guard<std::mutex> l(m_mutex);
        // An empty request counts as '?', giving block number '?'-'A'+1 = -1 and an empty block.
        const char asked = letter.isEmpty() ? '?' : letter.at(0);
        // Block numbers run from 1 for A to 4 for D. m_letters may make the reply carry another
        // letter, and that letter's block content is then sent.
        return reply(asked - 'A' + 1, m_letters.value(asked, asked));
    });
    device.on("getConfig_", [this](const QByteArray&) {
        if (onFrame)
            onFrame();
        std::lock_guard<std::mutex> l(m_mutex);
        // The configuration counts as block 5 for the silent and raw overrides.
        return reply(5, 0);
    });
}

QByteArray R8517Device::reply(int k, char letter) const
{
    // Callers hold m_mutex. Silence takes precedence over a raw reply, and a raw reply over the
    // normal frame. m_silentFrom starts at 99, so nothing is silent by default.
    if (k >= m_silentFrom)
        return QByteArray();
    if (m_raw.contains(k))
        return FramedDevice::frame(m_raw.value(k));
    if (k == 5)
        return FramedDevice::frame("sendConfig:" + m_config);
    return FramedDevice::frame("sendMIDI_:" + QByteArray(1, letter) + ',' + m_blocks.value(letter));
}

QByteArray R8517Device::block(char letter) const
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_blocks.value(letter);
}

void R8517Device::setBlock(char letter, const QByteArray& digits)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_blocks[letter] = digits;
}

QByteArray R8517Device::config() const
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_config;
}

void R8517Device::setConfig(const QByteArray& config)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_config = config;
}

QList<QByteArray> R8517Device::writes() const
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_writes;
}

void R8517Device::setAcknowledge(bool on)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_ack = on;
}

void R8517Device::answerWithLetter(char asked, char letter)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_letters[asked] = letter;
}

void R8517Device::setSilentFrom(int k)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_silentFrom = k;
}

void R8517Device::setRawReply(int k, const QByteArray& content)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_raw[k] = content;
}
