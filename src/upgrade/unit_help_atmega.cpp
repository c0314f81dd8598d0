/*
 * Microcontroller help window: builds its form and whitens its background.
 */
#include "upgrade/unit_help_atmega.h"

TForm_Help_ATMega* Form_Help_ATMega = nullptr;

TForm_Help_ATMega::TForm_Help_ATMega(QWidget* parent) : THelpWindow(parent)
{
    setupUi(this);
    setWhiteBackground();
}
