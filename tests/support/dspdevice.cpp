/*
 * Simulates the signal processor's boot memory on a FramedDevice. Each command word's handler ends
 * in answer(), which works under m_lock: it runs onFrame, takes that word's next scheduled fault,
 * then updates memory or mode and replies. Chunks from "pageData:_" wait in m_pending until
 * "pageWrite_" copies them into memory or "chipErase_" drops them.
 */
#include "dspdevice.h"

#include "bytes.h"

namespace {
constexpr int PageSize = 256;

// Each character is checked before toInt, so only 0-9, A-F and a-f pass; an empty string passes
// the loop but fails in toInt.
bool hexNumber(const QByteArray& digits, int& value)
{
    bool ok = false;
    for (char c : digits)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')))
            return false;
    value = digits.toInt(&ok, 16);
    return ok;
}
} // namespace

// Memory starts erased, pages × 256 bytes of 0xFF. Each lambda captures its own word, so one
// answer() serves all six commands.
DspDevice::DspDevice(int pages) : m_memory(pages * PageSize, char(0xFF))
{
    for (const char* word : {"startProg_", "chipErase_", "pageData:_", "pageWrite_", "pageRead__", "endProg___"}) {
        const QByteArray w(word);
        on(w, [this, w](const QByteArray& payload) { return answer(w, payload); });
    }
}

void DspDevice::injectFault(const QByteArray& word, int occurrence, DspFault fault, int faultByte)
{
    std::lock_guard<std::recursive_mutex> l(m_lock);
    // A second injection for the same word and occurrence replaces the first.
    m_faults[qMakePair(word, occurrence)] = qMakePair(fault, faultByte);
}

QByteArray DspDevice::memory() const
{
    std::lock_guard<std::recursive_mutex> l(m_lock);
    return m_memory;
}

void DspDevice::setMemory(const QByteArray& content)
{
    std::lock_guard<std::recursive_mutex> l(m_lock);
    // The memory keeps its size: longer content is cut, and shorter content leaves the rest
    // unchanged.
    m_memory.replace(0, qMin(content.size(), m_memory.size()), content.left(m_memory.size()));
}

bool DspDevice::programming() const
{
    std::lock_guard<std::recursive_mutex> l(m_lock);
    return m_programming;
}

int DspDevice::count(const QByteArray& word) const
{
    std::lock_guard<std::recursive_mutex> l(m_lock);
    return m_counts.value(word);
}

QPair<DspDevice::DspFault, int> DspDevice::faultFor(const QByteArray& word)
{
    // Every frame of the word is counted, faulted or not, so occurrence 0 is its first frame. The
    // only caller, answer(), already holds m_lock.
    const int n = m_counts.value(word);
    m_counts[word] = n + 1;
    return m_faults.value(qMakePair(word, n), qMakePair(DspFault::None, 0));
}

QByteArray DspDevice::pageReply(const QByteArray& page)
{
    QByteArray r(1, '\x02');
    r.append(page.toHex().toUpper());
    // Makes the 515-byte frame, ETX (3) included, sum to 0 modulo 256. If STX and the digits sum
    // to 0x1FD, then 0x1FD + 3 is 0 modulo 256, and quint8(0x100) gives checksum 0.
    r.append(char(quint8(0x100 - quint8(byteSum(r) + 3))));
    r.append('\x03');
    return r;
}

QByteArray DspDevice::answer(const QByteArray& word, const QByteArray& payload)
{
    std::lock_guard<std::recursive_mutex> l(m_lock);
    // Runs before the fault is looked up, so it also sees frames that get no answer.
    if (onFrame)
        onFrame(word);
    const QPair<DspFault, int> fault = faultFor(word);
    if (fault.first == DspFault::Silence)
        return QByteArray();

    if (word == "startProg_") {
        m_programming = true;
    } else if (word == "endProg___") {
        m_programming = false;
    } else if (word == "chipErase_") {
        m_memory.fill(char(0xFF));
        m_pending.clear();
    } else if (word == "pageData:_") {
        // page "," chunk "," 128 digits "," checksum
        int page = 0, check = 0;
        // Offsets are 0-2 page, 4 chunk digit, 6-133 the 128 data digits and 135-136 checksum,
        // with commas between. Any mismatch gets no answer and stores nothing.
        if (payload.size() != 137 || payload.at(3) != ',' || payload.at(5) != ',' || payload.at(134) != ','
            || !hexNumber(payload.left(3), page) || !hexNumber(payload.mid(135, 2), check))
            return QByteArray();
        const int chunk = payload.at(4) - '0';
        const QByteArray bytes = QByteArray::fromHex(payload.mid(6, 128));
        // The chunk digit must be 0-3, the digits must decode to 64 bytes, and data plus checksum
        // must sum to 0 modulo 256. For example, data summing to 0x1F0 needs "10".
        if (chunk < 0 || chunk > 3 || bytes.size() != 64 || quint8(byteSum(bytes) + check) != 0)
            return QByteArray();
        m_pending << Pending{page, chunk, bytes};
    } else if (word == "pageWrite_") {
        for (const Pending& p : m_pending) {
            // A later chunk for the same place wins, and chunks past the end are skipped; page 2,
            // chunk 3 lands at 2·256 + 3·64 = 704.
            const int at = p.page * PageSize + p.chunk * 64;
            if (at + 64 <= m_memory.size())
                m_memory.replace(at, 64, p.bytes);
        }
        m_pending.clear();
    } else if (word == "pageRead__") {
        int page = 0;
        if (payload.size() != 3 || !hexNumber(payload, page))
            return QByteArray();
        QByteArray content = m_memory.mid(page * PageSize, PageSize);
        // A page outside memory reads as 256 bytes of 0xFF.
        content = content.leftJustified(PageSize, char(0xFF), true);
        QByteArray reply = pageReply(content);
        // The offset of byte faultByte's hex pair after STX: byte 0 sits at 1-2 and byte 255 at
        // 511-512.
        const int at = 1 + 2 * fault.second;
        switch (fault.first) {
        case DspFault::ChecksumOff:
            reply[513] = char(quint8(reply.at(513)) + 1);
            break;
        case DspFault::BadFraming:
            reply[0] = 'X';
            // 'X' raises the sum by 'X' - 2, which this checksum change takes back.
            reply[513] = char(quint8(reply.at(513)) + 2 - 'X');
            break;
        case DspFault::NonHexPair:
        case DspFault::SignedPair: {
            reply.replace(at, 2, fault.first == DspFault::NonHexPair ? "G1" : "-1");
            reply.chop(2);
            reply.append(char(quint8(0x100 - quint8(byteSum(reply) + 3)))).append('\x03');
            break;
        }
        default:
            break;
        }
        return reply;
    }
    // Faults other than Silence affect only "pageRead__".
    return ack();
}

QByteArray dspImageFile(const QByteArray& image)
{
    QByteArray out;
    for (int i = 0; i < image.size(); ++i) {
        // Bytes 01 02 03 give "0x01 , 0x02 , 0x03 , ". Only after each eighth byte does " ,\r\n"
        // end the line.
        out.append("0x").append(QByteArray(1, image.at(i)).toHex().toUpper());
        out.append(i % 8 == 7 ? " ,\r\n" : " , ");
    }
    return out;
}
