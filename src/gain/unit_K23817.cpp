#include "gain/unit_K23817.h"

TForm_K23817* Form_K23817 = nullptr;

TForm_K23817::TForm_K23817(QWidget* parent) : TModelWindow("K23817", parent)
{
    setupUi(this);
    finishSetup();
}
