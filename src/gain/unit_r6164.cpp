/*
 * Builds the R6164 gain window on the shared family window. The designer form is set up, painted
 * and finished, then the family panel, stage clicks, configuration buttons and the two upgrade
 * buttons are bound. The signal-path diagram is drawn last, because it takes its coordinates from
 * the positions of the widgets that setupUi has already placed. The help action opens the R6164
 * help window at a corner.
 */
#include "gain/unit_r6164.h"

#include "core/guard.h"
#include "core/windowlook.h"
#include "gain/unit_help_r6164.h"

TForm_R6164* Form_R6164 = nullptr;

TForm_R6164::TForm_R6164(QWidget* parent) : TR6115FamilyWindow("R6164", parent)
{
    setupUi(this);
    paintBackground(this, QColor(64, 128, 128));
    setLabelTextColour(this, Qt::black);
    finishSetup();
    // No picture behind this diagram: it is drawn on the window's own colour.
    const QColor background(64, 128, 128);
    Image_signal_path->setBackground(Qt::transparent);
    // The list {1, 2, 3, 4, 5, 6} names the stages that appear on this model's panel.
    bindFamily(r6115FamilyPanel(QStringLiteral("R6164"), {1, 2, 3, 4, 5, 6}), familyStages(*this), CONFIG,
               cb_disableButton, memo_debug, background);
    // Every shape is bound, the hidden ones too; only the six shown can be clicked.
    bindStageClicks(familyStages(*this), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // Amplifier 10 is bound on its own, to the family window's dedicated mouse-down handler.
    bindShape(Shape_Amplifier_10, &TR6115FamilyWindow::Shape_Amplifier_10MouseDown);
    bindButtons(btn_load_GAIN_cfg, btn_save_GAIN_cfg, btn_read_GAIN_values, btn_write_GAIN_values, btn_help, btn_doku);
    // The two upgrade buttons lead to the firmware upgrade and the DSP upgrade respectively.
    connectClicks(this, {
        {btn_upgrade_ATMega, &TForm_R6164::btn_upgrade_ATMegaClick},
        {btn_uprgade_DSP, &TForm_R6164::btn_uprgade_DSPClick},
    });
    // Must run after setupUi, because every line is placed relative to the current geometry of the
    // shape widgets.
    drawBlockDiagram();
}

void TForm_R6164::Button_Help_ConfigClick()
{
    openHelpAtCorner(Form_help_R6164);
}

void TForm_R6164::drawBlockDiagram()
{
    TBlockDiagram* p = Image_signal_path;
    // Vertical centre of a widget: for y = 200 and height 40 this gives 220, the height of that
    // widget's wire.
    auto mid = [](QWidget* w) { return w->y() + w->height() / 2; };
    const int selLeft = 450, selRight = 650;
    // Each input writes its name 36 px above its wire, draws a plain line from x = 20 to the
    // shape's left edge, then a flagged line from 60 px right of that edge to the selector's left
    // side at x = 450.
    const QList<QPair<QWidget*, QString>> inputs{{Shape_Amp1, QStringLiteral("ANALOG-IN")},
                                                 {Shape_Amplifier_5, QStringLiteral("AES-IN")},
                                                 {Shape_Amplifier_6, QStringLiteral("BLACK-MAGIC")}};
    for (const auto& in : inputs) {
        const int y = mid(in.first);
        p->text(QPoint(20, y - 36), in.second);
        p->line(QPoint(20, y), QPoint(in.first->x(), y));
        p->line(QPoint(in.first->x() + 60, y), QPoint(selLeft, y), true);
    }
    // The selector spans x 450 to 650 and y 100 to 520; every output wire starts at its right
    // side.
    p->block(QRect(selLeft, 100, selRight - selLeft, 420), QStringLiteral("SELECTOR"), QColor(255, 165, 0));
    // The AES output height is fixed at 450 and is not taken from any widget.
    const int mon = mid(Shape_Amp2), ppm = mid(Shape_Amplifier_4), aes = 450;
    // Monitor path: selector to the DIM shape, then on to Amplifier 3, then to x = 1110 where the
    // label is written.
    p->line(QPoint(selRight, mon), QPoint(Shape_Amp2->x(), mon));
    p->text(QPoint(Shape_Amp2->x() + 14, Shape_Amp2->y() - 6), QStringLiteral("DIM"));
    p->line(QPoint(Shape_Amp2->x() + 60, mon), QPoint(Shape_Amplifier_3->x(), mon));
    p->line(QPoint(Shape_Amplifier_3->x() + 60, mon), QPoint(1110, mon), true);
    p->text(QPoint(1120, mon + 5), QStringLiteral("MONITOR"));
    // PPM path: selector to Amplifier 4, then to the meter's left edge, with the label just above
    // the meter.
    p->line(QPoint(selRight, ppm), QPoint(Shape_Amplifier_4->x(), ppm));
    p->line(QPoint(Shape_Amplifier_4->x() + 60, ppm), QPoint(Image_Blockschaltbild3->x(), ppm), true);
    p->text(QPoint(Image_Blockschaltbild3->x(), Image_Blockschaltbild3->y() - 8), QStringLiteral("PPM"));
    p->line(QPoint(selRight, aes), QPoint(1110, aes), true);
    p->text(QPoint(1120, aes + 5), QStringLiteral("AES-OUT"));
    // The meter is drawn over the same rectangle that Image_Blockschaltbild3 occupies.
    Image_Blockschaltbild3->meter(Image_Blockschaltbild3->geometry());
}
