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

class TForm_R8049 : public TLevelGainWindow, public Ui::TForm_R8049 {
    Q_OBJECT
public:
    explicit TForm_R8049(QWidget* parent = nullptr);
    ~TForm_R8049() override;

    void FormCreate();
    void checkConnectButtonEnable() { m_panel->checkConnectButtonEnable(); }

    void Shape__Amplifier_3MouseDown() { m_panel->stageClick(2); }
    void Shape_LimiterMouseDown() { m_panel->stageClick(12); }

    void Button_Help_ConfigClick();
    void BCButton2Click() { openDocumentation(); }
    void BCButton3Click() { openUpgradeFirmware(); }
    void BCButton4Click() { openUpgradeDsp(); }

private:
    void drawBlockDiagram();
};

extern TForm_R8049* Form_R8049;
