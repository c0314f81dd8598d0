/*
 * Builds and reads the frames that carry the R8517 command table and settings. Blocks 0..3 each
 * hold eight I/Os of one kind, each I/O as its ON and then its OFF command in six hexadecimal
 * digits; the fifth block holds the PULSE mask, the pulse index and the pass-through flag.
 * midiWrite and request take block numbers 1..5 (letters A..D for the table blocks), while
 * payload, readMidiReply and store use 0..3. store writes into the same table slots that payload
 * reads, in the same order.
 */
#include "midi/midiblocks.h"

#include "core/convert.h"

namespace {

QByteArray hexDigits(int value, int width)
{
    // Pads to the width but never cuts: hexDigits(10, 2) gives "0A".
    return QByteArray::number(value, 16).toUpper().rightJustified(width, '0');
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool allHex(const QByteArray& text)
{
    for (char c : text)
        if (!isHexDigit(c))
            return false;
    return true;
}

int hexValue(const QByteArray& text)
{
    int v = 0;
    tryHexToInt(text, v);  // callers have checked the digits
    return v;
}

} // namespace

QByteArray TMidiDataBlock::payload(const TMidiTable& table, int block)
{
    QByteArray p;
    // 8 I/Os × 2 states × 6 digits = 96 characters.
    p.reserve(96);
    const int kind = kindOf(block);
    for (int i = 0; i < 8; ++i)
        for (int state : {Midi::ON, Midi::OFF}) {
            const TMidiCommand& c = table[kind][state][firstIO(block) + i];
            p += hexDigits(c.status, 2) + hexDigits(c.data1, 2) + hexDigits(c.data2, 2);
        }
    return p;
}

QByteArray TMidiDataBlock::midiWrite(const TMidiTable& table, int k)
{
    // k = 1 gives letter 'A' and table block 0: "setMIDI__:A," followed by the 96 digits.
    return makeFrame("setMIDI__:", QByteArray(1, char('A' + k - 1)) + ',' + payload(table, k - 1));
}

QByteArray TMidiDataBlock::configWrite(const TMidiSettings& s)
{
    // For example, mask 3, index 1 and pass-through on give "0003,1,1".
    return makeFrame("setConfig:", hexDigits(s.pulseMask, 4) + ',' + QByteArray::number(s.pulseIndex) + ','
                                       + (s.throughOut ? '1' : '0'));
}

QByteArray TMidiDataBlock::request(int k)
{
    // Block 5 is the configuration; 1..4 ask for a letter.
    if (k == Blocks)
        return makeFrame("getConfig_");
    return makeFrame(QByteArray("getMIDI__") + char('A' + k - 1));
}

ReplyStatus TMidiDataBlock::readMidiReply(const QByteArray& reply, int& block, TMidiBlockCommands& commands)
{
    if (reply.size() != MidiFrameLength)
        return StatusLengthError;
    const char letter = reply.at(11);
    const QByteArray digits = reply.mid(13, 96);
    // Layout: STX at 0, the word at 1..10, the letter at 11, a comma at 12, the digits at 13..108
    // and ETX at 109, which makes the 110 bytes.
    if (reply.at(0) != Proto::STX || reply.mid(1, 10) != "sendMIDI_:" || letter < 'A' || letter > 'D'
        || reply.at(12) != ',' || reply.at(109) != Proto::ETX || !allHex(digits))
        return StatusFormatError;
    for (int c = 0; c < 16; ++c) {
        const QByteArray d = digits.mid(6 * c, 6);
        // Group c is I/O c/2, ON for even c and OFF for odd c, the order payload writes them in.
        commands[c] = {quint8(hexValue(d.mid(0, 2))), quint8(hexValue(d.mid(2, 2))), quint8(hexValue(d.mid(4, 2)))};
    }
    block = letter - 'A';
    return StatusOk;
}

ReplyStatus TMidiDataBlock::readConfigReply(const QByteArray& reply, TMidiSettings& settings)
{
    if (reply.size() != ConfigReplyLength)
        return StatusLengthError;
    const QByteArray mask = reply.mid(12, 4);
    const char pulse = reply.at(17);
    const char flag = reply.at(19);
    // Layout: STX at 0, the word at 1..11, the mask at 12..15, commas at 16 and 18, the pulse
    // digit at 17, the flag at 19 and ETX at 20, which makes the 21 bytes.
    if (reply.at(0) != Proto::STX || reply.mid(1, 11) != "sendConfig:" || !allHex(mask) || reply.at(16) != ','
        || pulse < '0' || pulse > '3' || reply.at(18) != ',' || (flag != '0' && flag != '1')
        || reply.at(20) != Proto::ETX)
        return StatusFormatError;
    settings.pulseMask = quint16(hexValue(mask));
    settings.pulseIndex = pulse - '0';
    settings.throughOut = flag == '1';
    return StatusOk;
}

void TMidiDataBlock::store(TMidiTable& table, int block, const TMidiBlockCommands& commands)
{
    const int kind = kindOf(block);
    for (int i = 0; i < 8; ++i) {
        // Reverses payload: command 2i is the ON and 2i+1 the OFF of I/O firstIO(block) + i.
        table[kind][Midi::ON][firstIO(block) + i] = commands[2 * i];
        table[kind][Midi::OFF][firstIO(block) + i] = commands[2 * i + 1];
    }
}
