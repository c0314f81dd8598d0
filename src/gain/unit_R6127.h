#pragma once

#include "core/modelwindow.h"
#include "ui_unit_R6127.h"

class TForm_R6127 : public TModelWindow, public Ui::TForm_R6127 {
    Q_OBJECT
public:
    explicit TForm_R6127(QWidget* parent = nullptr);
};

extern TForm_R6127* Form_R6127;
