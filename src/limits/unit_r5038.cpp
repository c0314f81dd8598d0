/*
 * Runs the R5038 window, where two track bars and two radio groups hold attack, release, input
 * priority and generator rate. The four controls are the only store of the settings: settings()
 * collects them into an R5038::Settings value, and setSettings() writes one back. The device write
 * and file save read them through settings(). A device read that ends with StatusOk and a file
 * load that is accepted both set them through setSettings(). The four IN test buttons skip the
 * settings and each send one fixed service frame over a fresh port session.
 */
#include "limits/unit_r5038.h"

#include "core/guard.h"
#include "core/services.h"
#include "core/textfile.h"
#include "limits/limitsflow.h"


TForm_R5038* Form_R5038 = nullptr;

namespace {
// Window height while the debug memo is hidden; it is used at creation and by the visibility
// toggle.
constexpr int HeightWithoutMemo = 356;
constexpr int HeightWithMemo = 562;
constexpr int ContentWidth = 1074;
// The scrolled content ends above the memo while the memo is hidden.
constexpr int ContentHeightWithoutMemo = 352;
// With the memo shown, the scrolled content reaches the full window height of 562.
constexpr int ContentHeightWithMemo = 562;
// Filter passed to both the open and the save dialog, so only .R5038 files are offered.
const char* const FileFilter = "TARVIK-config|*.R5038";
} // namespace

TForm_R5038::TForm_R5038(QWidget* parent) : TModelWindow("R5038", parent)
{
    // setupUi creates every widget the later lines touch, so it must run before finishSetup and
    // before any control is configured.
    setupUi(this);
    finishSetup();
    rg_Priority->setItems({QStringLiteral("IN1 - IN2"), QStringLiteral("IN1 - INTERNAL GENERATOR"),
                           QStringLiteral("IN1 - IN2 - INTERNAL GENERATOR")});
    // Index 0 selects "IN1 - IN2" until a read or a file load replaces it.
    rg_Priority->setItemIndex(0);
    rg_Generator->setItems({QStringLiteral("44.1 kHz"), QStringLiteral("48 kHz"), QStringLiteral("96 kHz")});
    // Index 1 selects 48 kHz as the starting generator rate.
    rg_Generator->setItemIndex(1);

    // HELP (BCButton2) has no handler: the window has no help window.
    connectClicks(this, {
        {BCBtn_readDevice, &TForm_R5038::BCBtn_readDeviceClick},
        {BCBtn_writeDevice, &TForm_R5038::BCBtn_writeDeviceClick},
        {BCbtn_loadFile, &TForm_R5038::BCbtn_loadFileClick},
        {BCBtn_saveFile, &TForm_R5038::BCBtn_saveFileClick},
        {btn_open_docu, &TForm_R5038::btn_open_docuClick},
        {BCButton3, &TForm_R5038::BCButton3Click},
        {BCButton4, &TForm_R5038::BCButton4Click},
        {btn_test_IN_1_ON, &TForm_R5038::btn_test_IN_1_ONClick},
        {btn_test_IN_1_OFF, &TForm_R5038::btn_test_IN_1_OFFClick},
        {btn_test_IN_2_ON, &TForm_R5038::btn_test_IN_2_ONClick},
        {btn_test_IN_2_OFF, &TForm_R5038::btn_test_IN_2_OFFClick},
    });

    setDebugMemo(memo_debug);
    // The base class switches between these two heights when the memo is toggled.
    setToggleHeights(HeightWithMemo, HeightWithoutMemo);
    // FormCreate runs last, after the widgets exist and the buttons are connected.
    runGuarded([this] { FormCreate(); });
}

void TForm_R5038::FormCreate()
{
    checkConnectButtonEnable();
    // Only the height changes, so the window opens with the memo below its lower edge.
    resize(width(), HeightWithoutMemo);
}

void TForm_R5038::checkConnectButtonEnable()
{
    enableByPortList({BCBtn_readDevice, BCBtn_writeDevice});
}

void TForm_R5038::toggle_visibilityExecute()
{
    // The base toggle runs first, so isVisibleTo already reports the new memo state when the
    // content is resized.
    TModelWindow::toggle_visibilityExecute();
    ScrollBoxContents->resize(ContentWidth,
                              memo_debug->isVisibleTo(this) ? ContentHeightWithMemo : ContentHeightWithoutMemo);
}

void TForm_R5038::debugLine(const QString& line)
{
    memo_debug->appendPlainText(line);
}

R5038::Settings TForm_R5038::settings() const
{
    R5038::Settings s;
    s.attack = BCTrackbar_Attack->value();
    s.release = BCTrackbar_Release->value();
    s.priority = rg_Priority->itemIndex();
    s.generator = rg_Generator->itemIndex();
    return s;
}

void TForm_R5038::setSettings(const R5038::Settings& s)
{
    BCTrackbar_Attack->setValue(s.attack);
    BCTrackbar_Release->setValue(s.release);
    rg_Priority->setItemIndex(s.priority);
    rg_Generator->setItemIndex(s.generator);
}

// The controls change only on StatusOk; any other status leaves them as they were and is passed
// back to LimitsFlow::read unchanged.
quint8 TForm_R5038::waitForLimitsResponse(SerialPort& port, quint16 timeoutMs)
{
    R5038::Settings s;
    const ReplyStatus status = R5038::readReply(port, timeoutMs, [this](const QString& l) { debugLine(l); }, s);
    if (status == StatusOk)
        setSettings(s);
    return status;
}

void TForm_R5038::BCBtn_readDeviceClick()
{
    // The flow gets both device buttons, the memo logger and a waiter that parses the reply with
    // the standard reply timeout.
    LimitsFlow::read(BCBtn_readDevice, BCBtn_writeDevice, [this](const QString& l) { debugLine(l); },
                     [this](SerialPort& port) { return waitForLimitsResponse(port, Proto::ReplyTimeoutMs); });
}

void TForm_R5038::BCBtn_writeDeviceClick()
{
    // The command is built from the controls as they stand at the moment of the click.
    LimitsFlow::apply(BCBtn_readDevice, BCBtn_writeDevice, [this](const QString& l) { debugLine(l); },
                      R5038::buildCommand(settings()));
}

void TForm_R5038::BCbtn_loadFileClick()
{
    QByteArray content;
    // A cancelled dialog or a failed read returns here with the controls untouched.
    if (!openConfigFile(this, QLatin1String(FileFilter), content))
        return;
    // An item that is not an integer raises here, before anything has changed.
    const R5038::FileOutcome outcome = R5038::checkFile(content);
    // A rejected file shows its message and changes nothing; only an accepted outcome reaches
    // setSettings.
    if (outcome.result != R5038::FileOutcome::Accepted) {
        Services::get().showMessage(outcome.message());
        return;
    }
    setSettings(outcome.settings);
}

void TForm_R5038::BCBtn_saveFileClick()
{
    // The file content is built from the current controls, the same source the device write uses.
    saveConfigFile(this, QLatin1String(FileFilter), R5038::saveFile(settings()));
}

void TForm_R5038::btn_open_docuClick()
{
    openDocumentation();
}

void TForm_R5038::BCButton3Click()
{
    openUpgradeFirmware();
}

void TForm_R5038::BCButton4Click()
{
    openUpgradeDsp();
}

void TForm_R5038::sendService(R5038::Service service)
{
    // Each service call opens its own port session, held only for the length of this method.
    PortSession session;
    const QByteArray frame = R5038::serviceFrame(service);
    // The frame is logged to the memo before it is sent.
    debugLine(LimitsFlow::sendingLine(frame));
    session->sendString(frame);
}

void TForm_R5038::btn_test_IN_1_ONClick()
{
    sendService(R5038::Service::In1On);
}

void TForm_R5038::btn_test_IN_1_OFFClick()
{
    sendService(R5038::Service::In1Off);
}

void TForm_R5038::btn_test_IN_2_ONClick()
{
    sendService(R5038::Service::In2On);
}

void TForm_R5038::btn_test_IN_2_OFFClick()
{
    sendService(R5038::Service::In2Off);
}
