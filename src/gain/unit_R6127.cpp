/*
 * Builds the R6127 gain window on the R6115 family base, with only stages 2, 5 and 7 shown and
 * clickable. It draws one fixed block diagram at construction. The SDI input runs through
 * amplifier 5 into the crosspoint, then through DIM and an amplifier, and splits to two
 * loudspeaker amplifiers.
 */
#include "gain/unit_R6127.h"

#include "core/guard.h"
#include "core/windowlook.h"
#include "gain/unit_help_r6127.h"

// Starts null and is not assigned in this file.
TForm_R6127* Form_R6127 = nullptr;

TForm_R6127::TForm_R6127(QWidget* parent) : TR6115FamilyWindow("R6127", parent)
{
    setupUi(this);
    paintBackground(this, QColor(91, 154, 191));
    setLabelTextColour(this, Qt::black);
    finishSetup();
    // Its files carry the K21640 window's extension, like the R6115 window's.
    bindFamily(r6115FamilyPanel(QStringLiteral("K21640"), {2, 5, 7}), familyStages(*this), CONFIG, cb_disableButton,
               memo_debug);
    // The clickable stages are the same three the panel shows.
    bindStageClicks(familyStages(*this), {2, 5, 7});
    bindButtons(btn_load_GAIN_cfg, btn_save_GAIN_cfg, btn_read_GAIN_values, btn_write_GAIN_values, btn_help, btn_doku);
    connectClicks(this, {
        {btn_uprgade_ATMega, &TForm_R6127::btn_uprgade_ATMegaClick},
        {btn_uprgade_DSP, &TForm_R6127::btn_uprgade_DSPClick},
    });
    // Drawn once; nothing in this file redraws it.
    drawBlockDiagram();
}

void TForm_R6127::Button_Help_ConfigClick()
{
    openHelpAtCorner(Form_help_R6127);
}

void TForm_R6127::drawBlockDiagram()
{
    TBlockDiagram* p = Image_Blockschaltbild2;
    // Adds 30 to the shape's top to reach its centre line, which holds for a 60-pixel-tall shape.
    const int y = Shape_Amplifier_5->y() + 30;
    const int xpLeft = 420, xpRight = 620;
    p->text(QPoint(20, y + 5), QStringLiteral("GRV2205K"));
    p->line(QPoint(110, y), QPoint(130, y));
    p->block(QRect(130, y - 18, 60, 36), QStringLiteral("SDI"));
    p->line(QPoint(190, y), QPoint(Shape_Amplifier_5->x(), y));
    p->line(QPoint(Shape_Amplifier_5->x() + 60, y), QPoint(xpLeft, y), true);
    // The crosspoint spans x 420 to 620 and y 100 to 520.
    p->block(QRect(xpLeft, 100, xpRight - xpLeft, 420), QString(), QColor(235, 235, 235));
    p->text(QPoint(xpLeft + 70, 290), QStringLiteral("DIGI."), 14);
    p->text(QPoint(xpLeft + 76, 320), QStringLiteral("-KS"), 14);
    p->line(QPoint(xpRight, y), QPoint(Shape_Amp2->x(), y));
    p->text(QPoint(Shape_Amp2->x() + 14, Shape_Amp2->y() - 6), QStringLiteral("DIM"));
    p->line(QPoint(Shape_Amp2->x() + 60, y), QPoint(Shape_Amplifier_7->x(), y));
    p->line(QPoint(Shape_Amplifier_7->x() + 60, y), QPoint(1000, y));
    // Branches 50 pixels above and below at x 1000, each with an amplifier from 1020 to 1056.
    for (int dy : {-50, 50}) {
        p->line(QPoint(1000, y), QPoint(1000, y + dy));
        p->line(QPoint(1000, y + dy), QPoint(1020, y + dy));
        p->amplifier(QRect(1020, y + dy - 18, 36, 36));
        p->line(QPoint(1056, y + dy), QPoint(1090, y + dy), true);
    }
    p->text(QPoint(1100, y - 45), QStringLiteral("LSP-L"));
    p->text(QPoint(1100, y + 55), QStringLiteral("LSP-R"));
}
