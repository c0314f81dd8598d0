#include "gain/unit_R6127.h"

TForm_R6127* Form_R6127 = nullptr;

TForm_R6127::TForm_R6127(QWidget* parent) : TModelWindow("R6127", parent)
{
    setupUi(this);
    finishSetup();
}
