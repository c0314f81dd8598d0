#pragma once

#include "core/modelwindow.h"
#include "ui_unit_R6115.h"

class TForm_R6115 : public TModelWindow, public Ui::TForm_R6115 {
    Q_OBJECT
public:
    explicit TForm_R6115(QWidget* parent = nullptr);
};

extern TForm_R6115* Form_R6115;
