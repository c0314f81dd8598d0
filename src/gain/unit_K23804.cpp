/*
 * Describes the K23804 gain panel and builds its window. There are eight gain stages, and the
 * microphone stage has its own step list. A ninth INA163 stage takes its step from the microphone
 * step and shows on an LED label, and there is one phantom-power radio. The frame sends the eight
 * stages in stage order, then the INA163 stage as a checked field, then phantom. The file stores
 * the same values in another order. The constructor binds stages, flag, buttons and memo hooks to
 * a TGainPanel, then runs FormCreate, which sets the connect-button state and fills the labels.
 */
#include "gain/unit_K23804.h"

#include "core/guard.h"
#include "core/windowlook.h"
#include "gain/unit_help_K23804.h"

TForm_K23804* Form_K23804 = nullptr;

namespace {
// Indices into d.stages, matching the order in which k23804Panel appends the stages; INA163 is 8.
enum Stage { PC, TV, AUX, MIC, Phones1, Phones2, LSP_L, LSP_R, INA163 };
const int FlagPhantom = 0;

// "20", then "30" .. "66", then "70" .. "72".
TGainStepList micSteps()
{
    // 41 entries: index 0 is "20", index k in 1..37 is 29 + k (index 5 is "34"), and indices
    // 38..40 are "70".."72".
    TGainStepList l;
    l.entries << QStringLiteral("20");
    for (int v = 30; v <= 66; ++v)
        l.entries << QString::number(v);
    for (int v = 70; v <= 72; ++v)
        l.entries << QString::number(v);
    l.initial = -1;
    return l;
}

// The INA163 step that goes with a microphone step.
int ina163ForMic(int micIndex)
{
    // Only the five listed microphone indices give a lower step. Every other index, including -1
    // and out-of-range values, gives 5 ("60").
    switch (micIndex) {
    case 0: return 0;   // "20" -> "30"
    case 5: return 1;   // "34" -> "37"
    case 12: return 2;  // "41" -> "47"
    case 15: return 3;  // "44" -> "50"
    case 20: return 4;  // "49" -> "55"
    default: return 5;  // "60"
    }
}
} // namespace

TGainPanelDesc k23804Panel()
{
    TGainPanelDesc d;
    d.model = QStringLiteral("K23804");
    const QString dB = QStringLiteral("dB");
    // Appended in Stage enum order, so each enum value is that stage's index.
    d.stages << TGainStageDef{QStringLiteral("Gain_PC"), TGainStepList::gain41(), dB}
             << TGainStageDef{QStringLiteral("Gain_TV"), TGainStepList::gain41(), dB}
             << TGainStageDef{QStringLiteral("Gain_AUX"), TGainStepList::gain41(), dB}
             << TGainStageDef{QStringLiteral("Gain_MIC"), micSteps(), dB}
             << TGainStageDef{QStringLiteral("Gain_Phones_1"), TGainStepList::gain41(), dB}
             << TGainStageDef{QStringLiteral("Gain_Phones_2"), TGainStepList::gain41(), dB}
             << TGainStageDef{QStringLiteral("Gain_LSP_L"), TGainStepList::gain41(), dB}
             << TGainStageDef{QStringLiteral("Gain_LSP_R"), TGainStepList::gain41(), dB};
    // Seven steps; the prefix and the text shown when no step is selected are set just below.
    TGainStageDef ina{QStringLiteral("INA163_GAIN"),
                      TGainStepList{{"30", "37", "47", "50", "55", "60", "62"}, -1},
                      QStringLiteral(")")};
    ina.prefix = QStringLiteral("LED (");
    ina.noSelection = QStringLiteral("LED (--)");
    // A reply's INA163 field is only checked: the step follows from the microphone field.
    ina.derivedFrom = MIC;
    // For example, a microphone selection of index 12 ("41") makes the INA163 step index 2 ("47").
    ina.derive = ina163ForMic;
    d.stages << ina;
    // PHANTOM: 0 "ON", 1 "OFF" (initially off).
    d.flags << TGainFlagDef{QStringLiteral("PHANTOM"), TGainFlagDef::Radio, 2, 1};

    // The frame has ten fields: the eight stages in enum order, then INA163 as a checked stage,
    // then the phantom flag.
    for (int s : {PC, TV, AUX, MIC, Phones1, Phones2, LSP_L, LSP_R})
        d.frame.fields << GainValueRef::stage(s);
    d.frame.fields << GainValueRef::checkedStage(INA163) << GainValueRef::flag(FlagPhantom);
    d.frame.stageForm = WireForm::Index2;
    // The file keeps the same ten values in its own order, starting with TV and ending with INA163
    // and phantom. Loading and saving follow d.file.order, not the frame order.
    for (int s : {TV, Phones1, Phones2, AUX, LSP_L, LSP_R, MIC, PC, INA163})
        d.file.order << GainValueRef::stage(s);
    d.file.order << GainValueRef::flag(FlagPhantom);
    d.file.countMessage = QStringLiteral("count invalid");
    return d;
}

TForm_K23804::TForm_K23804(QWidget* parent) : TGainWindow("K23804", parent)
{
    // Before the children exist: changing window flags later re-creates the whole window.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setupUi(this);
    paintBackground(this, Qt::white);
    // The scroll area's contents are painted on their own, besides the window.
    paintBackground(ScrollBoxContents, Qt::white);
    finishSetup();

    m_panel = std::make_unique<TGainPanel>(k23804Panel(), this);
    // Indices 0..7 of these arrays follow the Stage enum, which bindStage(i, ...) relies on.
    TGainShape* shapes[] = {Shape_Gain_PC,      Shape_Gain_TV,      Shape_Gain_AUX,   Shape_Gain_MIC,
                            Shape_Gain_Phones1, Shape_Gain_Phones2, Shape_Gain_LSP_L, Shape_Gain_LSP_R};
    TListBox* lists[] = {ListBox_Gain_PC,       ListBox_Gain_TV,       ListBox_Gain_AUX,   ListBox_Gain_MIC,
                         ListBox_Gain_Phones_1, ListBox_Gain_Phones_2, ListBox_Gain_LSP_L, ListBox_Gain_LSP_R};
    QLabel* labels[] = {Label_Gain_PC,       Label_Gain_TV,       Label_Gain_AUX,   Label_Gain_MIC,
                        Label_Gain_Phones_1, Label_Gain_Phones_2, Label_Gain_LSP_L, Label_Gain_LSP_R};
    for (int i = 0; i < 8; ++i)
        m_panel->bindStage(i, shapes[i], lists[i], labels[i]);
    // No shape opens the INA163 list.
    m_panel->bindStage(INA163, nullptr, ListBox_INA163_GAIN, Label_AUX_NORM);

    // A red circle that lets mouse events pass to what lies beneath; clicking it opens nothing.
    Shape_AUX_NORM->setForm(TGainShape::Circle);
    Shape_AUX_NORM->setBrushColor(QColor(255, 0, 0));
    Shape_AUX_NORM->setAttribute(Qt::WA_TransparentForMouseEvents);
    Shape_AUX_NORM->setCursor(Qt::ArrowCursor);
    // The unit's own microphone gain control: drawn, never clicked.
    Shape_MIC_GAIN_REGLER->setBrushColor(QColor(210, 210, 210));
    Shape_MIC_GAIN_REGLER->setAttribute(Qt::WA_TransparentForMouseEvents);
    Shape_MIC_GAIN_REGLER->setCursor(Qt::ArrowCursor);

    PHANTOM->setItems({QStringLiteral("ON"), QStringLiteral("OFF")});
    PHANTOM->setItemIndex(1);
    // This radio is set to its first item and hidden. It is not bound to the panel, so its value
    // is in neither the frame nor the file.
    rg_INA_PGA->setItems({QStringLiteral("PGA2500"), QStringLiteral("INA163")});
    rg_INA_PGA->setItemIndex(0);
    rg_INA_PGA->hide();
    m_panel->bindFlag(FlagPhantom, PHANTOM);

    m_panel->setExchangeButtons({btn_read_GAIN_values, btn_write_GAIN_values});
    m_panel->setReadWriteButtons(btn_read_GAIN_values, btn_write_GAIN_values);
    m_panel->setDisableDuringExchange(true);

    // The memo is never shown; its lines are written all the same.
    TGainMemoHooks hooks;
    // Logs the reply twice, each with its byte count: first whole, then without its first byte. A
    // 5-byte reply "Xabcd" logs "(5)Xabcd" and then "(4)abcd".
    hooks.acceptedReply = [this](const QByteArray& reply) {
        const QByteArray rest = reply.mid(1);
        memo_debug->appendPlainText(QStringLiteral("(%1)").arg(reply.size()) + QString::fromLatin1(reply));
        memo_debug->appendPlainText(QStringLiteral("(%1)").arg(rest.size()) + QString::fromLatin1(rest));
    };
    // APPLY logs its frame once built, before the exchange begins.
    hooks.frameBuilt = [this](const QByteArray& frame) { memo_debug->appendPlainText(QString::fromLatin1(frame)); };
    m_panel->setMemoHooks(hooks);

    void (TForm_K23804::*clicks[])() = {
        &TForm_K23804::Shape_Gain_PCMouseDown,      &TForm_K23804::Shape_Gain_TVMouseDown,
        &TForm_K23804::Shape_Gain_AUXMouseDown,     &TForm_K23804::Shape_Gain_MICMouseDown,
        &TForm_K23804::Shape_Gain_Phones1MouseDown, &TForm_K23804::Shape_Gain_Phones2MouseDown,
        &TForm_K23804::Shape_Gain_LSP_LMouseDown,   &TForm_K23804::Shape_Gain_LSP_RMouseDown};
    // Only the eight stages with shapes get click handlers; INA163 is reached through its list
    // alone.
    for (int i = 0; i < 8; ++i) {
        auto handler = clicks[i];
        connect(shapes[i], &TGainShape::mouseDown, this, guard([this, handler] { (this->*handler)(); }));
    }
    // All nine lists refresh the labels, including INA163's.
    for (TListBox* l : {ListBox_Gain_PC, ListBox_Gain_TV, ListBox_Gain_AUX, ListBox_Gain_MIC, ListBox_Gain_Phones_1,
                        ListBox_Gain_Phones_2, ListBox_Gain_LSP_L, ListBox_Gain_LSP_R, ListBox_INA163_GAIN})
        connect(l, &TListBox::selectionChange, this, guard([this] { ListBox_SelectionChange(); }));

    connectClicks(this, {
        {btn_read_GAIN_values, &TForm_K23804::btn_read_GAIN_valuesClick},
        {btn_write_GAIN_values, &TForm_K23804::btn_write_GAIN_valuesClick},
        {btn_save_GAIN_cfg, &TForm_K23804::btn_save_GAIN_cfgClick},
        {btn_load_GAIN_cfg, &TForm_K23804::btn_load_GAIN_cfgClick},
        {Button_Help_Config, &TForm_K23804::Button_Help_ConfigClick},
        {btn_doku, &TForm_K23804::btn_dokuClick},
        {btn_upgrade_ATMega, &TForm_K23804::btn_upgrade_ATMegaClick},
        {btn_upgrade_DSP, &TForm_K23804::btn_upgrade_DSPClick},
    });

    // Runs last, after every control is bound, so updateGainLabels sees the full panel.
    runGuarded([this] { FormCreate(); });
}

TForm_K23804::~TForm_K23804() = default;

void TForm_K23804::FormCreate()
{
    checkConnectButtonEnable();
    updateGainLabels();
}

void TForm_K23804::ListBox_SelectionChange()
{
    updateGainLabels();
}

void TForm_K23804::Button_Help_ConfigClick()
{
    openHelpAtCorner(Form_help_K23804);
}
