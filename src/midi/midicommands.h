#pragma once
// The R8517's 64 MIDI commands: a GPI sends one when its input rises (ON) and one when it
// falls (OFF); a GPO closes on its ON command and opens on its OFF command. The table,
// the line selected for editing and the notation the lines are shown in live for the
// whole run; the texts of every notation are made here, apart from any widget.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>

struct TMidiCommand {
    quint8 status = 0;  // event type in bits 4..6, channel in bits 0..3
    quint8 data1 = 0;
    quint8 data2 = 0;
    bool operator==(const TMidiCommand& o) const { return status == o.status && data1 == o.data1 && data2 == o.data2; }
    bool operator!=(const TMidiCommand& o) const { return !(*this == o); }
};

namespace Midi {
constexpr int GPI = 0;
constexpr int GPO = 1;
constexpr int ON = 0;
constexpr int OFF = 1;
constexpr int IOCount = 16;

constexpr int Binary = 0;
constexpr int Decimal = 1;
constexpr int Hexadecimal = 2;
} // namespace Midi

// [kind][state][I/O]: kind GPI/GPO, state ON/OFF, I/O 0..15.
using TMidiTable = std::array<std::array<std::array<TMidiCommand, Midi::IOCount>, 2>, 2>;

struct TSelectedIO {
    int io = 0;
    int kind = Midi::GPI;
    int state = Midi::ON;
};

extern TMidiTable midiCommands;
extern TSelectedIO selectedIO;
// 0 binary, 1 decimal, 2 hexadecimal; any other value shows nothing new.
extern int displayMode;

// The table a fresh window starts from.
TMidiTable defaultMidiCommands();

namespace MidiNotation {
// The entries of the four editors in one notation (empty lists for an unknown one).
QStringList eventNames(int mode);     // 7 events, index = bits 4..6 of the status
QStringList channelNames(int mode);   // 16 channels
QStringList dataByteNames(int mode);  // 128 values

// The 13 characters in front of a line's values: "GPI 01 ON  - ", "GPO 16 OFF - ".
QString lineLabel(int kind, int state, int io);
// A command's values as they follow the label ("  $A0  $01  $01" reads " $A0  $01  $01").
QString commandValues(const TMidiCommand& c, int mode);
constexpr int LabelLength = 13;

// A command's line within its group of eight I/Os: ON lines even, OFF lines odd.
inline int lineIndex(int io, int state) { return (io % 8) * 2 + state; }

// "assign to 'GPI 01 ON'" from the selected line's text.
QString assignCaption(const QString& lineText);

// The command the editors stand for: bit 7 set, event and channel from their indexes.
TMidiCommand buildCommand(int eventIndex, int channelIndex, int dataByte1, int dataByte2);

// Data byte 2 means something for After-touch (polyphonic), Control Change and Pitch bend.
bool carriesDataByte2(int eventIndex);
} // namespace MidiNotation
