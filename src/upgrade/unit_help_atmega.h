/*
 * Declares the microcontroller help window, built from its form, and its global pointer.
 */
#pragma once

#include "core/modelwindow.h"
#include "ui_unit_help_atmega.h"

class TForm_Help_ATMega : public THelpWindow, public Ui::TForm_Help_ATMega {
    Q_OBJECT
public:
    explicit TForm_Help_ATMega(QWidget* parent = nullptr);
};

extern TForm_Help_ATMega* Form_Help_ATMega;
