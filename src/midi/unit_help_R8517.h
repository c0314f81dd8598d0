/*
 * Declares the R8517 help dialog and the global pointer through which the R8517 window opens it.
 */
#pragma once

#include "core/modelwindow.h"
#include "ui_unit_help_R8517.h"

class TForm_help_R8517 : public THelpWindow, public Ui::TForm_help_R8517 {
    Q_OBJECT
public:
    explicit TForm_help_R8517(QWidget* parent = nullptr);
};

extern TForm_help_R8517* Form_help_R8517;
