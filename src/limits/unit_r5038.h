#pragma once

#include "core/modelwindow.h"
#include "ui_unit_r5038.h"

class TForm_R5038 : public TModelWindow, public Ui::TForm_R5038 {
    Q_OBJECT
public:
    explicit TForm_R5038(QWidget* parent = nullptr);
};

extern TForm_R5038* Form_R5038;
