#include "gain/unit_K21640.h"

#include "core/guard.h"
#include "core/windowlook.h"
#include "gain/unit_K23817.h"
#include "gain/unit_help_K21640.h"

TForm_K21640* Form_K21640 = nullptr;

namespace {
enum Flag { FlagFilter = 0, FlagSidetoneOff = 1 };
const QColor Teal(0, 128, 128);
const int CreatedHeight = 749;
const int MemoShownHeight = 952;
const int MemoHiddenHeight = 752;
}

TGainPanelDesc k21640Panel()
{
    // The K23817's stages, frame and file; only the model, which stages are shown and the
    // filter's entry order differ.
    TGainPanelDesc d = k23817Panel();
    d.model = QStringLiteral("K21640");
    for (int i = 0; i < d.stages.size(); ++i)
        d.stages[i].shown = i == 0 || i == 1 || i == 4 || i == 6 || i == 7;
    // FILTER: 0 "FILTER OFF", 1 "FILTER ON" (initially off).
    d.flags[FlagFilter].initial = 0;
    d.keyCount = 0;
    return d;
}

TForm_K21640::TForm_K21640(QWidget* parent) : TThirteenStageWindow("K21640", parent)
{
    setupUi(this);
    paintBackground(this, QColor(0, 128, 128));
    finishSetup();
    drawSignalPath();
    setDebugMemo(memo_debug);
    setToggleHeights(MemoShownHeight, MemoHiddenHeight);

    m_panel = std::make_unique<TGainPanel>(k21640Panel(), this);
    m_panel->setLabelBackground(Teal);
    const ThirteenStages<TForm_K21640> stages(this);
    const auto& shapes = stages.shapes;
    const auto& lists = stages.lists;
    stages.bind(*m_panel);

    FILTER->setItems({QStringLiteral("FILTER OFF"), QStringLiteral("FILTER ON")});
    FILTER->setItemIndex(0);
    m_panel->bindFlag(FlagFilter, FILTER);
    m_panel->bindFlag(FlagSidetoneOff, cb_disableButton);

    // The buttons start enabled and the rule runs only after a read that passed the format
    // check. Such a read has just used the port, so it never disables them, also when the
    // port was typed rather than listed.
    m_panel->setEnableRule([this](bool listed) {
        if (listed) {
            btn_read_GAIN_values->setEnabled(true);
            btn_write_GAIN_values->setEnabled(true);
        }
    });

    TGainMemoHooks hooks;
    hooks.validation = [this](const GainValues& v) {
        for (int index : v.stages)
            memoLine(QString::number(index));
        memoLine(QString::number(v.flags.at(FlagFilter)));
    };
    hooks.commandFrame = [this](const QByteArray& frame) { memoLine(QString::fromLatin1(frame)); };
    hooks.acceptedReply = [this](const QByteArray& reply) {
        memoLine(QStringLiteral("rcvd.: ") + QString::fromLatin1(reply));
    };
    m_panel->setMemoHooks(hooks);

    // Stage handlers of the stages with a shape a click can reach in the stored layout
    // (none for the two recording stages); the limiter's list has no change handler.
    void (TForm_K21640::*clicks[])() = {
        &TForm_K21640::Shape_Gain_Handset_MicMouseDown, &TForm_K21640::Shape_Gain_Headset_MicMouseDown,
        &TForm_K21640::Shape_Gain_Tel_inMouseDown,      &TForm_K21640::Shape_Gain_Handset_outMouseDown,
        &TForm_K21640::Shape_Gain_Headset_outMouseDown, &TForm_K21640::Shape_Gain_Tel_outMouseDown,
        &TForm_K21640::Shape_Gain_AES_InMouseDown,      &TForm_K21640::Shape_Gain_Line_InMouseDown,
        &TForm_K21640::Shape_Gain_AES_outMouseDown,     &TForm_K21640::Shape_Gain_Line_outMouseDown,
        nullptr,                                        nullptr,
        &TForm_K21640::Shape_LimiterMouseDown};
    for (int i = 0; i < 13; ++i) {
        if (auto handler = clicks[i])
            connect(shapes[i], &TGainShape::mouseDown, this, guard([this, handler] { (this->*handler)(); }));
        if (lists[i] != ListBox_Limiter)
            connect(lists[i], &TListBox::selectionChange, this, guard([this] { ListBox_SelectionChange(); }));
    }
    connect(FILTER, &TRadioGroup::selectionChanged, this, guard([this] { FILTERSelectionChanged(); }));

    connectClicks(this, {
        {btn_read_GAIN_values, &TForm_K21640::btn_read_GAIN_valuesClick},
        {btn_write_GAIN_values, &TForm_K21640::btn_write_GAIN_valuesClick},
        {btn_save_GAIN_cfg, &TForm_K21640::btn_save_GAIN_cfgClick},
        {btn_load_GAIN_cfg, &TForm_K21640::btn_load_GAIN_cfgClick},
        {BCButton1, &TForm_K21640::Button_Help_ConfigClick},
        {BCButton2, &TForm_K21640::btn_dokuClick},
        {BCButton3, &TForm_K21640::BCButton3Click},
        {BCButton4, &TForm_K21640::BCButton4Click},
    });

    runGuarded([this] { FormCreate(); });
}

TForm_K21640::~TForm_K21640() = default;

void TForm_K21640::FormCreate()
{
    // The stored layout is taller; the debug memo below this height is out of view.
    resize(width(), CreatedHeight);
    updateGainLabels();
}

void TForm_K21640::ListBox_SelectionChange()
{
    updateGainLabels();
}

void TForm_K21640::FILTERSelectionChanged()
{
    updateGainLabels();
}

void TForm_K21640::Button_Help_ConfigClick()
{
    openHelpAtCorner(Form_help_K21640);
}

void TForm_K21640::memoLine(const QString& line)
{
    memo_debug->appendPlainText(line);
}

void TForm_K21640::drawSignalPath()
{
    TSignalPathPicture* p = Image_signal_path;
    p->setBackground(Teal);
    p->setLineWidth(1);
    auto mid = [](QWidget* s) { return s->y() + s->height() / 2; };
    auto left = [](QWidget* s) { return s->x(); };
    auto right = [](QWidget* s) { return s->x() + s->width(); };

    // Microphone: gain, then to the AES output and, as sidetone, to the phones.
    const int micY = mid(Shape_Gain_Handset_Mic);
    const int branchX = 560;
    p->addSymbol(QRect(35, micY - 45, 80, 90), TSignalPathPicture::Microphone);
    p->addText(QPoint(35, micY + 62), QStringLiteral("MICROPHONE"), 9, true);
    p->addLine(QPoint(115, micY), QPoint(left(Shape_Gain_Handset_Mic), micY));
    p->addLine(QPoint(right(Shape_Gain_Handset_Mic), micY), QPoint(left(Shape_Gain_Line_In), micY));
    // The AES output connector ends left of the HELP and documentation buttons.
    p->addLine(QPoint(right(Shape_Gain_Line_In), micY), QPoint(1040, micY), true);
    p->addSymbol(QRect(1040, micY - 35, 70, 70), TSignalPathPicture::Connector);

    const int sideY = mid(Shape_Gain_Headset_out);
    const QRect sum(820, mid(Shape_Gain_Headset_Mic) - 20, 40, 40);
    p->addLine(QPoint(branchX, micY), QPoint(branchX, sideY));
    p->addLine(QPoint(branchX, sideY), QPoint(left(Shape_Gain_Headset_out), sideY));
    p->addLine(QPoint(right(Shape_Gain_Headset_out), sideY), QPoint(sum.center().x(), sideY));
    p->addLine(QPoint(sum.center().x(), sideY), QPoint(sum.center().x(), sum.top()), true);

    // AES input to the summing point, then the phones level to the headphones.
    const int aesY = mid(Shape_Gain_Headset_Mic);
    p->addSymbol(QRect(40, aesY - 35, 70, 70), TSignalPathPicture::Connector);
    p->addLine(QPoint(110, aesY), QPoint(left(Shape_Gain_Headset_Mic), aesY));
    p->addLine(QPoint(right(Shape_Gain_Headset_Mic), aesY), QPoint(sum.left(), aesY), true);
    p->addSymbol(sum, TSignalPathPicture::SummingPoint);
    p->addLine(QPoint(sum.right(), aesY), QPoint(left(Shape_Gain_AES_In), aesY));
    p->addLine(QPoint(right(Shape_Gain_AES_In), aesY), QPoint(1060, aesY), true);
    p->addSymbol(QRect(1060, aesY - 45, 90, 90), TSignalPathPicture::Headphones);

    auto textAbove = [p](QWidget* w, const QString& t) { p->addText(QPoint(w->x(), w->y() - 6), t, 9, true); };
    textAbove(Shape_Gain_Handset_Mic, QStringLiteral("MIC GAIN ADDITIONAL"));
    textAbove(Shape_Gain_Headset_Mic, QStringLiteral("AES INPUT LEVEL"));
    textAbove(Shape_Gain_Headset_out, QStringLiteral("SIDETONE LEVEL"));
    textAbove(Shape_Gain_AES_In, QStringLiteral("PHONES LEVEL"));
    textAbove(Shape_Gain_Line_In, QStringLiteral("AES OUTPUT LEVEL"));
}
