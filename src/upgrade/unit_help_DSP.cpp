/*
 * Signal-processor help window: builds its form and whitens its background.
 */
#include "upgrade/unit_help_DSP.h"

TForm_help_DSP* Form_help_DSP = nullptr;

TForm_help_DSP::TForm_help_DSP(QWidget* parent) : THelpWindow(parent)
{
    setupUi(this);
    setWhiteBackground();
}
