#pragma once

#include "gain/r6115family.h"
#include "ui_unit_R6127.h"

// R6127: the family's routines on a layout with three stages shown.
class TForm_R6127 : public TR6115FamilyWindow, public Ui::TForm_R6127 {
    Q_OBJECT
public:
    explicit TForm_R6127(QWidget* parent = nullptr);

    void Button_Help_ConfigClick() override;
    void btn_uprgade_ATMegaClick() { openUpgradeFirmware(); }
    void btn_uprgade_DSPClick() { openUpgradeDsp(); }

private:
    void drawBlockDiagram();
};

extern TForm_R6127* Form_R6127;
