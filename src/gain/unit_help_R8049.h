/*
 * Declares the R8049 help dialog class and the global pointer to its instance.
 */
#pragma once

#include "core/modelwindow.h"
#include "ui_unit_help_R8049.h"

class TForm_Help_R8049 : public THelpWindow, public Ui::TForm_Help_R8049 {
    Q_OBJECT
public:
    explicit TForm_Help_R8049(QWidget* parent = nullptr);
};

extern TForm_Help_R8049* Form_Help_R8049;
