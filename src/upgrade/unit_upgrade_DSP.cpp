#include "upgrade/unit_upgrade_DSP.h"

TForm_upgrade_DSP* Form_upgrade_DSP = nullptr;

TForm_upgrade_DSP::TForm_upgrade_DSP(QWidget* parent) : TModelWindow("signal-processor upgrade", parent)
{
    setupUi(this);
    finishSetup();
}
