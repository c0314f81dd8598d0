#include "gain/unit_K23804.h"

TForm_K23804* Form_K23804 = nullptr;

TForm_K23804::TForm_K23804(QWidget* parent) : TModelWindow("K23804", parent)
{
    setupUi(this);
    finishSetup();
}
