/*
 * Builds the shared panel description and the control wiring for a family of level-gain windows.
 * r6115FamilyPanel describes twelve amplifier stages and a limiter, a three-entry CONFIG radio and
 * one check flag, and a frame and file that carry the thirteen stage values followed by both
 * flags. A window calls bindFamily first: it creates the TGainPanel, binds stages and flags to it,
 * and sends raw replies and command frames to the memo. bindStageClicks and bindButtons then
 * connect shapes and buttons to handlers, and the stage handlers use the m_panel that bindFamily
 * creates.
 */
#include "gain/r6115family.h"

#include "core/guard.h"
#include "gain/unit_R8049.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// Positions of the flags in d.flags, in the order they are appended; GainValueRef::flag and
// bindFlag take these indices.
enum Flag { FlagConfig = 0, FlagSwitch = 1 };
}

// shownStages counts from 1, so stage i sits at index i - 1 in d.stages, and 13 is the limiter.
TGainPanelDesc r6115FamilyPanel(const QString& model, const QSet<int>& shownStages)
{
    TGainPanelDesc d;
    d.model = model;
    // Names are padded to two digits, so i = 3 gives "Amplifier_03". Stages 2 and 10 (indices 1
    // and 9) take dimSteps21, which is why bindFamily rounds shapes[1] and shapes[9].
    for (int i = 1; i <= 12; ++i) {
        const bool dim = i == 2 || i == 10;
        d.stages << TGainStageDef{QStringLiteral("Amplifier_%1").arg(i, 2, 10, QLatin1Char('0')),
                                  dim ? dimSteps21() : TGainStepList::gain41(), QStringLiteral("dB"),
                                  shownStages.contains(i)};
    }
    // The limiter is the thirteenth stage, index 12, and is shown only when 13 is in shownStages.
    d.stages << TGainStageDef{QStringLiteral("Limiter"), limiterSteps5(), QStringLiteral("dBu"), shownStages.contains(13)};
    // Three entries, matching the MODE-1..MODE-3 items set in bindFamily, starting at the first,
    // as setItemIndex(0) there does.
    d.flags << TGainFlagDef{QStringLiteral("CONFIG"), TGainFlagDef::Radio, 3, 0};
    d.flags << TGainFlagDef{QStringLiteral("cb_disableButton"), TGainFlagDef::Check, 0, 0};
    // The frame has fifteen fields: stage indices 0..12 in order, then CONFIG and the check flag.
    // The file uses the same order.
    for (int i = 0; i < 13; ++i)
        d.frame.fields << GainValueRef::stage(i);
    d.frame.fields << GainValueRef::flag(FlagConfig) << GainValueRef::flag(FlagSwitch);
    // Stages go on the wire in Signed form; the K23804 and K23817 descriptions use Index2.
    d.frame.stageForm = WireForm::Signed;
    d.file.order = d.frame.fields;
    d.namesConversionError = true;
    return d;
}

// Only forwards the row name; m_panel stays empty until bindFamily runs.
TR6115FamilyWindow::TR6115FamilyWindow(const char* frameRowName, QWidget* parent) : TLevelGainWindow(frameRowName, parent)
{
}

TR6115FamilyWindow::~TR6115FamilyWindow() = default;

void TR6115FamilyWindow::bindFamily(const TGainPanelDesc& desc, const TR6115FamilyStages& stages, TRadioGroup* config,
                                    QCheckBox* flag, QPlainTextEdit* memo, const QColor& labelBackground)
{
    // Both the base and m_memo keep the memo, and the log lambda below reads m_memo each time it
    // is called.
    setDebugMemo(memo);
    m_memo = memo;
    // Every later bindStage, bindFlag and hook call goes to this panel; calling bindFamily again
    // replaces it.
    m_panel = std::make_unique<TGainPanel>(desc, this);
    m_panel->setLabelBackground(labelBackground);
    // Indices 1 and 9 are stages 2 and 10, the dim stages of r6115FamilyPanel.
    stages.shapes[1]->setForm(TGainShape::RoundedSquare);
    stages.shapes[9]->setForm(TGainShape::RoundedSquare);
    // All thirteen stages are bound, including the limiter, whose shapes[12] is nullptr in layouts
    // built by familyStages.
    for (int i = 0; i < 13; ++i) {
        m_panel->bindStage(i, stages.shapes[i], stages.lists[i], stages.labels[i]);
        // Every list refreshes its label at once, the first dim stage's too.
        connect(stages.lists[i], &TListBox::selectionChange, this, guard([this] { ListBox_SelectionChange(); }));
    }
    // Three items, to match the radio count of the CONFIG flag in the description.
    config->setItems({QStringLiteral("MODE-1"), QStringLiteral("MODE-2"), QStringLiteral("MODE-3")});
    config->setItemIndex(0);
    m_panel->bindFlag(FlagConfig, config);
    m_panel->bindFlag(FlagSwitch, flag);
    // READ DEVICE and APPLY are never disabled, and no read runs the port-list rule.
    m_panel->setEnableAfterRead(false);

    TGainMemoHooks hooks;
    // Both hooks share this one lambda, so every memo line goes through m_memo.
    auto log = [this](const QString& line) { m_memo->appendPlainText(line); };
    // Prefixes the byte count and brackets the reply with underscores: a 4-byte reply "abcd" logs
    // "(4)_abcd_".
    hooks.rawReply = [log](const QByteArray& received) {
        log(QStringLiteral("(%1)_").arg(received.size()) + QString::fromLatin1(received) + QLatin1Char('_'));
    };
    hooks.commandFrame = [log](const QByteArray& frame) { log(QString::fromLatin1(frame)); };
    m_panel->setMemoHooks(hooks);
}

// The handler is captured as a member pointer, so any no-argument member can be bound; guard wraps
// the call.
void TR6115FamilyWindow::bindShape(TGainShape* shape, void (TR6115FamilyWindow::*handler)())
{
    connect(shape, &TGainShape::mouseDown, this, guard([this, handler] { (this->*handler)(); }));
}

void TR6115FamilyWindow::bindStageClicks(const TR6115FamilyStages& stages, std::initializer_list<int> stageNumbers)
{
    using W = TR6115FamilyWindow;
    // The handler of each stage's own shape, in stage order; stage 10's is the rounded
    // shape named after the limiter.
    static void (W::*const handlers[])() = {
        &W::Shape_Amp1MouseDown,        &W::Shape_Amp2MouseDown,        &W::Shape_Amplifier_3MouseDown,
        &W::Shape_Amplifier_4MouseDown, &W::Shape_Amplifier_5MouseDown, &W::Shape_Amplifier_6MouseDown,
        &W::Shape_Amplifier_7MouseDown, &W::Shape_Amplifier_8MouseDown, &W::Shape_Amplifier_9MouseDown,
        &W::Shape_LimiterMouseDown,     &W::Shape_Amplifier_11MouseDown, &W::Shape_Gain_2MouseDown};
    // Stage numbers count from 1: n = 3 binds shapes[2] to Shape_Amplifier_3MouseDown. Only 1..12
    // are valid, because handlers has twelve entries and the limiter has no shape.
    for (int n : stageNumbers)
        bindShape(stages.shapes[n - 1], handlers[n - 1]);
}

void TR6115FamilyWindow::bindButtons(QPushButton* load, QPushButton* save, QPushButton* read, QPushButton* write,
                                     QPushButton* help, QPushButton* doku)
{
    // Button_Help_ConfigClick is pure virtual here, so each window's own help handler runs.
    connectClicks(this, {
        {load, &TR6115FamilyWindow::btn_load_GAIN_cfgClick},
        {save, &TR6115FamilyWindow::btn_save_GAIN_cfgClick},
        {read, &TR6115FamilyWindow::btn_read_GAIN_valuesClick},
        {write, &TR6115FamilyWindow::btn_write_GAIN_valuesClick},
        {help, &TR6115FamilyWindow::Button_Help_ConfigClick},
        {doku, &TR6115FamilyWindow::btn_dokuClick},
    });
}
