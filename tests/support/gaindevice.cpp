/*
 * Builds scripted gain devices by registering handlers for their command words on a FramedDevice.
 * The handlers capture this, so each object must outlive the FramedDevice's use of them.
 * GainSettingsDevice keeps one settings payload and lets tests override replies, and K23817Device
 * adds key commands to it. K23804Device instead keeps the whole last "setGain___" frame for
 * inspection by byte number. In each object, handlers and setters share one mutex.
 */
#include "gaindevice.h"

GainSettingsDevice::GainSettingsDevice(FramedDevice& device, const QByteArray& initial, int payloadLength)
    : m_payloadLength(payloadLength), m_settings(initial)
{
    device.on("readGain__", [this](const QByteArray&) {
        std::lock_guard<std::mutex> l(m_mutex);
        // A whole reply frame wins over a reply payload, which wins over the settings. An empty
        // override counts as unset, so setting it empty restores normal replies.
        if (!m_replyFrame.isEmpty())
            return m_replyFrame;
        return FramedDevice::frame("sendGain__" + (m_replyPayload.isEmpty() ? m_settings : m_replyPayload));
    });
    device.on("setGain___", [this](const QByteArray& payload) {
        std::lock_guard<std::mutex> l(m_mutex);
        // A refused write gets no reply, leaves the settings alone and is not counted.
        if (!m_accept || (m_payloadLength >= 0 && payload.size() != m_payloadLength))
            return QByteArray();
        m_settings = payload;
        ++m_writes;
        return FramedDevice::ack();
    });
}

QByteArray GainSettingsDevice::settings() const
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_settings;
}

void GainSettingsDevice::setSettings(const QByteArray& payload)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_settings = payload;
}

void GainSettingsDevice::setReplyPayload(const QByteArray& payload)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_replyPayload = payload;
}

void GainSettingsDevice::setReplyFrame(const QByteArray& frame)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_replyFrame = frame;
}

void GainSettingsDevice::setAcceptWrites(bool on)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_accept = on;
}

int GainSettingsDevice::writesTaken() const
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_writes;
}

K23817Device::K23817Device(FramedDevice& device) : GainSettingsDevice(device, initialPayload())
{
    // Uses the base class's mutex, which therefore guards m_keys too.
    device.on("sendKey___", [this](const QByteArray& payload) {
        std::lock_guard<std::mutex> l(m_mutex);
        m_keys << payload;
        return FramedDevice::ack();
    });
}

QByteArray K23817Device::initialPayload()
{
    QByteArray p;
    // 12 × "20," (36 characters) plus "00,1,0" gives 42 characters. No payload length is passed to
    // the base, so writes of any length are taken.
    for (int i = 0; i < 12; ++i)
        p += "20,";
    p += "00,1,0";
    return p;
}

QList<QByteArray> K23817Device::keys() const
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_keys;
}

static bool k23804Shape(const QByteArray& payload)
{
    // Only the length and the nine commas decide; the gain digits are not checked.
    if (payload.size() != 28)
        return false;
    // Payload offset = byte number - 12.
    for (int sep : {14, 17, 20, 23, 26, 29, 32, 35, 38})
        if (payload.at(sep - 12) != ',')
            return false;
    return true;
}

K23804Device::K23804Device(FramedDevice& device)
    : m_frame(FramedDevice::frame("setGain___20,20,20,00,20,20,20,20,00,1"))
{
    device.on("readGain__", [this](const QByteArray&) {
        std::lock_guard<std::mutex> l(m_mutex);
        // mid(11, 28) skips STX and the 10-letter word. The reply then swaps the stored
        // "setGain___" for "sendGain__".
        const QByteArray payload = m_replyPayload.isEmpty() ? m_frame.mid(11, 28) : m_replyPayload;
        return FramedDevice::frame("sendGain__" + payload);
    });
    device.on("setGain___", [this](const QByteArray& payload) {
        std::lock_guard<std::mutex> l(m_mutex);
        // A refused command gets no reply and keeps the old frame.
        if (!k23804Shape(payload)) {
            ++m_refused;
            return QByteArray();
        }
        m_frame = FramedDevice::frame("setGain___" + payload);
        return FramedDevice::ack();
    });
}

QByteArray K23804Device::bytes(int first, int last) const
{
    std::lock_guard<std::mutex> l(m_mutex);
    // first and last are 1-based and inclusive. bytes(12, 13) returns the PC gain, "20" at the
    // start, and bytes(2, 11) returns the word.
    return m_frame.mid(first - 1, last - first + 1);
}

void K23804Device::setSettings(const QByteArray& payload28)
{
    std::lock_guard<std::mutex> l(m_mutex);
    // Unlike a written command, this is not checked against the shape.
    m_frame = FramedDevice::frame("setGain___" + payload28);
}

void K23804Device::setReplyPayload(const QByteArray& payload28)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_replyPayload = payload28;
}

int K23804Device::refused() const
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_refused;
}
