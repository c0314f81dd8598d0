#pragma once

#include "core/modelwindow.h"
#include "gain/gainpanel.h"
#include "ui_unit_K23817.h"

#include <memory>

// K23817: twelve gain stages (two of them hidden), the limiter, the filter on the phone
// receive path and the self-recording switch, as the gain engine's data.
TGainPanelDesc k23817Panel();

class TForm_K23817 : public TModelWindow, public Ui::TForm_K23817 {
    Q_OBJECT
public:
    explicit TForm_K23817(QWidget* parent = nullptr);
    ~TForm_K23817() override;

    TGainPanel& panel() { return *m_panel; }

    void FormCreate();
    void ListBox_SelectionChange();
    void updateGainLabels() { m_panel->updateGainLabels(); }
    void hideGainSelectors() { m_panel->hideGainSelectors(); }
    bool validateGains() const { return m_panel->validateGains(); }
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
    void Shape_Gain_Rec_SelfMouseDown() { m_panel->stageClick(10); }
    void Shape_Gain_Rec_TelMouseDown() { m_panel->stageClick(11); }
    void Shape_LimiterMouseDown() { m_panel->stageClick(12); }

    void FILTERSelectionChanged();
    void Shape_Filt_ONOFFMouseDown();
    void cb_disableButtonChange();

    void btn_read_GAIN_valuesClick() { m_panel->readDevice(); }
    void btn_write_GAIN_valuesClick() { m_panel->apply(); }
    void sendKey(int key) { m_panel->sendKey(key); }
    void btn_handsetClick() { sendKey(1); }
    void btn_headsetClick() { sendKey(2); }
    void btn_studioClick() { sendKey(3); }
    void btn_recTelClick() { sendKey(4); }
    void btn_recSelfClick() { sendKey(5); }
    void btn_save_GAIN_cfgClick() { m_panel->saveConfig(); }
    void btn_load_GAIN_cfgClick() { m_panel->loadConfig(); }

    void Button_Help_ConfigClick();
    void btn_dokuClick() { openDocumentation(); }
    void btn_upgrade_ATMegaClick() { openUpgradeFirmware(); }
    void btn_upgrade_DSPClick() { openUpgradeDsp(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drawSignalPath();

    std::unique_ptr<TGainPanel> m_panel;
};

extern TForm_K23817* Form_K23817;
