#pragma once

#include "core/modelwindow.h"
#include "ui_unit_k22713.h"

class TForm_K22713 : public TModelWindow, public Ui::TForm_K22713 {
    Q_OBJECT
public:
    explicit TForm_K22713(QWidget* parent = nullptr);

    // Adapt the shared window to one model before it is shown.
    void setupVLM3382();
    void setupVLM3361();
    void setupVLM3374();
    void updateLimitEdits();
};

extern TForm_K22713* Form_K22713;
