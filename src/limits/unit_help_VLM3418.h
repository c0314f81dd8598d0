/*
 * Declares the VLM3418 help window, built from its form, and the global pointer that reaches it.
 */
#pragma once

#include "core/modelwindow.h"
#include "ui_unit_help_VLM3418.h"

class TForm_help_VLM3418 : public THelpWindow, public Ui::TForm_help_VLM3418 {
    Q_OBJECT
public:
    explicit TForm_help_VLM3418(QWidget* parent = nullptr);
};

extern TForm_help_VLM3418* Form_help_VLM3418;
