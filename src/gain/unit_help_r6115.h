/*
 * Declares a help window made of the help window base and its generated designer form, with one
 * global instance pointer.
 */
#pragma once

#include "core/modelwindow.h"
#include "ui_unit_help_r6115.h"

class TForm_help_R6115 : public THelpWindow, public Ui::TForm_help_R6115 {
    Q_OBJECT
public:
    explicit TForm_help_R6115(QWidget* parent = nullptr);
};

extern TForm_help_R6115* Form_help_R6115;
