/*
 * Holds the MIDI command table, the selected line and the display notation shared by the whole
 * run. It also builds the default table and produces the texts that show commands in binary,
 * decimal or hexadecimal. The notation functions take the mode and give nothing for an unknown
 * one. buildCommand packs the editors' indexes back into a status byte with bit 7 set, the event
 * above the channel, the same split that eventNames uses for its codes.
 */
#include "midi/midicommands.h"

TMidiTable midiCommands{};
TSelectedIO selectedIO;
int displayMode = Midi::Hexadecimal;

TMidiTable defaultMidiCommands()
{
    // GPO notes by (n - 1) mod 8; the sixth is 30h.
    static const quint8 notes[8] = {0x3C, 0x3E, 0x40, 0x41, 0x43, 0x30, 0x47, 0x48};
    TMidiTable t{};
    for (int io = 0; io < Midi::IOCount; ++io) {
        // GPI 1..8 get data bytes 01h..08h and GPI 9..16 get 11h..18h: io 9 gives 0x11 + 1 = 0x12.
        const quint8 data = quint8(io < 8 ? 0x01 + io : 0x11 + io - 8);
        // ON statuses run from A0h and OFF statuses from B0h, one per I/O.
        t[Midi::GPI][Midi::ON][io] = {quint8(0xA0 + io), data, data};
        t[Midi::GPI][Midi::OFF][io] = {quint8(0xB0 + io), data, data};
        const quint8 channel = io < 8 ? 0 : 1;
        // GPO 1..8 use channel 0 and GPO 9..16 use channel 1 (90h ON, 80h OFF). Notes repeat every
        // eight I/Os, and the second data byte is 0.
        t[Midi::GPO][Midi::ON][io] = {quint8(0x90 + channel), notes[io % 8], 0x00};
        t[Midi::GPO][Midi::OFF][io] = {quint8(0x80 + channel), notes[io % 8], 0x00};
    }
    return t;
}

namespace MidiNotation {
namespace {

QString binary(int value)
{
    // Always eight binary digits: binary(5) gives "b00000101".
    return QStringLiteral("b%1").arg(value, 8, 2, QLatin1Char('0'));
}

QString hex(int value)
{
    // toUpper leaves the "$" alone: 160 gives "$A0".
    return QStringLiteral("$%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

bool known(int mode)
{
    return mode >= Midi::Binary && mode <= Midi::Hexadecimal;
}

} // namespace

QStringList eventNames(int mode)
{
    static const char* const names[7] = {"Note Off",      "Note On",     "Polyphonic After-touch", "Control Change",
                                         "Program Change", "After-touch", "Pitch bend Change"};
    QStringList r;
    if (!known(mode))
        return r;
    for (int i = 0; i < 7; ++i) {
        // Index i becomes status 80h + 16·i: 0 gives 80h and 6 gives E0h.
        const int code = 0x80 | (i << 4);
        const QString c = mode == Midi::Binary ? binary(code) : mode == Midi::Decimal ? QString::number(code) : hex(code);
        r << c + QStringLiteral(" - ") + QLatin1String(names[i]);
    }
    return r;
}

QStringList channelNames(int mode)
{
    QStringList r;
    if (!known(mode))
        return r;
    for (int i = 0; i < 16; ++i) {
        const QString c = mode == Midi::Binary    ? binary(i)
                          : mode == Midi::Decimal ? QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))
                                                  : hex(i);
        // The channel number is 1-based and padded with a blank to two places: index 0 in
        // hexadecimal reads "$00 - Channel  1".
        r << c + QStringLiteral(" - Channel ") + QStringLiteral("%1").arg(i + 1, 2);
    }
    return r;
}

QStringList dataByteNames(int mode)
{
    QStringList r;
    if (!known(mode))
        return r;
    for (int i = 0; i < 128; ++i)
        r << (mode == Midi::Binary ? binary(i) : mode == Midi::Decimal ? QString::number(i) : hex(i));
    return r;
}

QString lineLabel(int kind, int state, int io)
{
    // Both ON and OFF labels come out at 13 characters, "GPI 01 ON  - " and "GPI 01 OFF - ".
    return QLatin1String(kind == Midi::GPI ? "GPI " : "GPO ") + QStringLiteral("%1").arg(io + 1, 2, 10, QLatin1Char('0'))
           + QLatin1String(state == Midi::ON ? " ON  - " : " OFF - ");
}

QString commandValues(const TMidiCommand& c, int mode)
{
    switch (mode) {
    case Midi::Binary:
        return QLatin1Char(' ') + binary(c.status) + QLatin1String("  ") + binary(c.data1) + QLatin1String("  ")
               + binary(c.data2);
    case Midi::Decimal:
        return QStringLiteral(" %1, %2, %3").arg(c.status).arg(c.data1).arg(c.data2);
    case Midi::Hexadecimal:
        return QLatin1Char(' ') + hex(c.status) + QLatin1String("  ") + hex(c.data1) + QLatin1String("  ")
               + hex(c.data2);
    default:
        return QString();
    }
}

QString assignCaption(const QString& lineText)
{
    // The first ten characters of "GPI 01 ON  - …" end in a blank, which the quote replaces. For
    // an OFF line, "GPI 01 OFF" fills all ten, so the quote is appended.
    QString caption = QStringLiteral("assign to '") + lineText.left(10);
    if (caption.endsWith(QLatin1Char(' ')))
        caption[caption.size() - 1] = QLatin1Char('\'');
    else
        caption += QLatin1Char('\'');
    return caption;
}

TMidiCommand buildCommand(int eventIndex, int channelIndex, int dataByte1, int dataByte2)
{
    // Event index 1 and channel 2 give 0x80 | 0x10 | 2 = 0x92.
    return {quint8(0x80 | (eventIndex << 4) | channelIndex), quint8(dataByte1), quint8(dataByte2)};
}

bool carriesDataByte2(int eventIndex)
{
    // Indexes 2, 3 and 6 are Control Change, Program Change and Pitch bend Change in eventNames'
    // list.
    return eventIndex == 2 || eventIndex == 3 || eventIndex == 6;
}

} // namespace MidiNotation
