/*
 * Runs the gain window's flows on controls a window binds to it. The constructor sizes one stage
 * slot per described stage and a radio and a checkbox slot per flag. The bind calls fill those
 * slots; `values()` and `setValues` dereference them, so every stage, and every flag as its kind
 * requires, must be bound first. Stage clicks keep selection state in each shape's fill colour.
 * READ DEVICE, APPLY and key commands each hold a PortSession, send a frame, wait for a reply or
 * acknowledgement and show a message. SAVE and LOAD move the values through a config file.
 */
#include "gain/gainpanel.h"

#include "core/exchange.h"
#include "core/lclwidgets.h"
#include "core/services.h"
#include "core/textfile.h"
#include "gain/gainwidgets.h"

#include <QCheckBox>
#include <QLabel>

// Shown by `apply` and `saveConfig` when `validateGains` fails.
static const QString InvalidValues = QStringLiteral("invalid value(s)");

TGainPanel::TGainPanel(const TGainPanelDesc& desc, QWidget* window) : m_desc(desc), m_window(window)
{
    // One slot per described stage and flag, so later calls can index by descriptor position. Each
    // flag gets both a radio and a checkbox slot; only the one matching its kind is ever read.
    m_stages.resize(desc.stages.size());
    m_radios.resize(desc.flags.size());
    m_checks.resize(desc.flags.size());
}

void TGainPanel::bindStage(int index, TGainShape* shape, TListBox* list, QLabel* label)
{
    const TGainStageDef& def = m_desc.stages.at(index);
    TGainStage& s = m_stages[index];
    s.shape = shape;
    s.list = list;
    s.label = label;
    s.prefix = def.prefix;
    s.suffix = def.suffix;
    s.noSelection = def.noSelection;
    // The list starts on the descriptor's initial step, which is what `values()` reports until
    // something changes it.
    list->setItems(def.steps.entries, def.steps.initial);
    // Hidden until `stageClick` opens it.
    list->hide();
    if (shape) {
        // `stageClick` compares against exactly this colour to decide between opening and closing.
        shape->setBrushColor(StageColour::idle());
        shape->setVisible(def.shown);
    }
    if (label) {
        // Opaque: the signal line behind a label must never run through its text (a minus
        // sign would merge with it).
        QPalette pal = label->palette();
        // `m_labelBackground` is read only here, so a later `setLabelBackground` does not reach
        // labels already bound.
        pal.setColor(QPalette::Window, m_labelBackground);
        label->setPalette(pal);
        label->setAutoFillBackground(true);
        label->setVisible(def.shown);
    }
}

void TGainPanel::bindFlag(int index, TRadioGroup* group)
{
    m_radios[index] = group;
}

void TGainPanel::bindFlag(int index, QCheckBox* box)
{
    m_checks[index] = box;
}

// Stages come first, in stage order, then flags in flag order: a radio gives its item index and a
// checkbox gives 1 or 0. For example, stages on entries 3 and 0 and one checked box give stages
// {3, 0} and flags {1}.
GainValues TGainPanel::values() const
{
    GainValues v;
    for (const TGainStage& s : m_stages)
        v.stages << s.list->itemIndex();
    for (int i = 0; i < m_desc.flags.size(); ++i) {
        if (m_desc.flags.at(i).kind == TGainFlagDef::Radio)
            v.flags << m_radios.at(i)->itemIndex();
        else
            v.flags << (m_checks.at(i)->isChecked() ? 1 : 0);
    }
    return v;
}

// Only the stages and flags named in `order` are set, in that sequence, so `order` also fixes the
// order in which their change handlers run.
void TGainPanel::setValues(const GainValues& v, const QVector<GainValueRef>& order)
{
    // Each assignment raises the control's own change handler, as a technician's would.
    for (const GainValueRef& ref : order) {
        if (ref.kind == GainValueRef::Stage) {
            m_stages.at(ref.index).list->setItemIndex(v.stages.at(ref.index));
        } else if (m_desc.flags.at(ref.index).kind == TGainFlagDef::Radio) {
            m_radios.at(ref.index)->setItemIndex(v.flags.at(ref.index));
        } else {
            m_checks.at(ref.index)->setChecked(v.flags.at(ref.index) != 0);
        }
    }
}

void TGainPanel::stageClick(int index)
{
    TGainStage& s = m_stages[index];
    if (!s.shape)
        return;
    // An idle-coloured shape means its list is closed, so this click opens it; any other colour
    // closes it.
    if (s.shape->brushColor() == StageColour::idle()) {
        // Closes every list and resets every shape first, so this stage's list is the only one
        // this call leaves open.
        hideGainSelectors();
        s.shape->setBrushColor(StageColour::selected());
        s.list->show();
        // Raised so the list sits above the picture and shapes that share its area.
        s.list->raise();
    } else {
        s.shape->setBrushColor(StageColour::idle());
        s.list->hide();
        // Refreshing the labels on close makes them show the step just picked.
        updateGainLabels();
    }
}

void TGainPanel::updateGainLabels()
{
    for (const TGainStage& s : m_stages) {
        if (!s.label)
            continue;
        const int i = s.list->itemIndex();
        // A label with no selection (index -1) shows `noSelection`. Otherwise the entry text is
        // wrapped: prefix "x", entry "6" and suffix "y" give "x6y".
        s.label->setText(i < 0 ? s.noSelection : s.prefix + s.list->itemText(i) + s.suffix);
    }
}

void TGainPanel::hideGainSelectors()
{
    for (const TGainStage& s : m_stages) {
        s.list->hide();
        if (s.shape)
            s.shape->setBrushColor(StageColour::idle());
    }
    updateGainLabels();
}

bool TGainPanel::validateGains() const
{
    const GainValues v = values();
    // The hook sees the values whether or not they pass.
    if (m_hooks.validation)
        m_hooks.validation(v);
    return gainValuesValid(m_desc, v);
}

void TGainPanel::checkConnectButtonEnable()
{
    // The exchange buttons are enabled only while the port list has at least one entry. The
    // window's extra rule then runs with the same flag.
    const bool listed = portListCount() > 0;
    for (QWidget* b : m_exchangeButtons)
        b->setEnabled(listed);
    if (m_extraRule)
        m_extraRule(listed);
}

void TGainPanel::setReadWriteEnabled(bool on)
{
    if (m_read)
        m_read->setEnabled(on);
    if (m_write)
        m_write->setEnabled(on);
}

void TGainPanel::readDevice()
{
    // Closes open selectors before the exchange, which also refreshes the labels.
    hideGainSelectors();
    if (m_disableDuringExchange)
        setReadWriteEnabled(false);
    {
        // The inner block bounds the session, so the message comes before it ends and the buttons
        // come back only after.
        PortSession session;
        session->sendString(makeFrame(GainWords::Read));
        // On success this call has already written the reply's values into the controls.
        const int status = waitForGainDataResponse(session.port(), Proto::ReplyTimeoutMs);
        // The descriptor picks which wording the status text uses.
        const StatusWording wording = m_desc.namesConversionError ? Wording::conversion() : Wording::plain();
        // Shown while the port is still open, as every exchange does.
        Services::get().showMessage(replyStatusText(status, session->lastErrorText(), wording));
    }
    if (m_disableDuringExchange)
        setReadWriteEnabled(true);
}

int TGainPanel::waitForGainDataResponse(SerialPort& port, quint16 timeoutMs)
{
    // Asks for as many bytes as the descriptor's frame holds, then purges the port before any
    // check of what arrived.
    const QByteArray reply = port.recvString(m_desc.frame.length(), timeoutMs);
    port.purge();
    if (m_hooks.rawReply)
        m_hooks.rawReply(reply);
    // A port error wins over whatever bytes arrived; `rawReply` has already seen them.
    if (port.lastError() != 0)
        return StatusPortError;
    // The current values are passed along with the reply to `readGainReply`.
    const GainReplyResult r = readGainReply(m_desc, reply, values());
    // A conversion error still counts as accepted: the values are taken over and that status is
    // returned. Any other failing status returns with the controls untouched.
    if (r.status != StatusOk && r.status != StatusConversionError)
        return r.status;
    if (m_hooks.acceptedReply)
        m_hooks.acceptedReply(reply);
    // Raises each control's change handler in the descriptor's take-over order.
    setValues(r.values, replyTakeOverOrder(m_desc));
    if (m_enableAfterRead)
        checkConnectButtonEnable();
    updateGainLabels();
    return r.status;
}

void TGainPanel::apply()
{
    hideGainSelectors();
    if (m_disableDuringExchange)
        setReadWriteEnabled(false);
    // Invalid values open no port session; the message is shown and the buttons are restored.
    if (!validateGains()) {
        Services::get().showMessage(InvalidValues);
    } else {
        // `frameBuilt` sees the frame before the session exists and `commandFrame` sees it after,
        // right before sending.
        const QByteArray frame = buildGainCommand(m_desc, values());
        if (m_hooks.frameBuilt)
            m_hooks.frameBuilt(frame);
        PortSession session;
        if (m_hooks.commandFrame)
            m_hooks.commandFrame(frame);
        session->sendString(frame);
        // "okay" only when the acknowledgement arrives within `Proto::AckTimeoutMs`.
        const bool acked = waitForAckAndPurge(session.port(), Proto::AckTimeoutMs);
        Services::get().showMessage(acked ? QStringLiteral("okay") : writeTimeoutText(session->lastErrorText()));
    }
    if (m_disableDuringExchange)
        setReadWriteEnabled(true);
}

void TGainPanel::sendKey(int key)
{
    // Accepts keys from 1 up to the smaller of `keyCount` and 9, so the number is sent as a single
    // digit. With `keyCount` 12, key 10 is ignored.
    if (key < 1 || key > m_desc.keyCount || key > 9)
        return;
    hideGainSelectors();
    PortSession session;
    session->sendString(makeFrame(GainWords::Key, QByteArray::number(key)));
    // Only a failure is reported; a successful key command shows nothing.
    if (!waitForAckAndPurge(session.port(), Proto::AckTimeoutMs))
        Services::get().showMessage(QStringLiteral("request failed (") + session->lastErrorText() + QLatin1Char(')'));
}

void TGainPanel::saveConfig()
{
    // Invalid values stop the save before any file dialog opens.
    if (!validateGains()) {
        Services::get().showMessage(InvalidValues);
        return;
    }
    QString error;
    // The file text is built by a callback from the values at the moment `saveConfigFile` calls
    // it. A failure with an empty error text shows nothing.
    if (!saveConfigFile(m_window, m_desc.dialogFilter(), [this] { return buildGainFile(m_desc, values()); }, &error)
        && !error.isEmpty())
        Services::get().showMessage(error);
}

void TGainPanel::loadConfig()
{
    QByteArray content;
    QString error;
    if (!openConfigFile(m_window, m_desc.dialogFilter(), content, &error)) {
        if (!error.isEmpty())
            Services::get().showMessage(error);
        return;
    }
    GainValues loaded;
    // `checkGainFile` fills `loaded` and returns a non-empty problem text when the file is
    // rejected; `fileCheck` reports each check.
    const QString problem = checkGainFile(m_desc, configFileItems(content), values(), loaded, m_hooks.fileCheck);
    if (!problem.isEmpty()) {
        Services::get().showMessage(problem);
        return;
    }
    // `setValues` does not touch the labels, so they are refreshed afterwards.
    setValues(loaded, m_desc.file.order);
    updateGainLabels();
}
