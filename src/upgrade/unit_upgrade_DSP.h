#pragma once

#include "core/modelwindow.h"
#include "ui_unit_upgrade_DSP.h"

class TForm_upgrade_DSP : public TModelWindow, public Ui::TForm_upgrade_DSP {
    Q_OBJECT
public:
    explicit TForm_upgrade_DSP(QWidget* parent = nullptr);
};

extern TForm_upgrade_DSP* Form_upgrade_DSP;
