/*
 * Declares the signal-processor help window, built from its form, and its global pointer.
 */
#pragma once

#include "core/modelwindow.h"
#include "ui_unit_help_DSP.h"

class TForm_help_DSP : public THelpWindow, public Ui::TForm_help_DSP {
    Q_OBJECT
public:
    explicit TForm_help_DSP(QWidget* parent = nullptr);
};

extern TForm_help_DSP* Form_help_DSP;
