#include "gain/unit_R8049.h"

TForm_R8049* Form_R8049 = nullptr;

TForm_R8049::TForm_R8049(QWidget* parent) : TModelWindow("R8049", parent)
{
    setupUi(this);
    finishSetup();
}
