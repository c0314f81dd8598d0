#pragma once
// The five blocks in which the command table and the three device settings travel:
// blocks 1 to 4 ("A" to "D") carry GPI 1-8, GPI 9-16, GPO 1-8 and GPO 9-16, each I/O's ON
// then OFF command as six hexadecimal digits; block 5 carries the PULSE mask, the pulse
// index and the pass-through flag. Frames are built and replies read here, from bytes.

#include "core/exchange.h"
#include "midi/midicommands.h"

#include <QByteArray>
#include <array>

// The settings the window holds in its controls.
struct TMidiSettings {
    quint16 pulseMask = 0;  // bit i: GPO i+1 in PULSE mode
    int pulseIndex = 1;     // 0..3: 100, 250, 500, 1000 ms
    bool throughOut = true;
};

using TMidiBlockCommands = std::array<TMidiCommand, 16>;  // I/O i: ON at 2i, OFF at 2i+1

class TMidiDataBlock {
public:
    static constexpr int Blocks = 5;
    static constexpr int TimeoutMs = 2000;
    static constexpr int MidiFrameLength = 110;
    static constexpr int ConfigWriteLength = 20;
    static constexpr int ConfigReplyLength = 21;

    // Block 0..3 of the table: kind and I/O range.
    static int kindOf(int block) { return block < 2 ? Midi::GPI : Midi::GPO; }
    static int firstIO(int block) { return block % 2 == 0 ? 0 : 8; }

    // The 96 digits of block 0..3, upper case.
    static QByteArray payload(const TMidiTable& table, int block);
    // Writes of blocks k = 1..4 and of the configuration (block 5).
    static QByteArray midiWrite(const TMidiTable& table, int k);
    static QByteArray configWrite(const TMidiSettings& settings);
    // The request of block k = 1..5.
    static QByteArray request(int k);

    // A received MIDI reply: status 2 for a wrong length, 3 for a wrong layout or a
    // character that is no hexadecimal digit; on 0 `block` (0..3, from the reply's letter)
    // and `commands` are set.
    static ReplyStatus readMidiReply(const QByteArray& reply, int& block, TMidiBlockCommands& commands);
    // A received configuration reply, checked the same way.
    static ReplyStatus readConfigReply(const QByteArray& reply, TMidiSettings& settings);

    // Puts block 0..3 into the table.
    static void store(TMidiTable& table, int block, const TMidiBlockCommands& commands);
};
