/*
 * Builds the R6115 gain window from the R6115 family base. The constructor gives the family base
 * the panel, the stage widgets, the CONFIG mode group, the switch and the debug memo, then wires
 * stage clicks and buttons. It draws all three block diagrams once, up front. CONFIGClick then
 * only changes which diagram is visible, and shows the second DIM stage in mode 2. FormCreate runs
 * last, guarded, once every widget is bound.
 */
#include "gain/unit_R6115.h"

#include "core/guard.h"
#include "core/windowlook.h"
#include "gain/unit_help_r6115.h"

#include <QVBoxLayout>

// Starts null and is not assigned in this file.
TForm_R6115* Form_R6115 = nullptr;

TForm_R6115::TForm_R6115(QWidget* parent) : TR6115FamilyWindow("R6115", parent)
{
    // Must come first, because every widget member used below is created here.
    setupUi(this);
    paintBackground(this, QColor(91, 154, 191));
    paintBackground(ScrollBoxContents, QColor(91, 154, 191));
    setLabelTextColour(this, Qt::black);
    finishSetup();
    // The layout makes the scroll box fill the window, with zero margins so it sits flush.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ScrollBox);
    // Keeps the debug memo above its siblings, which now include the scroll box just added to the
    // layout.
    memo_debug->raise();

    // Stage 10, the second dim stage, shows with the mode; 12 and 13 are never shown.
    bindFamily(r6115FamilyPanel(QStringLiteral("K21640"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 11}), familyStages(*this),
               CONFIG, cb_disableButton, memo_debug);
    // Clicks are bound for stages 1 to 11, including stage 10, which the panel's list leaves out.
    // Stages 12 and 13 get no click handler.
    bindStageClicks(familyStages(*this), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    bindButtons(btn_load_GAIN_cfg, btn_save_GAIN_cfg, btn_read_GAIN_values, btn_write_GAIN_values, btn_help, btn_doku);
    connectClicks(this, {
        {btn_upgrade_ATMega, &TForm_R6115::btn_upgrade_ATMegaClick},
        {btn_uprgade_DSP, &TForm_R6115::btn_uprgade_DSPClick},
    });
    // The mode handler runs guarded on every selection change.
    connect(CONFIG, &TRadioGroup::selectionChanged, this, guard([this] { CONFIGClick(); }));

    // All three pictures are drawn here once, so a later mode change only toggles their visibility
    // and never redraws.
    drawBlockDiagrams();
    runGuarded([this] { FormCreate(); });
}

void TForm_R6115::FormCreate()
{
    updateGainLabels();
    // Keeps the current width and fixes the height at 847.
    resize(width(), 847);
}

void TForm_R6115::CONFIGClick()
{
    updateGainLabels();
    const int mode = CONFIG->itemIndex();
    // Any index other than 1 or 2, mode 0 included, shows the first picture.
    Image_Blockschaltbild1->setVisible(mode != 1 && mode != 2);
    Image_Blockschaltbild2->setVisible(mode == 1);
    Image_Blockschaltbild3->setVisible(mode == 2);
    // Only the third picture has the second DIM block.
    Shape_Limiter->setVisible(mode == 2);
    Label_Amplifier_10->setVisible(mode == 2);
    Label24->setVisible(mode == 2);
}

void TForm_R6115::Button_Help_ConfigClick()
{
    openHelpAtCorner(Form_help_R6115);
}

void TForm_R6115::drawBlockDiagrams()
{
    // Each picture sits at the index of its mode, so the loop's mode matches the CONFIG index that
    // CONFIGClick tests.
    TBlockDiagram* pictures[] = {Image_Blockschaltbild1, Image_Blockschaltbild2, Image_Blockschaltbild3};
    // Gives a widget's vertical centre in its parent's coordinates, so the wires meet the shapes.
    // For example, y 200 and height 40 give 220.
    auto mid = [](QWidget* w) { return w->y() + w->height() / 2; };
    // Inputs end at x 480 and outputs start at x 680, the two sides of the crosspoint block.
    const int xpLeft = 480, xpRight = 680;

    for (int mode = 0; mode < 3; ++mode) {
        TBlockDiagram* p = pictures[mode];
        // Inputs with their amplifiers into the crosspoint.
        const QList<QPair<QWidget*, QString>> inputs{{Shape_Amp1, QStringLiteral("ANA1-L")},
                                                     {Shape_Amplifier_6, QStringLiteral("ANA1-R")},
                                                     {Shape_Amplifier_8, QStringLiteral("ANA2-L")},
                                                     {Shape_Amplifier_5, QStringLiteral("ANA2-R")}};
        for (const auto& in : inputs) {
            const int y = mid(in.first);
            p->text(QPoint(20, y + 5), in.second);
            p->line(QPoint(100, y), QPoint(in.first->x(), y));
            // The wire leaves at the amplifier's x plus 60, so each input amplifier is taken as 60
            // pixels wide.
            p->line(QPoint(in.first->x() + 60, y), QPoint(xpLeft, y), true);
        }
        const int grv = mid(Shape_Amplifier_3);
        p->text(QPoint(20, grv + 5), QStringLiteral("GRV2205K"));
        p->line(QPoint(110, grv), QPoint(130, grv));
        p->block(QRect(130, grv - 18, 60, 36), QStringLiteral("SDI"));
        p->line(QPoint(190, grv), QPoint(Shape_Amplifier_3->x(), grv));
        p->line(QPoint(Shape_Amplifier_3->x() + 60, grv), QPoint(xpLeft, grv), true);
        // The intercom pair, summed.
        const int kdo1 = mid(Shape_Amplifier_4), kdo2 = mid(Shape_Amplifier_11);
        // The sum sits halfway between the intercom rows. For example, rows at 300 and 360 put it
        // at 330.
        const int sumY = (kdo1 + kdo2) / 2;
        p->text(QPoint(20, kdo1 - 20), QStringLiteral("Clerarcom"));
        p->text(QPoint(20, kdo1 + 5), QStringLiteral("KDO1"));
        p->text(QPoint(20, kdo2 + 5), QStringLiteral("KDO2"));
        for (int y : {kdo1, kdo2}) {
            p->line(QPoint(80, y), QPoint(220, y));
            p->line(QPoint(280, y), QPoint(400, y));
            // Each vertical stops 14 pixels short of the sum on its own side, at the symbol's
            // edge. For example, the row at 300 ends at 316; the 14 matches the sum's output
            // starting at 414.
            p->line(QPoint(400, y), QPoint(400, sumY + (y < sumY ? -14 : 14)));
        }
        p->sum(QPoint(400, sumY));
        p->line(QPoint(414, sumY), QPoint(xpLeft, sumY), true);
        // Crosspoint.
        p->block(QRect(xpLeft, 100, xpRight - xpLeft, 600), QString(), QColor(235, 235, 235));
        p->text(QPoint(xpLeft + 70, 380), QStringLiteral("DIGI."), 14);
        p->text(QPoint(xpLeft + 76, 410), QStringLiteral("-KS"), 14);
        // Loudspeakers: DIM, amplifier, two loudspeaker amplifiers.
        const int lsp = mid(Shape_Amp2);
        p->line(QPoint(xpRight, lsp), QPoint(Shape_Amp2->x(), lsp));
        p->text(QPoint(Shape_Amp2->x() + 14, Shape_Amp2->y() - 6), QStringLiteral("DIM"));
        p->line(QPoint(Shape_Amp2->x() + 60, lsp), QPoint(Shape_Amplifier_7->x(), lsp));
        p->line(QPoint(Shape_Amplifier_7->x() + 60, lsp), QPoint(1100, lsp));
        // Splits at x 1100 into branches 50 pixels above and below, each with a 36-pixel amplifier
        // from 1130 to 1166.
        for (int dy : {-50, 50}) {
            p->line(QPoint(1100, lsp), QPoint(1100, lsp + dy));
            p->line(QPoint(1100, lsp + dy), QPoint(1130, lsp + dy));
            p->amplifier(QRect(1130, lsp + dy - 18, 36, 36));
            p->line(QPoint(1166, lsp + dy), QPoint(1200, lsp + dy), true);
        }
        p->text(QPoint(1210, lsp - 45), QStringLiteral("LSP-L"));
        p->text(QPoint(1210, lsp + 55), QStringLiteral("LSP-R"));
        // Headphones: (switch or second DIM,) sum, amplifier.
        const int ph = mid(Shape_Amplifier_9);
        // Headphone wires stop at 926 to meet the edge of the sum at 940.
        const int phSum = 940;
        // Mode 0 wires straight to the sum, mode 1 goes through the dashed SW block from 780 to
        // 840, and mode 2 goes through Shape_Limiter.
        if (mode == 0) {
            p->line(QPoint(xpRight, ph), QPoint(phSum - 14, ph));
        } else if (mode == 1) {
            p->line(QPoint(xpRight, ph), QPoint(780, ph));
            p->dashedBlock(QRect(780, ph - 20, 60, 40), QStringLiteral("SW"));
            p->line(QPoint(840, ph), QPoint(phSum - 14, ph));
        } else {
            p->line(QPoint(xpRight, ph), QPoint(Shape_Limiter->x(), ph));
            p->line(QPoint(Shape_Limiter->x() + 60, ph), QPoint(phSum - 14, ph));
        }
        p->sum(QPoint(phSum, ph));
        p->line(QPoint(phSum + 14, ph), QPoint(Shape_Amplifier_9->x(), ph));
        p->line(QPoint(Shape_Amplifier_9->x() + 60, ph), QPoint(1180, ph), true);
        p->text(QPoint(1190, ph + 5), QStringLiteral("PHONES"));
        if (mode == 1) {
            // The modulation path from the summed intercom pair to the headphone sum.
            p->dashedLine(QPoint(400, sumY + 14), QPoint(400, 740));
            p->dashedLine(QPoint(400, 740), QPoint(760, 740));
            p->dashedBlock(QRect(760, 720, 80, 40), QStringLiteral("MOD"));
            p->dashedLine(QPoint(840, 740), QPoint(phSum, 740));
            p->dashedLine(QPoint(phSum, 740), QPoint(phSum, ph + 14));
        }
    }
}
