#pragma once

#include "core/modelwindow.h"
#include "ui_unit_K20586.h"

class TForm_K20586 : public TModelWindow, public Ui::TForm_K20586 {
    Q_OBJECT
public:
    explicit TForm_K20586(QWidget* parent = nullptr);
};

extern TForm_K20586* Form_K20586;
