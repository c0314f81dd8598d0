#include "gain/unit_R6115.h"

TForm_R6115* Form_R6115 = nullptr;

TForm_R6115::TForm_R6115(QWidget* parent) : TModelWindow("R6115", parent)
{
    setupUi(this);
    finishSetup();
}
