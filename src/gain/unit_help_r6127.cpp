/*
 * Defines the global pointer for this help window and builds the window from its designer form.
 */
#include "gain/unit_help_r6127.h"

TForm_help_R6127* Form_help_R6127 = nullptr;

TForm_help_R6127::TForm_help_R6127(QWidget* parent) : THelpWindow(parent)
{
    setupUi(this);
}
