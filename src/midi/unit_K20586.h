#pragma once

#include "core/modelwindow.h"
#include "ui_unit_K20586.h"

class SerialPort;

class TForm_K20586 : public TModelWindow, public Ui::TForm_K20586 {
    Q_OBJECT
public:
    explicit TForm_K20586(QWidget* parent = nullptr);

    // Reads the status frame; fills the four value labels only when every check passed.
    int waitForStatusResponse(SerialPort& port, quint16 timeoutMs);

    void FormCreate();
    void btn_read_deviceClick();
    void btn_open_docuClick() { openDocumentation(); }
};

extern TForm_K20586* Form_K20586;
