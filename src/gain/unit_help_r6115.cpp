/*
 * Defines the global pointer for this help window and builds the window from its designer form.
 */
#include "gain/unit_help_r6115.h"

TForm_help_R6115* Form_help_R6115 = nullptr;

TForm_help_R6115::TForm_help_R6115(QWidget* parent) : THelpWindow(parent)
{
    setupUi(this);
}
