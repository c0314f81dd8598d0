/*
 * Defines the global pointer for this help window and builds the window from its designer form.
 */
#include "gain/unit_help_r6164.h"

TForm_help_R6164* Form_help_R6164 = nullptr;

TForm_help_R6164::TForm_help_R6164(QWidget* parent) : THelpWindow(parent)
{
    setupUi(this);
}
