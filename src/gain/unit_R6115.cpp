#include "gain/unit_R6115.h"

#include "core/guard.h"
#include "gain/unit_help_r6115.h"

#include <QVBoxLayout>

TForm_R6115* Form_R6115 = nullptr;

TForm_R6115::TForm_R6115(QWidget* parent) : TR6115FamilyWindow("R6115", parent)
{
    setupUi(this);
    finishSetup();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ScrollBox);
    memo_debug->raise();

    // Stage 10, the second dim stage, shows with the mode; 12 and 13 are never shown.
    bindFamily(r6115FamilyPanel(QStringLiteral("K21640"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 11}), familyStages(*this),
               CONFIG, cb_disableButton, memo_debug);
    for (auto [shape, handler] : {std::pair{Shape_Amp1, &TR6115FamilyWindow::Shape_Amp1MouseDown},
                                  {Shape_Amp2, &TR6115FamilyWindow::Shape_Amp2MouseDown},
                                  {Shape_Amplifier_3, &TR6115FamilyWindow::Shape_Amplifier_3MouseDown},
                                  {Shape_Amplifier_4, &TR6115FamilyWindow::Shape_Amplifier_4MouseDown},
                                  {Shape_Amplifier_5, &TR6115FamilyWindow::Shape_Amplifier_5MouseDown},
                                  {Shape_Amplifier_6, &TR6115FamilyWindow::Shape_Amplifier_6MouseDown},
                                  {Shape_Amplifier_7, &TR6115FamilyWindow::Shape_Amplifier_7MouseDown},
                                  {Shape_Amplifier_8, &TR6115FamilyWindow::Shape_Amplifier_8MouseDown},
                                  {Shape_Amplifier_9, &TR6115FamilyWindow::Shape_Amplifier_9MouseDown},
                                  {Shape_Amplifier_11, &TR6115FamilyWindow::Shape_Amplifier_11MouseDown},
                                  {Shape_Limiter, &TR6115FamilyWindow::Shape_LimiterMouseDown}})
        bindShape(shape, handler);
    bindButtons(btn_load_GAIN_cfg, btn_save_GAIN_cfg, btn_read_GAIN_values, btn_write_GAIN_values, btn_help, btn_doku);
    connect(btn_upgrade_ATMega, &QPushButton::clicked, this, guard([this] { btn_upgrade_ATMegaClick(); }));
    connect(btn_uprgade_DSP, &QPushButton::clicked, this, guard([this] { btn_uprgade_DSPClick(); }));
    connect(CONFIG, &TRadioGroup::selectionChanged, this, guard([this] { CONFIGClick(); }));

    drawBlockDiagrams();
    runGuarded([this] { FormCreate(); });
}

void TForm_R6115::FormCreate()
{
    updateGainLabels();
    resize(width(), 847);
}

void TForm_R6115::CONFIGClick()
{
    updateGainLabels();
    const int mode = CONFIG->itemIndex();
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
    TBlockDiagram* pictures[] = {Image_Blockschaltbild1, Image_Blockschaltbild2, Image_Blockschaltbild3};
    const QPoint origin = Image_Blockschaltbild1->pos();
    auto at = [origin](int x, int y) { return QPoint(x, y) - origin; };
    auto box = [origin](int x, int y, int w, int h) { return QRect(QPoint(x, y) - origin, QSize(w, h)); };
    auto mid = [](QWidget* w) { return w->y() + w->height() / 2; };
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
            p->addText(at(20, y + 5), in.second, 10, true);
            p->addLine(at(100, y), at(in.first->x(), y));
            p->addLine(at(in.first->x() + 60, y), at(xpLeft, y), true);
        }
        const int grv = mid(Shape_Amplifier_3);
        p->addText(at(20, grv + 5), QStringLiteral("GRV2205K"), 10, true);
        p->addLine(at(110, grv), at(130, grv));
        p->addBlock(box(130, grv - 18, 60, 36), QStringLiteral("SDI"));
        p->addLine(at(190, grv), at(Shape_Amplifier_3->x(), grv));
        p->addLine(at(Shape_Amplifier_3->x() + 60, grv), at(xpLeft, grv), true);
        // The intercom pair, summed.
        const int kdo1 = mid(Shape_Amplifier_4), kdo2 = mid(Shape_Amplifier_11);
        const int sumY = (kdo1 + kdo2) / 2;
        p->addText(at(20, kdo1 - 20), QStringLiteral("Clerarcom"), 10, true);
        p->addText(at(20, kdo1 + 5), QStringLiteral("KDO1"), 10, true);
        p->addText(at(20, kdo2 + 5), QStringLiteral("KDO2"), 10, true);
        for (int y : {kdo1, kdo2}) {
            p->addLine(at(80, y), at(220, y));
            p->addLine(at(280, y), at(400, y));
            p->addLine(at(400, y), at(400, sumY + (y < sumY ? -14 : 14)));
        }
        p->addSum(at(400, sumY));
        p->addLine(at(414, sumY), at(xpLeft, sumY), true);
        // Crosspoint.
        p->addBlock(box(xpLeft, 100, xpRight - xpLeft, 600), QString(), QColor(235, 235, 235));
        p->addText(at(xpLeft + 70, 380), QStringLiteral("DIGI."), 14, true);
        p->addText(at(xpLeft + 76, 410), QStringLiteral("-KS"), 14, true);
        // Loudspeakers: DIM, amplifier, two loudspeaker amplifiers.
        const int lsp = mid(Shape_Amp2);
        p->addLine(at(xpRight, lsp), at(Shape_Amp2->x(), lsp));
        p->addText(at(Shape_Amp2->x() + 14, Shape_Amp2->y() - 6), QStringLiteral("DIM"), 10, true);
        p->addLine(at(Shape_Amp2->x() + 60, lsp), at(Shape_Amplifier_7->x(), lsp));
        p->addLine(at(Shape_Amplifier_7->x() + 60, lsp), at(1100, lsp));
        for (int dy : {-50, 50}) {
            p->addLine(at(1100, lsp), at(1100, lsp + dy));
            p->addLine(at(1100, lsp + dy), at(1130, lsp + dy));
            p->addAmplifier(box(1130, lsp + dy - 18, 36, 36));
            p->addLine(at(1166, lsp + dy), at(1200, lsp + dy), true);
        }
        p->addText(at(1210, lsp - 45), QStringLiteral("LSP-L"), 10, true);
        p->addText(at(1210, lsp + 55), QStringLiteral("LSP-R"), 10, true);
        // Headphones: (switch or second DIM,) sum, amplifier.
        const int ph = mid(Shape_Amplifier_9);
        const int phSum = 940;
        if (mode == 0) {
            p->addLine(at(xpRight, ph), at(phSum - 14, ph));
        } else if (mode == 1) {
            p->addLine(at(xpRight, ph), at(780, ph));
            p->addDashedBlock(box(780, ph - 20, 60, 40), QStringLiteral("SW"));
            p->addLine(at(840, ph), at(phSum - 14, ph));
        } else {
            p->addLine(at(xpRight, ph), at(Shape_Limiter->x(), ph));
            p->addLine(at(Shape_Limiter->x() + 60, ph), at(phSum - 14, ph));
        }
        p->addSum(at(phSum, ph));
        p->addLine(at(phSum + 14, ph), at(Shape_Amplifier_9->x(), ph));
        p->addLine(at(Shape_Amplifier_9->x() + 60, ph), at(1180, ph), true);
        p->addText(at(1190, ph + 5), QStringLiteral("PHONES"), 10, true);
        if (mode == 1) {
            // The modulation path from the summed intercom pair to the headphone sum.
            p->addDashedLine(at(400, sumY + 14), at(400, 740));
            p->addDashedLine(at(400, 740), at(760, 740));
            p->addDashedBlock(box(760, 720, 80, 40), QStringLiteral("MOD"));
            p->addDashedLine(at(840, 740), at(phSum, 740));
            p->addDashedLine(at(phSum, 740), at(phSum, ph + 14));
        }
    }
}
