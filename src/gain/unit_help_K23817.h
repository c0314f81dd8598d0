/*
 * Declares the K23817 help dialog class and the global pointer to its instance.
 */
#pragma once

#include "core/modelwindow.h"
#include "ui_unit_help_K23817.h"

class TForm_help_K23817 : public THelpWindow, public Ui::TForm_help_K23817 {
    Q_OBJECT
public:
    explicit TForm_help_K23817(QWidget* parent = nullptr);
};

extern TForm_help_K23817* Form_help_K23817;
