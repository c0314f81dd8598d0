#pragma once

#include "core/modelwindow.h"
#include "ui_unit_K21640.h"

class TForm_K21640 : public TModelWindow, public Ui::TForm_K21640 {
    Q_OBJECT
public:
    explicit TForm_K21640(QWidget* parent = nullptr);
};

extern TForm_K21640* Form_K21640;
