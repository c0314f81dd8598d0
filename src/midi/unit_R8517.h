#pragma once
// The R8517 MIDI switching interface: its 64 commands as 64 lines in four groups, edited
// one line at a time, written to and read from the device in five blocks, and kept in a
// file. The PULSE flags, the pulse duration and the pass-through option live only in
// their controls.

#include "core/modelwindow.h"
#include "midi/midiblocks.h"
#include "ui_unit_R8517.h"

class SerialPort;

class TForm_R8517 : public TModelWindow, public Ui::TForm_R8517 {
    Q_OBJECT
public:
    explicit TForm_R8517(QWidget* parent = nullptr);

    void checkConnectButtonEnable();
    // Rewrites the selected line only.
    void update_MIDI_command();
    // Selection handling of the four command groups.
    void rg_GPI_SelectionChanged(TRadioGroup* sender);
    void checkForbyte2Enabled();
    void cb_MIDI_eventChange();
    void btn_assign_MIDI_commandClick();
    // A GPO's PULSE flag: trigger label, OFF line enabling, selection move.
    void cg_GPOItemClick(TCheckGroup* sender, int index);
    void rg_DisplayModeClick();

    void btn_write_deviceClick();
    void btn_read_deviceClick();
    void btn_save_to_fileClick();
    void btn_load_from_fileClick();
    void btn_helpClick();
    void btn_open_docuClick();
    void btn_upgrade_ATMegaClick();

    // The settings as the controls hold them; applying sets every PULSE flag to its bit
    // (on and off) and runs the item-click handling for each.
    TMidiSettings settings() const;
    void applySettings(const TMidiSettings& s);

    // The group that shows the commands of `kind` and `io`.
    TRadioGroup* commandGroup(int kind, int io) const;
    void debugLine(const QString& line);

private:
    void FormCreate();
    void setExchangeButtons(bool enabled);
};

extern TForm_R8517* Form_R8517;

// Lays the window out for `mode`, refills the editors (keeping their indexes) and rewrites
// all 64 lines; a mode outside 0..2 only sets displayMode.
void refreshDisplay(int mode);
// Receive and check one reply; on status 0 the values have been taken over.
quint8 waitForMIDIResponse(SerialPort& port, quint16 timeoutMs);
quint8 waitForConfigResponse(SerialPort& port, quint16 timeoutMs);
void storeMIDIBlock(const TMidiBlockCommands& commands, int block);
