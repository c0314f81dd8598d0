#include "gain/unit_r6164.h"

TForm_R6164* Form_R6164 = nullptr;

TForm_R6164::TForm_R6164(QWidget* parent) : TModelWindow("R6164", parent)
{
    setupUi(this);
    finishSetup();
}
