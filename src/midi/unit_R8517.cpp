/*
 * Edits the R8517's MIDI commands, one for each ON and each OFF line of every GPI and GPO, shown
 * as text lines in four radio groups. The command table midiCommands and displayMode are shared
 * with the free functions refreshDisplay, storeMIDIBlock and the two reply readers, which reach
 * the window only through Form_R8517. Selecting a line loads its command into the event, channel
 * and data-byte lists, and assigning stores the lists' values back and redraws that line. Reading
 * and writing go block by block, the last block carrying the settings, and files go through
 * TMidiConfigFile.
 */
#include "midi/unit_R8517.h"

#include "core/exchange.h"
#include "core/guard.h"
#include "core/services.h"
#include "core/textfile.h"
#include "midi/midiconfigfile.h"
#include "midi/unit_help_R8517.h"

#include <QFontDatabase>
#include <QLayout>
#include <QPlainTextEdit>
#include <stdexcept>

TForm_R8517* Form_R8517 = nullptr;

namespace {

// These are the heights for the debug-memo toggle; FormCreate starts the window at the smaller
// one.
constexpr int HeightWithoutMemo = 555;
constexpr int HeightWithMemo = 755;

// Holds the x positions and widths for one display mode. Binary values are longer, so that layout
// uses 280-wide groups and a 1436-wide window against 184 and 1100 for the narrow one.
struct Layout {
    int groupLeft[4];  // rg_GPI_A, rg_GPI_B, rg_GPO_A, rg_GPO_B
    int groupWidth;
    int pulseLeft[2];  // cg_GPO_A, cg_GPO_B
    int windowWidth;
};
constexpr Layout BinaryLayout{{16, 320, 608, 1016}, 280, {896, 1304}, 1436};
// The narrow layout is shared by the decimal and hexadecimal modes.
constexpr Layout NarrowLayout{{16, 232, 448, 792}, 184, {639, 984}, 1100};

QStringList labels(int kind, int firstIO)
{
    QStringList l;
    for (int io = firstIO; io < firstIO + 8; ++io)
        for (int state : {Midi::ON, Midi::OFF})
            l << MidiNotation::lineLabel(kind, state, io);
    return l;
}

// Numbering starts at 1 and is padded to two digits, so pulseItems(9) gives "GPO 09" to "GPO 16".
QStringList pulseItems(int firstGPO)
{
    QStringList l;
    for (int n = firstGPO; n < firstGPO + 8; ++n)
        l << QStringLiteral("GPO %1 PULSE").arg(n, 2, 10, QLatin1Char('0'));
    return l;
}

// The index is saved before the items are replaced and restored after, so a mode change that only
// rewrites the texts keeps the chosen entry.
void refill(TComboBox* list, const QStringList& entries)
{
    const int index = list->itemIndex();
    list->setItems(entries);
    list->setItemIndex(index);
}

} // namespace

TForm_R8517::TForm_R8517(QWidget* parent) : TModelWindow("R8517", parent)
{
    // The unit-level routines reach the window through its variable, already at creation.
    Form_R8517 = this;
    setupUi(this);
    finishSetup();

    // Lines line up their values only in a fixed-pitch type, small enough for the
    // narrow groups of the decimal and hexadecimal layouts.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(9);
    for (TRadioGroup* g : {rg_GPI_A, rg_GPI_B, rg_GPO_A, rg_GPO_B}) {
        g->setFont(fixed);
        g->layout()->setSpacing(0);
        g->layout()->setContentsMargins(4, 2, 2, 2);
    }
    QFont small = font();
    small.setPixelSize(10);
    for (TCheckGroup* g : {cg_GPO_A, cg_GPO_B}) {
        g->setFont(small);
        g->layout()->setContentsMargins(4, 2, 2, 2);
    }
    // The A groups hold IOs 0 to 7 and the B groups IOs 8 to 15, matching commandGroup.
    rg_GPI_A->setItems(labels(Midi::GPI, 0));
    rg_GPI_B->setItems(labels(Midi::GPI, 8));
    rg_GPO_A->setItems(labels(Midi::GPO, 0));
    rg_GPO_B->setItems(labels(Midi::GPO, 8));
    // Flag i of cg_GPO_A belongs to IO i, but its caption counts from 1: flag 0 reads "GPO 01".
    cg_GPO_A->setItems(pulseItems(1));
    cg_GPO_B->setItems(pulseItems(9));
    rg_pulseWidth->setItems({QStringLiteral("   100ms"), QStringLiteral("   250ms"), QStringLiteral("   500ms"),
                             QStringLiteral("1.000ms")});
    rg_DisplayMode->setItems({QStringLiteral("binary"), QStringLiteral("decimal"), QStringLiteral("hexadecimal")});
    // The indexes a fresh window starts with, set before any handler is connected, so
    // that the creation handler alone decides what runs at creation.
    rg_GPI_A->setItemIndex(0);
    rg_pulseWidth->setItemIndex(1);
    rg_DisplayMode->setItemIndex(2);
    cb_throughOut->setChecked(true);
    // The memo is hidden at start, to match the smaller height FormCreate resizes to.
    memo_debug->hide();
    setDebugMemo(memo_debug);
    setToggleHeights(HeightWithMemo, HeightWithoutMemo);

    for (TRadioGroup* g : {rg_GPI_A, rg_GPI_B, rg_GPO_A, rg_GPO_B})
        connect(g, &TRadioGroup::click, this, guard([this, g] { rg_GPI_SelectionChanged(g); }));
    for (TCheckGroup* g : {cg_GPO_A, cg_GPO_B})
        connect(g, &TCheckGroup::itemClick, this,
                [this, g](int index) { runGuarded([&] { cg_GPOItemClick(g, index); }); });
    connect(cb_MIDI_event, &TComboBox::change, this, guard([this] { cb_MIDI_eventChange(); }));
    connect(rg_DisplayMode, &TRadioGroup::click, this, guard([this] { rg_DisplayModeClick(); }));

    connectClicks(this, {
        {btn_assign_MIDI_command, &TForm_R8517::btn_assign_MIDI_commandClick},
        {btn_read_device, &TForm_R8517::btn_read_deviceClick},
        {btn_write_device, &TForm_R8517::btn_write_deviceClick},
        {btn_save_to_file, &TForm_R8517::btn_save_to_fileClick},
        {btn_load_from_file, &TForm_R8517::btn_load_from_fileClick},
        {btn_help, &TForm_R8517::btn_helpClick},
        {btn_open_docu, &TForm_R8517::btn_open_docuClick},
        {btn_upgrade_ATMega, &TForm_R8517::btn_upgrade_ATMegaClick},
    });

    runGuarded([this] { FormCreate(); });
}

void TForm_R8517::FormCreate()
{
    checkConnectButtonEnable();
    resize(width(), HeightWithoutMemo);
    selectedIO = TSelectedIO{0, Midi::GPI, Midi::ON};
    // The table must be filled before refreshDisplay, which writes each command into its line.
    midiCommands = defaultMidiCommands();
    // Hexadecimal matches index 2 of rg_DisplayMode, as the constructor set it.
    refreshDisplay(Midi::Hexadecimal);
    rg_GPI_SelectionChanged(rg_GPI_A);
}

void TForm_R8517::checkConnectButtonEnable()
{
    enableByPortList({btn_read_device, btn_write_device});
}

void TForm_R8517::setExchangeButtons(bool enabled)
{
    btn_read_device->setEnabled(enabled);
    btn_write_device->setEnabled(enabled);
}

void TForm_R8517::debugLine(const QString& line)
{
    memo_debug->appendPlainText(line);
}

TRadioGroup* TForm_R8517::commandGroup(int kind, int io) const
{
    // IOs 0 to 7 go to the A groups, and 8 and above to the B groups.
    if (kind == Midi::GPI)
        return io < 8 ? rg_GPI_A : rg_GPI_B;
    return io < 8 ? rg_GPO_A : rg_GPO_B;
}

// This free function reaches the window only through Form_R8517, which is why the constructor sets
// that variable before FormCreate calls it.
void refreshDisplay(int mode)
{
    displayMode = mode;
    if (mode < Midi::Binary || mode > Midi::Hexadecimal)
        return;
    TForm_R8517* f = Form_R8517;
    // Only x and width change; each group keeps its y and height, and the pulse groups only move.
    const Layout& l = mode == Midi::Binary ? BinaryLayout : NarrowLayout;
    TRadioGroup* groups[4] = {f->rg_GPI_A, f->rg_GPI_B, f->rg_GPO_A, f->rg_GPO_B};
    for (int g = 0; g < 4; ++g)
        groups[g]->setGeometry(l.groupLeft[g], groups[g]->y(), l.groupWidth, groups[g]->height());
    f->cg_GPO_A->move(l.pulseLeft[0], f->cg_GPO_A->y());
    f->cg_GPO_B->move(l.pulseLeft[1], f->cg_GPO_B->y());
    f->resize(l.windowWidth, f->height());

    refill(f->cb_MIDI_event, MidiNotation::eventNames(mode));
    refill(f->cb_MIDI_channel, MidiNotation::channelNames(mode));
    refill(f->cb_MIDI_data_byte_1, MidiNotation::dataByteNames(mode));
    refill(f->cb_MIDI_data_byte_2, MidiNotation::dataByteNames(mode));

    for (int kind : {Midi::GPI, Midi::GPO})
        for (int io = 0; io < Midi::IOCount; ++io)
            for (int state : {Midi::ON, Midi::OFF}) {
                TRadioGroup* g = f->commandGroup(kind, io);
                const int line = MidiNotation::lineIndex(io, state);
                // Each line keeps its first LabelLength characters, its label, and gets the values
                // in the new notation appended. Repeated redraws therefore replace the values
                // instead of piling them up.
                g->setItemText(line, g->itemText(line).left(MidiNotation::LabelLength)
                                         + MidiNotation::commandValues(midiCommands[kind][state][io], mode));
            }
}

void TForm_R8517::update_MIDI_command()
{
    // Nothing is drawn while displayMode holds no valid mode.
    if (displayMode < Midi::Binary || displayMode > Midi::Hexadecimal)
        return;
    TRadioGroup* g = commandGroup(selectedIO.kind, selectedIO.io);
    const int line = g->itemIndex();
    // With no selected line in that group there is nothing to rewrite.
    if (line < 0)
        return;
    g->setItemText(line, g->itemText(line).left(MidiNotation::LabelLength)
                             + MidiNotation::commandValues(
                                 midiCommands[selectedIO.kind][selectedIO.state][selectedIO.io], displayMode));
}

void TForm_R8517::rg_GPI_SelectionChanged(TRadioGroup* sender)
{
    const int line = sender->itemIndex();
    // A group with no selection, index -1, is left alone.
    if (line < 0)
        return;
    // This keeps at most one selected line across all four groups.
    for (TRadioGroup* g : {rg_GPI_A, rg_GPI_B, rg_GPO_A, rg_GPO_B})
        if (g != sender)
            g->setItemIndex(-1);
    btn_assign_MIDI_command->setText(MidiNotation::assignCaption(sender->itemText(line)));

    const bool upper = sender == rg_GPI_B || sender == rg_GPO_B;
    selectedIO.io = line / 2 + (upper ? 8 : 0);
    selectedIO.kind = (sender == rg_GPI_A || sender == rg_GPI_B) ? Midi::GPI : Midi::GPO;
    selectedIO.state = line % 2;

    const TMidiCommand& c = midiCommands[selectedIO.kind][selectedIO.state][selectedIO.io];
    // Event 7 (status F0h and above) and data bytes above 127 have no entry: the list
    // keeps what it showed.
    cb_MIDI_event->setItemIndex((c.status >> 4) & 7);
    cb_MIDI_channel->setItemIndex(c.status & 0x0F);
    cb_MIDI_data_byte_1->setItemIndex(c.data1);
    cb_MIDI_data_byte_2->setItemIndex(c.data2);
    // This runs after the event is set, so data byte 2 is enabled or cleared to match the loaded
    // event.
    checkForbyte2Enabled();
}

void TForm_R8517::checkForbyte2Enabled()
{
    const int event = cb_MIDI_event->itemIndex();
    if (event < 0)
        return;
    // For an event without a second data byte that list is forced to index 0, so a command
    // assigned afterwards carries 0 there.
    if (MidiNotation::carriesDataByte2(event)) {
        cb_MIDI_data_byte_2->setEnabled(true);
    } else {
        cb_MIDI_data_byte_2->setEnabled(false);
        cb_MIDI_data_byte_2->setItemIndex(0);
    }
}

void TForm_R8517::cb_MIDI_eventChange()
{
    checkForbyte2Enabled();
}

void TForm_R8517::btn_assign_MIDI_commandClick()
{
    const TMidiCommand c = MidiNotation::buildCommand(cb_MIDI_event->itemIndex(), cb_MIDI_channel->itemIndex(),
                                                      cb_MIDI_data_byte_1->itemIndex(),
                                                      cb_MIDI_data_byte_2->itemIndex());
    // For a GPO the new command must differ from the command on the IO's other line, and an equal
    // pair is refused before anything is stored. GPI commands skip this check.
    if (selectedIO.kind == Midi::GPO) {
        const int line = commandGroup(selectedIO.kind, selectedIO.io)->itemIndex();
        // Even lines are ON, so a selected ON line compares against the stored OFF command, and
        // the reverse.
        const int other = line % 2 == 0 ? Midi::OFF : Midi::ON;
        if (c == midiCommands[Midi::GPO][other][selectedIO.io]) {
            Services::get().showMessage(QStringLiteral("WARNING!\r\n\r\nGPO %1 ON and OFF commands are equal!")
                                            .arg(selectedIO.io + 1));
            return;
        }
    }
    midiCommands[selectedIO.kind][selectedIO.state][selectedIO.io] = c;
    update_MIDI_command();
}

void TForm_R8517::cg_GPOItemClick(TCheckGroup* sender, int index)
{
    TRadioGroup* g = sender == cg_GPO_A ? rg_GPO_A : rg_GPO_B;
    const int on = 2 * index;
    const int off = on + 1;
    const bool pulse = sender->checked(index);
    QString text = g->itemText(on);
    if (pulse) {
        // "ON " and "TRG" have the same length, so the LabelLength prefix the redraws keep stays
        // aligned.
        g->setItemText(on, text.replace(QLatin1String("ON "), QLatin1String("TRG")));
        // A selected OFF line moves to its ON line before the OFF line is disabled.
        if (g->itemIndex() == off)
            g->setItemIndex(on);
    } else {
        g->setItemText(on, text.replace(QLatin1String("TRG"), QLatin1String("ON ")));
    }
    // The result depends only on the flag's current state, so applySettings can run this for every
    // flag.
    g->setItemEnabled(off, !pulse);
}

void TForm_R8517::rg_DisplayModeClick()
{
    const int mode = rg_DisplayMode->itemIndex();
    // Only a valid mode changes the layout; update_MIDI_command tests the stored displayMode
    // itself.
    if (mode >= Midi::Binary && mode <= Midi::Hexadecimal)
        refreshDisplay(mode);
    update_MIDI_command();
}

TMidiSettings TForm_R8517::settings() const
{
    TMidiSettings s;
    // Bit i is flag i of cg_GPO_A and bit 8 + i is flag i of cg_GPO_B. For example, flags A0 and
    // B2 give 0x0401.
    s.pulseMask = 0;
    for (int i = 0; i < 8; ++i) {
        if (cg_GPO_A->checked(i))
            s.pulseMask |= quint16(1u << i);
        if (cg_GPO_B->checked(i))
            s.pulseMask |= quint16(1u << (8 + i));
    }
    s.pulseIndex = rg_pulseWidth->itemIndex();
    s.throughOut = cb_throughOut->isChecked();
    return s;
}

void TForm_R8517::applySettings(const TMidiSettings& s)
{
    // Every flag follows its bit both ways: a GPO that left PULSE mode must not keep its
    // trigger label, nor be written back as PULSE by the next APPLY.
    for (int i = 0; i < 8; ++i) {
        cg_GPO_A->setChecked(i, s.pulseMask & (1u << i));
        cg_GPO_B->setChecked(i, s.pulseMask & (1u << (8 + i)));
        // Runs after both flags are set, so the labels and the OFF lines follow the new bits.
        cg_GPOItemClick(cg_GPO_A, i);
        cg_GPOItemClick(cg_GPO_B, i);
    }
    rg_pulseWidth->setItemIndex(s.pulseIndex);
    cb_throughOut->setChecked(s.throughOut);
}

void storeMIDIBlock(const TMidiBlockCommands& commands, int block)
{
    // After storing, all lines are redrawn in the current mode.
    TMidiDataBlock::store(midiCommands, block, commands);
    refreshDisplay(displayMode);
}

quint8 waitForMIDIResponse(SerialPort& port, quint16 timeoutMs)
{
    // The purge and the error test come before parsing; on a port error the reply is not looked
    // at.
    const QByteArray reply = port.recvString(TMidiDataBlock::MidiFrameLength, timeoutMs);
    port.purge();
    if (port.lastError() != 0)
        return StatusPortError;
    // The block number comes from the reply, so a frame is stored into the block it names.
    int block = 0;
    TMidiBlockCommands commands;
    const ReplyStatus status = TMidiDataBlock::readMidiReply(reply, block, commands);
    if (status == StatusOk)
        storeMIDIBlock(commands, block);
    return status;
}

quint8 waitForConfigResponse(SerialPort& port, quint16 timeoutMs)
{
    const QByteArray reply = port.recvString(TMidiDataBlock::ConfigReplyLength, timeoutMs);
    port.purge();
    if (port.lastError() != 0)
        return StatusPortError;
    TMidiSettings s;
    const ReplyStatus status = TMidiDataBlock::readConfigReply(reply, s);
    // This free function reaches the window through Form_R8517.
    if (status == StatusOk)
        Form_R8517->applySettings(s);
    return status;
}

void TForm_R8517::btn_write_deviceClick()
{
    setExchangeButtons(false);
    {
        PortSession session;
        memo_debug->clear();
        // Blocks below the last carry commands. The last carries the settings, taken from the
        // controls at send time.
        for (int k = 1; k <= TMidiDataBlock::Blocks; ++k) {
            // A failed block does not stop the others: every block is always sent.
            session->sendString(k < TMidiDataBlock::Blocks ? TMidiDataBlock::midiWrite(midiCommands, k)
                                                           : TMidiDataBlock::configWrite(settings()));
            // Each block waits for its acknowledgement before the next one is sent.
            if (waitForAckAndPurge(session.port(), TMidiDataBlock::TimeoutMs))
                debugLine(QStringLiteral("data block %1/5 written.").arg(k));
            else
                debugLine(QStringLiteral("write timeout %1/5 (").arg(k) + session->lastErrorText()
                          + QLatin1Char(')'));
        }
    }
    setExchangeButtons(true);
}

void TForm_R8517::btn_read_deviceClick()
{
    setExchangeButtons(false);
    memo_debug->clear();
    {
        PortSession session;
        for (int k = 1; k <= TMidiDataBlock::Blocks; ++k) {
            session->sendString(TMidiDataBlock::request(k));
            const quint8 status = k < TMidiDataBlock::Blocks
                                      ? waitForMIDIResponse(session.port(), TMidiDataBlock::TimeoutMs)
                                      : waitForConfigResponse(session.port(), TMidiDataBlock::TimeoutMs);
            // The first failure stops the read. Blocks taken over so far stay in the table, and
            // later blocks keep their old values.
            if (status != StatusOk) {
                // The common wording, numbered: "request failed (...)" -> "request k/5 failed (...)".
                QString text = replyStatusText(status, session->lastErrorText());
                // qstrlen gives 8, so for block 3 "3/5 " goes right after "request ".
                text.insert(int(qstrlen("request ")), QStringLiteral("%1/5 ").arg(k));
                debugLine(text);
                break;
            }
            debugLine(QStringLiteral("data block %1/5 received.").arg(k));
            // If rg_GPI_A has no selected line, this call returns at once and the editors keep
            // their values.
            rg_GPI_SelectionChanged(rg_GPI_A);
        }
    }
    setExchangeButtons(true);
}

void TForm_R8517::btn_save_to_fileClick()
{
    saveConfigFile(this, QStringLiteral("TARVIK-config|*.R8517"),
                   [this] { return TMidiConfigFile::save(midiCommands, settings()); });
}

void TForm_R8517::btn_load_from_fileClick()
{
    QByteArray content;
    // When openConfigFile returns false, nothing changes.
    if (!openConfigFile(this, QString(), content))
        return;
    const QStringList items = configFileItems(content);
    memo_debug->clear();
    const TMidiConfigFile::Outcome outcome = TMidiConfigFile::check(items);
    // A rejected file changes nothing but the memo, which shows the reason.
    if (outcome.result != TMidiConfigFile::Result::Accepted) {
        debugLine(outcome.memoLine);
        return;
    }
    // The whole table is replaced and redrawn before the settings and PULSE flags are applied.
    midiCommands = outcome.table;
    refreshDisplay(displayMode);
    applySettings(outcome.settings);
}

void TForm_R8517::btn_helpClick()
{
    openHelpAtCorner(Form_help_R8517);
}

void TForm_R8517::btn_open_docuClick()
{
    openDocumentation();
}

void TForm_R8517::btn_upgrade_ATMegaClick()
{
    openUpgradeFirmware();
}
