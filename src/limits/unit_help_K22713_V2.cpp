/*
 * Builds the K22713 help window from its form; the global pointer starts null.
 */
#include "limits/unit_help_K22713_V2.h"

TForm_help_K22713_V2* Form_help_K22713_V2 = nullptr;

TForm_help_K22713_V2::TForm_help_K22713_V2(QWidget* parent) : THelpWindow(parent)
{
    setupUi(this);
}
