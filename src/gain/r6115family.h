#pragma once
// The routines the R6115, R6127 and R6164 windows share: thirteen signed level stages,
// the configuration mode, one flag, the 67-byte frame and the 15-value file. Each window
// lays out its own controls, says which of them it shows and binds, and runs these.

#include "gain/gainwindow.h"

#include <QSet>
#include <initializer_list>
#include <memory>

class QPlainTextEdit;
class QPushButton;

// `model` names the dialog filter's extension; `shownStages` (1..13) the stages the
// window shows on its picture.
TGainPanelDesc r6115FamilyPanel(const QString& model, const QSet<int>& shownStages);

// The thirteen stages in wire order: the shape that stands for each stage (hidden where
// the window does not show it; the limiter has none), its step list and its value label.
struct TR6115FamilyStages {
    TGainShape* shapes[13];
    TListBox* lists[13];
    QLabel* labels[13];
};

class TR6115FamilyWindow : public TLevelGainWindow {
    Q_OBJECT
public:
    TR6115FamilyWindow(const char* frameRowName, QWidget* parent);
    ~TR6115FamilyWindow() override;

    void Shape_Amplifier_3MouseDown() { m_panel->stageClick(2); }
    // The second dim stage: its rounded shape is named after the limiter.
    void Shape_LimiterMouseDown() { m_panel->stageClick(9); }

    virtual void Button_Help_ConfigClick() = 0;
    void btn_dokuClick() { openDocumentation(); }

protected:
    // Binds the stages, `CONFIG` and the flag to the panel and every list to
    // ListBox_SelectionChange; the rounded shapes are the two dim stages. The value labels
    // are filled with `labelBackground`, the colour of what they lie on.
    void bindFamily(const TGainPanelDesc& desc, const TR6115FamilyStages& stages, TRadioGroup* config,
                    QCheckBox* flag, QPlainTextEdit* memo, const QColor& labelBackground = Qt::white);
    void bindButtons(QPushButton* load, QPushButton* save, QPushButton* read, QPushButton* write,
                     QPushButton* help, QPushButton* doku);
    void bindShape(TGainShape* shape, void (TR6115FamilyWindow::*handler)());
    // Binds the shapes of the given stages (1..12) to their mouse-down handlers.
    void bindStageClicks(const TR6115FamilyStages& stages, std::initializer_list<int> stageNumbers);

private:
    QPlainTextEdit* m_memo = nullptr;
};

// The thirteen stages of a window's stored layout; every window of the family names
// them alike. Each layout also keeps a hidden `Shape_Amplifier_10` that belongs to no
// stage (the R6164 window binds it to the second dim stage).
template <class Ui>
TR6115FamilyStages familyStages(Ui& u)
{
    return {{u.Shape_Amp1, u.Shape_Amp2, u.Shape_Amplifier_3, u.Shape_Amplifier_4, u.Shape_Amplifier_5,
             u.Shape_Amplifier_6, u.Shape_Amplifier_7, u.Shape_Amplifier_8, u.Shape_Amplifier_9, u.Shape_Limiter,
             u.Shape_Amplifier_11, u.Shape_Gain_2, nullptr},
            {u.ListBox_Amplifier_01, u.ListBox_Amplifier_02, u.ListBox_Amplifier_03, u.ListBox_Amplifier_04,
             u.ListBox_Amplifier_05, u.ListBox_Amplifier_06, u.ListBox_Amplifier_07, u.ListBox_Amplifier_08,
             u.ListBox_Amplifier_09, u.ListBox_Amplifier_10, u.ListBox_Amplifier_11, u.ListBox_Amplifier_12,
             u.ListBox_Limiter},
            {u.Label_Amplifier_1, u.Label_Amplifier_2, u.Label_Amplifier_3, u.Label_Amplifier_4, u.Label_Amplifier_5,
             u.Label_Amplifier_6, u.Label_Amplifier_7, u.Label_Amplifier_8, u.Label_Amplifier_9,
             u.Label_Amplifier_10, u.Label_Amplifier_11, u.Label_Amplifier_12, u.Label_Limiter}};
}
