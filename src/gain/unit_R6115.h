#pragma once

#include "gain/r6115family.h"
#include "ui_unit_R6115.h"

// R6115: the family's routines with the configuration mode's three block diagrams.
class TForm_R6115 : public TR6115FamilyWindow, public Ui::TForm_R6115 {
    Q_OBJECT
public:
    explicit TForm_R6115(QWidget* parent = nullptr);

    void FormCreate();
    void CONFIGClick();
    void Button_Help_ConfigClick() override;
    void btn_upgrade_ATMegaClick() { openUpgradeFirmware(); }
    void btn_uprgade_DSPClick() { openUpgradeDsp(); }

private:
    void drawBlockDiagrams();
};

extern TForm_R6115* Form_R6115;
