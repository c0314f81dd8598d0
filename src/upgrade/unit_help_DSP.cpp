#include "upgrade/unit_help_DSP.h"

#include <QPalette>

TForm_help_DSP* Form_help_DSP = nullptr;

TForm_help_DSP::TForm_help_DSP(QWidget* parent) : THelpWindow(parent)
{
    setupUi(this);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
}
