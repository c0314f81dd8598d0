#pragma once

#include "gain/gainwindow.h"
#include "ui_unit_K21640.h"

#include <memory>

// K21640: the thirteen stages, frame and file of the K23817 on a picture of its own, five
// stages shown; the microphone filter with its entries the other way round and sidetone
// switched off by a check box.
TGainPanelDesc k21640Panel();

class TForm_K21640 : public TThirteenStageWindow, public Ui::TForm_K21640 {
    Q_OBJECT
public:
    explicit TForm_K21640(QWidget* parent = nullptr);
    ~TForm_K21640() override;

    void FormCreate();
    void ListBox_SelectionChange();
    void FILTERSelectionChanged();

    void Button_Help_ConfigClick();
    void btn_dokuClick() { openDocumentation(); }
    void BCButton3Click() { openUpgradeFirmware(); }
    void BCButton4Click() { openUpgradeDsp(); }

private:
    void drawSignalPath();
    void memoLine(const QString& line);
};

extern TForm_K21640* Form_K21640;
