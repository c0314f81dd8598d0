#pragma once

#include "gain/gainwindow.h"
#include "ui_unit_R8049.h"

#include <memory>

// The step lists of the windows whose levels travel as signed fields.
// "0", "-2", ..., "-40"; initially "0".
TGainStepList dimSteps21();
// "6", "0", "-3", "-6", "-9"; initially "6".
TGainStepList limiterSteps5();

// R8049: twelve level stages (three of them hidden), the limiter, two microphone filter
// choices, the microphone/line switch and ten flags, as the gain engine's data.
TGainPanelDesc r8049Panel();

class TForm_R8049 : public TGainWindow, public Ui::TForm_R8049 {
    Q_OBJECT
public:
    explicit TForm_R8049(QWidget* parent = nullptr);
    ~TForm_R8049() override;

    void FormCreate();
    void ListBox_SelectionChange() { updateGainLabels(); }
    void checkConnectButtonEnable() { m_panel->checkConnectButtonEnable(); }
    int waitForGainDataResponse(SerialPort& port, quint16 timeoutMs)
    {
        return m_panel->waitForGainDataResponse(port, timeoutMs);
    }

    void Shape_Amp1MouseDown() { m_panel->stageClick(0); }
    void Shape_Amp2MouseDown() { m_panel->stageClick(1); }
    void Shape__Amplifier_3MouseDown() { m_panel->stageClick(2); }
    void Shape_Amplifier_4MouseDown() { m_panel->stageClick(3); }
    void Shape_Amplifier_5MouseDown() { m_panel->stageClick(4); }
    void Shape_Amplifier_6MouseDown() { m_panel->stageClick(5); }
    void Shape_Amplifier_7MouseDown() { m_panel->stageClick(6); }
    void Shape_Amplifier_8MouseDown() { m_panel->stageClick(7); }
    void Shape_Amplifier_9MouseDown() { m_panel->stageClick(8); }
    void Shape_Amplifier_10MouseDown() { m_panel->stageClick(9); }
    void Shape_Amplifier_11MouseDown() { m_panel->stageClick(10); }
    void Shape_Gain_2MouseDown() { m_panel->stageClick(11); }
    void Shape_LimiterMouseDown() { m_panel->stageClick(12); }

    void Button_Help_ConfigClick();
    void BCButton2Click() { openDocumentation(); }
    void BCButton3Click() { openUpgradeFirmware(); }
    void BCButton4Click() { openUpgradeDsp(); }

private:
    void drawBlockDiagram();
};

extern TForm_R8049* Form_R8049;
