#include "limits/unit_r5038.h"

TForm_R5038* Form_R5038 = nullptr;

TForm_R5038::TForm_R5038(QWidget* parent) : TModelWindow("R5038", parent)
{
    setupUi(this);
    finishSetup();
}
