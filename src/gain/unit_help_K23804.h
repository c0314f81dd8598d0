/*
 * Declares the K23804 help dialog class and the global pointer to its instance.
 */
#pragma once

#include "core/modelwindow.h"
#include "ui_unit_help_K23804.h"

class TForm_help_K23804 : public THelpWindow, public Ui::TForm_help_K23804 {
    Q_OBJECT
public:
    explicit TForm_help_K23804(QWidget* parent = nullptr);
};

extern TForm_help_K23804* Form_help_K23804;
