#include "limits/unit_r8096.h"

TForm_R8096* Form_R8096 = nullptr;

TForm_R8096::TForm_R8096(QWidget* parent) : TModelWindow("R8096", parent)
{
    setupUi(this);
    finishSetup();
}
