/*
 * Builds the R8096 help window from its form; the global pointer starts null.
 */
#include "limits/unit_help_R8096.h"

TForm_help_R8096* Form_help_R8096 = nullptr;

TForm_help_R8096::TForm_help_R8096(QWidget* parent) : THelpWindow(parent)
{
    setupUi(this);
}
