#include "unit_basic_config.h"

#include "core/guard.h"

TForm_basic_config* Form_basic_config = nullptr;

TForm_basic_config::TForm_basic_config(QWidget* parent) : TModelWindow("basic", parent)
{
    setupUi(this);
    finishSetup();
    connectClicks(this, {
        {btn_upgrade_ATMega, &TForm_basic_config::btn_upgrade_ATMegaClick},
        {btn_upgrade_DSP, &TForm_basic_config::btn_upgrade_DSPClick},
    });
}

void TForm_basic_config::btn_upgrade_ATMegaClick()
{
    openUpgradeFirmware();
}

void TForm_basic_config::btn_upgrade_DSPClick()
{
    openUpgradeDsp();
}

void TForm_basic_config::FormClose()
{
    // "UPGRADE DSP" belongs to the entry that opened the window, not to the next one.
    btn_upgrade_DSP->setEnabled(false);
    showStartWindow();
}
