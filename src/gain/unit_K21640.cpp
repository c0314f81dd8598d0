#include "gain/unit_K21640.h"

TForm_K21640* Form_K21640 = nullptr;

TForm_K21640::TForm_K21640(QWidget* parent) : TModelWindow("K21640", parent)
{
    setupUi(this);
    finishSetup();
}
