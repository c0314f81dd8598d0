#pragma once

#include "core/modelwindow.h"
#include "ui_unit_upgrade_atmega.h"

class TForm_upgrade_ATMega : public TModelWindow, public Ui::TForm_upgrade_ATMega {
    Q_OBJECT
public:
    explicit TForm_upgrade_ATMega(QWidget* parent = nullptr);
};

extern TForm_upgrade_ATMega* Form_upgrade_ATMega;
