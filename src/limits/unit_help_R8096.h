/*
 * Declares the R8096 help window, built from its form, and the global pointer that reaches it.
 */
#pragma once

#include "core/modelwindow.h"
#include "ui_unit_help_R8096.h"

class TForm_help_R8096 : public THelpWindow, public Ui::TForm_help_R8096 {
    Q_OBJECT
public:
    explicit TForm_help_R8096(QWidget* parent = nullptr);
};

extern TForm_help_R8096* Form_help_R8096;
