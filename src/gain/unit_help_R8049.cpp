/*
 * The R8049 help dialog passes no window flags, so it gets THelpWindow's defaults.
 */
#include "gain/unit_help_R8049.h"

TForm_Help_R8049* Form_Help_R8049 = nullptr;

TForm_Help_R8049::TForm_Help_R8049(QWidget* parent) : THelpWindow(parent)
{
    setupUi(this);
}
