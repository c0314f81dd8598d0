#include "upgrade/unit_upgrade_atmega.h"

TForm_upgrade_ATMega* Form_upgrade_ATMega = nullptr;

TForm_upgrade_ATMega::TForm_upgrade_ATMega(QWidget* parent) : TModelWindow("firmware upgrade", parent)
{
    setupUi(this);
    finishSetup();
}
