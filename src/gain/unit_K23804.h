#pragma once

#include "gain/gainwindow.h"
#include "ui_unit_K23804.h"

#include <memory>

// K23804: seven gain stages and the microphone stage with its own steps, whose value
// fixes the INA163 step shown by the LED label; phantom power; a 40-byte frame whose field
// order differs from the file's.
TGainPanelDesc k23804Panel();

class TForm_K23804 : public TGainWindow, public Ui::TForm_K23804 {
    Q_OBJECT
public:
    explicit TForm_K23804(QWidget* parent = nullptr);
    ~TForm_K23804() override;

    void FormCreate();
    void ListBox_SelectionChange();
    void checkConnectButtonEnable() { m_panel->checkConnectButtonEnable(); }

    void Shape_Gain_PCMouseDown() { m_panel->stageClick(0); }
    void Shape_Gain_TVMouseDown() { m_panel->stageClick(1); }
    void Shape_Gain_AUXMouseDown() { m_panel->stageClick(2); }
    void Shape_Gain_MICMouseDown() { m_panel->stageClick(3); }
    void Shape_Gain_Phones1MouseDown() { m_panel->stageClick(4); }
    void Shape_Gain_Phones2MouseDown() { m_panel->stageClick(5); }
    void Shape_Gain_LSP_LMouseDown() { m_panel->stageClick(6); }
    void Shape_Gain_LSP_RMouseDown() { m_panel->stageClick(7); }

    void Button_Help_ConfigClick();
    void btn_dokuClick() { openDocumentation(); }
    void btn_upgrade_ATMegaClick() { openUpgradeFirmware(); }
    void btn_upgrade_DSPClick() { openUpgradeDsp(); }

};

extern TForm_K23804* Form_K23804;
