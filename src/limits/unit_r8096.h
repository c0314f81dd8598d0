#pragma once

#include "core/modelwindow.h"
#include "ui_unit_r8096.h"

class TForm_R8096 : public TModelWindow, public Ui::TForm_R8096 {
    Q_OBJECT
public:
    explicit TForm_R8096(QWidget* parent = nullptr);
};

extern TForm_R8096* Form_R8096;
