#pragma once

#include "core/modelwindow.h"
#include "ui_unit_R4451.h"

class TForm_R4451 : public TModelWindow, public Ui::TForm_R4451 {
    Q_OBJECT
public:
    explicit TForm_R4451(QWidget* parent = nullptr);
};

extern TForm_R4451* Form_R4451;
