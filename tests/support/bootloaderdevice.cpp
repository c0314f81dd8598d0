/*
 * Simulates a device running the serial boot loader on top of `FramedDevice`. A framed
 * "FlashDownL" installs `raw` as the raw handler. `raw` runs a byte-level state machine (a command
 * letter, two address bytes low first, a page of data) and dispatches letters to `command`. Every
 * counted answer passes through `finish`, which applies the fault that `faultFor` finds for that
 * letter's occurrence. The public accessors, `raw` and the entry handler all lock `m_lock`.
 */
#include "bootloaderdevice.h"

#include "bytes.h"

namespace {
// 0x20000 bytes is 128 KiB, erased to 0xFF at construction.
constexpr int FlashSize = 0x20000;
// CR is the plain acknowledge for "A", "E", "P" and "R".
constexpr char CR = 0x0D;
} // namespace

BootLoaderDevice::BootLoaderDevice() : m_flash(FlashSize, char(0xFF))
{
    on("FlashDownL", [this](const QByteArray&) {
        std::lock_guard<std::recursive_mutex> l(m_lock);
        // An empty reply makes `FramedDevice::shape` send nothing, so the host sees silence.
        if (!acknowledgesEntry)
            return QByteArray();
        m_inBoot = true;
        m_state = State::Command;
        // From here on, `FramedDevice::receive` passes every byte to `raw`, including bytes that
        // followed the entry frame in the same write.
        setRawHandler([this](const QByteArray& bytes) { return raw(bytes); });
        return ack();
    });
}

void BootLoaderDevice::injectFault(char command, int occurrence, BootFault fault)
{
    std::lock_guard<std::recursive_mutex> l(m_lock);
    // A later fault for the same letter and occurrence replaces the earlier one.
    m_faults[qMakePair(command, occurrence)] = fault;
}

void BootLoaderDevice::clearFaults()
{
    std::lock_guard<std::recursive_mutex> l(m_lock);
    m_faults.clear();
}

QByteArray BootLoaderDevice::flash() const
{
    std::lock_guard<std::recursive_mutex> l(m_lock);
    return m_flash;
}

void BootLoaderDevice::setFlash(const QByteArray& content)
{
    std::lock_guard<std::recursive_mutex> l(m_lock);
    // Only as many bytes as `content` holds (at most `FlashSize`) are replaced, so the flash keeps
    // its size and the rest keeps its contents.
    m_flash.replace(0, qMin(int(content.size()), FlashSize), content.left(FlashSize));
}

QStringList BootLoaderDevice::commands() const
{
    std::lock_guard<std::recursive_mutex> l(m_lock);
    return m_commands;
}

void BootLoaderDevice::clearCommands()
{
    std::lock_guard<std::recursive_mutex> l(m_lock);
    m_commands.clear();
    // Clearing the counts restarts occurrence numbering, so faults injected by occurrence apply
    // again from the next command.
    m_counts.clear();
}

bool BootLoaderDevice::inBootLoader() const
{
    std::lock_guard<std::recursive_mutex> l(m_lock);
    return m_inBoot;
}

int BootLoaderDevice::count(char command) const
{
    std::lock_guard<std::recursive_mutex> l(m_lock);
    // Letters never seen count 0.
    return m_counts.value(command);
}

BootLoaderDevice::BootFault BootLoaderDevice::faultFor(char letter)
{
    // Each call counts one occurrence. A fault for that exact occurrence beats one for -1: after
    // `injectFault('E', 2, Silence)`, the third "E" finds n = 2 and stays unanswered.
    const int n = m_counts.value(letter);
    m_counts[letter] = n + 1;
    if (m_faults.contains(qMakePair(letter, n)))
        return m_faults.value(qMakePair(letter, n));
    return m_faults.value(qMakePair(letter, -1), BootFault::None);
}

Chunks BootLoaderDevice::raw(const QByteArray& bytes)
{
    std::lock_guard<std::recursive_mutex> l(m_lock);
    Chunks out;
    for (char ch : bytes) {
        // One write may hold several commands and their operands, so the state carries over from
        // byte to byte and from call to call.
        const quint8 b = quint8(ch);
        switch (m_state) {
        case State::Command:
            command(b, out);
            break;
        case State::AddressLow:
            m_low = b;
            m_state = State::AddressHigh;
            break;
        case State::AddressHigh:
            // The low byte comes first: 0x80 then 0xEF gives word address 0xEF80, logged as "A
            // $EF80".
            m_address = m_low | (b << 8);
            m_state = State::Command;
            m_commands << QStringLiteral("A $") + QStringLiteral("%1").arg(m_address, 4, 16, QLatin1Char('0')).toUpper();
            finish('A', QByteArray(1, CR), out);
            break;
        case State::Data:
            m_page.append(char(b));
            // With 128 page words the page is complete after 256 bytes, and it is answered with
            // their byte sum.
            if (m_page.size() == pageBytes()) {
                m_state = State::Command;
                m_commands << QStringLiteral("D");
                finish('D', QByteArray(1, char(byteSum(m_page))), out);
            }
            break;
        }
        if (!m_inBoot)
            break;  // "X": whatever follows is for the application again
    }
    return out;
}

void BootLoaderDevice::command(quint8 c, Chunks& out)
{
    // The word address is doubled into a byte offset: word 0xEF80 starts at byte 0x1DF00.
    const int start = 2 * m_address;
    switch (c) {
    case 'I': {
        m_commands << QStringLiteral("I");
        // The default answer is 7 bytes: `firstByte`, the signature high byte first, `pageWords`,
        // then `flashWords` low and high.
        QByteArray a = identAnswer;
        if (a.isEmpty()) {
            a.append(char(firstByte));
            a.append(char((signature >> 16) & 0xFF)).append(char((signature >> 8) & 0xFF)).append(char(signature & 0xFF));
            a.append(char(pageWords)).append(char(flashWords & 0xFF)).append(char(flashWords >> 8));
        }
        finish('I', a, out);
        break;
    }
    case 'A':
        m_state = State::AddressLow;
        break;
    case 'E':
        m_commands << QStringLiteral("E");
        // This reads the "E" count before `finish` increments it, so it checks the same occurrence
        // that `faultFor` will use, as well as the -1 entry.
        if (m_faults.value(qMakePair('E', m_counts.value('E'))) != BootFault::IgnoreErase
            && m_faults.value(qMakePair('E', -1)) != BootFault::IgnoreErase)
            for (int i = start; i < start + pageBytes() && i < FlashSize; ++i)
                m_flash[i] = char(0xFF);
        finish('E', QByteArray(1, CR), out);
        break;
    case 'D':
        // After "D", the next `pageBytes()` bytes are data, not commands.
        m_page.clear();
        m_state = State::Data;
        break;
    case 'P':
        m_commands << QStringLiteral("P");
        // Programming pulls bits to 0 and never back to 1.
        for (int i = 0; i < m_page.size() && start + i < FlashSize; ++i)
            m_flash[start + i] = char(quint8(m_flash.at(start + i)) & quint8(m_page.at(i)));
        finish('P', QByteArray(1, CR), out);
        break;
    case 'R':
        m_commands << QStringLiteral("R");
        // Reading past the end of the flash is padded with 0xFF, and truncation keeps exactly one
        // page.
        m_read = m_flash.mid(start, pageBytes());
        m_read = m_read.leftJustified(pageBytes(), char(0xFF), true);
        finish('R', QByteArray(1, CR), out);
        break;
    case 'U':
        m_commands << QStringLiteral("U");
        // Before any "R", `m_read` is empty and the answer is the single sum byte 0.
        finish('U', m_read + QByteArray(1, char(byteSum(m_read))), out);
        break;
    case 'X':
        m_commands << QStringLiteral("X");
        m_inBoot = false;
        // "X" gets no answer and does not pass through `finish`, so it is never counted and
        // `count('X')` stays 0.
        clearRawHandler();
        break;
    default:
        m_commands << QStringLiteral("? %1").arg(int(c), 2, 16, QLatin1Char('0'));
        // Unknown bytes are answered "?" directly, without fault handling and without being
        // counted.
        out << Chunk{0, QByteArray(1, '?'), false};
        break;
    }
}

void BootLoaderDevice::finish(char letter, QByteArray answer, Chunks& out)
{
    // `faultFor` also counts this occurrence of the letter.
    switch (faultFor(letter)) {
    case BootFault::None:
    case BootFault::IgnoreErase:
        break;
    case BootFault::Silence:
        return;
    case BootFault::WrongAnswer:
        // A non-CR answer has its last byte raised by one, wrapping 0xFF to 0x00.
        if (answer == QByteArray(1, CR))
            answer = QByteArray(1, '?');
        else if (!answer.isEmpty())
            answer[answer.size() - 1] = char(quint8(answer.at(answer.size() - 1)) + 1);
        break;
    case BootFault::Short:
        // For a CR-only answer this leaves nothing, so the host sees the same as silence.
        answer.chop(1);
        break;
    case BootFault::Vanish:
        // An empty chunk with the vanish flag stands for the device disappearing.
        out << Chunk{0, QByteArray(), true};
        return;
    case BootFault::CorruptRead:
        // Only "U" is changed: the lowest bit of the first data byte flips and the sum is
        // recomputed, so only a comparison with the expected data shows the fault.
        if (letter == 'U' && answer.size() > 1) {
            answer[0] = char(quint8(answer.at(0)) ^ 0x01);
            answer[answer.size() - 1] = char(byteSum(answer.left(answer.size() - 1)));
        }
        break;
    }
    // An empty answer produces no chunk at all.
    if (!answer.isEmpty())
        out << Chunk{0, answer, false};
}
