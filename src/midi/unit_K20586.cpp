#include "midi/unit_K20586.h"

TForm_K20586* Form_K20586 = nullptr;

TForm_K20586::TForm_K20586(QWidget* parent) : TModelWindow("K20586", parent)
{
    setupUi(this);
    finishSetup();
}
