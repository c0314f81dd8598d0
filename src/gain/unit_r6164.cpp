#include "gain/unit_r6164.h"

#include "core/guard.h"
#include "gain/unit_help_r6164.h"

TForm_R6164* Form_R6164 = nullptr;

TForm_R6164::TForm_R6164(QWidget* parent) : TR6115FamilyWindow("R6164", parent)
{
    setupUi(this);
    finishSetup();
    bindFamily(r6115FamilyPanel(QStringLiteral("R6164"), {1, 2, 3, 4, 5, 6}), familyStages(*this), CONFIG,
               cb_disableButton, memo_debug);
    // Every shape is bound, the hidden ones too; only the six shown can be clicked.
    for (auto [shape, handler] : {std::pair{Shape_Amp1, &TR6115FamilyWindow::Shape_Amp1MouseDown},
                                  {Shape_Amp2, &TR6115FamilyWindow::Shape_Amp2MouseDown},
                                  {Shape_Amplifier_3, &TR6115FamilyWindow::Shape_Amplifier_3MouseDown},
                                  {Shape_Amplifier_4, &TR6115FamilyWindow::Shape_Amplifier_4MouseDown},
                                  {Shape_Amplifier_5, &TR6115FamilyWindow::Shape_Amplifier_5MouseDown},
                                  {Shape_Amplifier_6, &TR6115FamilyWindow::Shape_Amplifier_6MouseDown},
                                  {Shape_Amplifier_7, &TR6115FamilyWindow::Shape_Amplifier_7MouseDown},
                                  {Shape_Amplifier_8, &TR6115FamilyWindow::Shape_Amplifier_8MouseDown},
                                  {Shape_Amplifier_9, &TR6115FamilyWindow::Shape_Amplifier_9MouseDown},
                                  {Shape_Amplifier_10, &TR6115FamilyWindow::Shape_Amplifier_10MouseDown},
                                  {Shape_Amplifier_11, &TR6115FamilyWindow::Shape_Amplifier_11MouseDown},
                                  {Shape_Gain_2, &TR6115FamilyWindow::Shape_Gain_2MouseDown},
                                  {Shape_Limiter, &TR6115FamilyWindow::Shape_LimiterMouseDown}})
        bindShape(shape, handler);
    bindButtons(btn_load_GAIN_cfg, btn_save_GAIN_cfg, btn_read_GAIN_values, btn_write_GAIN_values, btn_help, btn_doku);
    connect(btn_upgrade_ATMega, &QPushButton::clicked, this, guard([this] { btn_upgrade_ATMegaClick(); }));
    connect(btn_uprgade_DSP, &QPushButton::clicked, this, guard([this] { btn_uprgade_DSPClick(); }));
    drawBlockDiagram();
}

void TForm_R6164::Button_Help_ConfigClick()
{
    openHelpAtCorner(Form_help_R6164);
}

void TForm_R6164::drawBlockDiagram()
{
    TBlockDiagram* p = Image_signal_path;
    const QPoint origin = p->pos();
    auto at = [origin](int x, int y) { return QPoint(x, y) - origin; };
    auto box = [origin](int x, int y, int w, int h) { return QRect(QPoint(x, y) - origin, QSize(w, h)); };
    auto mid = [](QWidget* w) { return w->y() + w->height() / 2; };
    const int selLeft = 450, selRight = 650;
    const QList<QPair<QWidget*, QString>> inputs{{Shape_Amp1, QStringLiteral("ANALOG-IN")},
                                                 {Shape_Amplifier_5, QStringLiteral("AES-IN")},
                                                 {Shape_Amplifier_6, QStringLiteral("BLACK-MAGIC")}};
    for (const auto& in : inputs) {
        const int y = mid(in.first);
        p->addText(at(20, y - 36), in.second, 10, true);
        p->addLine(at(20, y), at(in.first->x(), y));
        p->addLine(at(in.first->x() + 60, y), at(selLeft, y), true);
    }
    p->addBlock(box(selLeft, 100, selRight - selLeft, 420), QStringLiteral("SELECTOR"), QColor(255, 165, 0));
    const int mon = mid(Shape_Amp2), ppm = mid(Shape_Amplifier_4), aes = 450;
    p->addLine(at(selRight, mon), at(Shape_Amp2->x(), mon));
    p->addText(at(Shape_Amp2->x() + 14, Shape_Amp2->y() - 6), QStringLiteral("DIM"), 10, true);
    p->addLine(at(Shape_Amp2->x() + 60, mon), at(Shape_Amplifier_3->x(), mon));
    p->addLine(at(Shape_Amplifier_3->x() + 60, mon), at(1110, mon), true);
    p->addText(at(1120, mon + 5), QStringLiteral("MONITOR"), 10, true);
    p->addLine(at(selRight, ppm), at(Shape_Amplifier_4->x(), ppm));
    p->addLine(at(Shape_Amplifier_4->x() + 60, ppm), at(Image_Blockschaltbild3->x(), ppm), true);
    p->addText(at(Image_Blockschaltbild3->x(), Image_Blockschaltbild3->y() - 8), QStringLiteral("PPM"), 10, true);
    p->addLine(at(selRight, aes), at(1110, aes), true);
    p->addText(at(1120, aes + 5), QStringLiteral("AES-OUT"), 10, true);
    Image_Blockschaltbild3->addMeter(Image_Blockschaltbild3->rect());
}
