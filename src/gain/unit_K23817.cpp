/*
 * Describes the K23817 gain panel and builds its window. There are twelve gain stages, the first
 * ten shown, and a limiter. A FILTER radio's choice swaps two filter pictures, and a check box
 * also gates btn_recSelf. The frame and the file both carry the thirteen stages in order, then the
 * two flags. The constructor draws the signal path, creates the TGainPanel, binds stages, flags,
 * buttons and handlers, routes limiter label presses through eventFilter, and ends with
 * FormCreate. The hidden FILTER radio is toggled by clicking Shape_Filt_ONOFF, and
 * FILTERSelectionChanged keeps the labels and pictures in step.
 */
#include "gain/unit_K23817.h"

#include "core/guard.h"
#include "core/windowlook.h"
#include "gain/unit_help_K23817.h"

#include <QEvent>
#include <QMouseEvent>

TForm_K23817* Form_K23817 = nullptr;

namespace {
// Positions of the flags in d.flags, in the order they are appended.
enum Flag { FlagFilter = 0, FlagSelfRecOff = 1 };
const int LimiterStage = 12;
}

TGainPanelDesc k23817Panel()
{
    TGainPanelDesc d;
    d.model = QStringLiteral("K23817");
    // Names in stage order. Because of i < 10, Gain_Rec_Self and Gain_Rec_Tel (indices 10 and 11)
    // are not shown.
    const char* names[] = {"Gain_Handset_Mic", "Gain_Headset_Mic", "Gain_Tel_in",  "Gain_Handset_out",
                           "Gain_Headset_out", "Gain_Tel_out",     "Gain_AES_In",  "Gain_Line_In",
                           "Gain_AES_out",     "Gain_Line_out",    "Gain_Rec_Self", "Gain_Rec_Tel"};
    for (int i = 0; i < 12; ++i)
        d.stages << TGainStageDef{QString::fromLatin1(names[i]), TGainStepList::gain41(), QStringLiteral("dB"), i < 10};
    // Index 12, shown, with the limiter21 steps in dBu.
    d.stages << TGainStageDef{QStringLiteral("Limiter"), TGainStepList::limiter21(), QStringLiteral("dBu"), true};
    // FILTER: 0 "FILTER ON", 1 "FILTER OFF" (initially off); the check box starts unchecked.
    d.flags << TGainFlagDef{QStringLiteral("FILTER"), TGainFlagDef::Radio, 2, 1};
    d.flags << TGainFlagDef{QStringLiteral("cb_disableButton"), TGainFlagDef::Check, 0, 0};
    // The frame has fifteen fields: stages 0..12, then FILTER and the check box; the file copies
    // this order below.
    for (int i = 0; i < d.stages.size(); ++i)
        d.frame.fields << GainValueRef::stage(i);
    d.frame.fields << GainValueRef::flag(FlagFilter) << GainValueRef::flag(FlagSelfRecOff);
    d.frame.stageForm = WireForm::Index2;
    d.file.order = d.frame.fields;
    // k21640Panel reuses this description and sets this to 0.
    d.keyCount = 5;
    return d;
}

TForm_K23817::TForm_K23817(QWidget* parent) : TThirteenStageWindow("K23817", parent)
{
    // Before the children exist: changing window flags later re-creates the whole window.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setupUi(this);
    paintBackground(this, Qt::white);
    paintBackground(ScrollBoxContents, Qt::white);
    finishSetup();
    drawSignalPath();

    m_panel = std::make_unique<TGainPanel>(k23817Panel(), this);
    const ThirteenStages<TForm_K23817> stages(this);
    const auto& shapes = stages.shapes;
    const auto& lists = stages.lists;
    // Not a stage: a see-through click area that toggles FILTER in Shape_Filt_ONOFFMouseDown.
    Shape_Filt_ONOFF->setForm(TGainShape::Transparent);
    stages.bind(*m_panel);

    // Item 1 is "FILTER OFF", matching the description's initial value of 1. The radio is hidden,
    // so the user changes it only through Shape_Filt_ONOFF.
    FILTER->setItems({QStringLiteral("FILTER ON"), QStringLiteral("FILTER OFF")});
    FILTER->setItemIndex(1);
    FILTER->hide();
    // The starting pictures match index 1 (filter off); FILTERSelectionChanged keeps them in step
    // afterwards.
    Image_filt->setFilterDrawn(true);
    Image_filt->hide();
    Image_no_filt->setFilterDrawn(false);
    Image_no_filt->show();
    m_panel->bindFlag(FlagFilter, FILTER);
    m_panel->bindFlag(FlagSelfRecOff, cb_disableButton);

    m_panel->setExchangeButtons(
        {btn_read_GAIN_values, btn_write_GAIN_values, btn_handset, btn_headset, btn_studio, btn_recTel});
    // btn_recSelf is enabled only when the port came from the list and the check box is unchecked.
    // cb_disableButtonChange runs the check again on each toggle.
    m_panel->setEnableRule([this](bool listed) { btn_recSelf->setEnabled(listed && !cb_disableButton->isChecked()); });

    // Stage handlers, in stage order; the limiter's value label reacts like its shape.
    void (TForm_K23817::*clicks[])() = {
        &TForm_K23817::Shape_Gain_Handset_MicMouseDown, &TForm_K23817::Shape_Gain_Headset_MicMouseDown,
        &TForm_K23817::Shape_Gain_Tel_inMouseDown,      &TForm_K23817::Shape_Gain_Handset_outMouseDown,
        &TForm_K23817::Shape_Gain_Headset_outMouseDown, &TForm_K23817::Shape_Gain_Tel_outMouseDown,
        &TForm_K23817::Shape_Gain_AES_InMouseDown,      &TForm_K23817::Shape_Gain_Line_InMouseDown,
        &TForm_K23817::Shape_Gain_AES_outMouseDown,     &TForm_K23817::Shape_Gain_Line_outMouseDown,
        &TForm_K23817::Shape_Gain_Rec_SelfMouseDown,    &TForm_K23817::Shape_Gain_Rec_TelMouseDown,
        &TForm_K23817::Shape_LimiterMouseDown};
    // Every stage, the limiter included, gets both a shape handler and a list handler.
    for (int i = 0; i < 13; ++i) {
        auto handler = clicks[i];
        connect(shapes[i], &TGainShape::mouseDown, this, guard([this, handler] { (this->*handler)(); }));
        connect(lists[i], &TListBox::selectionChange, this, guard([this] { ListBox_SelectionChange(); }));
    }
    // Presses on the limiter's value label reach eventFilter below.
    Label_Limiter->installEventFilter(this);

    connect(FILTER, &TRadioGroup::selectionChanged, this, guard([this] { FILTERSelectionChanged(); }));
    connect(Shape_Filt_ONOFF, &TGainShape::mouseDown, this, guard([this] { Shape_Filt_ONOFFMouseDown(); }));
    // toggled fires on each check change, so the btn_recSelf rule is checked again at once.
    connect(cb_disableButton, &QCheckBox::toggled, this, guard([this] { cb_disableButtonChange(); }));

    connectClicks(this, {
        {btn_read_GAIN_values, &TForm_K23817::btn_read_GAIN_valuesClick},
        {btn_write_GAIN_values, &TForm_K23817::btn_write_GAIN_valuesClick},
        {btn_handset, &TForm_K23817::btn_handsetClick},
        {btn_headset, &TForm_K23817::btn_headsetClick},
        {btn_studio, &TForm_K23817::btn_studioClick},
        {btn_recTel, &TForm_K23817::btn_recTelClick},
        {btn_recSelf, &TForm_K23817::btn_recSelfClick},
        {btn_save_GAIN_cfg, &TForm_K23817::btn_save_GAIN_cfgClick},
        {btn_load_GAIN_cfg, &TForm_K23817::btn_load_GAIN_cfgClick},
        {Button_Help_Config, &TForm_K23817::Button_Help_ConfigClick},
        {btn_doku, &TForm_K23817::btn_dokuClick},
        {btn_upgrade_ATMega, &TForm_K23817::btn_upgrade_ATMegaClick},
        {btn_upgrade_DSP, &TForm_K23817::btn_upgrade_DSPClick},
    });

    runGuarded([this] { FormCreate(); });
}

TForm_K23817::~TForm_K23817() = default;

void TForm_K23817::FormCreate()
{
    checkConnectButtonEnable();
    updateGainLabels();
}

void TForm_K23817::ListBox_SelectionChange()
{
    updateGainLabels();
}

void TForm_K23817::FILTERSelectionChanged()
{
    updateGainLabels();
    // Index 1 is "FILTER OFF", which shows Image_no_filt; index 0 shows Image_filt.
    const bool off = FILTER->itemIndex() == 1;
    Image_no_filt->setVisible(off);
    Image_filt->setVisible(!off);
}

void TForm_K23817::Shape_Filt_ONOFFMouseDown()
{
    // 1 becomes 0, and any other index, including -1, becomes 1.
    FILTER->setItemIndex(FILTER->itemIndex() == 1 ? 0 : 1);
}

void TForm_K23817::cb_disableButtonChange()
{
    checkConnectButtonEnable();
}

void TForm_K23817::Button_Help_ConfigClick()
{
    openHelpAtCorner(Form_help_K23817);
}

// Presses on Label_Limiter run the limiter handler and are consumed, so the label never sees them.
// Every other event goes to the base filter.
bool TForm_K23817::eventFilter(QObject* watched, QEvent* event)
{
    // Qt delivers the second press of a double click as its own event type; the shape
    // takes it as a press, and so must the label that stands in for it.
    if (watched == Label_Limiter
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        // runGuarded wraps the call, as guard does for the connected handlers.
        runGuarded([this] { Shape_LimiterMouseDown(); });
        return true;
    }
    return TModelWindow::eventFilter(watched, event);
}

void TForm_K23817::drawSignalPath()
{
    // Fixed pixel positions: devices span x 84..146 on the left and 1150..1212 on the right, and
    // the processor block spans x 580..730. The stage lines below end at these edges.
    TSignalPathPicture* p = Image_signal_path;
    // Devices at the window's edges.
    p->addDevice(QRect(84, 80, 62, 120), QStringLiteral("Handset"));
    p->addDevice(QRect(84, 240, 62, 120), QStringLiteral("Headset"));
    p->addDevice(QRect(84, 410, 62, 160), QStringLiteral("Telephone"));
    p->addDevice(QRect(1150, 80, 62, 130), QStringLiteral("AES"));
    p->addDevice(QRect(1150, 320, 62, 130), QStringLiteral("Analog"));
    // The signal processor in the middle of the path.
    p->addBlock(QRect(580, 80, 150, 500), QStringLiteral("DSP"), QColor(235, 235, 235));

    // For a shape at x = 300, width 50, y = 100, height 40, with fromX 146 and toX 580, the lines
    // run at y = 120 from (146,120) to (300,120) and from (350,120) to (580,120).
    auto stageLine = [p](TGainShape* s, int fromX, int toX) {
        const int y = s->y() + s->height() / 2;
        p->addLine(QPoint(fromX, y), QPoint(s->x(), y));
        p->addLine(QPoint(s->x() + s->width(), y), QPoint(toX, y), true);
    };
    // Inputs run towards the processor, outputs away from it.
    stageLine(Shape_Gain_Handset_Mic, 146, 580);
    stageLine(Shape_Gain_Headset_Mic, 146, 580);
    stageLine(Shape_Gain_Handset_out, 580, 146);
    stageLine(Shape_Gain_Headset_out, 580, 146);
    stageLine(Shape_Gain_AES_In, 1150, 730);
    stageLine(Shape_Gain_Line_In, 1150, 730);
    stageLine(Shape_Gain_AES_out, 730, 1150);
    stageLine(Shape_Gain_Line_out, 730, 1150);
    // Phone receive: telephone -> stage -> filter -> processor.
    {
        // Uses a fixed offset of 25 and a fixed width of 50 instead of the shape's measured size.
        const int y = Shape_Gain_Tel_in->y() + 25;
        p->addLine(QPoint(146, y), QPoint(Shape_Gain_Tel_in->x(), y));
        p->addLine(QPoint(Shape_Gain_Tel_in->x() + 50, y), QPoint(Image_no_filt->x(), y));
        p->addLine(QPoint(Image_no_filt->x() + Image_no_filt->width(), y), QPoint(580, y), true);
    }
    // Phone transmit: processor -> stage -> limiter -> telephone.
    {
        const int y = Shape_Gain_Tel_out->y() + 25;
        p->addLine(QPoint(580, y), QPoint(Shape_Gain_Tel_out->x(), y));
        // The transmit line runs right to left and skips over the limiter: it stops at the
        // limiter's right edge and starts again at its left edge.
        p->addLine(QPoint(Shape_Gain_Tel_out->x() + 50, y), QPoint(Shape_Limiter->x() + Shape_Limiter->width(), y));
        p->addLine(QPoint(Shape_Limiter->x(), y), QPoint(146, y), true);
    }

    auto textAbove = [p](QWidget* w, const QString& t) { p->addText(QPoint(w->x(), w->y() - 6), t, 9, true); };
    textAbove(Shape_Gain_Handset_Mic, QStringLiteral("Mic. Handset"));
    textAbove(Shape_Gain_Headset_Mic, QStringLiteral("Mic. Headset"));
    textAbove(Shape_Gain_Tel_in, QStringLiteral("Phone Receive"));
    textAbove(Shape_Gain_Handset_out, QStringLiteral("Speaker Handset"));
    textAbove(Shape_Gain_Headset_out, QStringLiteral("Phones Headset"));
    textAbove(Shape_Gain_Tel_out, QStringLiteral("Phone Transmitt"));
    textAbove(Shape_Gain_AES_In, QStringLiteral("AES IN"));
    textAbove(Shape_Gain_Line_In, QStringLiteral("Analog IN"));
    textAbove(Shape_Gain_AES_out, QStringLiteral("AES OUT"));
    textAbove(Shape_Gain_Line_out, QStringLiteral("Analog OUT"));
    textAbove(Shape_Limiter, QStringLiteral("Limiter"));
    // The caption sits 16 pixels below the bottom of Image_no_filt.
    p->addText(QPoint(Image_no_filt->x() - 10, Image_no_filt->y() + Image_no_filt->height() + 16),
               QStringLiteral("Phone Receive Filter"), 9, true);
}
