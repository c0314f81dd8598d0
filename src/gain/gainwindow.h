#pragma once

#include "core/modelwindow.h"
#include "gain/gainpanel.h"

#include <memory>

// A window whose gain panel does the work: the routines and handlers every gain window
// has under the same name, passed on to its panel. The window creates the panel.
class TGainWindow : public TModelWindow {
    Q_OBJECT
public:
    TGainWindow(const char* frameRowName, QWidget* parent);
    ~TGainWindow() override;

    TGainPanel& panel() { return *m_panel; }

    void updateGainLabels() { m_panel->updateGainLabels(); }
    void hideGainSelectors() { m_panel->hideGainSelectors(); }
    bool validateGains() const { return m_panel->validateGains(); }

    void btn_read_GAIN_valuesClick() { m_panel->readDevice(); }
    void btn_write_GAIN_valuesClick() { m_panel->apply(); }
    void btn_save_GAIN_cfgClick() { m_panel->saveConfig(); }
    void btn_load_GAIN_cfgClick() { m_panel->loadConfig(); }

protected:
    std::unique_ptr<TGainPanel> m_panel;
};

// The windows of the thirteen-stage phone interfaces (K23817, K21640): the stage
// handlers both lay out under the same names, and the connect buttons' enable rule.
class TThirteenStageWindow : public TGainWindow {
    Q_OBJECT
public:
    using TGainWindow::TGainWindow;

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
};

// The windows whose levels travel as signed fields (R8049, the R6115 family): the stage
// handlers they lay out under the same names, and the wait for the settings reply.
class TLevelGainWindow : public TGainWindow {
    Q_OBJECT
public:
    using TGainWindow::TGainWindow;

    void ListBox_SelectionChange() { updateGainLabels(); }
    int waitForGainDataResponse(SerialPort& port, quint16 timeoutMs)
    {
        return m_panel->waitForGainDataResponse(port, timeoutMs);
    }

    void Shape_Amp1MouseDown() { m_panel->stageClick(0); }
    void Shape_Amp2MouseDown() { m_panel->stageClick(1); }
    void Shape_Amplifier_4MouseDown() { m_panel->stageClick(3); }
    void Shape_Amplifier_5MouseDown() { m_panel->stageClick(4); }
    void Shape_Amplifier_6MouseDown() { m_panel->stageClick(5); }
    void Shape_Amplifier_7MouseDown() { m_panel->stageClick(6); }
    void Shape_Amplifier_8MouseDown() { m_panel->stageClick(7); }
    void Shape_Amplifier_9MouseDown() { m_panel->stageClick(8); }
    void Shape_Amplifier_10MouseDown() { m_panel->stageClick(9); }
    void Shape_Amplifier_11MouseDown() { m_panel->stageClick(10); }
    void Shape_Gain_2MouseDown() { m_panel->stageClick(11); }
};
