#include "midi/unit_R4451.h"

TForm_R4451* Form_R4451 = nullptr;

TForm_R4451::TForm_R4451(QWidget* parent) : TModelWindow("R4451", parent)
{
    setupUi(this);
    finishSetup();
}
