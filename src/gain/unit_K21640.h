#pragma once

#include "gain/gainwindow.h"
#include "ui_unit_K21640.h"

#include <memory>

// K21640: the thirteen stages, frame and file of the K23817 on a picture of its own, five
// stages shown; the microphone filter with its entries the other way round and sidetone
// switched off by a check box.
TGainPanelDesc k21640Panel();

class TForm_K21640 : public TGainWindow, public Ui::TForm_K21640 {
    Q_OBJECT
public:
    explicit TForm_K21640(QWidget* parent = nullptr);
    ~TForm_K21640() override;

    void FormCreate();
    void ListBox_SelectionChange();
    void FILTERSelectionChanged();
    void checkConnectButtonEnable() { m_panel->checkConnectButtonEnable(); }

    void Shape_Gain_Handset_MicMouseDown() { m_panel->stageClick(0); }
    void Shape_Gain_Headset_MicMouseDown() { m_panel->stageClick(1); }
    void Shape_Gain_Tel_inMouseDown() { m_panel->stageClick(2); }
    void Shape_Gain_Handset_outMouseDown() { m_panel->stageClick(3); }
    void Shape_Gain_Headset_outMouseDown() { m_panel->stageClick(4); }
    void Shape_Gain_Tel_outMouseDown() { m_panel->stageClick(5); }
    void Shape_Gain_AES_InMouseDown() { m_panel->stageClick(6); }
    void Shape_Gain_Line_InMouseDown() { m_panel->stageClick(7); }
    void Shape_Gain_AES_outMouseDown() { m_panel->stageClick(8); }
    void Shape_Gain_Line_outMouseDown() { m_panel->stageClick(9); }
    void Shape_LimiterMouseDown() { m_panel->stageClick(12); }

    void Button_Help_ConfigClick();
    void btn_dokuClick() { openDocumentation(); }
    void BCButton3Click() { openUpgradeFirmware(); }
    void BCButton4Click() { openUpgradeDsp(); }

private:
    void drawSignalPath();
    void memoLine(const QString& line);
};

extern TForm_K21640* Form_K21640;
