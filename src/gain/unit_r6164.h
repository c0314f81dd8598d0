#pragma once

#include "core/modelwindow.h"
#include "ui_unit_r6164.h"

class TForm_R6164 : public TModelWindow, public Ui::TForm_R6164 {
    Q_OBJECT
public:
    explicit TForm_R6164(QWidget* parent = nullptr);
};

extern TForm_R6164* Form_R6164;
