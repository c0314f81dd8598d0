/*
 * Declares the VLM3418 model window, built from its form and reached through a global pointer.
 */
#pragma once

#include "core/modelwindow.h"
#include "ui_unit_VLM3418.h"

class TForm_VLM3418 : public TModelWindow, public Ui::TForm_VLM3418 {
    Q_OBJECT
public:
    explicit TForm_VLM3418(QWidget* parent = nullptr);
};

extern TForm_VLM3418* Form_VLM3418;
