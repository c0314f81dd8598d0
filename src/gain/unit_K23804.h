#pragma once

#include "core/modelwindow.h"
#include "ui_unit_K23804.h"

class TForm_K23804 : public TModelWindow, public Ui::TForm_K23804 {
    Q_OBJECT
public:
    explicit TForm_K23804(QWidget* parent = nullptr);
};

extern TForm_K23804* Form_K23804;
