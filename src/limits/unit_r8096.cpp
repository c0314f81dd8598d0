/*
 * Runs the R8096 window: an output level chosen from a list that pops up over the window, plus a
 * sync source and a GPI mode as radio groups. The colour of Shape_OutputLevel is the only record
 * of whether the list is open. A press on the shape opens or closes it, and the event filter
 * closes it on presses on the background, the memo or the radio groups. hideOutputLevelSelector
 * closes the list, resets the colour and refreshes the label. Every device and file button calls
 * it first, so the list is shut before a value is read or written. Device replies and loaded files
 * both reach the controls through selectValues.
 */
#include "limits/unit_r8096.h"

#include "core/guard.h"
#include "core/services.h"
#include "gain/gainengine.h"
#include "core/textfile.h"
#include "limits/limitsflow.h"
#include "limits/r8096limits.h"
#include "limits/unit_help_R8096.h"

#include <QMouseEvent>
#include <QRadioButton>

TForm_R8096* Form_R8096 = nullptr;

namespace {
// Filter passed to the open and save dialogs, limited to .R8096 files.
const char* const FileFilter = "TARVIK-config|*.R8096";
// Each level row is given a fixed height of 15 pixels through its size hint.
constexpr int LevelItemHeight = 15;

// A double click counts as a press too, so fast repeated clicks still close the list.
bool isPress(const QEvent* e)
{
    return e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick;
}
} // namespace

TForm_R8096::TForm_R8096(QWidget* parent) : TModelWindow("R8096", parent)
{
    setupUi(this);
    finishSetup();

    // Fills the list from the shared level table and selects InitialLevelIndex, the same table
    // selectValues searches.
    ListBox_OutputLevel->setItems(R8096::levelEntries(), R8096::InitialLevelIndex);
    for (int i = 0; i < ListBox_OutputLevel->count(); ++i)
        ListBox_OutputLevel->item(i)->setSizeHint(QSize(0, LevelItemHeight));
    // Raising the list stacks it above its sibling widgets, so it covers them when shown.
    ListBox_OutputLevel->raise();
    // The idle colour marks the list as closed; levelSelectorOpen compares against exactly this
    // colour.
    Shape_OutputLevel->setBrushColor(StageColour::idle());
    QFont levelFont(QStringLiteral("Arial"));
    levelFont.setPixelSize(16);
    levelFont.setBold(true);
    Label_OutputLevel->setFont(levelFont);
    rg_SYNC->setItems({QStringLiteral("48 kHz - Intern"), QStringLiteral("AES - extern")});
    rg_SYNC->setItemIndex(0);
    rg_GPI_functionality->setItems({QStringLiteral("MODE 1 (ALWAYS REPEAT ALL TRACKS)"),
                                    QStringLiteral("MODE 2 (FADERSTART, GPI START-STOP, PLAY ALL TRACKS)"),
                                    QStringLiteral("MODE 3 (GPI 1-3 START TRACK 1-3)"),
                                    QStringLiteral("MODE 4 (GPI 1-3 FADERSTART AND REPEAT TRACK 1-3)")});
    rg_GPI_functionality->setItemIndex(0);

    // Each handler is wrapped by guard, so it runs under the same protection as runGuarded calls.
    connect(Shape_OutputLevel, &TGainShape::mouseDown, this, guard([this] { Shape_OutputLevelMouseDown(); }));
    connect(ListBox_OutputLevel, &TListBox::click, this, guard([this] { ListBox_OutputLevelClick(); }));
    connect(rg_SYNC, &TRadioGroup::click, this, guard([this] { rg_SYNCClick(); }));
    connect(rg_GPI_functionality, &TRadioGroup::click, this, guard([this] { rg_GPI_functionalityClick(); }));
    // Presses that close the level list: the window background (labels and other controls
    // pass their presses on to it, so the handler looks where the press landed), the memo
    // (whose viewport keeps its presses) and anywhere inside a radio group, also on the
    // entry already chosen, which raises no click of the group.
    ScrollBoxContents->installEventFilter(this);
    ScrollBox->viewport()->installEventFilter(this);
    memo_debug->viewport()->installEventFilter(this);
    // Both the group and each of its buttons are filtered, so a press on any part of a group
    // closes the list.
    for (TRadioGroup* g : {rg_SYNC, rg_GPI_functionality}) {
        g->installEventFilter(this);
        for (int i = 0; i < g->count(); ++i)
            g->button(i)->installEventFilter(this);
    }

    connectClicks(this, {
        {BCBtn_readDevice, &TForm_R8096::BCBtn_readDeviceClick},
        {BCBtn_writeDevice, &TForm_R8096::BCBtn_writeDeviceClick},
        {BCbtn_loadFile, &TForm_R8096::BCbtn_loadFileClick},
        {BCBtn_saveFile, &TForm_R8096::BCBtn_saveFileClick},
        {BCButton2, &TForm_R8096::BCButton2Click},
        {BCBtn_show_documentation, &TForm_R8096::BCBtn_show_documentationClick},
        {BCButton3, &TForm_R8096::BCButton3Click},
        {BCButton4, &TForm_R8096::BCButton4Click},
    });

    setDebugMemo(memo_debug);
    runGuarded([this] { FormCreate(); });
}

void TForm_R8096::FormCreate()
{
    // The level label keeps its stored caption until its first update.
    checkConnectButtonEnable();
}

void TForm_R8096::checkConnectButtonEnable()
{
    enableByPortList({BCBtn_readDevice, BCBtn_writeDevice});
}

bool TForm_R8096::eventFilter(QObject* watched, QEvent* event)
{
    // Only presses are looked at; moves, releases and other events pass through untouched.
    if (isPress(event)) {
        if (watched == ScrollBoxContents || watched == ScrollBox->viewport()) {
            auto* w = static_cast<QWidget*>(watched);
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            // A press counts as a background click only when no child widget lies at that point.
            if (!w->childAt(at))
                runGuarded([this] { FormClick(); });
        } else if (watched == memo_debug->viewport()) {
            runGuarded([this] { memo_debugClick(); });
        } else {
            runGuarded([this] { hideOutputLevelSelector(); });
        }
    }
    // Every event is forwarded to the base filter and none is consumed, so radio buttons and the
    // memo still react normally to the presses that closed the list.
    return TModelWindow::eventFilter(watched, event);
}

bool TForm_R8096::levelSelectorOpen() const
{
    // Any colour other than idle counts as open, so the shape's colour must be kept in step with
    // the list's visibility.
    return Shape_OutputLevel->brushColor() != StageColour::idle();
}

void TForm_R8096::hideOutputLevelSelector()
{
    ListBox_OutputLevel->hide();
    Shape_OutputLevel->setBrushColor(StageColour::idle());
    updateOutputLevelLabel();
}

void TForm_R8096::updateOutputLevelLabel()
{
    const int i = ListBox_OutputLevel->itemIndex();
    // The entry text gets "dBu" appended with no space; with no selection (index -1) the label
    // shows "--".
    Label_OutputLevel->setText(i < 0 ? QStringLiteral("--") : ListBox_OutputLevel->itemText(i) + QStringLiteral("dBu"));
}

void TForm_R8096::Shape_OutputLevelMouseDown()
{
    // The first press opens the list in the selected colour and raises it again, in case another
    // widget was raised above it since.
    if (!levelSelectorOpen()) {
        Shape_OutputLevel->setBrushColor(StageColour::selected());
        ListBox_OutputLevel->show();
        ListBox_OutputLevel->raise();
        return;
    }
    Shape_OutputLevel->setBrushColor(StageColour::idle());
    ListBox_OutputLevel->hide();
    // The closing branch ends in hideOutputLevelSelector so the label also picks up the current
    // entry.
    hideOutputLevelSelector();
}

void TForm_R8096::ListBox_OutputLevelClick()
{
    // Picking an entry refreshes the label but leaves the list open until a press elsewhere or on
    // the shape closes it.
    updateOutputLevelLabel();
}

void TForm_R8096::FormClick()
{
    hideOutputLevelSelector();
}

void TForm_R8096::memo_debugClick()
{
    hideOutputLevelSelector();
}

void TForm_R8096::rg_SYNCClick()
{
    hideOutputLevelSelector();
}

void TForm_R8096::rg_GPI_functionalityClick()
{
    hideOutputLevelSelector();
}

void TForm_R8096::debugLine(const QString& line)
{
    memo_debug->appendPlainText(line);
}

void TForm_R8096::selectValues(int level, int sync, int mode)
{
    // The level is matched as text, so level 4 searches for the entry "4". When nothing matches,
    // the current index is kept as the fallback.
    ListBox_OutputLevel->setItemIndex(
        findListItem(R8096::levelEntries(), QString::number(level), ListBox_OutputLevel->itemIndex()));
    rg_SYNC->setItemIndex(sync);
    rg_GPI_functionality->setItemIndex(mode);
    // The label is refreshed here because setItemIndex alone does not change it.
    updateOutputLevelLabel();
}

quint8 TForm_R8096::waitForLimitsResponse(SerialPort& port, quint16 timeoutMs)
{
    R8096::Values v;
    const ReplyStatus status = R8096::readReply(port, timeoutMs, [this](const QString& l) { debugLine(l); }, v);
    if (status == StatusOk)
        selectValues(v.level, v.sync, v.mode);
    return status;
}

void TForm_R8096::BCBtn_readDeviceClick()
{
    // Closing the list first makes the label show the selection before the exchange starts.
    hideOutputLevelSelector();
    // A level that names no entry is reported as a range error, not taken as "okay".
    StatusWording wording;
    wording.namesDataRange = true;
    LimitsFlow::read(BCBtn_readDevice, BCBtn_writeDevice, [this](const QString& l) { debugLine(l); },
                     [this](SerialPort& port) { return waitForLimitsResponse(port, Proto::ReplyTimeoutMs); }, wording);
}

void TForm_R8096::BCBtn_writeDeviceClick()
{
    hideOutputLevelSelector();
    // The level is sent as the entry's text, while sync and mode go as radio indexes.
    LimitsFlow::apply(BCBtn_readDevice, BCBtn_writeDevice, [this](const QString& l) { debugLine(l); },
                      R8096::buildCommand(ListBox_OutputLevel->selectedText(), rg_SYNC->itemIndex(),
                                          rg_GPI_functionality->itemIndex()));
}

void TForm_R8096::BCbtn_loadFileClick()
{
    hideOutputLevelSelector();
    QByteArray content;
    if (!openConfigFile(this, QLatin1String(FileFilter), content))
        return;
    // An item that is not an integer raises here, before anything has changed.
    const R8096::FileOutcome outcome = R8096::checkFile(content);
    if (outcome.result != R8096::FileOutcome::Accepted) {
        Services::get().showMessage(outcome.message());
        return;
    }
    // Only an accepted file reaches selectValues; the level is then matched against the same table
    // a device reply uses.
    selectValues(outcome.values.level, outcome.values.sync, outcome.values.mode);
}

void TForm_R8096::BCBtn_saveFileClick()
{
    hideOutputLevelSelector();
    // The level goes into the file as selected text, the same form the device command uses.
    saveConfigFile(this, QLatin1String(FileFilter),
                               R8096::saveFile(ListBox_OutputLevel->selectedText(), rg_SYNC->itemIndex(),
                                               rg_GPI_functionality->itemIndex()));
}

void TForm_R8096::BCButton2Click()
{
    // Opens the R8096 help window at a corner of this window.
    openHelpAtCorner(Form_help_R8096);
}

void TForm_R8096::BCBtn_show_documentationClick()
{
    openDocumentation();
}

void TForm_R8096::BCButton3Click()
{
    openUpgradeFirmware();
}

void TForm_R8096::BCButton4Click()
{
    openUpgradeDsp();
}
