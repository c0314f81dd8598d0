#pragma once

#include "core/modelwindow.h"
#include "ui_unit_R8049.h"

class TForm_R8049 : public TModelWindow, public Ui::TForm_R8049 {
    Q_OBJECT
public:
    explicit TForm_R8049(QWidget* parent = nullptr);
};

extern TForm_R8049* Form_R8049;
