#pragma once

#include "core/modelwindow.h"
#include "ui_unit_K23817.h"

class TForm_K23817 : public TModelWindow, public Ui::TForm_K23817 {
    Q_OBJECT
public:
    explicit TForm_K23817(QWidget* parent = nullptr);
};

extern TForm_K23817* Form_K23817;
