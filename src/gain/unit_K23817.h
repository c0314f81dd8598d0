#pragma once

#include "gain/gainwindow.h"
#include "gain/gainwidgets.h"
#include "core/lclwidgets.h"
#include "ui_unit_K23817.h"

#include <array>
#include <memory>

// K23817: twelve gain stages (two of them hidden), the limiter, the filter on the phone
// receive path and the self-recording switch, as the gain engine's data.
TGainPanelDesc k23817Panel();

// The thirteen stages' controls in stage order. The K21640 window lays out the same
// stages under the same names, so both take them from here.
template <class Form>
struct ThirteenStages {
    std::array<TGainShape*, 13> shapes;
    std::array<TListBox*, 13> lists;
    std::array<QLabel*, 13> labels;

    explicit ThirteenStages(Form* f)
        : shapes{f->Shape_Gain_Handset_Mic, f->Shape_Gain_Headset_Mic, f->Shape_Gain_Tel_in,
                 f->Shape_Gain_Handset_out, f->Shape_Gain_Headset_out, f->Shape_Gain_Tel_out,
                 f->Shape_Gain_AES_In,      f->Shape_Gain_Line_In,     f->Shape_Gain_AES_out,
                 f->Shape_Gain_Line_out,    f->Shape_Gain_Rec_Self,    f->Shape_Gain_Rec_Tel,
                 f->Shape_Limiter},
          lists{f->ListBox_Gain_Handset_Mic, f->ListBox_Gain_Headset_Mic, f->ListBox_Gain_Tel_in,
                f->ListBox_Gain_Handset_out, f->ListBox_Gain_Headset_out, f->ListBox_Gain_Tel_out,
                f->ListBox_Gain_AES_In,      f->ListBox_Gain_Line_In,     f->ListBox_Gain_AES_out,
                f->ListBox_Gain_Line_out,    f->ListBox_Gain_Rec_Self,    f->ListBox_Gain_Rec_Tel,
                f->ListBox_Limiter},
          labels{f->Label_Gain_Handset_Mic, f->Label_Gain_Headset_Mic, f->Label_Gain_Tel_in,
                 f->Label_Gain_Handset_out, f->Label_Gain_Headset_out, f->Label_Gain_Tel_out,
                 f->Label_Gain_AES_In,      f->Label_Gain_Line_In,     f->Label_Gain_AES_out,
                 f->Label_Gain_Line_out,    f->Label_Gain_REC_SELF,    f->Label_Gain_Rec_Tel,
                 f->Label_Limiter}
    {
    }

    // The limiter is a rectangle; every stage is bound in stage order.
    void bind(TGainPanel& panel) const
    {
        shapes[12]->setForm(TGainShape::Rectangle);
        for (int i = 0; i < 13; ++i)
            panel.bindStage(i, shapes[i], lists[i], labels[i]);
    }
};

class TForm_K23817 : public TThirteenStageWindow, public Ui::TForm_K23817 {
    Q_OBJECT
public:
    explicit TForm_K23817(QWidget* parent = nullptr);
    ~TForm_K23817() override;

    void FormCreate();
    void ListBox_SelectionChange();

    void Shape_Gain_Rec_SelfMouseDown() { m_panel->stageClick(10); }
    void Shape_Gain_Rec_TelMouseDown() { m_panel->stageClick(11); }

    void FILTERSelectionChanged();
    void Shape_Filt_ONOFFMouseDown();
    void cb_disableButtonChange();

    void sendKey(int key) { m_panel->sendKey(key); }
    void btn_handsetClick() { sendKey(1); }
    void btn_headsetClick() { sendKey(2); }
    void btn_studioClick() { sendKey(3); }
    void btn_recTelClick() { sendKey(4); }
    void btn_recSelfClick() { sendKey(5); }

    void Button_Help_ConfigClick();
    void btn_dokuClick() { openDocumentation(); }
    void btn_upgrade_ATMegaClick() { openUpgradeFirmware(); }
    void btn_upgrade_DSPClick() { openUpgradeDsp(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drawSignalPath();
};

extern TForm_K23817* Form_K23817;
