#pragma once

#include "gain/r6115family.h"
#include "ui_unit_r6164.h"

// R6164: the family's routines on a layout with six stages shown around a selector.
class TForm_R6164 : public TR6115FamilyWindow, public Ui::TForm_R6164 {
    Q_OBJECT
public:
    explicit TForm_R6164(QWidget* parent = nullptr);

    void Button_Help_ConfigClick() override;
    void btn_upgrade_ATMegaClick() { openUpgradeFirmware(); }
    void btn_uprgade_DSPClick() { openUpgradeDsp(); }

private:
    void drawBlockDiagram();
};

extern TForm_R6164* Form_R6164;
