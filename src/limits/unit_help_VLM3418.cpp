/*
 * Builds the VLM3418 help window from its form; the global pointer starts null.
 */
#include "limits/unit_help_VLM3418.h"

TForm_help_VLM3418* Form_help_VLM3418 = nullptr;

TForm_help_VLM3418::TForm_help_VLM3418(QWidget* parent) : THelpWindow(parent)
{
    setupUi(this);
}
