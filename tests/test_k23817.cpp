// The K23817 window on the gain engine: stages, labels, enabling, READ DEVICE, APPLY,
// key commands, SAVE and LOAD, against the simulated device behind the fake line.
#include "gain/unit_K23817.h"
#include "gain/unit_help_K23817.h"
#include "gaindevice.h"
#include "gainstages.h"
#include "unit_startup.h"
#include "windowsfixture.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <tuple>

// Holds one QtTest case per private slot for the K23817 gain window, Form_K23817. QtTest calls
// init before, and cleanup after, every test function and every data row, so each row starts from
// a window at its initial values. Stage numbers follow panel().stage(): 0 handset mic, 1 headset
// mic, 2 phone receive, 3 handset speaker, 4 headset phones, 5 phone transmit, 6 AES in, 7
// analogue in, 8 AES out, 9 analogue out, 10 self recording, 11 telephone recording, 12 limiter.
class TestK23817 : public QObject, private ScriptedLine {
    Q_OBJECT
private slots:
    // Starts the line first, because the K23817Device is built on *device, then makes a fresh
    // temporary directory for files written by SAVE and LOAD tests.
    void init();
    // Tears down in reverse order: the K23817Device built on *device goes before the line is
    // stopped, and the temporary directory goes last.
    void cleanup();

    void initialState();
    void stageClicks();
    void everyShownStageOpensItsOwnList_data();
    void everyShownStageOpensItsOwnList();
    void everyFramingByteIsChecked_data();
    void everyFramingByteIsChecked();
    void saveLoadsAgain_data();
    void saveLoadsAgain();
    void labelsFollowSelection();
    void missingSelectionRefusesApplyAndSave();
    void read_data();
    void read();
    void readRunsTheEnablingRule();
    void readShowsResultWhilePortOpen();
    void applyAndKeyShowResultWhilePortOpen();
    void apply_data();
    void apply();
    void applySendsTheCheckBox();
    void keys_data();
    void keys();
    void keyOutOfRangeDoesNothing_data();
    void keyOutOfRangeDoesNothing();
    void keyFailure();
    void saveThenLoadReproducesEverything();
    void load_data();
    void load();
    void loadNotANumberIsReportedAndChangesNothing();
    void saveFailures();
    void fileDialogsCancelled();
    void enablingWithEmptyPortList();
    void selfRecBoxDrivesKeyFive();
    void filterPicture();
    void frameConventions();
    void helpWindow();
    void readSetsEveryStageThroughItsOwnControls();
    void exchangesWaitFiveSeconds();
    void tabFocusSelectsNothing();
    void negativeValuesAreLegible();

private:
    // Every test works on the one global Form_K23817; it is not created here.
    TForm_K23817* w() const { return Form_K23817; }
    void setReply(const QByteArray& payload);
    // Sets a stage's list index directly, as if the user picked that entry; the stage's label
    // follows the index, as labelsFollowSelection checks. Index -1 leaves the list with no
    // selection.
    void select(int stage, int index) { w()->panel().stage(stage).list->setItemIndex(index); }
    int selected(int stage) const { return w()->panel().stage(stage).list->itemIndex(); }

    // Wraps the shared *device with K23817 behaviour: the reply to READ DEVICE, whether writes are
    // accepted, and the settings and keys it received.
    std::unique_ptr<K23817Device> k;
    std::unique_ptr<QTemporaryDir> dir;
};

void TestK23817::init()
{
    startLine();
    k = std::make_unique<K23817Device>(*device);
    dir = std::make_unique<QTemporaryDir>();
}

void TestK23817::cleanup()
{
    k.reset();
    stopLine();
    dir.reset();
}

// Gathers the shapes of all 13 stages in stage order, 0 to 11 the gains and 12 the limiter.
static QList<TGainShape*> shapes(TForm_K23817* w)
{
    QList<TGainShape*> out;
    for (int i = 0; i < 13; ++i)
        out << w->panel().stage(i).shape;
    return out;
}

// Checks the window as created: its title, size, stay-on-top flag, stage colours and lists,
// captions, enabled buttons and the labels in the signal-path picture.
void TestK23817::initialState()
{
    QCOMPARE(w()->windowTitle(), QStringLiteral("KVF ZORVI SERVICE PROGRAM, TARVIK UNITS 06.05.2019"));
    QCOMPARE(w()->size(), QSize(1288, 741));
    QVERIFY(w()->windowFlags() & Qt::WindowStaysOnTopHint);
    for (int i = 0; i < 13; ++i) {
        const TGainStage& s = w()->panel().stage(i);
        QCOMPARE(s.shape->brushColor(), QColor(255, 255, 0));
        QVERIFY(s.list->isHidden());
        // Gain lists start at index 20, which reads "0dB" because a gain list of 41 entries runs
        // from 20dB at index 0 down to -20dB at index 40; the limiter list starts at index 0,
        // "0dBu".
        QCOMPARE(s.list->itemIndex(), i == 12 ? 0 : 20);
        QCOMPARE(s.label->text(), i == 12 ? QStringLiteral("0dBu") : QStringLiteral("0dB"));
        // Stages 10 and 11, the two recording gains, have no visible shape or label, although
        // their lists still hold values that APPLY and SAVE use.
        const bool hiddenStage = i == 10 || i == 11;
        QCOMPARE(s.shape->isHidden(), hiddenStage);
        QCOMPARE(s.label->isHidden(), hiddenStage);
    }
    QCOMPARE(w()->ListBox_Gain_Handset_Mic->count(), 41);
    QCOMPARE(w()->ListBox_Limiter->count(), 21);
    QCOMPARE(w()->Shape_Limiter->size(), QSize(71, 48));
    QCOMPARE(w()->Shape_Gain_Tel_in->size(), QSize(50, 50));
    QCOMPARE(w()->ListBox_Gain_Tel_in->width(), 74);
    QCOMPARE(w()->Shape_Filt_ONOFF->size(), QSize(55, 57));
    // Index 1 is "FILTER OFF", which is why the picture without the filter shows and Image_filt is
    // hidden.
    QCOMPARE(w()->FILTER->itemIndex(), 1);
    QCOMPARE(w()->FILTER->items(), (QStringList{"FILTER ON", "FILTER OFF"}));
    QVERIFY(w()->FILTER->isHidden());
    QVERIFY(!w()->Image_no_filt->isHidden());
    QVERIFY(w()->Image_filt->isHidden());
    QVERIFY(!w()->cb_disableButton->isChecked());
    QCOMPARE(w()->cb_disableButton->text(), QStringLiteral("Disable SELF-REC."));
    QCOMPARE(w()->FILTER->title(), QStringLiteral("Phone Receive"));
    const QList<QPair<QPushButton*, QString>> captions{
        {w()->btn_load_GAIN_cfg, "LOAD CONFIG FILE"}, {w()->btn_save_GAIN_cfg, "SAVE CONFIG FILE"},
        {w()->btn_read_GAIN_values, "READ DEVICE"},   {w()->btn_write_GAIN_values, "APPLY"},
        {w()->Button_Help_Config, "HELP"},            {w()->btn_doku, "Device Dokument"},
        {w()->btn_upgrade_ATMega, "UPGRADE FIRMWARE"}, {w()->btn_upgrade_DSP, "UPGRADE DSP"},
        {w()->btn_handset, ""}, {w()->btn_headset, ""}, {w()->btn_studio, ""}, {w()->btn_recTel, ""},
        {w()->btn_recSelf, ""}};
    for (const auto& c : captions)
        QCOMPARE(c.first->text(), c.second);
    // These buttons are enabled here because the default fixture offers a port;
    // enablingWithEmptyPortList covers a fixture with no port.
    for (QWidget* b : {static_cast<QWidget*>(w()->btn_read_GAIN_values), static_cast<QWidget*>(w()->btn_write_GAIN_values),
                       static_cast<QWidget*>(w()->btn_handset), static_cast<QWidget*>(w()->btn_headset),
                       static_cast<QWidget*>(w()->btn_studio), static_cast<QWidget*>(w()->btn_recTel),
                       static_cast<QWidget*>(w()->btn_recSelf)})
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    QCOMPARE(w()->btn_handset->size(), QSize(25, 25));
    const QStringList texts = w()->Image_signal_path->texts();
    for (const char* t : {"Mic. Handset", "Mic. Headset", "Phone Receive", "Speaker Handset", "Phones Headset",
                          "Phone Transmitt", "AES IN", "Analog IN", "AES OUT", "Analog OUT", "Limiter",
                          "Phone Receive Filter"})
        QVERIFY2(texts.contains(QString::fromLatin1(t)), t);
}

// One stage is open at most: a press on a shape turns it green and shows its list, a press on
// another stage moves the selection there, and a press on the open one closes it and turns it
// yellow again.
void TestK23817::stageClicks()
{
    const QColor yellow(255, 255, 0), green(0, 128, 0);
    auto greens = [this, green] {
        QList<int> out;
        for (int i = 0; i < 13; ++i)
            if (w()->panel().stage(i).shape->brushColor() == green)
                out << i;
        return out;
    };
    auto shownLists = [this] {
        QList<int> out;
        for (int i = 0; i < 13; ++i)
            if (!w()->panel().stage(i).list->isHidden())
                out << i;
        return out;
    };
    // Shape_Gain_Tel_in is stage 2 and Shape_Gain_AES_out stage 8, so the green shape and the
    // shown list must carry those numbers.
    QTest::mousePress(w()->Shape_Gain_Tel_in, Qt::LeftButton);
    QCOMPARE(greens(), QList<int>{2});
    QCOMPARE(shownLists(), QList<int>{2});
    QTest::mousePress(w()->Shape_Gain_AES_out, Qt::LeftButton);
    QCOMPARE(greens(), QList<int>{8});
    QCOMPARE(shownLists(), QList<int>{8});
    QTest::mousePress(w()->Shape_Gain_AES_out, Qt::LeftButton);
    QCOMPARE(greens(), QList<int>{});
    QCOMPARE(shownLists(), QList<int>{});
    QCOMPARE(w()->Shape_Gain_AES_out->brushColor(), yellow);
    // The limiter's value label reacts like its shape.
    QTest::mousePress(w()->Label_Limiter, Qt::LeftButton);
    QCOMPARE(greens(), QList<int>{12});
    QCOMPARE(shownLists(), QList<int>{12});
    QTest::mousePress(w()->Shape_Limiter, Qt::LeftButton);
    QCOMPARE(greens(), QList<int>{});
    // The second press of a double click is a mouse-down too, on the label as on a shape.
    for (QWidget* target : {static_cast<QWidget*>(w()->Shape_Limiter), static_cast<QWidget*>(w()->Label_Limiter)}) {
        QTest::mousePress(target, Qt::LeftButton);
        QTest::mouseRelease(target, Qt::LeftButton);
        QCOMPARE(greens(), QList<int>{12});
        // A double click sends a second press as MouseButtonDblClick; the window must treat it as
        // another press, so the stage opened by the first click closes again.
        QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &second);
        QVERIFY2(greens().isEmpty(), qPrintable(target->objectName()));
    }
    // A click changes the selection only, never a value.
    QCOMPARE(selected(2), 20);
    QCOMPARE(selected(12), 0);
}

// APPLY of the values the window is created with: every gain "20", the limiter "00", the
// filter off ("1"), self recording allowed ("0").
static QByteArray initialFrame()
{
    // Builds the 54-byte frame: STX, the 10-byte command "setGain___", twelve gains of "20," (36
    // bytes), then "00,1,0" for limiter, filter and check box, then ETX. So stage n's two digits
    // start at 1-based byte 12 + 3n.
    QByteArray frame("\x02setGain___");
    for (int i = 0; i < 12; ++i)
        frame += "20,";
    return frame + "00,1,0\x03";
}

// The integer after the expected label matches the 1-based byte where that stage's two digits
// start in initialFrame: 12 for stage 0, rising by 3 per stage to 39 for stage 9, and 48 for the
// limiter at 12 + 3 × 12. Stages 10 and 11 have no row because the picture does not show them.
void TestK23817::everyShownStageOpensItsOwnList_data()
{
    // Every shape the picture shows, with the text that stands over it.
    addPictureStageColumns();
    // Index 1 reads "19dB" and index 38 "-18dB", following 20 minus the index.
    addStageRow("handset microphone", "Shape_Gain_Handset_Mic", "Gain_Handset_Mic", 1, "19dB", false, 12) << "Mic. Handset";
    addStageRow("headset microphone", "Shape_Gain_Headset_Mic", "Gain_Headset_Mic", 38, "-18dB", true, 15) << "Mic. Headset";
    addStageRow("telephone receive", "Shape_Gain_Tel_in", "Gain_Tel_in", 5, "15dB", false, 18) << "Phone Receive";
    addStageRow("handset speaker", "Shape_Gain_Handset_out", "Gain_Handset_out", 33, "-13dB", true, 21)
        << "Speaker Handset";
    addStageRow("headset phones", "Shape_Gain_Headset_out", "Gain_Headset_out", 9, "11dB", false, 24) << "Phones Headset";
    addStageRow("telephone transmit", "Shape_Gain_Tel_out", "Gain_Tel_out", 29, "-9dB", true, 27) << "Phone Transmitt";
    addStageRow("AES input", "Shape_Gain_AES_In", "Gain_AES_In", 13, "7dB", false, 30) << "AES IN";
    addStageRow("analogue input", "Shape_Gain_Line_In", "Gain_Line_In", 25, "-5dB", true, 33) << "Analog IN";
    addStageRow("AES output", "Shape_Gain_AES_out", "Gain_AES_out", 17, "3dB", false, 36) << "AES OUT";
    addStageRow("analogue output", "Shape_Gain_Line_out", "Gain_Line_out", 0, "20dB", true, 39) << "Analog OUT";
    // The limiter's value label fills the middle of its shape and opens it like the shape.
    QTest::newRow("limiter, through its value label") << "Label_Limiter" << "Shape_Limiter" << "ListBox_Limiter"
                                                      << "Label_Limiter" << 20 << "-20dBu" << true << 48 << "Limiter";
}

void TestK23817::everyShownStageOpensItsOwnList()
{
    // Runs the current row against initialFrame, the APPLY frame of the untouched window, using
    // the helper shared with the other window tests.
    pictureStageRowApplies(w(), *device, initialFrame());
}

// The listed 1-based positions are the commas of the 54-byte reply: 14 to 47 after each gain, 50
// after the limiter and 52 between filter and check box.
void TestK23817::everyFramingByteIsChecked_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QByteArray>("wrong");
    addFramingByteRows(54, {14, 17, 20, 23, 26, 29, 32, 35, 38, 41, 44, 47, 50, 52});
}

void TestK23817::everyFramingByteIsChecked()
{
    QFETCH(int, position);
    QFETCH(QByteArray, wrong);
    // A reply with the same layout as an APPLY frame, with "sendGain__" as its 10-byte command;
    // every value in it differs from the initial ones, so any value taken over would be seen.
    QByteArray reply("\x02sendGain__03,07,11,15,19,22,26,29,33,36,38,40,14,0,1\x03");
    // The position is 1-based, hence the minus one when indexing the QByteArray.
    reply[position - 1] = wrong.at(0);
    k->setReplyFrame(reply);
    // A reply with a wrong framing byte must change nothing: the lists keep their indexes, the
    // filter stays at 1 and the check box unchecked.
    const QList<int> before = listIndexes(w(), thirteenStageLists());
    w()->btn_read_GAIN_values->click();
    QCOMPARE(fx->services.messages, QStringList{"request failed (format error)"});
    QCOMPARE(listIndexes(w(), thirteenStageLists()), before);
    QCOMPARE(w()->FILTER->itemIndex(), 1);
    QVERIFY(!w()->cb_disableButton->isChecked());
}

void TestK23817::saveLoadsAgain_data()
{
    addThirteenStageFileRows(1);
}

void TestK23817::saveLoadsAgain()
{
    // What SAVE writes, LOAD takes back: the initial settings and every end of every range.
    saveThenLoadCurrentRow(w(), fx->services, thirteenStageLists(), w()->FILTER, w()->cb_disableButton,
                           dir->filePath(QStringLiteral("ends.K23817")));
}

// Labels read 20 minus the index in dB for gains and minus the index in dBu for the limiter, so
// index 23 gives "-3dB" and limiter index 12 gives "-12dBu"; an index of -1 gives "--".
void TestK23817::labelsFollowSelection()
{
    select(2, 23);  // "-3"
    QCOMPARE(w()->Label_Gain_Tel_in->text(), QStringLiteral("-3dB"));
    select(12, 12);  // "-12"
    QCOMPARE(w()->Label_Limiter->text(), QStringLiteral("-12dBu"));
    select(0, 0);
    QCOMPARE(w()->Label_Gain_Handset_Mic->text(), QStringLiteral("20dB"));
    select(11, -1);  // hidden stage's label is refreshed too
    QCOMPARE(w()->Label_Gain_Rec_Tel->text(), QStringLiteral("--"));
    select(3, -1);
    QCOMPARE(w()->Label_Gain_Handset_out->text(), QStringLiteral("--"));
}

// With stage 5 left without a selection, APPLY and SAVE each report "invalid value(s)" and stop
// before anything is done: no port object is created, no file dialog is opened and no file
// appears.
void TestK23817::missingSelectionRefusesApplyAndSave()
{
    const QString file = dir->filePath(QStringLiteral("x.K23817"));
    fx->services.saveAnswers << file;
    select(5, -1);
    QTest::mousePress(w()->Shape_Gain_Tel_in, Qt::LeftButton);
    w()->btn_write_GAIN_values->click();
    w()->btn_save_GAIN_cfg->click();
    QCOMPARE(fx->services.messages, (QStringList{"invalid value(s)", "invalid value(s)"}));
    QCOMPARE(fx->services.line.created, 0);
    QVERIFY(fx->services.dialogFilters.isEmpty());
    QVERIFY(!QFile::exists(file));
    // APPLY deselected the stage first; SAVE leaves the selection alone.
    QCOMPARE(w()->Shape_Gain_Tel_in->brushColor(), QColor(255, 255, 0));
}

void TestK23817::setReply(const QByteArray& payload)
{
    k->setReplyPayload(payload);
}

// Builds the payload between command and ETX: each stage as two zero-padded digits and a comma,
// then the filter and check characters with a comma between. For 13 stages this gives 13 × 3 + 3 =
// 42 bytes; {3, 40} with '0' and '1' would give "03,40,0,1".
static QByteArray payloadOf(const QList<int>& stages, char filter, char check)
{
    QByteArray p;
    for (int s : stages)
        p += QByteArray::number(s).rightJustified(2, '0') + ',';
    return p + filter + ',' + check;
}

// Each row sets the reply payload and a fault, and says which message follows and what the window
// then shows; an empty stages list means the lists keep the values set in read, and filter and
// checked give the expected filter index and check box state.
void TestK23817::read_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("portUsable");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<int>>("stages");  // empty: unchanged
    QTest::addColumn<int>("filter");
    QTest::addColumn<bool>("checked");

    // Every stage a different index, with stage 11 at the top of its range (40) and the limiter at
    // the top of its range (20).
    const QList<int> values{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 40, 20};
    const QByteArray good = payloadOf(values, '0', '1');
    QTest::newRow("good") << good << int(Fault::None) << true << "okay" << values << 0 << true;
    QTest::newRow("arrives in pieces") << good << int(Fault::Split) << true << "okay" << values << 0 << true;
    QTest::newRow("longer reply: first 54 bytes") << good << int(Fault::Long) << true << "okay" << values << 0 << true;
    QByteArray x5 = good;
    // Payload offsets 0, 3, 6 hold stages 0, 1, 2, so offset 6 is stage 2, the phone receive gain;
    // a value that is not two decimal digits leaves that list empty (-1) while the other stages
    // still take their values.
    x5.replace(6, 2, "x5");
    QList<int> x5v = values;
    x5v[2] = -1;
    QTest::newRow("x5 in stage 3") << x5 << int(Fault::None) << true << "request failed (unknown error)" << x5v << 0 << true;
    QTest::newRow("hexadecimal 0A in stage 3") << QByteArray(good).replace(6, 2, "0A") << int(Fault::None) << true
                                               << "request failed (unknown error)" << x5v << 0 << true;
    QByteArray beyond = good;
    // Stage 0 sits at offset 0; "41" and "55" are past the last index 40, so stage 0 gets -1 and
    // the rest load, with "unknown error".
    beyond.replace(0, 2, "55");
    QList<int> beyondv = values;
    beyondv[0] = -1;
    QByteArray justBeyond = good;
    justBeyond.replace(0, 2, "41");
    QTest::newRow("index 41, just beyond the list") << justBeyond << int(Fault::None) << true << "request failed (unknown error)" << beyondv << 0 << true;
    QTest::newRow("index beyond list") << beyond << int(Fault::None) << true << "request failed (unknown error)" << beyondv << 0 << true;
    // A filter byte of '2' still sets the filter on, index 0, like '0' does, and a check byte of
    // '0' unchecks the box.
    QByteArray filter2 = payloadOf(values, '2', '0');
    QTest::newRow("filter 2 is on") << filter2 << int(Fault::None) << true << "okay" << values << 0 << false;
    QByteArray semi = good;
    // Offset 8 is the comma after stage 2; any other separator is a format error and nothing is
    // taken over.
    semi[8] = ';';
    QTest::newRow("separator ;") << semi << int(Fault::None) << true << "request failed (format error)" << QList<int>() << 1 << false;
    QTest::newRow("no STX") << good << int(Fault::CorruptFraming) << true << "request failed (format error)" << QList<int>() << 1 << false;
    QTest::newRow("short") << good << int(Fault::Short) << true << "request failed (length error)" << QList<int>() << 1 << false;
    QTest::newRow("silent") << good << int(Fault::Silence) << true << "request failed (length error)" << QList<int>() << 1 << false;
    // With no existing port the exchange fails before anything is sent, but a port object is still
    // created and freed once.
    QTest::newRow("port unusable") << good << int(Fault::None) << false << "request failed (No such file or directory)"
                                   << QList<int>() << 1 << false;
}

// Before each read, stage 6 is set to 33 and stage 7 (analogue in) is opened, so the test can see
// that a read closes the open stage whatever its outcome, and that a failed read leaves stage 6 at
// 33.
void TestK23817::read()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, fault);
    QFETCH(bool, portUsable);
    QFETCH(QString, message);
    QFETCH(QList<int>, stages);
    QFETCH(int, filter);
    QFETCH(bool, checked);
    setReply(payload);
    device->setFault(Fault(fault));
    if (!portUsable)
        fx->services.line.existingPorts.clear();
    select(6, 33);
    QTest::mousePress(w()->Shape_Gain_Line_In, Qt::LeftButton);

    w()->btn_read_GAIN_values->click();

    QCOMPARE(fx->services.messages, QStringList{message});
    // READ DEVICE sends only STX, "readGain__" and ETX; when the port is unusable nothing reaches
    // the device.
    QCOMPARE(device->frames().value(0), portUsable ? QByteArray("\x02readGain__\x03") : QByteArray());
    // Every port object created for the exchange is freed, exactly one per click, on success and
    // on each failure.
    QCOMPARE(fx->services.line.freed, fx->services.line.created);
    QCOMPARE(fx->services.line.created, 1);
    QCOMPARE(w()->Shape_Gain_Line_In->brushColor(), QColor(255, 255, 0));
    QVERIFY(w()->ListBox_Gain_Line_In->isHidden());
    if (stages.isEmpty()) {
        for (int i = 0; i < 13; ++i)
            QCOMPARE(selected(i), i == 6 ? 33 : (i == 12 ? 0 : 20));
    } else {
        for (int i = 0; i < 13; ++i)
            QCOMPARE(selected(i), stages.at(i));
    }
    QCOMPARE(w()->FILTER->itemIndex(), filter);
    QCOMPARE(w()->cb_disableButton->isChecked(), checked);
    // The filter picture shows whenever the filter index is not 1.
    QCOMPARE(w()->Image_filt->isHidden(), filter == 1);
    // Stage 2's label shows "--" when the reply emptied its list, otherwise "18dB" for index 2.
    if (!stages.isEmpty() && stages.at(2) < 0)
        QCOMPARE(w()->Label_Gain_Tel_in->text(), QStringLiteral("--"));
    if (!stages.isEmpty() && stages.at(2) >= 0)
        QCOMPARE(w()->Label_Gain_Tel_in->text(), QStringLiteral("18dB"));
}

void TestK23817::readRunsTheEnablingRule()
{
    // Buttons switched off by hand come back by the port-list rule after a read whose
    // reply passed the format check (also with status 4), not after a format error.
    QByteArray x5 = K23817Device::initialPayload();
    x5.replace(6, 2, "x5");
    setReply(x5);
    w()->btn_write_GAIN_values->setEnabled(false);
    w()->btn_studio->setEnabled(false);
    w()->btn_read_GAIN_values->click();
    QVERIFY(w()->btn_write_GAIN_values->isEnabled());
    QVERIFY(w()->btn_studio->isEnabled());

    // Offset 2 is the comma after stage 0, so this reply fails the format check and the enabling
    // rule does not run.
    x5[2] = ';';
    setReply(x5);
    w()->btn_write_GAIN_values->setEnabled(false);
    w()->btn_read_GAIN_values->click();
    QVERIFY(!w()->btn_write_GAIN_values->isEnabled());
    QCOMPARE(fx->services.messages.last(), QStringLiteral("request failed (format error)"));
}

// Records how many ports are open at the moment the message appears: one, so the result is shown
// before the port is closed and freed.
void TestK23817::readShowsResultWhilePortOpen()
{
    int openWhileShown = -1;
    fx->services.onMessage = [&](const QString&) { openWhileShown = fx->services.line.openNow; };
    w()->btn_read_GAIN_values->click();
    QCOMPARE(openWhileShown, 1);
    QCOMPARE(fx->services.line.openNow, 0);
    const QStringList& t = fx->services.transcript;
    const int from = int(t.indexOf(QStringLiteral("port create")));
    QVERIFY(from >= 0);
    // The exchange opens COM3, waits 250 ms, configures 19200 baud, purges and only then sends the
    // request.
    const QStringList expected{
        "port create", "port open COM3", "sleep 250", "port config 19200 8N0 0 0", "port purge",
        "port send <STX>readGain__<ETX>"};
    QCOMPARE(t.mid(from, expected.size()), expected);
    QCOMPARE(t.mid(t.size() - 3), (QStringList{"message okay", "port close", "port free"}));
}

void TestK23817::applyAndKeyShowResultWhilePortOpen()
{
    // The message comes while the port object still exists; it is freed afterwards.
    QList<int> liveWhileShown;
    // created minus freed is the number of port objects alive when each message is shown.
    fx->services.onMessage = [&](const QString&) { liveWhileShown << fx->services.line.created - fx->services.line.freed; };
    w()->btn_write_GAIN_values->click();
    device->setFault(Fault::Silence);
    w()->btn_handset->click();
    // A silent device after a key command gives "request failed (OK)", unlike APPLY, which reports
    // a timeout.
    QCOMPARE(fx->services.messages, (QStringList{"okay", "request failed (OK)"}));
    QCOMPARE(liveWhileShown, (QList<int>{1, 1}));
    QCOMPARE(fx->services.line.freed, 2);
    const QStringList& t = fx->services.transcript;
    QCOMPARE(t.mid(t.size() - 3), (QStringList{"message request failed (OK)", "port close", "port free"}));
}

void TestK23817::apply_data()
{
    QTest::addColumn<int>("mode");  // 0 ACK, 1 silent, 2 wrong byte, 3 port unusable
    QTest::addColumn<QString>("message");
    QTest::newRow("acknowledged") << 0 << "okay";
    QTest::newRow("no acknowledge") << 1 << "timeout (OK)";
    QTest::newRow("NAK byte") << 2 << "timeout (OK)";
    // An unusable port during APPLY is reported as a timeout with the system's error text.
    QTest::newRow("port unusable") << 3 << "timeout (No such file or directory)";
}

// Sets stage 0 to index 0 and the limiter to 20, opens stage 0, then APPLY; in every mode the open
// stage closes and one port object is freed.
void TestK23817::apply()
{
    QFETCH(int, mode);
    QFETCH(QString, message);
    if (mode == 1)
        k->setAcceptWrites(false);
    if (mode == 2)
        device->setFault(Fault::WrongAck);
    if (mode == 3)
        fx->services.line.existingPorts.clear();
    select(0, 0);
    select(12, 20);
    QTest::mousePress(w()->Shape_Gain_Handset_Mic, Qt::LeftButton);
    w()->btn_write_GAIN_values->click();
    QCOMPARE(fx->services.messages, QStringList{message});
    QCOMPARE(w()->Shape_Gain_Handset_Mic->brushColor(), QColor(255, 255, 0));
    QCOMPARE(fx->services.line.freed, 1);
    // With no port nothing was sent, so there is no frame to compare.
    if (mode == 3)
        return;
    // The frame carries stage 0 as "00", eleven gains of "20", the limiter "20", filter 1 and
    // check box 0: 1 + 10 + 3 + 33 + 6 + 1 = 54 bytes.
    QByteArray expected("\x02setGain___00,");
    for (int i = 0; i < 11; ++i)
        expected += "20,";
    expected += "20,1,0\x03";
    QCOMPARE(expected.size(), 54);
    QCOMPARE(device->frames(), QList<QByteArray>{expected});
    // The device keeps the 42 payload bytes from offset 11 up to before ETX, and only when it
    // accepted the write.
    if (mode == 0)
        QCOMPARE(k->settings(), expected.mid(11, 42));
}

// The filter shape click turns the filter on (index 0), and the checked box is sent in the last
// value.
void TestK23817::applySendsTheCheckBox()
{
    w()->cb_disableButton->setChecked(true);
    QTest::mousePress(w()->Shape_Filt_ONOFF, Qt::LeftButton);
    w()->btn_write_GAIN_values->click();
    const QByteArray f = device->frames().value(0);
    QCOMPARE(f.size(), 54);
    QCOMPARE(f.at(50), '0');  // byte 51: filter on
    QCOMPARE(f.at(52), '1');  // byte 53: self recording off
}

// Each key button sends its own digit, 1 to 5, in a "sendKey___" frame.
void TestK23817::keys_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("digit");
    QTest::newRow("handset") << "btn_handset" << QByteArray("1");
    QTest::newRow("headset") << "btn_headset" << QByteArray("2");
    QTest::newRow("studio") << "btn_studio" << QByteArray("3");
    QTest::newRow("recTel") << "btn_recTel" << QByteArray("4");
    QTest::newRow("recSelf") << "btn_recSelf" << QByteArray("5");
}

// Stage 5 is opened first to show that a key command closes it; a successful key shows no message
// and frees its one port.
void TestK23817::keys()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, digit);
    QTest::mousePress(w()->Shape_Gain_Tel_out, Qt::LeftButton);
    w()->findChild<QPushButton*>(button)->click();
    QCOMPARE(device->frames(), QList<QByteArray>{"\x02sendKey___" + digit + "\x03"});
    QCOMPARE(k->keys(), QList<QByteArray>{digit});
    QVERIFY(fx->services.messages.isEmpty());
    QCOMPARE(w()->Shape_Gain_Tel_out->brushColor(), QColor(255, 255, 0));
    QCOMPARE(fx->services.line.freed, 1);
}

void TestK23817::keyOutOfRangeDoesNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("0") << 0;
    QTest::newRow("6") << 6;
    QTest::newRow("-1") << -1;
}

// Calls sendKey directly with values outside 1 to 5: no port is created, no message is shown and
// the open stage stays green.
void TestK23817::keyOutOfRangeDoesNothing()
{
    QFETCH(int, key);
    QTest::mousePress(w()->Shape_Gain_Tel_out, Qt::LeftButton);
    w()->sendKey(key);
    QCOMPARE(fx->services.line.created, 0);
    QVERIFY(fx->services.transcript.filter(QStringLiteral("message")).isEmpty());
    // Not even the open stage is closed.
    QCOMPARE(w()->Shape_Gain_Tel_out->brushColor(), QColor(0, 128, 0));
}

// A silent device and a missing port both end in "request failed" with their reason, and each
// click frees its port.
void TestK23817::keyFailure()
{
    device->setFault(Fault::Silence);
    w()->btn_studio->click();
    fx->services.line.existingPorts.clear();
    w()->btn_studio->click();
    QCOMPARE(fx->services.messages,
             (QStringList{"request failed (OK)", "request failed (No such file or directory)"}));
    QCOMPARE(fx->services.line.freed, 2);
}

// (i × 7) % 41 gives the indexes 0, 7, 14, 21, 28, 35, 1, 8, 15, 22, 29, 36 for stages 0 to 11,
// each inside 0 to 40 and all different.
void TestK23817::saveThenLoadReproducesEverything()
{
    const QString file = dir->filePath(QStringLiteral("zorvi.K23817"));
    for (int i = 0; i < 12; ++i)
        select(i, (i * 7) % 41);
    select(12, 19);
    w()->FILTER->setItemIndex(0);
    w()->cb_disableButton->setChecked(true);
    const GainValues saved = w()->panel().values();
    fx->services.saveAnswers << file;
    QTest::mousePress(w()->Shape_Gain_Headset_out, Qt::LeftButton);
    w()->btn_save_GAIN_cfg->click();
    QVERIFY(fx->services.messages.isEmpty());
    // SAVE leaves an open step list open.
    QCOMPARE(w()->Shape_Gain_Headset_out->brushColor(), QColor(0, 128, 0));
    QVERIFY(!w()->ListBox_Gain_Headset_out->isHidden());
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file holds plain integers without zero padding, each followed by a comma, in stage
    // order, then limiter, filter and check box, and ends in CRLF.
    QCOMPARE(f.readAll(), QByteArray("0,7,14,21,28,35,1,8,15,22,29,36,19,0,1,\r\n"));
    f.close();

    // Back to other values, then load.
    for (int i = 0; i < 13; ++i)
        select(i, 3);
    w()->FILTER->setItemIndex(1);
    w()->cb_disableButton->setChecked(false);
    fx->services.openAnswers << file;
    w()->btn_load_GAIN_cfg->click();
    QVERIFY(fx->services.messages.isEmpty());
    QVERIFY(w()->panel().values() == saved);
    QVERIFY(!w()->Image_filt->isHidden());
    // Stage 1 came back at index 7, which reads 20 - 7 = 13dB; the checked box disables key 5.
    QCOMPARE(w()->Label_Gain_Headset_Mic->text(), QStringLiteral("13dB"));
    QVERIFY(!w()->btn_recSelf->isEnabled());
    // Both dialogs use the same filter string, which toQtFileFilter turns into the Qt form.
    QCOMPARE(fx->services.dialogFilters,
             (QStringList{"TARVIK-config|*.K23817", "TARVIK-config|*.K23817"}));
    QCOMPARE(toQtFileFilter(fx->services.dialogFilters.first()), QStringLiteral("TARVIK-config (*.K23817)"));
}

// ok is the file of the initial values: twelve "20," (36 bytes), then "0,1,0," and CRLF, 44 bytes
// in all, with the limiter at offset 36, the filter at 38 and the check box at 40. firstStage -2
// means the window must keep its values.
void TestK23817::load_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("firstStage");  // -2: unchanged
    QByteArray ok;
    for (int i = 0; i < 12; ++i)
        ok += "20,";
    ok += "0,1,0,\r\n";
    QByteArray loads = ok;
    loads.replace(0, 2, "05");
    QTest::newRow("loads") << loads << QString() << 5;
    QTest::newRow("no final line end") << QByteArray(loads).chopped(2) << QString() << 5;
    // The rows show the accepted ranges: gains 0 to 40, limiter 0 to 20, filter and check box 0 or
    // 1, exactly 15 values each followed by a comma; the final CRLF may be missing.
    QTest::newRow("without last comma") << QByteArray(ok).replace(",\r\n", "\r\n") << "file invalid" << -2;
    QTest::newRow("one value too many") << QByteArray(ok).replace("\r\n", "0,\r\n") << "file invalid" << -2;
    QTest::newRow("one value too few") << QByteArray(ok).replace("0,\r\n", "\r\n") << "file invalid" << -2;
    QTest::newRow("gain 41") << QByteArray(ok).replace(0, 2, "41") << "file invalid" << -2;
    QTest::newRow("gain -1") << QByteArray(ok).replace(0, 2, "-1") << "file invalid" << -2;
    QByteArray lim = ok;
    lim.replace(36, 1, "21");
    QTest::newRow("limiter 21") << lim << "file invalid" << -2;
    QTest::newRow("limiter -1") << QByteArray(ok).replace(36, 1, "-1") << "file invalid" << -2;
    QTest::newRow("filter -1") << QByteArray(ok).replace(38, 1, "-1") << "file invalid" << -2;
    QByteArray chk = ok;
    chk.replace(40, 1, "2");
    QTest::newRow("check box 2") << chk << "file invalid" << -2;
    QByteArray flt = ok;
    flt.replace(38, 1, "2");
    QTest::newRow("filter 2") << flt << "file invalid" << -2;
    QTest::newRow("empty file") << QByteArray() << "file invalid" << -2;
}

// Writes the row's content, sets stage 0 to 30 and the limiter to 4, opens stage 6, then loads: a
// good file sets stage 0 from the file and the limiter to its 0; a bad one keeps 30 and 4.
void TestK23817::load()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(int, firstStage);
    const QString file = dir->filePath(QStringLiteral("f.K23817"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    select(0, 30);
    select(12, 4);
    QTest::mousePress(w()->Shape_Gain_AES_In, Qt::LeftButton);
    fx->services.openAnswers << file;
    w()->btn_load_GAIN_cfg->click();
    QCOMPARE(fx->services.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(selected(0), firstStage == -2 ? 30 : firstStage);
    QCOMPARE(selected(12), firstStage == -2 ? 4 : 0);
    // LOAD leaves an open step list open.
    QCOMPARE(w()->Shape_Gain_AES_In->brushColor(), QColor(0, 128, 0));
    QVERIFY(!w()->ListBox_Gain_AES_In->isHidden());
}

// A value that is not an integer is recorded as an exception, not as a message, and no value is
// applied, although stages 0 and 1 came before it in the file.
void TestK23817::loadNotANumberIsReportedAndChangesNothing()
{
    const QString file = dir->filePath(QStringLiteral("bad.K23817"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("5,6,x,20,20,20,20,20,20,20,20,20,0,0,1,\r\n");
    f.close();
    const GainValues before = w()->panel().values();
    fx->services.openAnswers << file;
    w()->btn_load_GAIN_cfg->click();
    QCOMPARE(fx->services.exceptions, QStringList{"\"x\" is an invalid integer"});
    QVERIFY(fx->services.messages.isEmpty());
    QVERIFY(w()->panel().values() == before);

    // A file that cannot be read is said so, not passed over in silence.
    fx->services.openAnswers << dir->filePath(QStringLiteral("missing.K23817"));
    w()->btn_load_GAIN_cfg->click();
    QCOMPARE(fx->services.messages.size(), 1);
    QVERIFY(fx->services.messages.first().startsWith(QStringLiteral("could not read file")));
    QVERIFY(w()->panel().values() == before);
}

// The 500-byte file ends up 44 bytes long, the size of the initial values in file form, so nothing
// of the old content remains.
void TestK23817::saveFailures()
{
    // A write that fails is reported and leaves nothing behind.
    const QString file = dir->filePath(QStringLiteral("no/such/dir/z.K23817"));
    fx->services.saveAnswers << file;
    w()->btn_save_GAIN_cfg->click();
    QCOMPARE(fx->services.messages.size(), 1);
    QVERIFY(fx->services.messages.first().startsWith(QStringLiteral("could not write file")));
    QVERIFY(!QFile::exists(file));

    // Saving over an existing file replaces it whole; no extension is added.
    const QString existing = dir->filePath(QStringLiteral("plain"));
    QFile f(existing);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(500, 'A'));
    f.close();
    fx->services.saveAnswers << existing;
    w()->btn_save_GAIN_cfg->click();
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll().size(), 44);
    QVERIFY(!QFile::exists(existing + QStringLiteral(".K23817")));
}

// With no answers queued both dialogs are cancelled: each was shown once, nothing is reported,
// nothing changes and no file is written.
void TestK23817::fileDialogsCancelled()
{
    const GainValues before = w()->panel().values();
    w()->btn_save_GAIN_cfg->click();
    w()->btn_load_GAIN_cfg->click();
    QCOMPARE(fx->services.dialogFilters.size(), 2);
    QVERIFY(fx->services.messages.isEmpty());
    QVERIFY(w()->panel().values() == before);
    QVERIFY(QDir(dir->path()).entryList(QDir::Files).isEmpty());
}

// Rebuilds the fixture with an empty port list, after which the seven exchange buttons of the
// window are disabled.
void TestK23817::enablingWithEmptyPortList()
{
    fx.reset();
    fx = std::make_unique<WindowsFixture>(QString());
    QList<QWidget*> buttons{w()->btn_read_GAIN_values, w()->btn_write_GAIN_values, w()->btn_handset, w()->btn_headset,
                            w()->btn_studio,          w()->btn_recTel,            w()->btn_recSelf};
    for (QWidget* b : buttons)
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    // A port found later does not enable them by itself...
    fx->services.portList = QStringLiteral("COM7");
    Form_startup->fetchComPorts();
    QCOMPARE(Form_startup->cb_COM_ports->count(), 1);
    for (QWidget* b : buttons)
        QVERIFY(!b->isEnabled());
    // ...nor does opening the window...
    bool shownDisabled = false;
    // Records, at the moment the window is shown modally, whether it is this window and whether
    // all seven buttons are still disabled.
    fx->services.onModal = [&](QDialog* d) {
        shownDisabled = d == w();
        for (QWidget* b : buttons)
            shownDisabled = shownDisabled && !b->isEnabled();
    };
    const QList<QListWidgetItem*> entry =
        Form_startup->lb_devices->findItems(QStringLiteral("K23817 [KVF-ZORVI]"), Qt::MatchExactly);
    QCOMPARE(entry.size(), 1);
    Form_startup->lb_devices->setCurrentItem(entry.first());
    Form_startup->lb_devicesDblClick();
    QVERIFY(shownDisabled);
    for (QWidget* b : buttons)
        QVERIFY(!b->isEnabled());
    // ...but a change of "Disable SELF-REC." runs the rule.
    w()->cb_disableButton->setChecked(true);
    for (QWidget* b : buttons)
        QCOMPARE(b->isEnabled(), b != w()->btn_recSelf);
    w()->cb_disableButton->setChecked(false);
    for (QWidget* b : buttons)
        QVERIFY(b->isEnabled());
}

// Clicking the box disables key 5 only; key 4 stays enabled.
void TestK23817::selfRecBoxDrivesKeyFive()
{
    QTest::mouseClick(w()->cb_disableButton, Qt::LeftButton);
    QVERIFY(w()->cb_disableButton->isChecked());
    QVERIFY(!w()->btn_recSelf->isEnabled());
    QVERIFY(w()->btn_recTel->isEnabled());
    // A read that unchecks it enables key 5 again.
    w()->btn_read_GAIN_values->click();
    QVERIFY(!w()->cb_disableButton->isChecked());
    QVERIFY(w()->btn_recSelf->isEnabled());
    // A file with "1" as its 15th value checks it and disables key 5.
    const QString file = dir->filePath(QStringLiteral("c.K23817"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("20,20,20,20,20,20,20,20,20,20,20,20,0,1,1,\r\n");
    f.close();
    fx->services.openAnswers << file;
    w()->btn_load_GAIN_cfg->click();
    QVERIFY(w()->cb_disableButton->isChecked());
    QVERIFY(!w()->btn_recSelf->isEnabled());
}

// Each press on the filter shape flips the index between 1 "FILTER OFF" and 0 "FILTER ON" and
// swaps the two pictures, while the radio group itself stays hidden.
void TestK23817::filterPicture()
{
    QTest::mousePress(w()->Shape_Filt_ONOFF, Qt::LeftButton);
    QCOMPARE(w()->FILTER->itemIndex(), 0);
    QVERIFY(!w()->Image_filt->isHidden());
    QVERIFY(w()->Image_no_filt->isHidden());
    QVERIFY(w()->FILTER->isHidden());
    QTest::mousePress(w()->Shape_Filt_ONOFF, Qt::LeftButton);
    QCOMPARE(w()->FILTER->itemIndex(), 1);
    QVERIFY(w()->Image_filt->isHidden());
    QVERIFY(!w()->Image_no_filt->isHidden());
    // A group left without a selection shows the filter drawn in; the next click sets it
    // to 1, "FILTER OFF".
    w()->FILTER->setItemIndex(-1);
    QVERIFY(!w()->Image_filt->isHidden());
    QTest::mousePress(w()->Shape_Filt_ONOFF, Qt::LeftButton);
    QCOMPARE(w()->FILTER->itemIndex(), 1);
}

// Toggling visibility keeps the size and shows no message; the document button opens one URL; the
// exit action hides the window.
void TestK23817::frameConventions()
{
    const QSize size = w()->size();
    w()->toggleVisibilityAction()->trigger();
    QCOMPARE(w()->size(), size);
    QVERIFY(fx->services.transcript.isEmpty() || !fx->services.transcript.last().startsWith(QStringLiteral("message")));
    w()->btn_doku->click();
    QCOMPARE(fx->services.urls.size(), 1);
    QVERIFY(fx->services.urls.first().toString().endsWith(QStringLiteral("/downloads/k23817.pdf")));
    w()->show();
    w()->exitFormAction()->trigger();
    QVERIFY(!w()->isVisible());
}

// The help window opens modally at the position of the gain window, with a read-only text of 16
// lines and its own title and size.
void TestK23817::helpWindow()
{
    w()->move(123, 45);
    w()->Button_Help_Config->click();
    QCOMPARE(fx->services.modals, QList<QDialog*>{Form_help_K23817});
    QCOMPARE(Form_help_K23817->pos(), QPoint(123, 45));
    // Splitting on newlines keeps the empty lines, which is why the count is 16.
    const QStringList lines = Form_help_K23817->Memo1->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 16);
    QCOMPARE(lines.first(), QStringLiteral("Configuration of the device"));
    QCOMPARE(lines.at(9), QStringLiteral("Click Filter symbol to enable disable filter"));
    QCOMPARE(lines.at(12), QStringLiteral("Enable, disable SELF-REC. Function :"));
    QCOMPARE(lines.last(), QStringLiteral("Click apply ! Parameters are executed and saved."));
    const QString apply = QStringLiteral("Click apply ! Parameters are executed and saved.");
    QCOMPARE(lines, (QStringList{"Configuration of the device", "", "Gain parameters :", "",
                                 "Click symbol triangle (yellow) , set parameter (list box).", apply, "",
                                 "Enable, disable filter :", "", "Click Filter symbol to enable disable filter", apply,
                                 "", "Enable, disable SELF-REC. Function :", "", "Click Check-Box for disable", apply}));
    QVERIFY(Form_help_K23817->Memo1->isReadOnly());
    QCOMPARE(Form_help_K23817->windowTitle(), QStringLiteral("HELP ZORVI CONFIG"));
    QCOMPARE(Form_help_K23817->size(), QSize(644, 273));
}

// Index to label, for example: 3 gives 17dB, 22 gives -2dB, 40 gives -20dB, and the limiter's 14
// gives -14dBu.
void TestK23817::readSetsEveryStageThroughItsOwnControls()
{
    // Every stage a different index; each checked through its own list and label, so two
    // stages swapped anywhere between the reply and the screen fail.
    setReply("03,07,11,15,19,22,26,29,33,36,38,40,14,0,1");
    w()->btn_read_GAIN_values->click();
    QCOMPARE(fx->services.messages, QStringList{"okay"});
    const QList<std::tuple<TListBox*, QLabel*, int, QString>> expected{
        {w()->ListBox_Gain_Handset_Mic, w()->Label_Gain_Handset_Mic, 3, "17dB"},
        {w()->ListBox_Gain_Headset_Mic, w()->Label_Gain_Headset_Mic, 7, "13dB"},
        {w()->ListBox_Gain_Tel_in, w()->Label_Gain_Tel_in, 11, "9dB"},
        {w()->ListBox_Gain_Handset_out, w()->Label_Gain_Handset_out, 15, "5dB"},
        {w()->ListBox_Gain_Headset_out, w()->Label_Gain_Headset_out, 19, "1dB"},
        {w()->ListBox_Gain_Tel_out, w()->Label_Gain_Tel_out, 22, "-2dB"},
        {w()->ListBox_Gain_AES_In, w()->Label_Gain_AES_In, 26, "-6dB"},
        {w()->ListBox_Gain_Line_In, w()->Label_Gain_Line_In, 29, "-9dB"},
        {w()->ListBox_Gain_AES_out, w()->Label_Gain_AES_out, 33, "-13dB"},
        {w()->ListBox_Gain_Line_out, w()->Label_Gain_Line_out, 36, "-16dB"},
        {w()->ListBox_Gain_Rec_Self, w()->Label_Gain_REC_SELF, 38, "-18dB"},
        {w()->ListBox_Gain_Rec_Tel, w()->Label_Gain_Rec_Tel, 40, "-20dB"},
        {w()->ListBox_Limiter, w()->Label_Limiter, 14, "-14dBu"}};
    for (const auto& [list, label, index, text] : expected) {
        QCOMPARE(list->itemIndex(), index);
        QCOMPARE(label->text(), text);
    }
    QCOMPARE(w()->FILTER->itemIndex(), 0);
    QVERIFY(w()->cb_disableButton->isChecked());

    // APPLY sends the same values back, in the same places.
    w()->btn_write_GAIN_values->click();
    // Frame 0 is the read request, so the APPLY frame is frame 1; it carries the values with zero
    // padding.
    QCOMPARE(device->frames().value(1),
             QByteArray("\x02setGain___03,07,11,15,19,22,26,29,33,36,38,40,14,0,1\x03"));
    // SAVE writes them in file order.
    const QString file = dir->filePath(QStringLiteral("distinct.K23817"));
    fx->services.saveAnswers << file;
    w()->btn_save_GAIN_cfg->click();
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file drops the zero padding, so stage 0 is written as "3", not "03".
    QCOMPARE(f.readAll(), QByteArray("3,7,11,15,19,22,26,29,33,36,38,40,14,0,1,\r\n"));
}

// Each of the three exchanges sets a port timeout of 5000, and each failure has its own message: a
// length error for the read, a timeout for APPLY and a failed request for the key.
void TestK23817::exchangesWaitFiveSeconds()
{
    // A device that stays silent is waited for 5000 ms on the virtual clock, for the
    // reply of READ DEVICE and for the acknowledge of APPLY and of a key command.
    device->setFault(Fault::Silence);
    w()->btn_read_GAIN_values->click();
    w()->btn_write_GAIN_values->click();
    w()->btn_headset->click();
    QCOMPARE(fx->services.messages,
             (QStringList{"request failed (length error)", "timeout (OK)", "request failed (OK)"}));
    QCOMPARE(fx->services.transcript.filter(QStringLiteral("port timeout")),
             (QStringList{"port timeout 5000", "port timeout 5000", "port timeout 5000"}));
}

// The window must be shown and active for keyboard focus to move between its widgets.
void TestK23817::tabFocusSelectsNothing()
{
    // A reply emptied the phone receive list; opening its stage and tabbing into the
    // list must leave it empty: "--" stays, and APPLY still refuses.
    QByteArray x5 = K23817Device::initialPayload();
    x5.replace(6, 2, "x5");
    setReply(x5);
    w()->btn_read_GAIN_values->click();
    QCOMPARE(w()->Label_Gain_Tel_in->text(), QStringLiteral("--"));
    w()->show();
    w()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w()));
    QTest::mousePress(w()->Shape_Gain_Tel_in, Qt::LeftButton);
    QVERIFY(!w()->ListBox_Gain_Tel_in->isHidden());
    w()->btn_load_GAIN_cfg->setFocus();
    // At most 40 Tab presses, so a list that never takes focus ends the loop and the check below
    // fails instead of hanging.
    for (int i = 0; i < 40 && !w()->ListBox_Gain_Tel_in->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(w()->ListBox_Gain_Tel_in->hasFocus());
    QCOMPARE(w()->ListBox_Gain_Tel_in->itemIndex(), -1);
    QCOMPARE(w()->Label_Gain_Tel_in->text(), QStringLiteral("--"));
    fx->services.messages.clear();
    w()->btn_write_GAIN_values->click();
    QCOMPARE(fx->services.messages, QStringList{"invalid value(s)"});
    // Only the read request reached the device, so the refused APPLY sent nothing.
    QCOMPARE(device->frames().size(), 1);  // only the read
}

// The reply sets indexes 23 to 34 (-3dB to -14dB) and limiter 15 (-15dBu), so every shown label
// starts with a minus sign.
void TestK23817::negativeValuesAreLegible()
{
    // Every shown value label at a negative value, as a person sees the window: the label's
    // place in the rendered window must look exactly like the label on its own, so no
    // signal line runs through its text (a minus sign would merge with it).
    setReply("23,24,25,26,27,28,29,30,31,32,33,34,15,1,0");
    w()->btn_read_GAIN_values->click();
    int crossed = 0;
    for (int i = 0; i < 13; ++i) {
        QLabel* label = w()->panel().stage(i).label;
        if (label->isHidden())
            continue;
        QVERIFY2(label->text().startsWith(QLatin1Char('-')), qPrintable(label->objectName()));
        const QRect r = label->geometry();
        // Cut from the parent at the label's place and converted to RGB32, so that both images
        // share one format for the comparison.
        const QImage seen = label->parentWidget()->grab(r).toImage().convertToFormat(QImage::Format_RGB32);
        // Sized in device pixels, so the rendering alone matches the grab on high-density screens.
        QImage alone(r.size() * seen.devicePixelRatio(), QImage::Format_RGB32);
        alone.setDevicePixelRatio(seen.devicePixelRatio());
        // On a white background, equality also demands that the parent shows nothing but white
        // behind the label, so no picture line can run through its text.
        alone.fill(Qt::white);
        label->render(&alone);
        QVERIFY2(seen == alone, qPrintable(label->objectName()));
        // The picture behind does draw a line there: otherwise the check proves nothing.
        const QImage behind = w()->Image_signal_path->grab(r).toImage();
        for (int y = 0; y < behind.height(); ++y)
            if (qGray(behind.pixel(behind.width() / 2, y)) < 80) {
                ++crossed;
                break;
            }
    }
    // At least five labels must lie over a line, so the comparison above has something to hide.
    QVERIFY(crossed >= 5);
}

// Generates main, which runs every private slot of the class with its data rows.
QTEST_MAIN(TestK23817)
#include "test_k23817.moc"
