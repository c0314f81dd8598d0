/*
 * Declares the K22713 help window, built from its form, and the global pointer through which the
 * supervision window opens it.
 */
#pragma once

#include "core/modelwindow.h"
#include "ui_unit_help_K22713_V2.h"

class TForm_help_K22713_V2 : public THelpWindow, public Ui::TForm_help_K22713_V2 {
    Q_OBJECT
public:
    explicit TForm_help_K22713_V2(QWidget* parent = nullptr);
};

extern TForm_help_K22713_V2* Form_help_K22713_V2;
