/*
 * Builds the VLM3418 window from its form, then runs the shared finishing step.
 */
#include "limits/unit_VLM3418.h"

TForm_VLM3418* Form_VLM3418 = nullptr;

TForm_VLM3418::TForm_VLM3418(QWidget* parent) : TModelWindow("VLM3418", parent)
{
    setupUi(this);
    finishSetup();
}
