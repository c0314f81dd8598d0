#pragma once

#include "core/modelwindow.h"
#include "ui_unit_R8517.h"

class TForm_R8517 : public TModelWindow, public Ui::TForm_R8517 {
    Q_OBJECT
public:
    explicit TForm_R8517(QWidget* parent = nullptr);
};

extern TForm_R8517* Form_R8517;
