#include "gain/unit_R6127.h"

#include "core/guard.h"
#include "gain/unit_help_r6127.h"

TForm_R6127* Form_R6127 = nullptr;

TForm_R6127::TForm_R6127(QWidget* parent) : TR6115FamilyWindow("R6127", parent)
{
    setupUi(this);
    finishSetup();
    // Its files carry the K21640 window's extension, like the R6115 window's.
    bindFamily(r6115FamilyPanel(QStringLiteral("K21640"), {2, 5, 7}), familyStages(*this), CONFIG, cb_disableButton,
               memo_debug);
    bindShape(Shape_Amp2, &TR6115FamilyWindow::Shape_Amp2MouseDown);
    bindShape(Shape_Amplifier_5, &TR6115FamilyWindow::Shape_Amplifier_5MouseDown);
    bindShape(Shape_Amplifier_7, &TR6115FamilyWindow::Shape_Amplifier_7MouseDown);
    bindButtons(btn_load_GAIN_cfg, btn_save_GAIN_cfg, btn_read_GAIN_values, btn_write_GAIN_values, btn_help, btn_doku);
    connect(btn_uprgade_ATMega, &QPushButton::clicked, this, guard([this] { btn_uprgade_ATMegaClick(); }));
    connect(btn_uprgade_DSP, &QPushButton::clicked, this, guard([this] { btn_uprgade_DSPClick(); }));
    drawBlockDiagram();
}

void TForm_R6127::Button_Help_ConfigClick()
{
    openHelpAtCorner(Form_help_R6127);
}

void TForm_R6127::drawBlockDiagram()
{
    TBlockDiagram* p = Image_Blockschaltbild2;
    const QPoint origin = p->pos();
    auto at = [origin](int x, int y) { return QPoint(x, y) - origin; };
    auto box = [origin](int x, int y, int w, int h) { return QRect(QPoint(x, y) - origin, QSize(w, h)); };
    const int y = Shape_Amplifier_5->y() + 30;
    const int xpLeft = 420, xpRight = 620;
    p->addText(at(20, y + 5), QStringLiteral("GRV2205K"), 10, true);
    p->addLine(at(110, y), at(130, y));
    p->addBlock(box(130, y - 18, 60, 36), QStringLiteral("SDI"));
    p->addLine(at(190, y), at(Shape_Amplifier_5->x(), y));
    p->addLine(at(Shape_Amplifier_5->x() + 60, y), at(xpLeft, y), true);
    p->addBlock(box(xpLeft, 100, xpRight - xpLeft, 420), QString(), QColor(235, 235, 235));
    p->addText(at(xpLeft + 70, 290), QStringLiteral("DIGI."), 14, true);
    p->addText(at(xpLeft + 76, 320), QStringLiteral("-KS"), 14, true);
    p->addLine(at(xpRight, y), at(Shape_Amp2->x(), y));
    p->addText(at(Shape_Amp2->x() + 14, Shape_Amp2->y() - 6), QStringLiteral("DIM"), 10, true);
    p->addLine(at(Shape_Amp2->x() + 60, y), at(Shape_Amplifier_7->x(), y));
    p->addLine(at(Shape_Amplifier_7->x() + 60, y), at(1000, y));
    for (int dy : {-50, 50}) {
        p->addLine(at(1000, y), at(1000, y + dy));
        p->addLine(at(1000, y + dy), at(1020, y + dy));
        p->addAmplifier(box(1020, y + dy - 18, 36, 36));
        p->addLine(at(1056, y + dy), at(1090, y + dy), true);
    }
    p->addText(at(1100, y - 45), QStringLiteral("LSP-L"), 10, true);
    p->addText(at(1100, y + 55), QStringLiteral("LSP-R"), 10, true);
}
