// The R8517 window's table display and editing: creation, notations, selection, the data
// byte 2 rule, assignment with the GPO equality warning, PULSE flags, unusual status bytes,
// the frame values and the help text.
#include "core/lclwidgets.h"
#include "midi/unit_R8517.h"
#include "midi/unit_help_R8517.h"
#include "windowsfixture.h"
#include "unit_startup.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QtTest>

namespace {

// Tests the R8517 window as a technician would use it, through clicks, keys and direct program
// calls. Every test function except the _data ones first builds a WindowsFixture. The helpers in
// the anonymous namespace reach the global window, its four command groups and its four editor
// lists, so each test can set or read the editors and the selection as plain index lists. Results
// are checked against the widgets and against the shared globals displayMode, selectedIO and
// midiCommands, indexed here as midiCommands[kind][state][io], where kind 0 is GPI and 1 is GPO,
// state 0 is ON and 1 is OFF, and io is zero-based. Each group has 16 lines, two per I/O, with ON
// at even and OFF at odd line numbers. Warnings, modal dialogs and opened URLs are read back from
// fx.services.
TForm_R8517* w()
{
    return Form_R8517;
}

// Valid for 0 to 3 only: 0 is GPI 1-8, 1 GPI 9-16, 2 GPO 1-8 and 3 GPO 9-16, the same order that
// selections() and the group columns of the data rows use.
TRadioGroup* group(int index)
{
    TRadioGroup* g[4] = {w()->rg_GPI_A, w()->rg_GPI_B, w()->rg_GPO_A, w()->rg_GPO_B};
    return g[index];
}

// What a technician does: pick an entry of the event list.
void pickEvent(int index)
{
    // Setting the index alone is a change by program, so activated is emitted by hand to run the
    // handling bound to a user's pick, such as the data byte 2 rule.
    w()->cb_MIDI_event->setCurrentIndex(index);
    emit w()->cb_MIDI_event->activated(index);
}

// The channel and data-byte indexes equal the byte values, and event index n stands for status 80h
// + 10h·n + channel; for example, setEditors(6, 15, ...) later assigns EFh.
void setEditors(int event, int channel, int data1, int data2)
{
    w()->cb_MIDI_event->setItemIndex(event);
    w()->cb_MIDI_channel->setItemIndex(channel);
    w()->cb_MIDI_data_byte_1->setItemIndex(data1);
    w()->cb_MIDI_data_byte_2->setItemIndex(data2);
}

// Reads the editors back in the order setEditors takes them, so one list comparison covers the
// whole editor state.
QList<int> editors()
{
    return {w()->cb_MIDI_event->itemIndex(), w()->cb_MIDI_channel->itemIndex(), w()->cb_MIDI_data_byte_1->itemIndex(),
            w()->cb_MIDI_data_byte_2->itemIndex()};
}

// Has one entry per group, with -1 for a group with no selected line; the tests expect a single
// entry other than -1, because selecting in one group clears the other three.
QList<int> selections()
{
    return {group(0)->itemIndex(), group(1)->itemIndex(), group(2)->itemIndex(), group(3)->itemIndex()};
}

// The window shown and active, so that keys reach it as they reach a technician's window.
bool showActive()
{
    // QTest key clicks only reach widgets of the active window, so the window is shown, activated
    // and waited for; the result is false if activation does not happen in time, and callers
    // verify it.
    w()->show();
    QApplication::setActiveWindow(w());
    return QTest::qWaitForWindowActive(w());
}

} // namespace

// Each private slot is a Qt Test function; a slot ending in _data supplies named rows that QFETCH
// reads in the slot of the same name, which runs once per row.
class TestR8517 : public QObject {
    Q_OBJECT
private slots:
    void creation();
    void creationWithoutPorts();
    void notations_data();
    void notations();
    void selectionAcrossGroups();
    void dataByte2FollowsTheEvent_data();
    void dataByte2FollowsTheEvent();
    void assignStoresTheCommand();
    void equalGpoCommandsRefused_data();
    void equalGpoCommandsRefused();
    void equalGpiCommandsAccepted();
    void pulseFlagRelabelsAndMovesTheSelection();
    void pulseFlagOnAnUnselectedGpo();
    void unusualStatusBytes();
    void frame();
    void keys();
    void keysDoWhatClicksDo();
    void helpText();
};

void TestR8517::creation()
{
    WindowsFixture fx;
    QCOMPARE(w()->windowTitle(), QStringLiteral("R8517 - MIDI GPI/O Interface"));
    QCOMPARE(w()->width(), 1100);
    QCOMPARE(w()->height(), 555);
    // displayMode is a global shared with the window; 2 is hexadecimal, the third item of
    // rg_DisplayMode.
    QCOMPARE(displayMode, 2);
    QCOMPARE(w()->rg_DisplayMode->itemIndex(), 2);
    QCOMPARE(w()->rg_DisplayMode->items(), (QStringList{"binary", "decimal", "hexadecimal"}));
    QCOMPARE(group(0)->itemText(0), QStringLiteral("GPI 01 ON  -  $A0  $01  $01"));
    QCOMPARE(group(0)->itemText(15), QStringLiteral("GPI 08 OFF -  $B7  $08  $08"));
    QCOMPARE(group(1)->itemText(1), QStringLiteral("GPI 09 OFF -  $B8  $11  $11"));
    QCOMPARE(group(2)->itemText(10), QStringLiteral("GPO 06 ON  -  $90  $30  $00"));
    QCOMPARE(group(3)->itemText(11), QStringLiteral("GPO 14 OFF -  $81  $30  $00"));
    QCOMPARE(group(3)->itemText(14), QStringLiteral("GPO 16 ON  -  $91  $48  $00"));
    for (int g = 0; g < 4; ++g)
        QCOMPARE(group(g)->count(), 16);
    QCOMPARE(selections(), (QList<int>{0, -1, -1, -1}));
    QCOMPARE(selectedIO.io, 0);
    QCOMPARE(selectedIO.kind, 0);
    QCOMPARE(selectedIO.state, 0);
    QCOMPARE(w()->btn_assign_MIDI_command->text(), QStringLiteral("assign to 'GPI 01 ON'"));
    // The editors hold the selected command $A0 $01 $01: event 2 because A0h = 80h + 2·10h,
    // channel 0 from the low nibble, and both data bytes at 1.
    QCOMPARE(editors(), (QList<int>{2, 0, 1, 1}));
    QCOMPARE(w()->cb_MIDI_event->currentText(), QStringLiteral("$A0 - Polyphonic After-touch"));
    QCOMPARE(w()->cb_MIDI_channel->currentText(), QStringLiteral("$00 - Channel  1"));
    QCOMPARE(w()->cb_MIDI_data_byte_2->currentText(), QStringLiteral("$01"));
    QVERIFY(w()->cb_MIDI_data_byte_2->isEnabled());
    // There are seven events, from Note Off (80h) to Pitch bend Change (E0h); no entry exists for
    // a high nibble of F.
    QCOMPARE(w()->cb_MIDI_event->count(), 7);
    QCOMPARE(w()->cb_MIDI_channel->count(), 16);
    QCOMPARE(w()->cb_MIDI_data_byte_1->count(), 128);
    QCOMPARE(w()->rg_pulseWidth->items(), (QStringList{"   100ms", "   250ms", "   500ms", "1.000ms"}));
    // The pulse width starts on the second item, 250ms.
    QCOMPARE(w()->rg_pulseWidth->itemIndex(), 1);
    QVERIFY(w()->cb_throughOut->isChecked());
    QCOMPARE(w()->cb_throughOut->text(), QStringLiteral("pass through received MIDI commands to MIDI OUT"));
    for (int i = 0; i < 8; ++i) {
        QVERIFY(!w()->cg_GPO_A->checked(i));
        QVERIFY(!w()->cg_GPO_B->checked(i));
    }
    QCOMPARE(w()->cg_GPO_A->checkBox(0)->text(), QStringLiteral("GPO 01 PULSE"));
    QCOMPARE(w()->cg_GPO_B->checkBox(7)->text(), QStringLiteral("GPO 16 PULSE"));
    // The debug memo starts hidden; frame() and keys() show it, which makes the window 200 pixels
    // taller.
    QVERIFY(!w()->memo_debug->isVisibleTo(w()));
    QVERIFY(w()->btn_read_device->isEnabled());
    QVERIFY(w()->btn_write_device->isEnabled());
}

void TestR8517::creationWithoutPorts()
{
    // A fixture built from QString() starts the window with both device buttons disabled, unlike
    // the default fixture used in creation().
    WindowsFixture fx{QString()};
    QVERIFY(!w()->btn_read_device->isEnabled());
    QVERIFY(!w()->btn_write_device->isEnabled());
    // A port found later does not change them.
    fx.services.portList = QStringLiteral("COM7");
    // fetchComPorts runs again with COM7 in the services' port list, yet the R8517 read button
    // keeps the state it got at creation.
    Form_startup->fetchComPorts();
    QVERIFY(!w()->btn_read_device->isEnabled());
}

void TestR8517::notations_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("lefts");  // four command groups, then the two PULSE groups
    QTest::addColumn<int>("groupWidth");
    QTest::addColumn<QString>("gpo12off");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("data1");
    QTest::newRow("binary") << 0 << 1436 << QList<int>{16, 320, 608, 1016, 896, 1304} << 280
                            << "GPO 12 OFF -  b10000001  b01000001  b00000000"
                            << "b11100000 - Pitch bend Change" << "b00001011 - Channel 12" << "b01100011";
    QTest::newRow("decimal") << 1 << 1100 << QList<int>{16, 232, 448, 792, 639, 984} << 184
                             << "GPO 12 OFF -  129, 65, 0" << "224 - Pitch bend Change" << "11 - Channel 12" << "99";
}

void TestR8517::notations()
{
    QFETCH(int, mode);
    QFETCH(int, width);
    QFETCH(QList<int>, lefts);
    QFETCH(int, groupWidth);
    QFETCH(QString, gpo12off);
    QFETCH(QString, event);
    QFETCH(QString, channel);
    QFETCH(QString, data1);
    WindowsFixture fx;
    // Editors holding values that no line has: the notation change must keep them.
    setEditors(6, 11, 99, 42);
    // A program call of setItemIndex on the notation group is enough to update displayMode, the
    // layout and every line.
    w()->rg_DisplayMode->setItemIndex(mode);
    QCOMPARE(displayMode, mode);
    QCOMPARE(w()->width(), width);
    QCOMPARE(w()->height(), 555);
    // Left edges in order: the four command groups, then the GPO 1-8 and GPO 9-16 PULSE groups.
    QWidget* placed[6] = {group(0), group(1), group(2), group(3), w()->cg_GPO_A, w()->cg_GPO_B};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(placed[i]->x(), lefts.at(i));
    for (int g = 0; g < 4; ++g)
        QCOMPARE(group(g)->width(), groupWidth);
    QCOMPARE(group(3)->itemText(7), gpo12off);
    // The indexes survive the relabelling, and the current texts show the same values in the new
    // notation.
    QCOMPARE(editors(), (QList<int>{6, 11, 99, 42}));
    QCOMPARE(w()->cb_MIDI_event->currentText(), event);
    QCOMPARE(w()->cb_MIDI_channel->currentText(), channel);
    QCOMPARE(w()->cb_MIDI_data_byte_1->currentText(), data1);
    // The selection and the caption stay.
    QCOMPARE(selections(), (QList<int>{0, -1, -1, -1}));
    QCOMPARE(w()->btn_assign_MIDI_command->text(), QStringLiteral("assign to 'GPI 01 ON'"));

    // And back: hexadecimal, 1100 wide, the same indexes.
    w()->rg_DisplayMode->setItemIndex(2);
    QCOMPARE(w()->width(), 1100);
    QCOMPARE(group(0)->x(), 16);
    QCOMPARE(group(3)->itemText(7), QStringLiteral("GPO 12 OFF -  $81  $41  $00"));
    QCOMPARE(editors(), (QList<int>{6, 11, 99, 42}));
    // Index 42 reads $2A, so the data byte 2 list is relabelled too, even though no line holds
    // that value.
    QCOMPARE(w()->cb_MIDI_data_byte_2->currentText(), QStringLiteral("$2A"));
}

void TestR8517::selectionAcrossGroups()
{
    WindowsFixture fx;
    // The technician clicks GPO 11 OFF (line 5 of "GPO 9-16").
    group(3)->button(5)->click();
    QCOMPARE(selections(), (QList<int>{-1, -1, -1, 5}));
    QCOMPARE(selectedIO.io, 10);
    QCOMPARE(selectedIO.kind, 1);
    QCOMPARE(selectedIO.state, 1);
    QCOMPARE(w()->btn_assign_MIDI_command->text(), QStringLiteral("assign to 'GPO 11 OFF'"));
    // 81h 40h 00h: Note Off, channel 2, note 64; data byte 2 off and 0.
    QCOMPARE(editors(), (QList<int>{0, 1, 0x40, 0}));
    // Note Off has no data byte 2, so its editor is disabled.
    QVERIFY(!w()->cb_MIDI_data_byte_2->isEnabled());

    // Then GPI 12 ON (line 6 of "GPI 9-16"), selected by the program.
    group(1)->setItemIndex(6);
    QCOMPARE(selections(), (QList<int>{-1, 6, -1, -1}));
    QCOMPARE(selectedIO.io, 11);
    QCOMPARE(selectedIO.kind, 0);
    QCOMPARE(selectedIO.state, 0);
    QCOMPARE(w()->btn_assign_MIDI_command->text(), QStringLiteral("assign to 'GPI 12 ON'"));
    QCOMPARE(editors(), (QList<int>{2, 11, 0x14, 0x14}));
    QVERIFY(w()->cb_MIDI_data_byte_2->isEnabled());
}

void TestR8517::dataByte2FollowsTheEvent_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("data2");
    // Note Off, Note On, Program Change and After-touch disable data byte 2 and reset it to 0; the
    // other three events leave it enabled with its value.
    QTest::newRow("Note Off") << 0 << false << 0;
    QTest::newRow("Note On") << 1 << false << 0;
    QTest::newRow("Polyphonic After-touch") << 2 << true << 0x33;
    QTest::newRow("Control Change") << 3 << true << 0x33;
    QTest::newRow("Program Change") << 4 << false << 0;
    QTest::newRow("After-touch") << 5 << false << 0;
    QTest::newRow("Pitch bend Change") << 6 << true << 0x33;
}

void TestR8517::dataByte2FollowsTheEvent()
{
    QFETCH(int, event);
    QFETCH(bool, enabled);
    QFETCH(int, data2);
    WindowsFixture fx;
    // 33h is set first so that a reset to 0 shows.
    w()->cb_MIDI_data_byte_2->setItemIndex(0x33);
    pickEvent(event);
    QCOMPARE(w()->cb_MIDI_data_byte_2->isEnabled(), enabled);
    QCOMPARE(w()->cb_MIDI_data_byte_2->itemIndex(), data2);
    // Back to an event with data byte 2: enabled again, keeping what it holds.
    pickEvent(3);
    QVERIFY(w()->cb_MIDI_data_byte_2->isEnabled());
    QCOMPARE(w()->cb_MIDI_data_byte_2->itemIndex(), data2);
}

void TestR8517::assignStoresTheCommand()
{
    WindowsFixture fx;
    group(0)->setItemIndex(3);  // GPI 2 OFF
    setEditors(6, 15, 0x55, 0x2A);
    // The stored command is 80h + 10h·6 + 15 = EFh with the two data bytes, at
    // midiCommands[0][1][1] (GPI, OFF, io 1), and the line text follows at once.
    w()->btn_assign_MIDI_command->click();
    // No warning appears for a GPI assignment; equalGpiCommandsAccepted shows that even an equal
    // pair passes.
    QVERIFY(fx.services.messages.isEmpty());
    QCOMPARE(midiCommands[0][1][1], (TMidiCommand{0xEF, 0x55, 0x2A}));
    QCOMPARE(group(0)->itemText(3), QStringLiteral("GPI 02 OFF -  $EF  $55  $2A"));
    // Neighbours untouched.
    QCOMPARE(midiCommands[0][0][1], (TMidiCommand{0xA1, 0x02, 0x02}));
    QCOMPARE(group(0)->itemText(2), QStringLiteral("GPI 02 ON  -  $A1  $02  $02"));
    // Note On sets data byte 2 to 0 before the assignment.
    group(2)->setItemIndex(0);  // GPO 1 ON
    // Event 4 with data byte 2 at 22h, followed by a user pick of Note On, gives data byte 2 as 0
    // and status 90h + 3 = 93h in the store.
    setEditors(4, 3, 0x11, 0x22);
    pickEvent(1);
    w()->btn_assign_MIDI_command->click();
    QCOMPARE(midiCommands[1][0][0], (TMidiCommand{0x93, 0x11, 0x00}));
    QCOMPARE(group(2)->itemText(0), QStringLiteral("GPO 01 ON  -  $93  $11  $00"));
}

void TestR8517::equalGpoCommandsRefused_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("io");
    QTest::addColumn<int>("state");
    QTest::addColumn<QList<int>>("other");       // the other state's command, as a device may have sent it
    QTest::addColumn<QList<int>>("otherState");  // the editors set to the other state's command
    QTest::addColumn<QString>("text");           // the line, unchanged by the refusal
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("editor");             // the one editor then moved, to `value`
    QTest::addColumn<int>("value");
    QTest::addColumn<QList<int>>("taken");
    QTest::newRow("GPO 3 OFF as ON") << 2 << 5 << 2 << 1 << QList<int>{0x90, 0x40, 0x00} << QList<int>{1, 0, 0x40, 0}
                                     << "GPO 03 OFF -  $80  $40  $00"
                                     << "WARNING!\r\n\r\nGPO 3 ON and OFF commands are equal!" << 2 << 0x41
                                     << QList<int>{0x90, 0x41, 0x00};
    QTest::newRow("GPO 11 OFF as ON") << 3 << 5 << 10 << 1 << QList<int>{0x91, 0x40, 0x00} << QList<int>{1, 1, 0x40, 0}
                                      << "GPO 11 OFF -  $81  $40  $00"
                                      << "WARNING!\r\n\r\nGPO 11 ON and OFF commands are equal!" << 2 << 0x41
                                      << QList<int>{0x91, 0x41, 0x00};
    // The reverse direction: the ON line is edited to equal the stored OFF command 81h 40h 00h.
    QTest::newRow("GPO 11 ON as OFF") << 3 << 4 << 10 << 0 << QList<int>{0x81, 0x40, 0x00} << QList<int>{0, 1, 0x40, 0}
                                      << "GPO 11 ON  -  $91  $40  $00"
                                      << "WARNING!\r\n\r\nGPO 11 ON and OFF commands are equal!" << 2 << 0x41
                                      << QList<int>{0x81, 0x41, 0x00};
    // Events that keep data byte 2: every byte of the command takes part in the comparison.
    QTest::newRow("GPO 7 OFF, data byte 2 differs")
        << 2 << 13 << 6 << 1 << QList<int>{0xB6, 0x22, 0x33} << QList<int>{3, 6, 0x22, 0x33}
        << "GPO 07 OFF -  $80  $47  $00" << "WARNING!\r\n\r\nGPO 7 ON and OFF commands are equal!" << 3 << 0x34
        << QList<int>{0xB6, 0x22, 0x34};
    // The other command is Pitch bend on channel 6 (E5h); a change of channel alone, to index 4,
    // gives E4h and is accepted.
    QTest::newRow("GPO 16 ON, channel differs")
        << 3 << 14 << 15 << 0 << QList<int>{0xE5, 0x01, 0x7F} << QList<int>{6, 5, 0x01, 0x7F}
        << "GPO 16 ON  -  $91  $48  $00" << "WARNING!\r\n\r\nGPO 16 ON and OFF commands are equal!" << 1 << 4
        << QList<int>{0xE4, 0x01, 0x7F};
    // The other command is Polyphonic After-touch on channel 9 (A8h); a change of event alone, to
    // Control Change, gives B8h.
    QTest::newRow("GPO 9 ON, event differs")
        << 3 << 0 << 8 << 0 << QList<int>{0xA8, 0x10, 0x20} << QList<int>{2, 8, 0x10, 0x20}
        << "GPO 09 ON  -  $91  $3C  $00" << "WARNING!\r\n\r\nGPO 9 ON and OFF commands are equal!" << 0 << 3
        << QList<int>{0xB8, 0x10, 0x20};
}

void TestR8517::equalGpoCommandsRefused()
{
    QFETCH(int, group);
    QFETCH(int, line);
    QFETCH(int, io);
    QFETCH(int, state);
    QFETCH(QList<int>, other);
    QFETCH(QList<int>, otherState);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(int, editor);
    QFETCH(int, value);
    QFETCH(QList<int>, taken);
    WindowsFixture fx;
    // Writes the other state's command straight into the table, where 1 - state picks the opposite
    // state; the ints are narrowed to bytes for TMidiCommand.
    midiCommands[1][1 - state][io] = {quint8(other.at(0)), quint8(other.at(1)), quint8(other.at(2))};
    ::group(group)->setItemIndex(line);
    // The edited state's stored command, kept to show that the refusal leaves it untouched.
    const TMidiCommand before = midiCommands[1][state][io];
    setEditors(otherState.at(0), otherState.at(1), otherState.at(2), otherState.at(3));
    w()->btn_assign_MIDI_command->click();
    // The refusal shows exactly one warning, naming the GPO by its one-based number, and leaves
    // the table, the line text, the selection and the editors unchanged.
    QCOMPARE(fx.services.messages, QStringList{message});
    QCOMPARE(midiCommands[1][state][io], before);
    // The column variable group hides the helper of the same name, so the helper is reached
    // through the global scope with ::.
    QCOMPARE(::group(group)->itemText(line), text);
    QCOMPARE(selections()[group], line);
    QCOMPARE(editors(), otherState);
    // One value changed, and it is taken.
    TComboBox* editorLists[4] = {w()->cb_MIDI_event, w()->cb_MIDI_channel, w()->cb_MIDI_data_byte_1,
                                 w()->cb_MIDI_data_byte_2};
    // Moving one editor makes the command differ from the other state's; the second click stores
    // it without adding a message.
    editorLists[editor]->setItemIndex(value);
    w()->btn_assign_MIDI_command->click();
    QCOMPARE(fx.services.messages.size(), 1);
    QCOMPARE(midiCommands[1][state][io], (TMidiCommand{quint8(taken.at(0)), quint8(taken.at(1)), quint8(taken.at(2))}));
}

void TestR8517::equalGpiCommandsAccepted()
{
    WindowsFixture fx;
    group(0)->setItemIndex(9);  // GPI 5 OFF, given GPI 5 ON's command
    setEditors(2, 4, 5, 5);
    // The editors build A4h 05h 05h, the command GPI 5 ON already holds; unlike a GPO pair, the
    // equal pair is stored without a warning.
    w()->btn_assign_MIDI_command->click();
    QVERIFY(fx.services.messages.isEmpty());
    QCOMPARE(midiCommands[0][1][4], (TMidiCommand{0xA4, 0x05, 0x05}));
    QCOMPARE(midiCommands[0][1][4], midiCommands[0][0][4]);
}

void TestR8517::pulseFlagRelabelsAndMovesTheSelection()
{
    WindowsFixture fx;
    group(2)->setItemIndex(3);  // GPO 2 OFF
    w()->cg_GPO_A->checkBox(1)->click();  // the technician checks "GPO 02 PULSE"
    QVERIFY(w()->cg_GPO_A->checked(1));
    QCOMPARE(group(2)->itemText(2), QStringLiteral("GPO 02 TRG -  $90  $3E  $00"));
    QVERIFY(!group(2)->itemEnabled(3));
    QCOMPARE(selections(), (QList<int>{-1, -1, 2, -1}));
    QCOMPARE(selectedIO.state, 0);
    QCOMPARE(w()->btn_assign_MIDI_command->text(), QStringLiteral("assign to 'GPO 02 TRG'"));
    // The OFF command stays in the table.
    QCOMPARE(midiCommands[1][1][1], (TMidiCommand{0x80, 0x3E, 0x00}));

    // The label survives a notation change and an assignment to the trigger line.
    w()->rg_DisplayMode->setItemIndex(1);
    // TRG replaces ON in every notation, here decimal: 90h = 144 and 3Eh = 62.
    QCOMPARE(group(2)->itemText(2), QStringLiteral("GPO 02 TRG -  144, 62, 0"));
    // Event 3 on channel 5 gives B5h = 181; the assignment rewrites the bytes and keeps TRG.
    setEditors(3, 5, 0x20, 0x21);
    w()->btn_assign_MIDI_command->click();
    QCOMPARE(group(2)->itemText(2), QStringLiteral("GPO 02 TRG -  181, 32, 33"));

    // Unchecked: ON label back, OFF line selectable, the selection stays on the ON line.
    w()->cg_GPO_A->checkBox(1)->click();
    QCOMPARE(group(2)->itemText(2), QStringLiteral("GPO 02 ON  -  181, 32, 33"));
    QVERIFY(group(2)->itemEnabled(3));
    QCOMPARE(selections(), (QList<int>{-1, -1, 2, -1}));
    // Running the handling again for the same state changes nothing.
    w()->cg_GPOItemClick(w()->cg_GPO_A, 1);
    // A direct call of the handler with the flag already unchecked leaves the label as ON, so
    // repeating the handling is harmless.
    QCOMPARE(group(2)->itemText(2), QStringLiteral("GPO 02 ON  -  181, 32, 33"));
}

void TestR8517::pulseFlagOnAnUnselectedGpo()
{
    WindowsFixture fx;
    w()->cg_GPO_B->checkBox(7)->click();  // GPO 16, while GPI 01 ON is selected
    QCOMPARE(group(3)->itemText(14), QStringLiteral("GPO 16 TRG -  $91  $48  $00"));
    QVERIFY(!group(3)->itemEnabled(15));
    QVERIFY(group(3)->itemEnabled(13));
    QCOMPARE(selections(), (QList<int>{0, -1, -1, -1}));
    QCOMPARE(w()->btn_assign_MIDI_command->text(), QStringLiteral("assign to 'GPI 01 ON'"));
    // The program setting a flag raises nothing by itself.
    w()->cg_GPO_A->setChecked(4, true);
    QCOMPARE(group(2)->itemText(8), QStringLiteral("GPO 05 ON  -  $90  $43  $00"));
}

void TestR8517::unusualStatusBytes()
{
    WindowsFixture fx;
    midiCommands[0][0][3] = {0xF2, 0x05, 0x06};  // GPI 4 ON, as a device may send it
    midiCommands[0][1][3] = {0x35, 0x07, 0x08};  // GPI 4 OFF, below 80h
    // Writing to midiCommands does not update the lines; refreshDisplay redraws them in the
    // current notation, printing status bytes outside the event list as they are.
    refreshDisplay(displayMode);
    QCOMPARE(group(0)->itemText(6), QStringLiteral("GPI 04 ON  -  $F2  $05  $06"));
    QCOMPARE(group(0)->itemText(7), QStringLiteral("GPI 04 OFF -  $35  $07  $08"));

    group(0)->setItemIndex(1);  // GPI 1 OFF: Control Change, channel 1
    // Selecting GPI 1 OFF first puts Control Change in the event list. F2h's high nibble has no
    // entry, so the list keeps index 3, while the channel takes the low nibble 2 and the data
    // bytes 5 and 6.
    group(0)->setItemIndex(6);
    // No entry for event 7: the event list stays on Control Change.
    QCOMPARE(editors(), (QList<int>{3, 2, 5, 6}));
    // Assigning rebuilds the status from the editors: B0h + 2 = B2h.
    w()->btn_assign_MIDI_command->click();
    QCOMPARE(midiCommands[0][0][3], (TMidiCommand{0xB2, 0x05, 0x06}));

    // 35h also has a high nibble with no event, so the list still shows Control Change, the
    // channel takes 5, and the store becomes B5h.
    group(0)->setItemIndex(7);
    QCOMPARE(editors(), (QList<int>{3, 5, 7, 8}));
    w()->btn_assign_MIDI_command->click();
    QCOMPARE(midiCommands[0][1][3], (TMidiCommand{0xB5, 0x07, 0x08}));

    // Data bytes above 7Fh (only a device sends them) are shown unchanged and leave the
    // data-byte lists where they were.
    midiCommands[0][0][5] = {0xB9, 0xC8, 0xFF};  // GPI 6 ON
    // C8h and FFh lie beyond the 128 entries of the data byte 1 list, so they only show in the
    // line.
    refreshDisplay(displayMode);
    QCOMPARE(group(0)->itemText(10), QStringLiteral("GPI 06 ON  -  $B9  $C8  $FF"));
    group(0)->setItemIndex(10);
    // B9h sets event 3 and channel 9, but the data-byte lists keep 7 and 8 from GPI 4 OFF, so
    // assigning stores those in place of C8h and FFh.
    QCOMPARE(editors(), (QList<int>{3, 9, 7, 8}));
    w()->btn_assign_MIDI_command->click();
    QCOMPARE(midiCommands[0][0][5], (TMidiCommand{0xB9, 0x07, 0x08}));
}

void TestR8517::frame()
{
    WindowsFixture fx;
    // The window's toggle action shows the debug memo and adds 200 pixels of height; a second
    // trigger undoes both.
    w()->toggleVisibilityAction()->trigger();
    QCOMPARE(w()->height(), 755);
    QVERIFY(w()->memo_debug->isVisibleTo(w()));
    w()->toggleVisibilityAction()->trigger();
    QCOMPARE(w()->height(), 555);
    QVERIFY(!w()->memo_debug->isVisibleTo(w()));

    // The help dialog opens modally at the window's own position, here 70, 40; the fixture's
    // services record modals in the order they were opened.
    w()->move(70, 40);
    w()->btn_help->click();
    QCOMPARE(fx.services.modals, QList<QDialog*>{Form_help_R8517});
    QCOMPARE(Form_help_R8517->pos(), QPoint(70, 40));
    // The firmware dialog is the second modal; only its class name is checked.
    w()->btn_upgrade_ATMega->click();
    QCOMPARE(fx.services.modals.size(), 2);
    QCOMPARE(fx.services.modals.at(1)->metaObject()->className(), "TForm_upgrade_ATMega");
    // The documentation button opens exactly one URL through the services, ending in the R8517 PDF
    // path.
    w()->btn_open_docu->click();
    QCOMPARE(fx.services.urls.size(), 1);
    QVERIFY(fx.services.urls.first().toString().endsWith(QLatin1String("/downloads/r8517.pdf")));
    QCOMPARE(w()->btn_read_device->text(), QStringLiteral("READ DEVICE CONFIG"));
    QCOMPARE(w()->btn_write_device->text(), QStringLiteral("APPLY"));
    QCOMPARE(w()->btn_save_to_file->text(), QStringLiteral("save to file"));
    QCOMPARE(w()->btn_load_from_file->text(), QStringLiteral("load from file"));
    QCOMPARE(w()->btn_help->text(), QStringLiteral("show help"));
    QCOMPARE(w()->btn_open_docu->text(), QStringLiteral("open online documentation"));
    QCOMPARE(w()->btn_upgrade_ATMega->text(), QStringLiteral("UPGRADE FIRMWARE"));
    QCOMPARE(w()->rg_DisplayMode->title(), QStringLiteral("display mode:"));
    QCOMPARE(w()->rg_pulseWidth->title(), QStringLiteral("pulse duration:"));
    QCOMPARE(group(0)->title(), QStringLiteral("GPI 1-8"));
    QCOMPARE(group(1)->title(), QStringLiteral("GPI 9-16"));
    QCOMPARE(group(2)->title(), QStringLiteral("GPO 1-8"));
    QCOMPARE(group(3)->title(), QStringLiteral("GPO 9-16"));
    QCOMPARE(w()->lbl_MIDI_event->text(), QStringLiteral("MIDI-command:"));
    QCOMPARE(w()->lbl_MIDI_channel->text(), QStringLiteral("channel:"));
    QCOMPARE(w()->lbl_MIDI_data_byte_1->text(), QStringLiteral("data byte 1:"));
    QCOMPARE(w()->lbl_MIDI_data_byte_2->text(), QStringLiteral("data byte 2:"));
    // Both lists allow picking only, not typing.
    QVERIFY(!w()->cb_MIDI_event->isEditable());
    QVERIFY(!w()->cb_MIDI_data_byte_1->isEditable());
}

void TestR8517::keys()
{
    WindowsFixture fx;
    // The startup form is hidden so that Escape showing it again can be checked.
    Form_startup->hide();
    QVERIFY(showActive());
    // With the focus in an editor, as a technician leaves it after picking a value.
    w()->cb_MIDI_event->setFocus();
    // Ctrl+Shift+F12 toggles the memo even with the focus in a child editor: 555 to 755 and back.
    QTest::keyClick(w()->cb_MIDI_event, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w()->height(), 755);
    QVERIFY(w()->memo_debug->isVisible());
    QTest::keyClick(w()->cb_MIDI_event, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w()->height(), 555);
    QVERIFY(!w()->memo_debug->isVisible());
    // F12 alone or with Ctrl only does nothing.
    QTest::keyClick(w()->cb_MIDI_event, Qt::Key_F12, Qt::ControlModifier);
    QCOMPARE(w()->height(), 555);
    // Escape hides the window and brings the startup form back.
    QTest::keyClick(w()->cb_MIDI_event, Qt::Key_Escape);
    QVERIFY(!w()->isVisible());
    QVERIFY(Form_startup->isVisible());
    // The memo keeps its visibility over a closing and the next opening.
    QVERIFY(showActive());
    // Memo shown, window closed by Escape, then shown again: the memo and the 755 height remain.
    QTest::keyClick(w(), Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(w(), Qt::Key_Escape);
    w()->show();
    QVERIFY(w()->memo_debug->isVisible());
    QCOMPARE(w()->height(), 755);
    // Leaves the window hidden, as it was before showActive.
    w()->hide();
}

void TestR8517::keysDoWhatClicksDo()
{
    WindowsFixture fx;
    Form_startup->hide();
    QVERIFY(showActive());

    // Space on a PULSE flag: GPO 2 OFF is selected, so the selection moves to the trigger line.
    group(2)->button(3)->click();
    // GPO 2 OFF is selected by the click above; Space on the focused checkbox toggles it as a
    // click would, so the full PULSE handling runs.
    QCheckBox* pulse2 = w()->cg_GPO_A->checkBox(1);
    pulse2->setFocus();
    QTest::keyClick(pulse2, Qt::Key_Space);
    QVERIFY(w()->cg_GPO_A->checked(1));
    QCOMPARE(group(2)->itemText(2), QStringLiteral("GPO 02 TRG -  $90  $3E  $00"));
    QVERIFY(!group(2)->itemEnabled(3));
    QCOMPARE(selections(), (QList<int>{-1, -1, 2, -1}));
    QCOMPARE(w()->btn_assign_MIDI_command->text(), QStringLiteral("assign to 'GPO 02 TRG'"));

    // Down from the trigger line passes over the disabled OFF line to GPO 3 ON, and the
    // line is taken up as a click would: caption, selected command, editors.
    group(2)->button(2)->setFocus();
    QTest::keyClick(group(2)->button(2), Qt::Key_Down);
    QCOMPARE(selections(), (QList<int>{-1, -1, 4, -1}));
    QCOMPARE(w()->btn_assign_MIDI_command->text(), QStringLiteral("assign to 'GPO 03 ON'"));
    QCOMPARE(selectedIO.io, 2);
    QCOMPARE(selectedIO.kind, 1);
    QCOMPARE(selectedIO.state, 0);
    QCOMPARE(editors(), (QList<int>{1, 0, 0x40, 0}));
    QVERIFY(!w()->cb_MIDI_data_byte_2->isEnabled());
    // Into another group by mouse, then on by key: the other groups lose their selection.
    group(1)->button(14)->click();
    QTest::keyClick(group(1)->button(14), Qt::Key_Down);
    QCOMPARE(selections(), (QList<int>{-1, 15, -1, -1}));
    QCOMPARE(w()->btn_assign_MIDI_command->text(), QStringLiteral("assign to 'GPI 16 OFF'"));
    QCOMPARE(editors(), (QList<int>{3, 15, 0x18, 0x18}));

    // The event list by key: Note On disables data byte 2 and sets it to 0; Control
    // Change enables it again.
    w()->cb_MIDI_event->setFocus();
    // From Control Change, two Up presses land on Note On, index 1, which applies the data byte 2
    // rule as a pick does.
    QTest::keyClick(w()->cb_MIDI_event, Qt::Key_Up);
    QTest::keyClick(w()->cb_MIDI_event, Qt::Key_Up);
    QCOMPARE(w()->cb_MIDI_event->itemIndex(), 1);
    QVERIFY(!w()->cb_MIDI_data_byte_2->isEnabled());
    QCOMPARE(w()->cb_MIDI_data_byte_2->itemIndex(), 0);
    QTest::keyClick(w()->cb_MIDI_event, Qt::Key_Down);
    QTest::keyClick(w()->cb_MIDI_event, Qt::Key_Down);
    QCOMPARE(w()->cb_MIDI_event->itemIndex(), 3);
    QVERIFY(w()->cb_MIDI_data_byte_2->isEnabled());

    // The notation by key.
    QRadioButton* hexadecimal = w()->rg_DisplayMode->button(2);
    hexadecimal->setFocus();
    // Up from hexadecimal selects decimal and Left from decimal selects binary; each redraws the
    // lines, binary also widening the window to 1436, and the TRG label stays because PULSE is
    // still set.
    QTest::keyClick(hexadecimal, Qt::Key_Up);
    QCOMPARE(displayMode, 1);
    QCOMPARE(group(1)->itemText(15), QStringLiteral("GPI 16 OFF -  191, 24, 24"));
    QTest::keyClick(w()->rg_DisplayMode->button(1), Qt::Key_Left);
    QCOMPARE(displayMode, 0);
    QCOMPARE(w()->width(), 1436);
    QCOMPARE(group(2)->itemText(2), QStringLiteral("GPO 02 TRG -  b10010000  b00111110  b00000000"));

    // The pulse duration by key: what APPLY would send.
    QTest::keyClick(w()->rg_pulseWidth->button(1), Qt::Key_Down);
    // Down moves the pulse width from 250ms (index 1) to 500ms (index 2), which settings() reports
    // as pulseIndex.
    QCOMPARE(w()->settings().pulseIndex, 2);
    w()->hide();
}

void TestR8517::helpText()
{
    WindowsFixture fx;
    // Adjacent string literals join into one entry, so an entry written over two source lines
    // still counts as one memo line.
    const QStringList expected = {
        "",
        "The R8517 device offers 16 general purpose inputs (GPIs) and 16 general purpose outputs (GPOs). ",
        "Each GPI triggers one configurable MIDI command per rising flank and one per falling flank of an "
        "input signal.",
        "Each GPO is triggered either by one single MIDI command (PULSE mode) with a configurable duration,",
        "or alternatively by two MIDI-commands, one to activate the GPO (close the relais contacts) and one to ",
        "deactivate  the GPO (open the relais contacts).",
        "NoteOn and NoteOff commands ignore data byte 2 (velocity).",
        "SysEx comands are not supported.",
        "",
        "GPI/O DSUB37 wiring:",
        "1,2 - GPO 01",
        "3,4 - GPO 02",
        "5,6 - GPO 03",
        "7,8 - GPO 04",
        "9,10 - GPO 05",
        "11,12 - GPO 06",
        "13,14 - GPO 07",
        "15,16 - GPO 08",
        "",
        "17,18,19 - GROUND",
        "",
        "20 - GPI 01",
        "21 - GROUND",
        "22 - GPI 02",
        "23 - GROUND",
        "24 - GPI 03",
        "25 - GROUND",
        "26 - GPI 04",
        "27 - GROUND",
        "28 - GPI 05",
        "29 - GROUND",
        "30 - GPI 06",
        "31 - GROUND",
        "32 - GPI 07",
        "33 - GROUND",
        "34 - GPI 08",
        "35 - GROUND",
        "",
        "36,37 - GROUND",
        "",
        "GPI/O 9-16 generally follow the same pattern, however, the prototype (serial number: 20 - 0476) ",
        "offers a different wiring at the GPI/O 9-16 DSUB connector:",
        "1,2 - GPO 01",
        "3,4 - GPO 02",
        "5,6 - GPO 03",
        "7,8 - GPO 04",
        "9,10 - GPO 05",
        "11,12 - GPO 06",
        "13,14 - GPO 07",
        "15,16 - GPO 08",
        "",
        "17,18,19 - GROUND",
        "",
        "20 - GPI 09 anode",
        "21 - GPI 09 kathode",
        "22 - GPI 10 anode",
        "23 - GPI 10 kathode",
        "24 - GPI 11 anode",
        "25 - GPI 11 kathode",
        "26 - GPI 12 anode",
        "27 - GPI 12 kathode",
        "28 - GPI 13 anode",
        "29 - GPI 13 kathode",
        "30 - GPI 14 anode",
        "31 - GPI 14 kathode",
        "32 - GPI 15 anode",
        "33 - GPI 15 kathode",
        "34 - GPI 16 anode",
        "35 - GPI 16 kathode",
        "",
        "36,37 - VCC (5V)",
        "",
        "for example: connect DSUB pin 36 or 37 to pin 20 and pin 17, 18 or 19 to pin 21 to trigger GPI 09",
        "",
        "",
        "",
        "It is possible to pass through received MIDI-commands to MIDI-OUT, or just send commands generated",
        "by the R8517 device itself.",
        "",
        "Display mode offers different notations of the command values.",
        "",
        "preferred configurations may be saved/loaded via the 'LOAD FILE' and 'SAVE FILE' buttons",
        "",
        "if this program is running while a R8517 device is conneted via USB, the user may need to manually "
        "refresh COM port info."
    };
    // Checking the list's own size first catches a lost or split entry before the line comparison.
    QCOMPARE(expected.size(), 84);
    QVERIFY(Form_help_R8517->Memo1->isReadOnly());
    // Splitting on newline and comparing line by line makes a failure name the first differing
    // line instead of the whole text.
    const QStringList lines = Form_help_R8517->Memo1->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 84);
    for (int i = 0; i < 84; ++i)
        QCOMPARE(lines.at(i), expected.at(i));
}

// QTEST_MAIN supplies main, which creates the application object the widgets need and runs every
// slot; the moc include provides the meta-object code for the Q_OBJECT class defined in this
// source file.
QTEST_MAIN(TestR8517)
#include "test_r8517.moc"
