#pragma once
// The window of the models that have none of their own: its only operations are the
// two upgrade buttons.

#include "core/modelwindow.h"
#include "ui_unit_basic_config.h"

class TForm_basic_config : public TModelWindow, public Ui::TForm_basic_config {
    Q_OBJECT
public:
    explicit TForm_basic_config(QWidget* parent = nullptr);

    void btn_upgrade_ATMegaClick();
    void btn_upgrade_DSPClick();

protected:
    void FormClose() override;
};

extern TForm_basic_config* Form_basic_config;
