/*
 * Runs the VLM3418 window, which holds twelve limits: an ALARM and an OKAY temperature, then ten
 * output start delays. Each limit is an up-down, and beside it an edit shows the text form of its
 * position. limitUpDowns fixes the order of the limits, and limitValues, applyLimitValues, the
 * device command and the file content all use that same order. The two temperature arrows go
 * through applyPairRule, which sees both models and logs its result line. A delay arrow only
 * rewrites the text of its own edit. Device replies and accepted files both reach the controls
 * through applyLimitValues, and saving is refused when limitSetValid rejects the current set.
 */
#include "limits/unit_vlm3418.h"

#include "core/exchange.h"
#include "core/guard.h"
#include "core/services.h"
#include "core/textfile.h"
#include "limits/limitsflow.h"
#include "limits/limitsframe.h"
#include "limits/supervisionrules.h"
#include "limits/unit_help_VLM3418.h"
#include "limits/vlm3418limits.h"


TForm_VLM3418* Form_VLM3418 = nullptr;

namespace {

// Starting height, set once in FormCreate.
constexpr int HeightAtCreation = 276;
const char* const FileFilter = "TARVIK-config|*.VLM3418";

QString temperatureText(int position)
{
    // For example, position 45 gives "45 °C", with a space before the degree sign.
    return QString::number(position) + QStringLiteral(" \u00B0C");
}

QString delayText(int position)
{
    // For example, position 5 gives "5s", with no space.
    return QString::number(position) + QLatin1Char('s');
}

} // namespace

TForm_VLM3418::TForm_VLM3418(QWidget* parent) : TModelWindow("VLM3418", parent)
{
    setupUi(this);
    finishSetup();

    // Each up-down handler receives the arrow that was pressed, which the temperature pair rule
    // needs.
    connectGuarded(this, &UpDown::clicked, {
        {upDownTempALARM, &TForm_VLM3418::upDownTempALARMClick},
        {upDownTempOKAY, &TForm_VLM3418::upDownTempOKAYClick},
        {upDownOUT01Delay, &TForm_VLM3418::upDownOUT01DelayClick},
        {upDownOUT02Delay, &TForm_VLM3418::upDownOUT02DelayClick},
        {upDownOUT03Delay, &TForm_VLM3418::upDownOUT03DelayClick},
        {upDownOUT04Delay, &TForm_VLM3418::upDownOUT04DelayClick},
        {upDownOUT05Delay, &TForm_VLM3418::upDownOUT05DelayClick},
        {upDownOUT06Delay, &TForm_VLM3418::upDownOUT06DelayClick},
        {upDownOUT07Delay, &TForm_VLM3418::upDownOUT07DelayClick},
        {upDownOUT08Delay, &TForm_VLM3418::upDownOUT08DelayClick},
        {upDownOUT09Delay, &TForm_VLM3418::upDownOUT09DelayClick},
        {upDownOUT10Delay, &TForm_VLM3418::upDownOUT10DelayClick},
    });

    connectClicks(this, {
        {btn_load_LIMIT_cfg, &TForm_VLM3418::btn_load_LIMIT_cfgClick},
        {btn_save_LIMIT_cfg, &TForm_VLM3418::btn_save_LIMIT_cfgClick},
        {btn_read_LIMIT_values, &TForm_VLM3418::btn_read_LIMIT_valuesClick},
        {btn_write_LIMIT_values, &TForm_VLM3418::btn_write_LIMIT_valuesClick},
        {btn_help, &TForm_VLM3418::btn_helpClick},
        {btn_doku, &TForm_VLM3418::btn_dokuClick},
        {btn_upgrade_ATMega, &TForm_VLM3418::btn_upgrade_ATMegaClick},
    });

    runGuarded([this] { FormCreate(); });
}

void TForm_VLM3418::FormCreate()
{
    pnl_comm_buttons->setFrameShape(QFrame::NoFrame);
    // Fills every edit from the positions the up-downs start with.
    updateLimitEdits();
    // The debug memo stays below this edge until the technician enlarges the window.
    resize(width(), HeightAtCreation);
}

QVector<UpDown*> TForm_VLM3418::limitUpDowns() const
{
    // The position in this vector is the limit's index in the set: 0 and 1 are the temperatures, 2
    // to 11 are OUT 1 to OUT 10.
    return {upDownTempALARM,  upDownTempOKAY,   upDownOUT01Delay, upDownOUT02Delay, upDownOUT03Delay, upDownOUT04Delay,
            upDownOUT05Delay, upDownOUT06Delay, upDownOUT07Delay, upDownOUT08Delay, upDownOUT09Delay, upDownOUT10Delay};
}

QVector<QLineEdit*> TForm_VLM3418::delayEdits() const
{
    // Edit k belongs to the up-down at index k + 2 in limitUpDowns.
    return {editBoxOUT01Delay, editBoxOUT02Delay, editBoxOUT03Delay, editBoxOUT04Delay, editBoxOUT05Delay,
            editBoxOUT06Delay, editBoxOUT07Delay, editBoxOUT08Delay, editBoxOUT09Delay, editBoxOUT10Delay};
}

QVector<int> TForm_VLM3418::limitValues() const
{
    QVector<int> v;
    for (UpDown* u : limitUpDowns())
        v << u->position();
    return v;
}

void TForm_VLM3418::debugLine(const QString& line)
{
    // Empty lines are dropped, so a rule or outcome with nothing to report adds no blank line to
    // the memo.
    if (!line.isEmpty())
        memo_debug->appendPlainText(line);
}

void TForm_VLM3418::upDownTempALARMClick(UpDownButton arrow)
{
    // The rule sees both temperature models and the arrow; its text is logged, then the ALARM edit
    // shows ALARM's current position.
    debugLine(applyPairRule(PairLimit::Alarm, upDownTempALARM->model(), upDownTempOKAY->model(), arrow));
    editBoxTempALARM->setText(temperatureText(upDownTempALARM->position()));
}

void TForm_VLM3418::upDownTempOKAYClick(UpDownButton arrow)
{
    // Same rule, told that the OKAY arrow was pressed.
    debugLine(applyPairRule(PairLimit::Okay, upDownTempALARM->model(), upDownTempOKAY->model(), arrow));
    editBoxTempOKAY->setText(temperatureText(upDownTempOKAY->position()));
}

void TForm_VLM3418::delayClick(int output)
{
    // Output 0 (OUT 1) reads the up-down at index 2 and writes edit 0.
    delayEdits().at(output)->setText(delayText(limitUpDowns().at(output + 2)->position()));
}

void TForm_VLM3418::upDownOUT01DelayClick(UpDownButton)
{
    delayClick(0);
}

void TForm_VLM3418::upDownOUT02DelayClick(UpDownButton)
{
    delayClick(1);
}

void TForm_VLM3418::upDownOUT03DelayClick(UpDownButton)
{
    delayClick(2);
}

void TForm_VLM3418::upDownOUT04DelayClick(UpDownButton)
{
    delayClick(3);
}

void TForm_VLM3418::upDownOUT05DelayClick(UpDownButton)
{
    delayClick(4);
}

void TForm_VLM3418::upDownOUT06DelayClick(UpDownButton)
{
    delayClick(5);
}

void TForm_VLM3418::upDownOUT07DelayClick(UpDownButton)
{
    delayClick(6);
}

void TForm_VLM3418::upDownOUT08DelayClick(UpDownButton)
{
    delayClick(7);
}

void TForm_VLM3418::upDownOUT09DelayClick(UpDownButton)
{
    delayClick(8);
}

void TForm_VLM3418::upDownOUT10DelayClick(UpDownButton)
{
    delayClick(9);
}

void TForm_VLM3418::btn_read_LIMIT_valuesClick()
{
    // The wording selects messages for conversion and range failures of the reply.
    LimitsFlow::readToMemo(
        btn_read_LIMIT_values, btn_write_LIMIT_values, [this](const QString& l) { debugLine(l); },
        [this](SerialPort& port) { return waitForLimitsResponse(port, Proto::ReplyTimeoutMs); },
        Wording::conversionAndRange());
}

void TForm_VLM3418::btn_write_LIMIT_valuesClick()
{
    // The command is built inside a callback, so limitValues is read when the flow asks for it.
    LimitsFlow::writeToMemo(btn_read_LIMIT_values, btn_write_LIMIT_values, [this](const QString& l) { debugLine(l); },
                            [this] { return Vlm3418::buildCommand(limitValues()); });
}

void TForm_VLM3418::btn_load_LIMIT_cfgClick()
{
    QByteArray content;
    if (!openConfigFile(this, QLatin1String(FileFilter), content))
        return;
    // An item that is not an integer raises here, before anything has changed.
    const Vlm3418::FileOutcome outcome = Vlm3418::checkFile(content);
    if (outcome.result != Vlm3418::FileOutcome::Accepted) {
        // The message box only says the file is invalid; the detail goes to the memo.
        Services::get().showMessage(QStringLiteral("file invalid"));
        debugLine(outcome.memoLine());
        return;
    }
    applyLimitValues(outcome.values);
}

void TForm_VLM3418::btn_save_LIMIT_cfgClick()
{
    // Saving stops here with a message when the current set fails the check; nothing is written.
    if (!limitValuesValid()) {
        Services::get().showMessage(QStringLiteral("invalid value(s)"));
        return;
    }
    saveConfigFile(this, QLatin1String(FileFilter), Vlm3418::saveFile(limitValues()));
}

void TForm_VLM3418::btn_helpClick()
{
    openHelpAtCorner(Form_help_VLM3418);
}

void TForm_VLM3418::btn_dokuClick()
{
    openDocumentation();
}

void TForm_VLM3418::btn_upgrade_ATMegaClick()
{
    openUpgradeFirmware();
}

void TForm_VLM3418::updateLimitEdits()
{
    editBoxTempALARM->setText(temperatureText(upDownTempALARM->position()));
    editBoxTempOKAY->setText(temperatureText(upDownTempOKAY->position()));
    const QVector<UpDown*> limits = limitUpDowns();
    const QVector<QLineEdit*> edits = delayEdits();
    // The loop runs over the ten delay edits, reading the up-down two places further on.
    for (int k = 0; k < edits.size(); ++k)
        edits.at(k)->setText(delayText(limits.at(k + 2)->position()));
}

void TForm_VLM3418::applyLimitValues(const QVector<int>& values)
{
    const QVector<UpDown*> limits = limitUpDowns();
    // Only the first min(12, values.size()) positions are set; extra values are ignored and
    // missing ones leave their up-downs as they were.
    for (int i = 0; i < limits.size() && i < values.size(); ++i)
        limits.at(i)->setPosition(qint16(values.at(i)));
    updateLimitEdits();
}

quint8 TForm_VLM3418::waitForLimitsResponse(SerialPort& port, quint16 timeoutMs)
{
    QVector<int> values;
    const ReplyStatus status =
        Vlm3418::readReply(port, timeoutMs, [this](const QString& line) { debugLine(line); }, values);
    // The positions change only on StatusOk; other statuses return with the controls untouched.
    if (status == StatusOk)
        applyLimitValues(values);
    return status;
}

bool TForm_VLM3418::limitValuesValid() const
{
    // Applies the same set check to the twelve values that would be saved.
    return Vlm3418::limitSetValid(limitValues());
}
