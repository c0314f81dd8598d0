/*
 * Runs the supervision-limits window shared by the VLM3382, VLM3361 and VLM3374. The constructor
 * collects the widget groups by object name and routes each up-down click to a handler. Each
 * handler funnels into pairClick, voltageClick, coarseClick or textClick, which apply the ordering
 * rules and rewrite the clicked limit's edit. Read, write, load and save go through
 * WindowLimitStore, which finds up-downs by name on the global Form_K22713. A model set-up first
 * calls setupCommon, which stores deviceVariant and hides every optional group, and only then
 * places and shows that model's controls.
 */
#include "limits/unit_k22713.h"

#include "core/exchange.h"
#include "core/guard.h"
#include "core/services.h"
#include "core/textfile.h"
#include "core/windowlook.h"
#include "limits/limitsflow.h"
#include "limits/limitsconfigfile.h"
#include "limits/limitsframe.h"
#include "limits/unit_help_K22713_V2.h"

#include <QPlainTextEdit>
#include <stdexcept>

// WindowLimitStore, the reply reader and applyLimitValues reach the window only through this
// pointer, so it must point at the live window before any of them runs.
TForm_K22713* Form_K22713 = nullptr;
// FormCreate sets 0, meaning no model has been set up. setupCommon stores 1 for VLM3382, 2 for
// VLM3361 and 3 for VLM3374. Every exchange and file call below passes the value current at that
// moment.
qint32 deviceVariant = 0;

namespace {

// Window heights without and with the debug memo.
constexpr int HeightWithoutMemo = 426;
constexpr int HeightWithMemo = 626;
// The window and debug memo widths each model set-up applies; the memo is 25 pixels narrower than
// the window.
constexpr int SetUpWidth = 1329;
constexpr int SetUpMemoWidth = 1304;

// Output columns: edits, and the arrows directly right of them.
constexpr int ColumnEdit[6] = {655, 767, 879, 991, 1103, 1215};
// Index n - 1 serves column n. Each arrow sits 80 pixels right of its edit, or 81 in column 1 (736
// against 655).
constexpr int ColumnArrow[6] = {736, 847, 959, 1071, 1183, 1295};
// Column 1's delay arrow sits one pixel left of that column's current arrows (735 against 736).
constexpr int DelayArrowColumn1 = 735;

// Rows: upper block, delay row A, lower block, delay row B (each the group label's top;
// the limits follow 18 and 46 pixels lower, voltage sets also 74 and 102).
constexpr int UpperBlock = 24;
// The voltage sets use only UpperBlock. Current pairs use UpperBlock or LowerBlock, and delays use
// DelayRowA or DelayRowB, depending on the model.
constexpr int DelayRowA = 110;
constexpr int LowerBlock = 176;
constexpr int DelayRowB = 272;
constexpr int LimitRow[4] = {18, 46, 74, 102};

// Form places of the voltage row labels, and the shift before the OUT 1 voltage column.
constexpr int VoltageRowLabelX[4] = {336, 315, 315, 332};
// VLM3382 moves each voltage row label right by this amount, so ALARM_high goes from x 336 to 516,
// in front of the OUT 1 voltage column at 655.
constexpr int VoltageRowLabelShift = 180;

// Looks up a child by object name anywhere below parent. Q_ASSERT_X stops only builds with
// assertions enabled; otherwise a missing name returns null.
template <class T>
T* child(QObject* parent, const QString& name)
{
    T* w = parent->findChild<T*>(name);
    Q_ASSERT_X(w, "TForm_K22713", qPrintable(name));
    return w;
}

}  // namespace

// Labels are fitted to their texts right after the form is built, before any model set-up moves
// them.
TForm_K22713::TForm_K22713(QWidget* parent) : TModelWindow("supervision", parent)
{
    setupUi(this);
    finishSetup();
    // Labels are as wide as their texts, anchored at their left edge.
    for (QLabel* l : findChildren<QLabel*>())
        fitLabelToText(l);

    // Row suffixes in the order every voltage array here uses: index 0 is ALARM_high and index 3
    // is ALARM_low, the same order as VoltageLimit and LimitRow.
    static const char* const Rows[4] = {"ALARM_high", "OKAY_high", "OKAY_low", "ALARM_low"};
    m_psuVoltage.label = lbl_PSU_VOLTAGE;
    for (int r = 0; r < 4; ++r) {
        // Index r pairs each edit with its up-down, for names such as "editBoxVoltageOKAY_low" and
        // "upDownVoltageOKAY_low".
        m_psuVoltage.edits[r] = child<QLineEdit>(this, QStringLiteral("editBoxVoltage") + QLatin1String(Rows[r]));
        m_psuVoltage.upDowns[r] = child<UpDown>(this, QStringLiteral("upDownVoltage") + QLatin1String(Rows[r]));
    }
    for (int n = 1; n <= 6; ++n) {
        VoltageSetWidgets& v = m_outVoltage[n - 1];
        v.label = child<QLabel>(this, QStringLiteral("lbl_OUT_%1_voltage").arg(n));
        for (int r = 0; r < 4; ++r) {
            // Output 3, row 2 gives "editBoxVoltageOUT_3_OKAY_low" and
            // "upDownVoltageOUT_3_OKAY_low". m_outVoltage[n - 1] holds output n.
            const QString suffix = QStringLiteral("VoltageOUT_%1_").arg(n) + QLatin1String(Rows[r]);
            v.edits[r] = child<QLineEdit>(this, QStringLiteral("editBox") + suffix);
            v.upDowns[r] = child<UpDown>(this, QStringLiteral("upDown") + suffix);
        }
    }
    for (int k = 1; k <= 12; ++k) {
        // Output numbers are padded to two digits, so output 7 looks up "lbl_OUT_07_current",
        // "upDownOUT07CurrentALARM" and so on. m_outputs[k - 1] holds output k.
        const QString nn = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        OutputWidgets& o = m_outputs[k - 1];
        o.currentLabel = child<QLabel>(this, QStringLiteral("lbl_OUT_%1_current").arg(nn));
        o.alarmEdit = child<QLineEdit>(this, QStringLiteral("editBoxOUT%1CurrentALARM").arg(nn));
        o.alarm = child<UpDown>(this, QStringLiteral("upDownOUT%1CurrentALARM").arg(nn));
        o.okayEdit = child<QLineEdit>(this, QStringLiteral("editBoxOUT%1CurrentOKAY").arg(nn));
        o.okay = child<UpDown>(this, QStringLiteral("upDownOUT%1CurrentOKAY").arg(nn));
        o.delayLabel = child<QLabel>(this, QStringLiteral("lbl_OUT_%1_delay").arg(nn));
        o.delayEdit = child<QLineEdit>(this, QStringLiteral("editBoxOUT%1Delay").arg(nn));
        o.delay = child<UpDown>(this, QStringLiteral("upDownOUT%1Delay").arg(nn));
    }

    // Each entry maps one up-down's clicked signal to its handler, which receives the arrow that
    // was pressed. The coarse controls, whose names end in "dec", have handlers of their own.
    connectGuarded(this, &UpDown::clicked, {
        {upDownTempALARM, &TForm_K22713::upDownTempALARMClick},
        {upDownTempOKAY, &TForm_K22713::upDownTempOKAYClick},
        {upDownVoltageALARM_high, &TForm_K22713::upDownVoltageALARM_highClick},
        {upDownVoltageOKAY_high, &TForm_K22713::upDownVoltageOKAY_highClick},
        {upDownVoltageOKAY_low, &TForm_K22713::upDownVoltageOKAY_lowClick},
        {upDownVoltageALARM_low, &TForm_K22713::upDownVoltageALARM_lowClick},
        {upDownVoltageOUT_1_ALARM_high, &TForm_K22713::upDownVoltageOUT_1_ALARM_highClick},
        {upDownVoltageOUT_1_OKAY_high, &TForm_K22713::upDownVoltageOUT_1_OKAY_highClick},
        {upDownVoltageOUT_1_OKAY_low, &TForm_K22713::upDownVoltageOUT_1_OKAY_lowClick},
        {upDownVoltageOUT_1_ALARM_low, &TForm_K22713::upDownVoltageOUT_1_ALARM_lowClick},
        {upDownVoltageOUT_2_ALARM_high, &TForm_K22713::upDownVoltageOUT_2_ALARM_highClick},
        {upDownVoltageOUT_2_OKAY_high, &TForm_K22713::upDownVoltageOUT_2_OKAY_highClick},
        {upDownVoltageOUT_2_OKAY_low, &TForm_K22713::upDownVoltageOUT_2_OKAY_lowClick},
        {upDownVoltageOUT_2_ALARM_low, &TForm_K22713::upDownVoltageOUT_2_ALARM_lowClick},
        {upDownVoltageOUT_3_ALARM_high, &TForm_K22713::upDownVoltageOUT_3_ALARM_highClick},
        {upDownVoltageOUT_3_OKAY_high, &TForm_K22713::upDownVoltageOUT_3_OKAY_highClick},
        {upDownVoltageOUT_3_OKAY_low, &TForm_K22713::upDownVoltageOUT_3_OKAY_lowClick},
        {upDownVoltageOUT_3_ALARM_low, &TForm_K22713::upDownVoltageOUT_3_ALARM_lowClick},
        {upDownVoltageOUT_4_ALARM_high, &TForm_K22713::upDownVoltageOUT_4_ALARM_highClick},
        {upDownVoltageOUT_4_OKAY_high, &TForm_K22713::upDownVoltageOUT_4_OKAY_highClick},
        {upDownVoltageOUT_4_OKAY_low, &TForm_K22713::upDownVoltageOUT_4_OKAY_lowClick},
        {upDownVoltageOUT_4_ALARM_low, &TForm_K22713::upDownVoltageOUT_4_ALARM_lowClick},
        {upDownVoltageOUT_5_ALARM_high, &TForm_K22713::upDownVoltageOUT_5_ALARM_highClick},
        {upDownVoltageOUT_5_OKAY_high, &TForm_K22713::upDownVoltageOUT_5_OKAY_highClick},
        {upDownVoltageOUT_5_OKAY_low, &TForm_K22713::upDownVoltageOUT_5_OKAY_lowClick},
        {upDownVoltageOUT_5_ALARM_low, &TForm_K22713::upDownVoltageOUT_5_ALARM_lowClick},
        {upDownVoltageOUT_6_ALARM_high, &TForm_K22713::upDownVoltageOUT_6_ALARM_highClick},
        {upDownVoltageOUT_6_OKAY_high, &TForm_K22713::upDownVoltageOUT_6_OKAY_highClick},
        {upDownVoltageOUT_6_OKAY_low, &TForm_K22713::upDownVoltageOUT_6_OKAY_lowClick},
        {upDownVoltageOUT_6_ALARM_low, &TForm_K22713::upDownVoltageOUT_6_ALARM_lowClick},
        {upDownPSU1CurrentALARM, &TForm_K22713::upDownPSU1CurrentALARMClick},
        {upDownPSU1CurrentOKAY, &TForm_K22713::upDownPSU1CurrentOKAYClick},
        {upDownPSU2CurrentALARM, &TForm_K22713::upDownPSU2CurrentALARMClick},
        {upDownPSU2CurrentOKAY, &TForm_K22713::upDownPSU2CurrentOKAYClick},
        {upDownPSU1CurrentALARMdec, &TForm_K22713::upDownPSU1CurrentALARMdecClick},
        {upDownPSU1CurrentOKAYdec, &TForm_K22713::upDownPSU1CurrentOKAYdecClick},
        {upDownPSU2CurrentALARMdec, &TForm_K22713::upDownPSU2CurrentALARMdecClick},
        {upDownPSU2CurrentOKAYdec, &TForm_K22713::upDownPSU2CurrentOKAYdecClick},
        {upDownOUT01CurrentALARM, &TForm_K22713::upDownOUT01CurrentALARMClick},
        {upDownOUT02CurrentALARM, &TForm_K22713::upDownOUT02CurrentALARMClick},
        {upDownOUT03CurrentALARM, &TForm_K22713::upDownOUT03CurrentALARMClick},
        {upDownOUT04CurrentALARM, &TForm_K22713::upDownOUT04CurrentALARMClick},
        {upDownOUT05CurrentALARM, &TForm_K22713::upDownOUT05CurrentALARMClick},
        {upDownOUT06CurrentALARM, &TForm_K22713::upDownOUT06CurrentALARMClick},
        {upDownOUT07CurrentALARM, &TForm_K22713::upDownOUT07CurrentALARMClick},
        {upDownOUT08CurrentALARM, &TForm_K22713::upDownOUT08CurrentALARMClick},
        {upDownOUT09CurrentALARM, &TForm_K22713::upDownOUT09CurrentALARMClick},
        {upDownOUT10CurrentALARM, &TForm_K22713::upDownOUT10CurrentALARMClick},
        {upDownOUT11CurrentALARM, &TForm_K22713::upDownOUT11CurrentALARMClick},
        {upDownOUT12CurrentALARM, &TForm_K22713::upDownOUT12CurrentALARMClick},
        {upDownOUT01CurrentOKAY, &TForm_K22713::upDownOUT01CurrentOKAYClick},
        {upDownOUT02CurrentOKAY, &TForm_K22713::upDownOUT02CurrentOKAYClick},
        {upDownOUT03CurrentOKAY, &TForm_K22713::upDownOUT03CurrentOKAYClick},
        {upDownOUT04CurrentOKAY, &TForm_K22713::upDownOUT04CurrentOKAYClick},
        {upDownOUT05CurrentOKAY, &TForm_K22713::upDownOUT05CurrentOKAYClick},
        {upDownOUT06CurrentOKAY, &TForm_K22713::upDownOUT06CurrentOKAYClick},
        {upDownOUT07CurrentOKAY, &TForm_K22713::upDownOUT07CurrentOKAYClick},
        {upDownOUT08CurrentOKAY, &TForm_K22713::upDownOUT08CurrentOKAYClick},
        {upDownOUT09CurrentOKAY, &TForm_K22713::upDownOUT09CurrentOKAYClick},
        {upDownOUT10CurrentOKAY, &TForm_K22713::upDownOUT10CurrentOKAYClick},
        {upDownOUT11CurrentOKAY, &TForm_K22713::upDownOUT11CurrentOKAYClick},
        {upDownOUT12CurrentOKAY, &TForm_K22713::upDownOUT12CurrentOKAYClick},
        {upDownOUT01Delay, &TForm_K22713::upDownOUT01DelayClick},
        {upDownOUT02Delay, &TForm_K22713::upDownOUT02DelayClick},
        {upDownOUT03Delay, &TForm_K22713::upDownOUT03DelayClick},
        {upDownOUT04Delay, &TForm_K22713::upDownOUT04DelayClick},
        {upDownOUT05Delay, &TForm_K22713::upDownOUT05DelayClick},
        {upDownOUT06Delay, &TForm_K22713::upDownOUT06DelayClick},
        {upDownOUT07Delay, &TForm_K22713::upDownOUT07DelayClick},
        {upDownOUT08Delay, &TForm_K22713::upDownOUT08DelayClick},
        {upDownOUT09Delay, &TForm_K22713::upDownOUT09DelayClick},
        {upDownOUT10Delay, &TForm_K22713::upDownOUT10DelayClick},
        {upDownOUT11Delay, &TForm_K22713::upDownOUT11DelayClick},
        {upDownOUT12Delay, &TForm_K22713::upDownOUT12DelayClick},
        {upDownShutdownDelay, &TForm_K22713::upDownShutdownDelayClick},
    });

    // Plain button clicks. Read and write are also the two buttons checkConnectButtonEnable hands
    // to enableByPortList.
    connectClicks(this, {
        {btn_read_device, &TForm_K22713::btn_read_deviceClick},
        {btn_write_device, &TForm_K22713::btn_write_deviceClick},
        {btn_Load_Config, &TForm_K22713::btn_Load_ConfigClick},
        {btn_Save_Config, &TForm_K22713::btn_Save_ConfigClick},
        {btn_help_K22713, &TForm_K22713::btn_help_K22713Click},
        {btn_open_docu, &TForm_K22713::btn_open_docuClick},
        {btn_upgrade_ATMega, &TForm_K22713::btn_upgrade_ATMegaClick},
    });

    setDebugMemo(memo_debug);
    // The taller height is passed first. FormCreate is handed to runCreate instead of being called
    // directly.
    setToggleHeights(HeightWithMemo, HeightWithoutMemo);
    runCreate([this] { FormCreate(); });
}

void TForm_K22713::FormCreate()
{
    // Created once at program start: a fresh program has no model set up yet.
    deviceVariant = 0;
    // The edits are filled from the up-downs' form positions, and the window opens at the height
    // without the memo.
    checkConnectButtonEnable();
    updateLimitEdits();
    resize(width(), HeightWithoutMemo);
}

void TForm_K22713::checkConnectButtonEnable()
{
    enableByPortList({btn_read_device, btn_write_device});
}

// Rules return an empty text when nothing was corrected. Dropping it here keeps blank lines out of
// the memo, so every rule result can be passed straight in.
void TForm_K22713::debugLine(const QString& line)
{
    if (!line.isEmpty())
        memo_debug->appendPlainText(line);
}

void TForm_K22713::updateLimitEdits()
{
    // Rewrites each listed edit from its up-down's position without applying any rule. The order
    // is temperature, PSU voltage set, PSU 1 and 2 currents, the six output voltage sets, then the
    // twelve outputs' ALARM, OKAY and delay. The shutdown delay edit is written only by its own
    // click handler.
    auto show = [](UpDown* u, QLineEdit* e, LimitKind kind) { e->setText(limitText(kind, u->position())); };
    show(upDownTempALARM, editBoxTempALARM, LimitKind::Temperature);
    show(upDownTempOKAY, editBoxTempOKAY, LimitKind::Temperature);
    for (int r = 0; r < 4; ++r)
        show(m_psuVoltage.upDowns[r], m_psuVoltage.edits[r], LimitKind::Voltage);
    show(upDownPSU1CurrentALARM, editBoxPSU1CurrentALARM, LimitKind::Current);
    show(upDownPSU1CurrentOKAY, editBoxPSU1CurrentOKAY, LimitKind::Current);
    show(upDownPSU2CurrentALARM, editBoxPSU2CurrentALARM, LimitKind::Current);
    show(upDownPSU2CurrentOKAY, editBoxPSU2CurrentOKAY, LimitKind::Current);
    for (const VoltageSetWidgets& v : m_outVoltage)
        for (int r = 0; r < 4; ++r)
            show(v.upDowns[r], v.edits[r], LimitKind::Voltage);
    // Hidden outputs are refreshed too, so their edits are already current when a set-up shows
    // them.
    for (const OutputWidgets& o : m_outputs)
        show(o.alarm, o.alarmEdit, LimitKind::Current);
    for (const OutputWidgets& o : m_outputs)
        show(o.okay, o.okayEdit, LimitKind::Current);
    for (const OutputWidgets& o : m_outputs)
        show(o.delay, o.delayEdit, LimitKind::OutputDelay);
}

// ---- arrow clicks ----

void TForm_K22713::pairClick(PairLimit which, UpDown* alarm, UpDown* okay, QLineEdit* edit, LimitKind kind,
                             UpDownButton arrow)
{
    // The rule runs first and may move the clicked up-down back; only then is its edit written, so
    // the edit shows the corrected value. The neighbour's edit needs no refresh because a rule
    // never moves the neighbour.
    debugLine(applyPairRule(which, alarm->model(), okay->model(), arrow));
    edit->setText(limitText(kind, (which == PairLimit::Alarm ? alarm : okay)->position()));
}

void TForm_K22713::voltageClick(VoltageLimit which, UpDown* alarmHigh, UpDown* okayHigh, UpDown* okayLow,
                                UpDown* alarmLow, QLineEdit* edit, UpDownButton arrow)
{
    // The set holds references to the four up-down models, so a correction by the rule lands in
    // the window's controls. set[which] then reads back the clicked one.
    const VoltageSet set{alarmHigh->model(), okayHigh->model(), okayLow->model(), alarmLow->model()};
    debugLine(applyVoltageRule(which, set, arrow));
    edit->setText(limitText(LimitKind::Voltage, set[which].position()));
}

void TForm_K22713::coarseClick(PairLimit which, UpDown* alarm, UpDown* okay, UpDown* coarse, QLineEdit* edit,
                               UpDownButton arrow)
{
    // The edit belongs to the fine control, and the rule has left the coarse control at the fine
    // position. A fine position of 250 therefore shows as "25,0A".
    debugLine(applyCoarseRule(which, alarm->model(), okay->model(), coarse->model(), arrow));
    edit->setText(limitText(LimitKind::Current, (which == PairLimit::Alarm ? alarm : okay)->position()));
}

void TForm_K22713::textClick(UpDown* upDown, QLineEdit* edit, LimitKind kind)
{
    // Delays have no ordering rule. An output delay at position 0 shows "Out disabled", and at 3
    // shows "3s".
    edit->setText(limitText(kind, upDown->position()));
}

void TForm_K22713::upDownTempALARMClick(UpDownButton arrow)
{
    // Both temperature handlers pass the same ALARM and OKAY up-downs. They differ only in which
    // limit was clicked and which edit shows it.
    pairClick(PairLimit::Alarm, upDownTempALARM, upDownTempOKAY, editBoxTempALARM, LimitKind::Temperature, arrow);
}

void TForm_K22713::upDownTempOKAYClick(UpDownButton arrow)
{
    pairClick(PairLimit::Okay, upDownTempALARM, upDownTempOKAY, editBoxTempOKAY, LimitKind::Temperature, arrow);
}

void TForm_K22713::upDownVoltageALARM_highClick(UpDownButton arrow)
{
    // The four PSU voltage handlers pass the same set in the order ALARM_high, OKAY_high,
    // OKAY_low, ALARM_low. The clicked limit selects the rule branch and the edit.
    voltageClick(VoltageLimit::AlarmHigh, upDownVoltageALARM_high, upDownVoltageOKAY_high, upDownVoltageOKAY_low,
                 upDownVoltageALARM_low, editBoxVoltageALARM_high, arrow);
}

void TForm_K22713::upDownVoltageOKAY_highClick(UpDownButton arrow)
{
    voltageClick(VoltageLimit::OkayHigh, upDownVoltageALARM_high, upDownVoltageOKAY_high, upDownVoltageOKAY_low,
                 upDownVoltageALARM_low, editBoxVoltageOKAY_high, arrow);
}

void TForm_K22713::upDownVoltageOKAY_lowClick(UpDownButton arrow)
{
    voltageClick(VoltageLimit::OkayLow, upDownVoltageALARM_high, upDownVoltageOKAY_high, upDownVoltageOKAY_low,
                 upDownVoltageALARM_low, editBoxVoltageOKAY_low, arrow);
}

void TForm_K22713::upDownVoltageALARM_lowClick(UpDownButton arrow)
{
    voltageClick(VoltageLimit::AlarmLow, upDownVoltageALARM_high, upDownVoltageOKAY_high, upDownVoltageOKAY_low,
                 upDownVoltageALARM_low, editBoxVoltageALARM_low, arrow);
}

void TForm_K22713::upDownVoltageOUT_1_ALARM_highClick(UpDownButton arrow)
{
    // Each output's voltage set is checked only against its own four limits, so sets of different
    // outputs never constrain each other.
    voltageClick(VoltageLimit::AlarmHigh, upDownVoltageOUT_1_ALARM_high, upDownVoltageOUT_1_OKAY_high, upDownVoltageOUT_1_OKAY_low,
                 upDownVoltageOUT_1_ALARM_low, editBoxVoltageOUT_1_ALARM_high, arrow);
}

void TForm_K22713::upDownVoltageOUT_1_OKAY_highClick(UpDownButton arrow)
{
    voltageClick(VoltageLimit::OkayHigh, upDownVoltageOUT_1_ALARM_high, upDownVoltageOUT_1_OKAY_high, upDownVoltageOUT_1_OKAY_low,
                 upDownVoltageOUT_1_ALARM_low, editBoxVoltageOUT_1_OKAY_high, arrow);
}

void TForm_K22713::upDownVoltageOUT_1_OKAY_lowClick(UpDownButton arrow)
{
    voltageClick(VoltageLimit::OkayLow, upDownVoltageOUT_1_ALARM_high, upDownVoltageOUT_1_OKAY_high, upDownVoltageOUT_1_OKAY_low,
                 upDownVoltageOUT_1_ALARM_low, editBoxVoltageOUT_1_OKAY_low, arrow);
}

void TForm_K22713::upDownVoltageOUT_1_ALARM_lowClick(UpDownButton arrow)
{
    voltageClick(VoltageLimit::AlarmLow, upDownVoltageOUT_1_ALARM_high, upDownVoltageOUT_1_OKAY_high, upDownVoltageOUT_1_OKAY_low,
                 upDownVoltageOUT_1_ALARM_low, editBoxVoltageOUT_1_ALARM_low, arrow);
}

void TForm_K22713::upDownVoltageOUT_2_ALARM_highClick(UpDownButton arrow)
{
    voltageClick(VoltageLimit::AlarmHigh, upDownVoltageOUT_2_ALARM_high, upDownVoltageOUT_2_OKAY_high, upDownVoltageOUT_2_OKAY_low,
                 upDownVoltageOUT_2_ALARM_low, editBoxVoltageOUT_2_ALARM_high, arrow);
}

void TForm_K22713::upDownVoltageOUT_2_OKAY_highClick(UpDownButton arrow)
{
    voltageClick(VoltageLimit::OkayHigh, upDownVoltageOUT_2_ALARM_high, upDownVoltageOUT_2_OKAY_high, upDownVoltageOUT_2_OKAY_low,
                 upDownVoltageOUT_2_ALARM_low, editBoxVoltageOUT_2_OKAY_high, arrow);
}

void TForm_K22713::upDownVoltageOUT_2_OKAY_lowClick(UpDownButton arrow)
{
    voltageClick(VoltageLimit::OkayLow, upDownVoltageOUT_2_ALARM_high, upDownVoltageOUT_2_OKAY_high, upDownVoltageOUT_2_OKAY_low,
                 upDownVoltageOUT_2_ALARM_low, editBoxVoltageOUT_2_OKAY_low, arrow);
}

void TForm_K22713::upDownVoltageOUT_2_ALARM_lowClick(UpDownButton arrow)
{
    voltageClick(VoltageLimit::AlarmLow, upDownVoltageOUT_2_ALARM_high, upDownVoltageOUT_2_OKAY_high, upDownVoltageOUT_2_OKAY_low,
                 upDownVoltageOUT_2_ALARM_low, editBoxVoltageOUT_2_ALARM_low, arrow);
}

void TForm_K22713::upDownVoltageOUT_3_ALARM_highClick(UpDownButton arrow)
{
    voltageClick(VoltageLimit::AlarmHigh, upDownVoltageOUT_3_ALARM_high, upDownVoltageOUT_3_OKAY_high, upDownVoltageOUT_3_OKAY_low,
                 upDownVoltageOUT_3_ALARM_low, editBoxVoltageOUT_3_ALARM_high, arrow);
}

void TForm_K22713::upDownVoltageOUT_3_OKAY_highClick(UpDownButton arrow)
{
    voltageClick(VoltageLimit::OkayHigh, upDownVoltageOUT_3_ALARM_high, upDownVoltageOUT_3_OKAY_high, upDownVoltageOUT_3_OKAY_low,
                 upDownVoltageOUT_3_ALARM_low, editBoxVoltageOUT_3_OKAY_high, arrow);
}

void TForm_K22713::upDownVoltageOUT_3_OKAY_lowClick(UpDownButton arrow)
{
    voltageClick(VoltageLimit::OkayLow, upDownVoltageOUT_3_ALARM_high, upDownVoltageOUT_3_OKAY_high, upDownVoltageOUT_3_OKAY_low,
                 upDownVoltageOUT_3_ALARM_low, editBoxVoltageOUT_3_OKAY_low, arrow);
}

void TForm_K22713::upDownVoltageOUT_3_ALARM_lowClick(UpDownButton arrow)
{
    voltageClick(VoltageLimit::AlarmLow, upDownVoltageOUT_3_ALARM_high, upDownVoltageOUT_3_OKAY_high, upDownVoltageOUT_3_OKAY_low,
                 upDownVoltageOUT_3_ALARM_low, editBoxVoltageOUT_3_ALARM_low, arrow);
}

void TForm_K22713::upDownVoltageOUT_4_ALARM_highClick(UpDownButton arrow)
{
    voltageClick(VoltageLimit::AlarmHigh, upDownVoltageOUT_4_ALARM_high, upDownVoltageOUT_4_OKAY_high, upDownVoltageOUT_4_OKAY_low,
                 upDownVoltageOUT_4_ALARM_low, editBoxVoltageOUT_4_ALARM_high, arrow);
}

void TForm_K22713::upDownVoltageOUT_4_OKAY_highClick(UpDownButton arrow)
{
    voltageClick(VoltageLimit::OkayHigh, upDownVoltageOUT_4_ALARM_high, upDownVoltageOUT_4_OKAY_high, upDownVoltageOUT_4_OKAY_low,
                 upDownVoltageOUT_4_ALARM_low, editBoxVoltageOUT_4_OKAY_high, arrow);
}

void TForm_K22713::upDownVoltageOUT_4_OKAY_lowClick(UpDownButton arrow)
{
    voltageClick(VoltageLimit::OkayLow, upDownVoltageOUT_4_ALARM_high, upDownVoltageOUT_4_OKAY_high, upDownVoltageOUT_4_OKAY_low,
                 upDownVoltageOUT_4_ALARM_low, editBoxVoltageOUT_4_OKAY_low, arrow);
}

void TForm_K22713::upDownVoltageOUT_4_ALARM_lowClick(UpDownButton arrow)
{
    voltageClick(VoltageLimit::AlarmLow, upDownVoltageOUT_4_ALARM_high, upDownVoltageOUT_4_OKAY_high, upDownVoltageOUT_4_OKAY_low,
                 upDownVoltageOUT_4_ALARM_low, editBoxVoltageOUT_4_ALARM_low, arrow);
}

void TForm_K22713::upDownVoltageOUT_5_ALARM_highClick(UpDownButton arrow)
{
    voltageClick(VoltageLimit::AlarmHigh, upDownVoltageOUT_5_ALARM_high, upDownVoltageOUT_5_OKAY_high, upDownVoltageOUT_5_OKAY_low,
                 upDownVoltageOUT_5_ALARM_low, editBoxVoltageOUT_5_ALARM_high, arrow);
}

void TForm_K22713::upDownVoltageOUT_5_OKAY_highClick(UpDownButton arrow)
{
    voltageClick(VoltageLimit::OkayHigh, upDownVoltageOUT_5_ALARM_high, upDownVoltageOUT_5_OKAY_high, upDownVoltageOUT_5_OKAY_low,
                 upDownVoltageOUT_5_ALARM_low, editBoxVoltageOUT_5_OKAY_high, arrow);
}

void TForm_K22713::upDownVoltageOUT_5_OKAY_lowClick(UpDownButton arrow)
{
    voltageClick(VoltageLimit::OkayLow, upDownVoltageOUT_5_ALARM_high, upDownVoltageOUT_5_OKAY_high, upDownVoltageOUT_5_OKAY_low,
                 upDownVoltageOUT_5_ALARM_low, editBoxVoltageOUT_5_OKAY_low, arrow);
}

void TForm_K22713::upDownVoltageOUT_5_ALARM_lowClick(UpDownButton arrow)
{
    voltageClick(VoltageLimit::AlarmLow, upDownVoltageOUT_5_ALARM_high, upDownVoltageOUT_5_OKAY_high, upDownVoltageOUT_5_OKAY_low,
                 upDownVoltageOUT_5_ALARM_low, editBoxVoltageOUT_5_ALARM_low, arrow);
}

void TForm_K22713::upDownVoltageOUT_6_ALARM_highClick(UpDownButton arrow)
{
    voltageClick(VoltageLimit::AlarmHigh, upDownVoltageOUT_6_ALARM_high, upDownVoltageOUT_6_OKAY_high, upDownVoltageOUT_6_OKAY_low,
                 upDownVoltageOUT_6_ALARM_low, editBoxVoltageOUT_6_ALARM_high, arrow);
}

void TForm_K22713::upDownVoltageOUT_6_OKAY_highClick(UpDownButton arrow)
{
    voltageClick(VoltageLimit::OkayHigh, upDownVoltageOUT_6_ALARM_high, upDownVoltageOUT_6_OKAY_high, upDownVoltageOUT_6_OKAY_low,
                 upDownVoltageOUT_6_ALARM_low, editBoxVoltageOUT_6_OKAY_high, arrow);
}

void TForm_K22713::upDownVoltageOUT_6_OKAY_lowClick(UpDownButton arrow)
{
    voltageClick(VoltageLimit::OkayLow, upDownVoltageOUT_6_ALARM_high, upDownVoltageOUT_6_OKAY_high, upDownVoltageOUT_6_OKAY_low,
                 upDownVoltageOUT_6_ALARM_low, editBoxVoltageOUT_6_OKAY_low, arrow);
}

void TForm_K22713::upDownVoltageOUT_6_ALARM_lowClick(UpDownButton arrow)
{
    voltageClick(VoltageLimit::AlarmLow, upDownVoltageOUT_6_ALARM_high, upDownVoltageOUT_6_OKAY_high, upDownVoltageOUT_6_OKAY_low,
                 upDownVoltageOUT_6_ALARM_low, editBoxVoltageOUT_6_ALARM_low, arrow);
}

void TForm_K22713::upDownPSU1CurrentALARMClick(UpDownButton arrow)
{
    // PSU current pairs use the same fine rule as temperature, and PSU 1 and PSU 2 are separate
    // pairs.
    pairClick(PairLimit::Alarm, upDownPSU1CurrentALARM, upDownPSU1CurrentOKAY, editBoxPSU1CurrentALARM, LimitKind::Current, arrow);
}

void TForm_K22713::upDownPSU1CurrentOKAYClick(UpDownButton arrow)
{
    pairClick(PairLimit::Okay, upDownPSU1CurrentALARM, upDownPSU1CurrentOKAY, editBoxPSU1CurrentOKAY, LimitKind::Current, arrow);
}

void TForm_K22713::upDownPSU2CurrentALARMClick(UpDownButton arrow)
{
    pairClick(PairLimit::Alarm, upDownPSU2CurrentALARM, upDownPSU2CurrentOKAY, editBoxPSU2CurrentALARM, LimitKind::Current, arrow);
}

void TForm_K22713::upDownPSU2CurrentOKAYClick(UpDownButton arrow)
{
    pairClick(PairLimit::Okay, upDownPSU2CurrentALARM, upDownPSU2CurrentOKAY, editBoxPSU2CurrentOKAY, LimitKind::Current, arrow);
}

void TForm_K22713::upDownPSU1CurrentALARMdecClick(UpDownButton arrow)
{
    // A coarse arrow moves PSU 1's fine ALARM by ten codes and shows the result in that fine
    // control's edit.
    coarseClick(PairLimit::Alarm, upDownPSU1CurrentALARM, upDownPSU1CurrentOKAY, upDownPSU1CurrentALARMdec,
                editBoxPSU1CurrentALARM, arrow);
}

void TForm_K22713::upDownPSU1CurrentOKAYdecClick(UpDownButton arrow)
{
    coarseClick(PairLimit::Okay, upDownPSU1CurrentALARM, upDownPSU1CurrentOKAY, upDownPSU1CurrentOKAYdec,
                editBoxPSU1CurrentOKAY, arrow);
}

void TForm_K22713::upDownPSU2CurrentALARMdecClick(UpDownButton arrow)
{
    coarseClick(PairLimit::Alarm, upDownPSU2CurrentALARM, upDownPSU2CurrentOKAY, upDownPSU2CurrentALARMdec,
                editBoxPSU2CurrentALARM, arrow);
}

void TForm_K22713::upDownPSU2CurrentOKAYdecClick(UpDownButton arrow)
{
    coarseClick(PairLimit::Okay, upDownPSU2CurrentALARM, upDownPSU2CurrentOKAY, upDownPSU2CurrentOKAYdec,
                editBoxPSU2CurrentOKAY, arrow);
}

void TForm_K22713::upDownOUT01CurrentALARMClick(UpDownButton arrow)
{
    // Output n's ALARM handler pairs upDownOUTnnCurrentALARM with the OKAY up-down of the same
    // number.
    pairClick(PairLimit::Alarm, upDownOUT01CurrentALARM, upDownOUT01CurrentOKAY, editBoxOUT01CurrentALARM, LimitKind::Current,
              arrow);
}

void TForm_K22713::upDownOUT02CurrentALARMClick(UpDownButton arrow)
{
    pairClick(PairLimit::Alarm, upDownOUT02CurrentALARM, upDownOUT02CurrentOKAY, editBoxOUT02CurrentALARM, LimitKind::Current,
              arrow);
}

void TForm_K22713::upDownOUT03CurrentALARMClick(UpDownButton arrow)
{
    pairClick(PairLimit::Alarm, upDownOUT03CurrentALARM, upDownOUT03CurrentOKAY, editBoxOUT03CurrentALARM, LimitKind::Current,
              arrow);
}

void TForm_K22713::upDownOUT04CurrentALARMClick(UpDownButton arrow)
{
    pairClick(PairLimit::Alarm, upDownOUT04CurrentALARM, upDownOUT04CurrentOKAY, editBoxOUT04CurrentALARM, LimitKind::Current,
              arrow);
}

void TForm_K22713::upDownOUT05CurrentALARMClick(UpDownButton arrow)
{
    pairClick(PairLimit::Alarm, upDownOUT05CurrentALARM, upDownOUT05CurrentOKAY, editBoxOUT05CurrentALARM, LimitKind::Current,
              arrow);
}

void TForm_K22713::upDownOUT06CurrentALARMClick(UpDownButton arrow)
{
    pairClick(PairLimit::Alarm, upDownOUT06CurrentALARM, upDownOUT06CurrentOKAY, editBoxOUT06CurrentALARM, LimitKind::Current,
              arrow);
}

void TForm_K22713::upDownOUT07CurrentALARMClick(UpDownButton arrow)
{
    pairClick(PairLimit::Alarm, upDownOUT07CurrentALARM, upDownOUT07CurrentOKAY, editBoxOUT07CurrentALARM, LimitKind::Current,
              arrow);
}

void TForm_K22713::upDownOUT08CurrentALARMClick(UpDownButton arrow)
{
    pairClick(PairLimit::Alarm, upDownOUT08CurrentALARM, upDownOUT08CurrentOKAY, editBoxOUT08CurrentALARM, LimitKind::Current,
              arrow);
}

void TForm_K22713::upDownOUT09CurrentALARMClick(UpDownButton arrow)
{
    pairClick(PairLimit::Alarm, upDownOUT09CurrentALARM, upDownOUT09CurrentOKAY, editBoxOUT09CurrentALARM, LimitKind::Current,
              arrow);
}

void TForm_K22713::upDownOUT10CurrentALARMClick(UpDownButton arrow)
{
    pairClick(PairLimit::Alarm, upDownOUT10CurrentALARM, upDownOUT10CurrentOKAY, editBoxOUT10CurrentALARM, LimitKind::Current,
              arrow);
}

void TForm_K22713::upDownOUT11CurrentALARMClick(UpDownButton arrow)
{
    pairClick(PairLimit::Alarm, upDownOUT11CurrentALARM, upDownOUT11CurrentOKAY, editBoxOUT11CurrentALARM, LimitKind::Current,
              arrow);
}

void TForm_K22713::upDownOUT12CurrentALARMClick(UpDownButton arrow)
{
    pairClick(PairLimit::Alarm, upDownOUT12CurrentALARM, upDownOUT12CurrentOKAY, editBoxOUT12CurrentALARM, LimitKind::Current,
              arrow);
}

void TForm_K22713::upDownOUT01CurrentOKAYClick(UpDownButton arrow)
{
    // An OKAY click that would reach ALARM is stepped back. With ALARM 90 and OKAY 89, going up to
    // 90 returns OKAY to 89 and writes the message.
    pairClick(PairLimit::Okay, upDownOUT01CurrentALARM, upDownOUT01CurrentOKAY, editBoxOUT01CurrentOKAY, LimitKind::Current,
              arrow);
}

void TForm_K22713::upDownOUT02CurrentOKAYClick(UpDownButton arrow)
{
    pairClick(PairLimit::Okay, upDownOUT02CurrentALARM, upDownOUT02CurrentOKAY, editBoxOUT02CurrentOKAY, LimitKind::Current,
              arrow);
}

void TForm_K22713::upDownOUT03CurrentOKAYClick(UpDownButton arrow)
{
    pairClick(PairLimit::Okay, upDownOUT03CurrentALARM, upDownOUT03CurrentOKAY, editBoxOUT03CurrentOKAY, LimitKind::Current,
              arrow);
}

void TForm_K22713::upDownOUT04CurrentOKAYClick(UpDownButton arrow)
{
    pairClick(PairLimit::Okay, upDownOUT04CurrentALARM, upDownOUT04CurrentOKAY, editBoxOUT04CurrentOKAY, LimitKind::Current,
              arrow);
}

void TForm_K22713::upDownOUT05CurrentOKAYClick(UpDownButton arrow)
{
    pairClick(PairLimit::Okay, upDownOUT05CurrentALARM, upDownOUT05CurrentOKAY, editBoxOUT05CurrentOKAY, LimitKind::Current,
              arrow);
}

void TForm_K22713::upDownOUT06CurrentOKAYClick(UpDownButton arrow)
{
    pairClick(PairLimit::Okay, upDownOUT06CurrentALARM, upDownOUT06CurrentOKAY, editBoxOUT06CurrentOKAY, LimitKind::Current,
              arrow);
}

void TForm_K22713::upDownOUT07CurrentOKAYClick(UpDownButton arrow)
{
    pairClick(PairLimit::Okay, upDownOUT07CurrentALARM, upDownOUT07CurrentOKAY, editBoxOUT07CurrentOKAY, LimitKind::Current,
              arrow);
}

void TForm_K22713::upDownOUT08CurrentOKAYClick(UpDownButton arrow)
{
    pairClick(PairLimit::Okay, upDownOUT08CurrentALARM, upDownOUT08CurrentOKAY, editBoxOUT08CurrentOKAY, LimitKind::Current,
              arrow);
}

void TForm_K22713::upDownOUT09CurrentOKAYClick(UpDownButton arrow)
{
    pairClick(PairLimit::Okay, upDownOUT09CurrentALARM, upDownOUT09CurrentOKAY, editBoxOUT09CurrentOKAY, LimitKind::Current,
              arrow);
}

void TForm_K22713::upDownOUT10CurrentOKAYClick(UpDownButton arrow)
{
    pairClick(PairLimit::Okay, upDownOUT10CurrentALARM, upDownOUT10CurrentOKAY, editBoxOUT10CurrentOKAY, LimitKind::Current,
              arrow);
}

void TForm_K22713::upDownOUT11CurrentOKAYClick(UpDownButton arrow)
{
    pairClick(PairLimit::Okay, upDownOUT11CurrentALARM, upDownOUT11CurrentOKAY, editBoxOUT11CurrentOKAY, LimitKind::Current,
              arrow);
}

void TForm_K22713::upDownOUT12CurrentOKAYClick(UpDownButton arrow)
{
    pairClick(PairLimit::Okay, upDownOUT12CurrentALARM, upDownOUT12CurrentOKAY, editBoxOUT12CurrentOKAY, LimitKind::Current,
              arrow);
}

void TForm_K22713::upDownOUT01DelayClick(UpDownButton)
{
    // Delay handlers ignore which arrow was pressed: the up-down has already moved, and only the
    // text is rewritten.
    textClick(upDownOUT01Delay, editBoxOUT01Delay, LimitKind::OutputDelay);
}

void TForm_K22713::upDownOUT02DelayClick(UpDownButton)
{
    textClick(upDownOUT02Delay, editBoxOUT02Delay, LimitKind::OutputDelay);
}

void TForm_K22713::upDownOUT03DelayClick(UpDownButton)
{
    textClick(upDownOUT03Delay, editBoxOUT03Delay, LimitKind::OutputDelay);
}

void TForm_K22713::upDownOUT04DelayClick(UpDownButton)
{
    textClick(upDownOUT04Delay, editBoxOUT04Delay, LimitKind::OutputDelay);
}

void TForm_K22713::upDownOUT05DelayClick(UpDownButton)
{
    textClick(upDownOUT05Delay, editBoxOUT05Delay, LimitKind::OutputDelay);
}

void TForm_K22713::upDownOUT06DelayClick(UpDownButton)
{
    textClick(upDownOUT06Delay, editBoxOUT06Delay, LimitKind::OutputDelay);
}

void TForm_K22713::upDownOUT07DelayClick(UpDownButton)
{
    textClick(upDownOUT07Delay, editBoxOUT07Delay, LimitKind::OutputDelay);
}

void TForm_K22713::upDownOUT08DelayClick(UpDownButton)
{
    textClick(upDownOUT08Delay, editBoxOUT08Delay, LimitKind::OutputDelay);
}

void TForm_K22713::upDownOUT09DelayClick(UpDownButton)
{
    textClick(upDownOUT09Delay, editBoxOUT09Delay, LimitKind::OutputDelay);
}

void TForm_K22713::upDownOUT10DelayClick(UpDownButton)
{
    textClick(upDownOUT10Delay, editBoxOUT10Delay, LimitKind::OutputDelay);
}

void TForm_K22713::upDownOUT11DelayClick(UpDownButton)
{
    textClick(upDownOUT11Delay, editBoxOUT11Delay, LimitKind::OutputDelay);
}

void TForm_K22713::upDownOUT12DelayClick(UpDownButton)
{
    textClick(upDownOUT12Delay, editBoxOUT12Delay, LimitKind::OutputDelay);
}

void TForm_K22713::upDownShutdownDelayClick(UpDownButton)
{
    // The shutdown delay always shows plain seconds, so position 0 is "0s", not "Out disabled".
    textClick(upDownShutdownDelay, editBoxShutdownDelay, LimitKind::ShutdownDelay);
}

// ---- buttons ----

namespace {

// The window's up-downs as the limits exchange and the configuration file see them.
class WindowLimitStore : public TLimitStore {
public:
    // Each access looks up the up-down by object name on Form_K22713. The store therefore holds no
    // state and can be built fresh for every call.
    int position(const QString& name) const override { return upDown(name)->position(); }
    void setPosition(const QString& name, int position) override { upDown(name)->setPosition(position); }
    int minimum(const QString& name) const override { return upDown(name)->min(); }
    int maximum(const QString& name) const override { return upDown(name)->max(); }

private:
    static UpDown* upDown(const QString& name)
    {
        // An unknown name throws std::logic_error carrying the name, so a name the form lacks
        // stops the operation instead of yielding a default value.
        UpDown* u = Form_K22713->findChild<UpDown*>(name);
        if (!u)
            throw std::logic_error("no up-down " + name.toStdString());
        return u;
    }
};

}  // namespace

quint8 waitForLimitsResponse(SerialPort& port, quint16 timeoutMs)
{
    // codes is filled by the reader. On any status other than StatusOk nothing in the window
    // changes, and the status is returned as a byte.
    QVector<qint32> codes;
    const ReplyStatus status = Supervision::readReply(
        port, deviceVariant, timeoutMs, [](const QString& line) { Form_K22713->debugLine(line); }, codes);
    if (status == StatusOk)
        applyLimitValues(codes);
    return status;
}

void applyLimitValues(const QVector<qint32>& codes)
{
    // The codes are written into the up-downs by name for the current deviceVariant. All limit
    // edits are then rebuilt, since any of them may have changed.
    WindowLimitStore store;
    Supervision::applyCodes(deviceVariant, codes, store);
    Form_K22713->updateLimitEdits();
}

void TForm_K22713::btn_read_deviceClick()
{
    // The flow receives both buttons and a memo writer. The reader it receives waits
    // Proto::ReplyTimeoutMs and, on success, applies the reply to the window.
    LimitsFlow::readToMemo(btn_read_device, btn_write_device, [this](const QString& l) { debugLine(l); },
                           [](SerialPort& port) { return waitForLimitsResponse(port, Proto::ReplyTimeoutMs); });
}

void TForm_K22713::btn_write_deviceClick()
{
    // The command is built from the positions and deviceVariant current when the flow calls this
    // function.
    LimitsFlow::writeToMemo(btn_read_device, btn_write_device, [this](const QString& l) { debugLine(l); },
                            [this] { return Supervision::buildCommand(deviceVariant, WindowLimitStore()); });
}

void TForm_K22713::btn_Load_ConfigClick()
{
    QByteArray content;
    // When openConfigFile returns false, the window is left as it was.
    if (!openConfigFile(this, configFileFilter(), content))
        return;
    // A value that is not an integer raises here, before anything has changed.
    const TLimitsConfigFile::Outcome outcome =
        TLimitsConfigFile::check(deviceVariant, QString::fromLatin1(content), WindowLimitStore());
    // A refused file only adds its memo line, and no up-down moves.
    if (outcome.result != TLimitsConfigFile::Result::Accepted) {
        debugLine(outcome.memoLine);
        return;
    }
    applyLimitValues(outcome.codes);
}

void TForm_K22713::btn_Save_ConfigClick()
{
    // The callback builds the content from the positions and deviceVariant current when it runs.
    saveConfigFile(this, configFileFilter(),
                   [this] { return TLimitsConfigFile::save(deviceVariant, WindowLimitStore()); });
}

void TForm_K22713::btn_help_K22713Click()
{
    // The help window shows the memo the last setupCommon left visible.
    openHelpAtCorner(Form_help_K22713_V2);
}

void TForm_K22713::btn_open_docuClick()
{
    openDocumentation();
}

void TForm_K22713::btn_upgrade_ATMegaClick()
{
    openUpgradeFirmware();
}

// ---- model set-ups ----

void TForm_K22713::setupCommon(int variant, const QString& code, const QString& document)
{
    // deviceVariant is stored first, so any exchange after this set-up uses the new model's value.
    deviceVariant = variant;
    m_modelCode = code;
    setWindowTitle(code);
    setDocumentName(document);

    TForm_help_K22713_V2* help = Form_help_K22713_V2;
    // The help window may not exist yet. If it does, only the memo named after code stays visible:
    // "VLM3361" shows memo_VLM3361 and hides the other two.
    if (help) {
        help->memo_VLM3382->setVisible(code == QLatin1String("VLM3382"));
        help->memo_VLM3361->setVisible(code == QLatin1String("VLM3361"));
        help->memo_VLM3374->setVisible(code == QLatin1String("VLM3374"));
        help->setWindowTitle(code + QStringLiteral(" help"));
    }

    memo_debug->resize(SetUpMemoWidth, memo_debug->height());
    resize(SetUpWidth, height());
    // The filter ends in "*." plus the model code, for example "*.VLM3374".
    m_configFileFilter = QStringLiteral("TARVIK-config|*.") + code;
    // This label text is rewritten on every set-up.
    lbl_PSU_1_Current->setText(QStringLiteral("PSU CURRENT:"));

    // Every set-up starts from nothing optional shown, so that no model leaves its
    // layout behind for the next one.
    hideModelGroups();
}

void TForm_K22713::hideModelGroups()
{
    // Hides the PSU 2 current controls, the shutdown delay and the four voltage row labels. None
    // of the three set-ups in this file shows the PSU 2 or shutdown widgets again.
    for (QWidget* w : std::initializer_list<QWidget*>{
             lbl_PSU_2_current, lbl_ALARM_CURRENT, lbl_OPERATING_CURRENT_MAX, editBoxPSU2CurrentALARM,
             editBoxPSU2CurrentOKAY, upDownPSU2CurrentALARM, upDownPSU2CurrentOKAY, upDownPSU2CurrentALARMdec,
             upDownPSU2CurrentOKAYdec, lbl_shutDownDelay, editBoxShutdownDelay, upDownShutdownDelay,
             lbl_VOLTAGE_ALARM_HIGH, lbl_VOLTAGE_OKAY_HIGH, lbl_VOLTAGE_OKAY_LOW, lbl_VOLTAGE_ALARM_LOW})
        w->hide();
    auto hideSet = [](const VoltageSetWidgets& v) {
        v.label->hide();
        for (int r = 0; r < 4; ++r) {
            v.edits[r]->hide();
            v.upDowns[r]->hide();
        }
    };
    // Hides the PSU voltage set, all six output voltage sets and then every widget of the twelve
    // outputs. Positions and values stay as they are; only visibility changes.
    hideSet(m_psuVoltage);
    for (const VoltageSetWidgets& v : m_outVoltage)
        hideSet(v);
    for (const OutputWidgets& o : m_outputs)
        for (QWidget* w : std::initializer_list<QWidget*>{o.currentLabel, o.alarmEdit, o.alarm, o.okayEdit, o.okay,
                                                          o.delayLabel, o.delayEdit, o.delay})
            w->hide();
}

void TForm_K22713::placeOutputVoltage(int output, int column)
{
    // output and column are both 1-based. Output 3 in column 3 puts the label at (879, 24), the
    // edits at x 879 with y 42, 70, 98 and 126, and the arrows at x 959.
    const VoltageSetWidgets& v = m_outVoltage[output - 1];
    v.label->move(ColumnEdit[column - 1], UpperBlock);
    v.label->show();
    for (int r = 0; r < 4; ++r) {
        v.edits[r]->move(ColumnEdit[column - 1], UpperBlock + LimitRow[r]);
        v.upDowns[r]->move(ColumnArrow[column - 1], UpperBlock + LimitRow[r]);
        v.edits[r]->show();
        v.upDowns[r]->show();
    }
}

// Only the first two limit rows are used: ALARM at blockTop + 18 and OKAY at blockTop + 46.
// VLM3361 output 8 lands in column 2 of the lower block, with its label at (767, 176), edits at y
// 194 and 222, and arrows at x 847.
void TForm_K22713::placeOutputCurrent(int output, int column, int blockTop)
{
    const OutputWidgets& o = m_outputs[output - 1];
    const int x = ColumnEdit[column - 1];
    const int arrow = ColumnArrow[column - 1];
    o.currentLabel->move(x, blockTop);
    o.alarmEdit->move(x, blockTop + LimitRow[0]);
    o.alarm->move(arrow, blockTop + LimitRow[0]);
    o.okayEdit->move(x, blockTop + LimitRow[1]);
    o.okay->move(arrow, blockTop + LimitRow[1]);
    for (QWidget* w : std::initializer_list<QWidget*>{o.currentLabel, o.alarmEdit, o.alarm, o.okayEdit, o.okay})
        w->show();
}

void TForm_K22713::placeOutputDelay(int output, int column, int rowTop)
{
    const OutputWidgets& o = m_outputs[output - 1];
    o.delayLabel->move(ColumnEdit[column - 1], rowTop);
    o.delayEdit->move(ColumnEdit[column - 1], rowTop + LimitRow[0]);
    // Column 1 uses DelayArrowColumn1. The edit and arrow sit one row below the label.
    o.delay->move(column == 1 ? DelayArrowColumn1 : ColumnArrow[column - 1], rowTop + LimitRow[0]);
    for (QWidget* w : std::initializer_list<QWidget*>{o.delayLabel, o.delayEdit, o.delay})
        w->show();
}

void TForm_K22713::setOutputCurrentMax(int output, int alarmMax, int okayMax)
{
    // output is 1-based, like in the placing functions.
    m_outputs[output - 1].alarm->setMax(alarmMax);
    m_outputs[output - 1].okay->setMax(okayMax);
}

void TForm_K22713::setOutputCurrentDefaults(int output, int alarm, int okay)
{
    m_outputs[output - 1].alarm->setPosition(alarm);
    m_outputs[output - 1].okay->setPosition(okay);
}

void TForm_K22713::setupVLM3382()
{
    // Variant 1 has six outputs, each with its own voltage set, current pair and delay in the
    // column of its number.
    setupCommon(1, QStringLiteral("VLM3382"), QStringLiteral("vlm3382.pdf"));

    // The PSU voltage set stays hidden (its codes are still exchanged); its row labels
    // move in front of the OUT 1 voltage column.
    QLabel* rowLabels[4] = {lbl_VOLTAGE_ALARM_HIGH, lbl_VOLTAGE_OKAY_HIGH, lbl_VOLTAGE_OKAY_LOW,
                            lbl_VOLTAGE_ALARM_LOW};
    for (int r = 0; r < 4; ++r) {
        // Only x changes and each label keeps its form y, so OKAY_high moves from 315 to 495.
        rowLabels[r]->move(VoltageRowLabelX[r] + VoltageRowLabelShift, rowLabels[r]->y());
        rowLabels[r]->show();
    }
    // Voltage sets take the upper block, currents the lower block and delays row B, so DelayRowA
    // stays empty for this model.
    for (int k = 1; k <= 6; ++k) {
        placeOutputVoltage(k, k);
        placeOutputCurrent(k, k, LowerBlock);
        placeOutputDelay(k, k, DelayRowB);
    }

    // Maxima are in tenths of an ampere: PSU 1 ALARM can reach 750 ("75,0A") and OKAY 570, while
    // both coarse controls get 750.
    upDownPSU1CurrentALARM->setMax(750);
    upDownPSU1CurrentOKAY->setMax(570);
    upDownPSU1CurrentALARMdec->setMax(750);
    upDownPSU1CurrentOKAYdec->setMax(750);
    for (int k = 1; k <= 6; ++k)
        setOutputCurrentMax(k, 150, 150);
    // The defaults 90 and 75 show as "9,0A" and "7,5A" and keep ALARM above OKAY. Delays are not
    // set for this model.
    for (int k = 1; k <= 6; ++k)
        setOutputCurrentDefaults(k, 90, 75);
}

void TForm_K22713::showPsuVoltageSet()
{
    // At its form place, with only the two upper row labels, also at their form places.
    m_psuVoltage.label->show();
    // The PSU set is shown and its two upper row labels return to their form x, which undoes the
    // VLM3382 shift if that model was set up before.
    for (int r = 0; r < 4; ++r) {
        m_psuVoltage.edits[r]->show();
        m_psuVoltage.upDowns[r]->show();
    }
    lbl_VOLTAGE_ALARM_HIGH->move(VoltageRowLabelX[0], lbl_VOLTAGE_ALARM_HIGH->y());
    lbl_VOLTAGE_OKAY_HIGH->move(VoltageRowLabelX[1], lbl_VOLTAGE_OKAY_HIGH->y());
    lbl_VOLTAGE_ALARM_HIGH->show();
    lbl_VOLTAGE_OKAY_HIGH->show();
}

void TForm_K22713::setupVLM3361()
{
    // Variant 2 has twelve outputs in two blocks of six columns and no output voltage sets.
    setupCommon(2, QStringLiteral("VLM3361"), QStringLiteral("vlm3361.pdf"));
    showPsuVoltageSet();
    for (int k = 1; k <= 12; ++k) {
        // Output k goes to column (k - 1) % 6 + 1. Output 7 lands in column 1 of the lower block
        // with its delay in row B; output 6 lands in column 6 of the upper block with its delay in
        // row A.
        const int column = (k - 1) % 6 + 1;
        placeOutputCurrent(k, column, k <= 6 ? UpperBlock : LowerBlock);
        placeOutputDelay(k, column, k <= 6 ? DelayRowA : DelayRowB);
    }

    // PSU 1 limits are 400 and 350, and here each coarse control gets the same maximum as its own
    // fine control.
    upDownPSU1CurrentALARM->setMax(400);
    upDownPSU1CurrentOKAY->setMax(350);
    upDownPSU1CurrentALARMdec->setMax(400);
    upDownPSU1CurrentOKAYdec->setMax(350);
    for (int k = 1; k <= 12; ++k)
        setOutputCurrentMax(k, 90, 90);
    for (int k = 1; k <= 12; ++k) {
        setOutputCurrentDefaults(k, 85, 80);
        // Delay defaults cycle through 1 to 4 seconds: outputs 1 to 4 get 1 to 4, and output 5
        // starts again at 1.
        m_outputs[k - 1].delay->setPosition((k - 1) % 4 + 1);
    }
}

void TForm_K22713::setupVLM3374()
{
    // Variant 3 has eight outputs in two blocks of four columns, with the PSU voltage set shown.
    setupCommon(3, QStringLiteral("VLM3374"), QStringLiteral("vlm3374.pdf"));
    showPsuVoltageSet();
    for (int k = 1; k <= 8; ++k) {
        // Output 5 lands in column 1 of the lower block, and columns 5 and 6 stay empty.
        const int column = (k - 1) % 4 + 1;
        placeOutputCurrent(k, column, k <= 4 ? UpperBlock : LowerBlock);
        placeOutputDelay(k, column, k <= 4 ? DelayRowA : DelayRowB);
    }

    upDownPSU1CurrentALARM->setMax(300);
    upDownPSU1CurrentOKAY->setMax(275);
    upDownPSU1CurrentALARMdec->setMax(300);
    upDownPSU1CurrentOKAYdec->setMax(275);
    for (int k = 1; k <= 8; ++k)
        setOutputCurrentMax(k, 50, k == 1 ? 49 : 50);
    for (int k = 1; k <= 8; ++k) {
        // The defaults 45 and 40 ("4,5A" and "4,0A") sit below every maximum, including output 1's
        // 49.
        setOutputCurrentDefaults(k, 45, 40);
        m_outputs[k - 1].delay->setPosition((k - 1) % 4 + 1);
    }
}
