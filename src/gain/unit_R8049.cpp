/*
 * Describes the R8049 to the gain engine and builds its window. r8049Panel lists the thirteen
 * stages, then the thirteen flags, and the wire frame and the file both use that same
 * stage-then-flag order. The constructor binds widgets by index, so every array and the Flag
 * values must follow the description's order. It also installs an enable rule and memo hooks that
 * write the debug trace, wires the clicks, and draws the block diagram once.
 */
#include "gain/unit_R8049.h"

#include "core/guard.h"
#include "core/windowlook.h"
#include "gain/unit_help_R8049.h"

TForm_R8049* Form_R8049 = nullptr;

namespace {
// These values follow the order in which r8049Panel appends the flags: two filter groups, the
// switch, PGM flags 3 to 7, and LATCH flags 8 to 12.
enum Flag { FlagFilter1 = 0, FlagFilter2 = 1, FlagSwitch = 2, FlagFirstPgm = 3, FlagFirstLatch = 8 };
// Thirteen stages: twelve amplifiers plus the limiter. Thirteen flags: 2 + 1 + 5 + 5.
const int StageCount = 13;
const int FlagCount = 13;
// File values (from 0) whose check the load trace shows with its item.
const int FileItemSwitch = 15;
// The file order is the thirteen stages followed by the flags. So the switch, flag 2, is value 13
// + 2 = 15, and the first PGM flag, flag 3, is value 16.
const int FileItemFirstPgm = 16;
}

TGainStepList dimSteps21()
{
    TGainStepList l;
    // Counts from 0 down to -40 in steps of 2, which gives 21 entries.
    for (int v = 0; v >= -40; v -= 2)
        l.entries << QString::number(v);
    l.initial = 0;
    return l;
}

TGainStepList limiterSteps5()
{
    TGainStepList l;
    l.entries = QStringList{QStringLiteral("6"), QStringLiteral("0"), QStringLiteral("-3"), QStringLiteral("-6"),
                            QStringLiteral("-9")};
    // Index 0 selects "6".
    l.initial = 0;
    return l;
}

TGainPanelDesc r8049Panel()
{
    TGainPanelDesc d;
    d.model = QStringLiteral("R8049");
    for (int i = 1; i <= 12; ++i) {
        const bool dim = i == 2 || i == 10;
        const bool shown = i != 4 && i != 11;
        // Names are padded to two digits, so i = 3 gives "Amplifier_03". Stages 2 and 10 use the
        // DIM list, and stages 4 and 11 are hidden.
        d.stages << TGainStageDef{QStringLiteral("Amplifier_%1").arg(i, 2, 10, QLatin1Char('0')),
                                  dim ? dimSteps21() : TGainStepList::gain41(), QStringLiteral("dB"), shown};
    }
    // The limiter is a hidden stage in dBu, so three stages are hidden in all.
    d.stages << TGainStageDef{QStringLiteral("Limiter"), limiterSteps5(), QStringLiteral("dBu"), false};
    // Both filter groups start at "FILTER OFF" (3); the switch and the ten flags start off.
    d.flags << TGainFlagDef{QStringLiteral("RADIO_BOX1"), TGainFlagDef::Radio, 4, 3};
    d.flags << TGainFlagDef{QStringLiteral("RADIO_BOX2"), TGainFlagDef::Radio, 4, 3};
    d.flags.last().validated = false;  // only the first filter group is checked before APPLY and SAVE
    d.flags << TGainFlagDef{QStringLiteral("cb_disableButton"), TGainFlagDef::Check, 0, 0};
    for (int i = 1; i <= 5; ++i)
        d.flags << TGainFlagDef{QStringLiteral("CheckBox_EA_PGM%1").arg(i), TGainFlagDef::Check, 0, 0};
    for (int i = 1; i <= 5; ++i)
        d.flags << TGainFlagDef{QStringLiteral("CheckBox_LATCH%1").arg(i), TGainFlagDef::Check, 0, 0};
    // The frame carries 26 fields: stages 0 to 12, then flags 0 to 12. The file reuses this order.
    for (int i = 0; i < StageCount; ++i)
        d.frame.fields << GainValueRef::stage(i);
    for (int i = 0; i < FlagCount; ++i)
        d.frame.fields << GainValueRef::flag(i);
    d.frame.stageForm = WireForm::Signed;
    d.file.order = d.frame.fields;
    d.namesConversionError = true;
    return d;
}

TForm_R8049::TForm_R8049(QWidget* parent) : TLevelGainWindow("R8049", parent)
{
    setupUi(this);
    paintBackground(this, QColor(91, 154, 191));
    setLabelTextColour(this, Qt::black);
    finishSetup();
    setDebugMemo(memo_debug);
    setToggleHeights(1066, 866);

    m_panel = std::make_unique<TGainPanel>(r8049Panel(), this);
    // Index i must be description stage i. For example, Shape_Amp2 at index 1 is Amplifier_02, a
    // DIM stage, which is why it becomes a rounded square below.
    TGainShape* shapes[] = {Shape_Amp1,        Shape_Amp2,        Shape__Amplifier_3, Shape_Amplifier_4,
                            Shape_Amplifier_5, Shape_Amplifier_6, Shape_Amplifier_7,  Shape_Amplifier_8,
                            Shape_Amplifier_9, Shape_Amplifier_10, Shape_Amplifier_11, Shape_Gain_2,
                            Shape_Limiter};
    TListBox* lists[] = {ListBox_Amplifier_01, ListBox_Amplifier_02, ListBox_Amplifier_03, ListBox_Amplifier_04,
                         ListBox_Amplifier_05, ListBox_Amplifier_06, ListBox_Amplifier_07, ListBox_Amplifier_08,
                         ListBox_Amplifier_09, ListBox_Amplifier_10, ListBox_Amplifier_11, ListBox_Amplifier_12,
                         ListBox_Limiter};
    QLabel* labels[] = {Label_Amplifier_1, Label_Amplifier_2,  Label_Amplifier_3,  Label_Amplifier_4,
                        Label_Amplifier_5, Label_Amplifier_6,  Label_Amplifier_7,  Label_Amplifier_8,
                        Label_Amplifier_9, Label_Amplifier_10, Label_Amplifier_11, Label_Amplifier_12,
                        Label_Limiter};
    Shape_Amp2->setForm(TGainShape::RoundedSquare);
    // Index 9 is Amplifier_10, the other DIM stage.
    Shape_Amplifier_10->setForm(TGainShape::RoundedSquare);
    for (int i = 0; i < StageCount; ++i)
        m_panel->bindStage(i, shapes[i], lists[i], labels[i]);

    const QStringList filters{QStringLiteral("BANDPASS"), QStringLiteral("LO CUT 80Hz"), QStringLiteral("LO CUT 100Hz"),
                              QStringLiteral("FILTER OFF")};
    RADIO_BOX1->setItems(filters);
    // The items are in the same order as the description, so index 3 is "FILTER OFF", which
    // matches the description's initial value.
    RADIO_BOX1->setItemIndex(3);
    RADIO_BOX2->setItems(filters);
    RADIO_BOX2->setItemIndex(3);
    m_panel->bindFlag(FlagFilter1, RADIO_BOX1);
    m_panel->bindFlag(FlagFilter2, RADIO_BOX2);
    m_panel->bindFlag(FlagSwitch, cb_disableButton);
    QCheckBox* pgm[] = {CheckBox_EA_PGM1, CheckBox_EA_PGM2, CheckBox_EA_PGM3, CheckBox_EA_PGM4, CheckBox_EA_PGM5};
    QCheckBox* latch[] = {CheckBox_LATCH1, CheckBox_LATCH2, CheckBox_LATCH3, CheckBox_LATCH4, CheckBox_LATCH5};
    // PGM box i binds to flag 3 + i and LATCH box i to flag 8 + i. For example, LATCH5 becomes
    // flag 12, the last one.
    for (int i = 0; i < 5; ++i) {
        m_panel->bindFlag(FlagFirstPgm + i, pgm[i]);
        m_panel->bindFlag(FlagFirstLatch + i, latch[i]);
    }
    // The port-list rule runs only after a read whose reply passed the format check; such a
    // read proves a usable port, also one typed while the list is empty, so it never
    // disables the buttons.
    m_panel->setEnableRule([this](bool listed) {
        if (listed) {
            btn_read_GAIN_values->setEnabled(true);
            btn_write_GAIN_values->setEnabled(true);
        }
    });

    TGainMemoHooks hooks;
    auto log = [this](const QString& line) { memo_debug->appendPlainText(line); };
    hooks.rawReply = [log](const QByteArray& received) {
        // Logs the byte count, an underscore, then the bytes read as Latin-1. For example, five
        // bytes give "(5)_" followed by those bytes.
        log(QStringLiteral("(%1)_").arg(received.size()) + QString::fromLatin1(received));
    };
    hooks.commandFrame = [log](const QByteArray& frame) { log(QString::fromLatin1(frame)); };
    // One line before the checks and one after each: the running result, and for the
    // switch and the first PGM flag the item too.
    hooks.fileCheck = [log](int value, bool ok, const QString& item) {
        // "-1" means the check passed and "0" means it failed. The item is appended in parentheses
        // only for values 15 and 16.
        QString line = ok ? QStringLiteral("-1") : QStringLiteral("0");
        if (value == FileItemSwitch || value == FileItemFirstPgm)
            line += QLatin1Char('(') + item + QLatin1Char(')');
        log(line);
    };
    m_panel->setMemoHooks(hooks);

    // Member-function pointers in stage order, so clicks[i] belongs to shapes[i].
    void (TForm_R8049::*clicks[])() = {
        &TForm_R8049::Shape_Amp1MouseDown,         &TForm_R8049::Shape_Amp2MouseDown,
        &TForm_R8049::Shape__Amplifier_3MouseDown, &TForm_R8049::Shape_Amplifier_4MouseDown,
        &TForm_R8049::Shape_Amplifier_5MouseDown,  &TForm_R8049::Shape_Amplifier_6MouseDown,
        &TForm_R8049::Shape_Amplifier_7MouseDown,  &TForm_R8049::Shape_Amplifier_8MouseDown,
        &TForm_R8049::Shape_Amplifier_9MouseDown,  &TForm_R8049::Shape_Amplifier_10MouseDown,
        &TForm_R8049::Shape_Amplifier_11MouseDown, &TForm_R8049::Shape_Gain_2MouseDown,
        &TForm_R8049::Shape_LimiterMouseDown};
    for (int i = 0; i < StageCount; ++i) {
        auto handler = clicks[i];
        // Each handler is copied into its lambda and runs under guard.
        connect(shapes[i], &TGainShape::mouseDown, this, guard([this, handler] { (this->*handler)(); }));
        // All thirteen lists share one selection handler.
        connect(lists[i], &TListBox::selectionChange, this, guard([this] { ListBox_SelectionChange(); }));
    }
    // BCButton1 opens help, BCButton2 the documentation, BCButton3 the firmware upgrade and
    // BCButton4 the DSP upgrade.
    connectClicks(this, {
        {btn_load_GAIN_cfg, &TForm_R8049::btn_load_GAIN_cfgClick},
        {btn_save_GAIN_cfg, &TForm_R8049::btn_save_GAIN_cfgClick},
        {btn_read_GAIN_values, &TForm_R8049::btn_read_GAIN_valuesClick},
        {btn_write_GAIN_values, &TForm_R8049::btn_write_GAIN_valuesClick},
        {BCButton1, &TForm_R8049::Button_Help_ConfigClick},
        {BCButton2, &TForm_R8049::BCButton2Click},
        {BCButton3, &TForm_R8049::BCButton3Click},
        {BCButton4, &TForm_R8049::BCButton4Click},
    });

    drawBlockDiagram();
    runGuarded([this] { FormCreate(); });
}

TForm_R8049::~TForm_R8049() = default;

void TForm_R8049::FormCreate()
{
    // Resizes to 866, the second height passed to setToggleHeights.
    resize(width(), 866);
    updateGainLabels();
}

void TForm_R8049::Button_Help_ConfigClick()
{
    openHelpAtCorner(Form_Help_R8049);
}

void TForm_R8049::drawBlockDiagram()
{
    TBlockDiagram* p = Image_Blockschaltbild;
    auto mid = [](QWidget* w) { return w->y() + w->height() / 2; };
    // The vertical bus at x 430 feeds every port row's switch.
    const int busX = 430;

    // The two inputs at the top, the microphone through the limiter, joined into the bus.
    const int line = mid(Shape_Amp1), mic = mid(Shape_Amplifier_6);
    p->text(QPoint(20, line + 5), QStringLiteral("LINE"));
    p->text(QPoint(20, mic + 5), QStringLiteral("MIC."));
    p->text(QPoint(Shape_Amplifier_6->x() - 10, Shape_Amplifier_6->y() - 6), QStringLiteral("MIC GAIN ADDITIONAL"), 8);
    p->line(QPoint(70, line), QPoint(Shape_Amp1->x(), line));
    p->line(QPoint(70, mic), QPoint(Shape_Amplifier_6->x(), mic));
    p->line(QPoint(300, line), QPoint(busX, line));
    p->line(QPoint(300, mic), QPoint(310, mic));
    p->block(QRect(310, mic - 20, 70, 40), QStringLiteral("LIMIT"));
    p->line(QPoint(380, mic), QPoint(busX, mic));
    // The bus runs down to 608, which is 640 - 32, the switch level of the last port row.
    p->line(QPoint(busX, line), QPoint(busX, 640 - 32));

    // Five port rows: input, amplifier, DIM, sum fed from the bus through a push switch
    // with its LED, output stage.
    const int rows[] = {300, 385, 470, 555, 640};
    QWidget* outs[] = {Shape_Amplifier_8, Shape_Amplifier_7, Shape_Amplifier_5, Shape_Gain_2, Shape_Amplifier_9};
    for (int i = 0; i < 5; ++i) {
        const int y = rows[i];
        p->text(QPoint(20, y + 5), QStringLiteral("PORT %1").arg(i + 1));
        p->line(QPoint(90, y), QPoint(150, y));
        p->amplifier(QRect(150, y - 20, 40, 40));
        p->line(QPoint(190, y), QPoint(240, y));
        p->block(QRect(240, y - 18, 70, 36), QStringLiteral("DIM"));
        p->line(QPoint(310, y), QPoint(546, y));
        p->sum(QPoint(560, y));
        // Each row taps the bus 32 pixels above itself, passes the push switch from 470 to 506,
        // and drops to the top of the sum at y - 14.
        p->line(QPoint(busX, y - 32), QPoint(470, y - 32));
        p->pushSwitch(QRect(470, y - 44, 36, 26));
        p->line(QPoint(506, y - 32), QPoint(560, y - 32));
        p->line(QPoint(560, y - 32), QPoint(560, y - 14));
        p->line(QPoint(574, y), QPoint(outs[i]->x(), y));
        // Unlike the fixed 60 used elsewhere, the output wire starts at the shape's actual right
        // edge.
        p->line(QPoint(outs[i]->x() + outs[i]->width(), y), QPoint(880, y), true);
        p->text(QPoint(890, y + 5), QStringLiteral("PORT-%1").arg(i + 1));
        p->text(QPoint(494, y + 29), QStringLiteral("ENABLE LATCH"), 8);
    }
    p->text(QPoint(Shape_Amplifier_10->x(), Shape_Amplifier_10->y() - 24), QStringLiteral("DIM-PORTS"));
    p->text(QPoint(Shape_Amplifier_10->x(), Shape_Amplifier_10->y() - 8), QStringLiteral("IF MIK-LINE ACTIVE"), 8);

    // The last row: program input, its amplifier and DIM stage, the loudspeaker.
    const int prog = mid(Shape__Amplifier_3);
    p->text(QPoint(20, prog + 5), QStringLiteral("PROGRAM"));
    p->line(QPoint(100, prog), QPoint(Shape__Amplifier_3->x(), prog));
    p->line(QPoint(300, prog), QPoint(Shape_Amp2->x(), prog));
    p->line(QPoint(Shape_Amp2->x() + Shape_Amp2->width(), prog), QPoint(880, prog), true);
    p->text(QPoint(Shape_Amp2->x(), Shape_Amp2->y() - 6), QStringLiteral("DIM-LSP"));
    p->text(QPoint(890, prog + 5), QStringLiteral("LOUDSPEAKER"));
}
