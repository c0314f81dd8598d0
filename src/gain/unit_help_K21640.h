/*
 * Declares the K21640 help dialog class and the global pointer to its instance.
 */
#pragma once

#include "core/modelwindow.h"
#include "ui_unit_help_K21640.h"

class TForm_help_K21640 : public THelpWindow, public Ui::TForm_help_K21640 {
    Q_OBJECT
public:
    explicit TForm_help_K21640(QWidget* parent = nullptr);
};

extern TForm_help_K21640* Form_help_K21640;
