#include "midi/unit_R8517.h"

TForm_R8517* Form_R8517 = nullptr;

TForm_R8517::TForm_R8517(QWidget* parent) : TModelWindow("R8517", parent)
{
    setupUi(this);
    finishSetup();
}
