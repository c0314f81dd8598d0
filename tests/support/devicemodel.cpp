/*
 * A scripted test device on the serial line. Received bytes either go to a raw handler or are
 * collected into STX…ETX frames. Each frame is dispatched to the handler whose word is the longest
 * matching prefix, and that handler's reply is shaped by the set fault into timed chunks. Raw
 * bytes and frames are logged for the tests.
 */
#include "devicemodel.h"

void FramedDevice::on(const QByteArray& word, Handler handler)
{
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    // Registering a word again replaces its handler.
    m_handlers[word] = std::move(handler);
}

void FramedDevice::setRawHandler(RawHandler handler)
{
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    m_raw = std::move(handler);
}

void FramedDevice::clearRawHandler()
{
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    m_raw = nullptr;
}

void FramedDevice::setModelCode(const QByteArray& code)
{
    on("sendID____", [code](const QByteArray&) { return frame(code); });
}

void FramedDevice::setFault(Fault f, int splitGapMs)
{
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    m_fault = f;
    // The gap is used only by `Fault::Split`.
    m_splitGap = splitGapMs;
}

QByteArray FramedDevice::frame(const QByteArray& content)
{
    return QByteArray(1, '\x02') + content + QByteArray(1, '\x03');
}

QList<QByteArray> FramedDevice::frames() const
{
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    return m_frames;
}

QByteArray FramedDevice::rawReceived() const
{
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    return m_raw_log;
}

void FramedDevice::clearLog()
{
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    m_frames.clear();
    m_raw_log.clear();
}

Chunks FramedDevice::shape(const QByteArray& reply)
{
    Chunks out;
    // An empty reply means no answer, whatever the fault.
    if (reply.isEmpty())
        return out;
    QByteArray r = reply;
    switch (m_fault) {
    case Fault::None:
        break;
    case Fault::Silence:
        return out;
    case Fault::WrongAck:
        // Only a reply that starts with ACK (0x06) changes, to NAK (0x15).
        if (r.startsWith('\x06'))
            r[0] = '\x15';
        break;
    case Fault::Short:
        r.chop(1);
        break;
    case Fault::Long:
        r.append('X');
        break;
    case Fault::CorruptFraming:
        // The check above guarantees at least one byte to overwrite.
        r[0] = 'X';
        break;
    case Fault::CorruptEnd:
        r[r.size() - 1] = 'X';
        break;
    case Fault::Vanish: {
        Chunk c;
        c.vanish = true;
        out << c;
        return out;
    }
    case Fault::Split: {
        const int pieces = 4;
        // The reply is cut into pieces of size/4 bytes, at least 1. A 10-byte reply has step 2 and
        // gives 5 chunks; the first is sent at once and each later one after `m_splitGap` ms.
        const int step = qMax(1, int(r.size()) / pieces);
        for (int i = 0; i < r.size(); i += step)
            out << Chunk{i == 0 ? 0 : m_splitGap, r.mid(i, step), false};
        return out;
    }
    }
    out << Chunk{0, r, false};
    return out;
}

Chunks FramedDevice::receive(const QByteArray& bytes)
{
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    m_raw_log.append(bytes);
    // With a raw handler set, framing is bypassed and `m_pending` is left as it is.
    if (m_raw)
        return m_raw(bytes);
    Chunks out;
    m_pending.append(bytes);
    for (;;) {
        const int start = int(m_pending.indexOf('\x02'));
        if (start < 0) {
            // Without an STX, all pending bytes are noise and are dropped.
            m_pending.clear();
            break;
        }
        const int end = int(m_pending.indexOf('\x03', start + 1));
        if (end < 0) {
            // Bytes before the STX are dropped; the unfinished frame waits for more input.
            m_pending.remove(0, start);
            break;
        }
        const QByteArray content = m_pending.mid(start + 1, end - start - 1);
        // The logged frame includes its STX and ETX.
        m_frames << m_pending.mid(start, end - start + 1);
        m_pending.remove(0, end + 1);
        QByteArray best;
        // The longest prefix wins: content "sendID____x" matches both "send" and "sendID____", and
        // the handler for "sendID____" gets "x".
        for (auto it = m_handlers.constBegin(); it != m_handlers.constEnd(); ++it)
            if (content.startsWith(it.key()) && it.key().size() > best.size())
                best = it.key();
        // A frame with no matching handler is logged but gets no answer.
        if (best.isEmpty())
            continue;
        const QByteArray reply = m_handlers.value(best)(content.mid(best.size()));
        out << shape(reply);
        // A raw protocol may start with this frame (boot loader entry).
        if (m_raw) {
            // Bytes after the frame that installed the raw handler go straight to it, and framed
            // parsing stops for this read.
            if (!m_pending.isEmpty())
                out << m_raw(m_pending);
            m_pending.clear();
            break;
        }
    }
    return out;
}
