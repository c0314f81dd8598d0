// The K21640 window: the K23817's stages, frame and file on a picture of its own, its
// filter entries the other way round, the debug memo lines of APPLY, SAVE and READ, the
// heights, and buttons that a successful read never disables.
#include "gain/unit_K21640.h"
#include "gain/unit_help_K21640.h"
#include "gaindevice.h"
#include "gainstages.h"
#include "unit_startup.h"
#include "upgrade/unit_upgrade_DSP.h"
#include "upgrade/unit_upgrade_atmega.h"
#include "windowsfixture.h"

#include <QAction>
#include <QRadioButton>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <tuple>

// Exercises the K21640 gain window, which shares the K23817's 54-byte setGain___/sendGain__
// frames, against a K23817Device scripted over ScriptedLine's fake line. Thirteen stage lists
// (twelve gains, then the limiter), the FILTER radio group and the sidetone check box travel as
// fifteen comma-separated fields in one fixed order through APPLY frames, READ replies, and the
// config files that SAVE writes and LOAD reads. Only five stages have shapes on the window's
// picture; the other eight stay hidden but still take part in every frame and file. init gives
// each test function a new device and temporary directory, and results are read from fx->services:
// messages, dialog answers, URLs, modals and a transcript of port and memo calls.
class TestK21640 : public QObject, private ScriptedLine {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void initialState();
    void debugMemoAndHeights();
    void initialApplyFrameAndMemo();
    void initialSaveBytesAndMemo();
    void readSetsEveryStageThroughItsOwnControls();
    void read_data();
    void read();
    void applyResults_data();
    void applyResults();
    void successfulReadNeverDisables_data();
    void successfulReadNeverDisables();
    void saveThenLoadRestoresEverything();
    void load_data();
    void load();
    void stageClicksAndFilter();
    void everyShownStageOpensItsOwnList_data();
    void everyShownStageOpensItsOwnList();
    void filterByClickOrArrowKey_data();
    void filterByClickOrArrowKey();
    void saveLoadsAgain_data();
    void saveLoadsAgain();
    void negativeValuesAreLegible();
    void nothingDrawnUnderTheControls();
    void frameConventions();
    void helpWindow();

private:
    TForm_K21640* w() const { return Form_K21640; }
    // Splits the debug memo into lines, giving an empty list for an empty memo rather than the
    // single empty string that split would return.
    QStringList memo() const
    {
        const QString t = w()->memo_debug->toPlainText();
        return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
    }

    std::unique_ptr<K23817Device> k;  // the K21640 speaks the same 54-byte frames
    // Holds the config files that the tests write; it is released after stopLine, so the files
    // last through the whole test function.
    std::unique_ptr<QTemporaryDir> dir;
};

void TestK21640::init()
{
    startLine();
    // Built on the device the line has just started, so it must follow startLine.
    k = std::make_unique<K23817Device>(*device);
    dir = std::make_unique<QTemporaryDir>();
}

void TestK21640::cleanup()
{
    k.reset();
    stopLine();
    dir.reset();
}

// A single STX byte, which opens every frame.
static QByteArray stx() { return QByteArray(1, '\x02'); }
// A single ETX byte, which closes every frame.
static QByteArray etx() { return QByteArray(1, '\x03'); }

// APPLY of the values the window is created with: every gain "20", the limiter "00", the
// filter off ("0"), sidetone allowed ("0").
static QByteArray initialFrame()
{
    // STX plus the 10-byte command, then twelve 3-byte "20," fields and "00,0,0" and ETX: 1 + 10 +
    // 36 + 6 + 1 = 54 bytes, which initialApplyFrameAndMemo checks.
    QByteArray frame = stx() + "setGain___";
    for (int i = 0; i < 12; ++i)
        frame += "20,";
    return frame + "00,0,0" + etx();
}

void TestK21640::initialState()
{
    QCOMPARE(w()->windowTitle(), QStringLiteral("K21640 orvanith"));
    QCOMPARE(w()->size(), QSize(1292, 749));
    QVERIFY(!(w()->windowFlags() & Qt::WindowStaysOnTopHint));
    const QImage shot = w()->grab().toImage();
    // The window's own colour is teal (0, 128, 128); the later pixel checks compare against it.
    QCOMPARE(QColor(shot.pixel(640, 600)), QColor(0, 128, 128));

    // Each visible stage's shape and label, with the text that the picture shows over it; the
    // pairing comes from the table, not from the widget names.
    const QList<std::tuple<TGainShape*, QLabel*, QString>> shown{
        {w()->Shape_Gain_Handset_Mic, w()->Label_Gain_Handset_Mic, "MIC GAIN ADDITIONAL"},
        {w()->Shape_Gain_Headset_Mic, w()->Label_Gain_Headset_Mic, "AES INPUT LEVEL"},
        {w()->Shape_Gain_Headset_out, w()->Label_Gain_Headset_out, "SIDETONE LEVEL"},
        {w()->Shape_Gain_AES_In, w()->Label_Gain_AES_In, "PHONES LEVEL"},
        {w()->Shape_Gain_Line_In, w()->Label_Gain_Line_In, "AES OUTPUT LEVEL"}};
    const QStringList texts = w()->Image_signal_path->texts();
    for (const auto& [shape, label, text] : shown) {
        QVERIFY2(!shape->isHidden(), qPrintable(shape->objectName()));
        QVERIFY(!label->isHidden());
        QCOMPARE(label->text(), QStringLiteral("0dB"));
        QCOMPARE(shape->brushColor(), QColor(255, 255, 0));
        QVERIFY2(texts.contains(text), qPrintable(text));
    }
    QVERIFY(texts.contains(QStringLiteral("MICROPHONE")));
    // The other eight shape/label pairs (seven gains and the limiter) are hidden: 5 shown + 8
    // hidden = 13 stages.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             w()->Shape_Gain_Tel_in, w()->Label_Gain_Tel_in, w()->Shape_Gain_Handset_out, w()->Label_Gain_Handset_out,
             w()->Shape_Gain_Tel_out, w()->Label_Gain_Tel_out, w()->Shape_Gain_AES_out, w()->Label_Gain_AES_out,
             w()->Shape_Gain_Line_out, w()->Label_Gain_Line_out, w()->Shape_Gain_Rec_Self, w()->Label_Gain_REC_SELF,
             w()->Shape_Gain_Rec_Tel, w()->Label_Gain_Rec_Tel, w()->Shape_Limiter, w()->Label_Limiter})
        QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
    // Gain index 20 shows "0dB", since a gain label reads 20 minus the index; the limiter starts
    // at 0.
    QCOMPARE(w()->ListBox_Gain_Rec_Tel->itemIndex(), 20);
    QCOMPARE(w()->ListBox_Limiter->itemIndex(), 0);
    // The limiter list has entries 0 to 20 and each gain list has 0 to 40; load() and read()
    // refuse values beyond these.
    QCOMPARE(w()->ListBox_Limiter->count(), 21);
    QCOMPARE(w()->ListBox_Gain_Line_In->count(), 41);

    QCOMPARE(w()->FILTER->title(), QStringLiteral("MIC. FILTER"));
    QCOMPARE(w()->FILTER->items(), (QStringList{"FILTER OFF", "FILTER ON"}));
    QCOMPARE(w()->FILTER->itemIndex(), 0);
    QVERIFY(!w()->FILTER->isHidden());
    QCOMPARE(w()->cb_disableButton->text(), QStringLiteral("DISABLE SIDETONE"));
    QVERIFY(!w()->cb_disableButton->isChecked());

    const QList<QPair<QPushButton*, QString>> captions{
        {w()->btn_load_GAIN_cfg, "LOAD CONFIG FILE"}, {w()->btn_save_GAIN_cfg, "SAVE CONFIG FILE"},
        {w()->btn_read_GAIN_values, "READ DEVICE"},   {w()->btn_write_GAIN_values, "APPLY"},
        {w()->BCButton3, "UPGRADE FIRMWARE"},         {w()->BCButton4, "UPGRADE DSP"},
        {w()->BCButton1, "HELP"},                     {w()->BCButton2, "DEVICE DOKUMET"}};
    for (const auto& c : captions) {
        QCOMPARE(c.first->text(), c.second);
        QVERIFY(c.first->isEnabled());
        // Every one of the eight buttons must be a TBCButton.
        QVERIFY(qobject_cast<TBCButton*>(c.first));
    }
    QCOMPARE(w()->lbl_beta_release->text(), QStringLiteral("BETA RELEASE"));
    QVERIFY(w()->lbl_beta_release->x() < 100 && w()->lbl_beta_release->y() > 650);

    // The memo is laid out shown, below the visible height.
    QVERIFY(w()->memo_debug->isVisibleTo(w()));
    // y 744 lies below the 749-pixel window height, so the memo is laid out as shown but cannot be
    // seen at the start size.
    QCOMPARE(w()->memo_debug->geometry(), QRect(10, 744, 1272, 200));
    QVERIFY(memo().isEmpty());
}

void TestK21640::debugMemoAndHeights()
{
    w()->toggleVisibilityAction()->trigger();
    // The first toggle hides the memo and sets the height to 752; the second shows it again at
    // 952, which is 752 plus the memo's 200.
    QCOMPARE(w()->height(), 752);
    QVERIFY(!w()->memo_debug->isVisibleTo(w()));
    w()->toggleVisibilityAction()->trigger();
    QCOMPARE(w()->height(), 952);
    QVERIFY(w()->memo_debug->isVisibleTo(w()));
    QCOMPARE(w()->toggleVisibilityAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
    QCOMPARE(w()->width(), 1292);
}

void TestK21640::initialApplyFrameAndMemo()
{
    // Writes to memo_debug also appear in the transcript as "memo ..." entries, which the order
    // check below relies on.
    fx->services.traceMemo(w()->memo_debug);
    w()->btn_write_GAIN_values->click();
    QCOMPARE(fx->services.messages, QStringList{"okay"});
    const QByteArray frame = initialFrame();
    QCOMPARE(frame.size(), 54);
    QCOMPARE(device->frames(), QList<QByteArray>{frame});
    // 13 list indexes, the filter, then the frame: 15 lines.
    QStringList expected;
    for (int i = 0; i < 12; ++i)
        expected << "20";
    // The limiter is logged as "0", while the frame carries "00"; the sidetone flag is not logged.
    expected << "0" << "0" << QString::fromLatin1(frame);
    QCOMPARE(memo(), expected);
    // The 14 numbers before the port is opened; the frame after the purge, right before it
    // is sent.
    QStringList order;
    // Keeps only memo entries, port creation, purges and sends, in the order they happened.
    for (const QString& e : fx->services.transcript)
        if (e.startsWith(QLatin1String("memo ")) || e == QLatin1String("port create") || e == QLatin1String("port purge")
            || e.startsWith(QLatin1String("port send ")))
            order << e;
    QStringList expectedOrder;
    for (int i = 0; i < 12; ++i)
        expectedOrder << "memo 20";
    expectedOrder << "memo 0" << "memo 0" << "port create" << "port purge" << QStringLiteral("memo ") + QString::fromLatin1(frame)
                  << QStringLiteral("port send ") + printable(frame) << "port purge";
    QCOMPARE(order, expectedOrder);
}

void TestK21640::initialSaveBytesAndMemo()
{
    const QString file = dir->filePath(QStringLiteral("first.K21640"));
    // The save dialog will answer with this path.
    fx->services.saveAnswers << file;
    w()->btn_save_GAIN_cfg->click();
    QVERIFY(fx->services.messages.isEmpty());
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file holds all fifteen fields, each followed by a comma, then CRLF; the limiter is
    // written as "0", not "00".
    QCOMPARE(f.readAll(), QByteArray("20,20,20,20,20,20,20,20,20,20,20,20,0,0,0,\r\n"));
    QCOMPARE(fx->services.dialogFilters, QStringList{"TARVIK-config|*.K21640"});
    // SAVE logs the thirteen list indexes and the filter: fourteen lines, with no frame.
    QCOMPARE(memo(), (QStringList{"20", "20", "20", "20", "20", "20", "20", "20", "20", "20", "20", "20", "0", "0"}));

    // A list without an entry is logged as -1 and refuses.
    w()->ListBox_Gain_Tel_out->setItemIndex(-1);
    // Turning the filter on shows it logged as "1" in the second save.
    w()->FILTER->setItemIndex(1);
    w()->btn_save_GAIN_cfg->click();
    QCOMPARE(fx->services.messages, QStringList{"invalid value(s)"});
    // The second save's lines start after the first fourteen; Tel_out is the sixth list, so "-1"
    // is the sixth entry.
    QCOMPARE(memo().mid(14), (QStringList{"20", "20", "20", "20", "20", "-1", "20", "20", "20", "20", "20", "20", "0", "1"}));
}

void TestK21640::readSetsEveryStageThroughItsOwnControls()
{
    // Every field is distinct, so a value put in the wrong stage shows up.
    k->setReplyPayload("01,02,03,04,05,06,07,08,09,10,11,12,13,1,1");
    w()->btn_read_GAIN_values->click();
    QCOMPARE(fx->services.messages, QStringList{"okay"});
    // Rows follow field order, so field i sets list i. A gain label shows 20 minus the index (1
    // gives 19dB) and the limiter shows the negative index (13 gives -13dBu).
    const QList<std::tuple<TListBox*, QLabel*, int, QString>> expected{
        {w()->ListBox_Gain_Handset_Mic, w()->Label_Gain_Handset_Mic, 1, "19dB"},
        {w()->ListBox_Gain_Headset_Mic, w()->Label_Gain_Headset_Mic, 2, "18dB"},
        {w()->ListBox_Gain_Tel_in, w()->Label_Gain_Tel_in, 3, "17dB"},
        {w()->ListBox_Gain_Handset_out, w()->Label_Gain_Handset_out, 4, "16dB"},
        {w()->ListBox_Gain_Headset_out, w()->Label_Gain_Headset_out, 5, "15dB"},
        {w()->ListBox_Gain_Tel_out, w()->Label_Gain_Tel_out, 6, "14dB"},
        {w()->ListBox_Gain_AES_In, w()->Label_Gain_AES_In, 7, "13dB"},
        {w()->ListBox_Gain_Line_In, w()->Label_Gain_Line_In, 8, "12dB"},
        {w()->ListBox_Gain_AES_out, w()->Label_Gain_AES_out, 9, "11dB"},
        {w()->ListBox_Gain_Line_out, w()->Label_Gain_Line_out, 10, "10dB"},
        {w()->ListBox_Gain_Rec_Self, w()->Label_Gain_REC_SELF, 11, "9dB"},
        {w()->ListBox_Gain_Rec_Tel, w()->Label_Gain_Rec_Tel, 12, "8dB"},
        {w()->ListBox_Limiter, w()->Label_Limiter, 13, "-13dBu"}};
    for (const auto& [list, label, index, text] : expected) {
        QCOMPARE(list->itemIndex(), index);
        QCOMPARE(label->text(), text);
    }
    QCOMPARE(w()->FILTER->itemIndex(), 1);
    // A filter field of 1 turns the filter on and a sidetone field of 1 checks the box.
    QVERIFY(w()->cb_disableButton->isChecked());
    // A good read logs a single line: "rcvd.: " followed by the whole reply frame.
    QCOMPARE(memo(), QStringList{QStringLiteral("rcvd.: ") + QString::fromLatin1(
                                     stx() + "sendGain__01,02,03,04,05,06,07,08,09,10,11,12,13,1,1" + etx())});

    // APPLY sends them back in the same places.
    w()->btn_write_GAIN_values->click();
    // Frame 0 was the read request, so frame 1 is the APPLY, carrying the same fifteen fields.
    QCOMPARE(device->frames().value(1), stx() + "setGain___01,02,03,04,05,06,07,08,09,10,11,12,13,1,1" + etx());
}

void TestK21640::read_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("sidetone");  // index of SIDETONE LEVEL; -2: nothing taken over
    QTest::addColumn<int>("filter");
    QTest::addColumn<bool>("checked");
    // Rows differ mainly in field 4 (SIDETONE LEVEL), the limiter and the two flags; the expected
    // columns say what each reply leaves in the window.
    const int none = int(Fault::None);
    QTest::newRow("filter 1 is on") << QByteArray("20,20,20,20,30,20,20,20,20,20,20,20,00,1,0") << none << "okay" << 30 << 1 << false;
    // Only a filter field of 1 selects FILTER ON; 0, 2 and 3 all give FILTER OFF. Only a box field
    // of 1 checks the box.
    QTest::newRow("filter 3 is off") << QByteArray("20,20,20,20,31,20,20,20,20,20,20,20,00,3,1") << none << "okay" << 31 << 0 << true;
    QTest::newRow("filter 0 is off, check x unchecks") << QByteArray("20,20,20,20,32,20,20,20,20,20,20,20,00,0,x") << none << "okay" << 32 << 0 << false;
    QTest::newRow("filter 2, beyond the last entry, is off") << QByteArray("20,20,20,20,34,20,20,20,20,20,20,20,00,2,1") << none << "okay" << 34 << 0 << true;
    QTest::newRow("SIDETONE 40, the last entry") << QByteArray("20,20,20,20,40,20,20,20,20,20,20,20,00,1,0") << none << "okay" << 40 << 1 << false;
    QTest::newRow("SIDETONE 00 and limiter 20, the first and last entries") << QByteArray("20,20,20,20,00,20,20,20,20,20,20,20,20,0,1") << none << "okay" << 0 << 0 << true;
    // A limiter of 21 gives an unknown error, yet the row expects sidetone 35, filter on and the
    // box checked.
    QTest::newRow("limiter 21 beyond its list") << QByteArray("20,20,20,20,35,20,20,20,20,20,20,20,21,1,1") << none << "request failed (unknown error)" << 35 << 1 << true;
    // A field that is not a decimal index between 0 and 40 gives the unknown error, and the row
    // expects the list to be left without an entry (-1).
    QTest::newRow("x5 in SIDETONE LEVEL") << QByteArray("20,20,20,20,x5,20,20,20,20,20,20,20,00,1,1") << none << "request failed (unknown error)" << -1 << 1 << true;
    QTest::newRow("hexadecimal 1A in SIDETONE LEVEL") << QByteArray("20,20,20,20,1A,20,20,20,20,20,20,20,00,1,1") << none << "request failed (unknown error)" << -1 << 1 << true;
    QTest::newRow("index 41") << QByteArray("20,20,20,20,41,20,20,20,20,20,20,20,00,1,1") << none << "request failed (unknown error)" << -1 << 1 << true;
    // A wrong separator or a broken frame is a format error, and nothing from the reply is taken
    // over.
    QTest::newRow("separator ;") << QByteArray("20,20,20,20,33;20,20,20,20,20,20,20,00,1,1") << none << "request failed (format error)" << -2 << 0 << false;
    QTest::newRow("no STX") << QByteArray("20,20,20,20,33,20,20,20,20,20,20,20,00,1,1") << int(Fault::CorruptFraming) << "request failed (format error)" << -2 << 0 << false;
    QTest::newRow("silent") << QByteArray("20,20,20,20,33,20,20,20,20,20,20,20,00,1,1") << int(Fault::Silence) << "request failed (length error)" << -2 << 0 << false;
    QTest::newRow("short") << QByteArray("20,20,20,20,33,20,20,20,20,20,20,20,00,1,1") << int(Fault::Short) << "request failed (length error)" << -2 << 0 << false;
}

void TestK21640::read()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, fault);
    QFETCH(QString, message);
    QFETCH(int, sidetone);
    QFETCH(int, filter);
    QFETCH(bool, checked);
    k->setReplyPayload(payload);
    device->setFault(Fault(fault));
    // The press turns this shape green; the check below shows that the read turns it yellow again
    // on every outcome.
    QTest::mousePress(w()->Shape_Gain_AES_In, Qt::LeftButton);
    w()->btn_read_GAIN_values->click();
    QCOMPARE(fx->services.messages, QStringList{message});
    // The port is freed once, whatever the outcome.
    QCOMPARE(fx->services.line.freed, 1);
    QCOMPARE(w()->Shape_Gain_AES_In->brushColor(), QColor(255, 255, 0));
    QCOMPARE(w()->ListBox_Gain_Headset_out->itemIndex(), sidetone == -2 ? 20 : sidetone);
    // For example, sidetone 30 shows "-10dB", -1 shows "--" and an untouched list keeps "0dB".
    QCOMPARE(w()->Label_Gain_Headset_out->text(),
             sidetone == -2 ? QStringLiteral("0dB") : sidetone < 0 ? QStringLiteral("--") : QStringLiteral("%1dB").arg(20 - sidetone));
    QCOMPARE(w()->FILTER->itemIndex(), filter);
    QCOMPARE(w()->cb_disableButton->isChecked(), checked);
    // The limiter's list has no handler of its own: a read refreshes every label itself.
    const int limiter = payload.mid(36, 2).toInt();
    QCOMPARE(w()->Label_Limiter->text(), sidetone == -2 ? QStringLiteral("0dBu")
                                         : limiter > 20 ? QStringLiteral("--")
                                                        : QStringLiteral("%1dBu").arg(-limiter));
    // "rcvd.: " only for a reply that passed the format check.
    QCOMPARE(memo().size(), sidetone == -2 ? 0 : 1);
    if (fault == int(Fault::Silence) || fault == int(Fault::Short))
        QCOMPARE(fx->services.transcript.filter(QStringLiteral("port timeout")), QStringList{"port timeout 5000"});
}

void TestK21640::applyResults_data()
{
    QTest::addColumn<int>("mode");  // 0 ACK, 1 silent, 2 port unusable
    QTest::addColumn<QString>("message");
    QTest::newRow("acknowledged") << 0 << "okay";
    QTest::newRow("no acknowledge") << 1 << "timeout (OK)";
    QTest::newRow("port unusable") << 2 << "timeout (No such file or directory)";
}

void TestK21640::applyResults()
{
    QFETCH(int, mode);
    QFETCH(QString, message);
    if (mode == 1)
        k->setAcceptWrites(false);
    if (mode == 2)
        fx->services.line.existingPorts.clear();
    // Filter on, sidetone left on: the two flag digits differ.
    w()->FILTER->setItemIndex(1);
    w()->btn_write_GAIN_values->click();
    QCOMPARE(fx->services.messages, QStringList{message});
    QCOMPARE(fx->services.line.freed, 1);
    // The timeout is only set when the port opened and no acknowledge came.
    QCOMPARE(fx->services.transcript.filter(QStringLiteral("port timeout")),
             mode == 1 ? QStringList{"port timeout 5000"} : QStringList());
    QCOMPARE(memo().size(), 15);
    // The frame is logged on every outcome; it ends with limiter 00, filter 1, sidetone 0 and ETX.
    QVERIFY(memo().last().endsWith(QStringLiteral("00,1,0\x03")));
    // Failures leave the buttons as they were.
    QVERIFY(w()->btn_read_GAIN_values->isEnabled());
    QVERIFY(w()->btn_write_GAIN_values->isEnabled());
}

void TestK21640::successfulReadNeverDisables_data()
{
    QTest::addColumn<QString>("ports");
    QTest::newRow("listed port") << "COM3";
    QTest::newRow("typed port, empty list") << "";
}

void TestK21640::successfulReadNeverDisables()
{
    QFETCH(QString, ports);
    fx.reset();
    // The fixture is rebuilt with the row's port list, and its line is pointed back at this test's
    // scripted device.
    fx = std::make_unique<WindowsFixture>(ports);
    fx->services.line.device = device.get();
    // The window starts enabled, whatever the port list.
    QVERIFY(w()->btn_read_GAIN_values->isEnabled());
    QVERIFY(w()->btn_write_GAIN_values->isEnabled());
    if (ports.isEmpty()) {
        // With an empty list, the read uses COM9, typed into the startup window's combo box and
        // made to exist.
        fx->services.line.existingPorts.insert(QStringLiteral("COM9"));
        Form_startup->cb_COM_ports->setEditText(QStringLiteral("COM9"));
    } else {
        // Switched off by hand: the rule after a good read enables them again.
        w()->btn_write_GAIN_values->setEnabled(false);
    }
    k->setReplyPayload("20,20,20,20,20,20,20,20,20,20,20,20,00,1,1");
    w()->btn_read_GAIN_values->click();
    // Filter 1 and sidetone 1 are read; the checks after it cover the box and both buttons.
    QCOMPARE(fx->services.messages, QStringList{"okay"});
    QVERIFY(w()->cb_disableButton->isChecked());
    QVERIFY(w()->btn_read_GAIN_values->isEnabled());
    QVERIFY(w()->btn_write_GAIN_values->isEnabled());
}

void TestK21640::saveThenLoadRestoresEverything()
{
    // Each stage gets a different index: gains 40 down to 29, limiter 19, filter 0, box checked.
    k->setReplyPayload("40,39,38,37,36,35,34,33,32,31,30,29,19,0,1");
    w()->btn_read_GAIN_values->click();
    // A snapshot of every list, the filter and the box, to compare after the load.
    const GainValues saved = w()->panel().values();
    const QString file = dir->filePath(QStringLiteral("orvanith.K21640"));
    fx->services.saveAnswers << file;
    w()->btn_save_GAIN_cfg->click();
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("40,39,38,37,36,35,34,33,32,31,30,29,19,0,1,\r\n"));
    f.close();
    // Every list, the filter and the box are changed, so the load must restore each of them.
    for (int i = 0; i < 13; ++i)
        w()->panel().stage(i).list->setItemIndex(2);
    w()->FILTER->setItemIndex(1);
    w()->cb_disableButton->setChecked(false);
    fx->services.openAnswers << file;
    w()->btn_load_GAIN_cfg->click();
    // The only message is the read's "okay": SAVE and a good LOAD add none, as load() also
    // expects.
    QCOMPARE(fx->services.messages, QStringList{"okay"});
    QVERIFY(w()->panel().values() == saved);
    // AES_In is the seventh list, at 34, so it shows 20 - 34 = -14dB; limiter 19 shows -19dBu.
    QCOMPARE(w()->Label_Gain_AES_In->text(), QStringLiteral("-14dB"));
    QCOMPARE(w()->Label_Limiter->text(), QStringLiteral("-19dBu"));
    QCOMPARE(w()->FILTER->itemIndex(), 0);
    QVERIFY(w()->cb_disableButton->isChecked());
}

void TestK21640::load_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    // A file needs exactly fifteen comma-terminated fields in range: gains 0 to 40, limiter 0 to
    // 20, filter and box 0 or 1.
    QTest::newRow("loads") << QByteArray("1,2,3,4,5,6,7,8,9,10,11,12,20,1,1,\r\n") << QString();
    QTest::newRow("loads, the filter as it was") << QByteArray("1,2,3,4,5,6,7,8,9,10,11,12,20,0,1,\r\n") << QString();
    QTest::newRow("last comma missing") << QByteArray("1,2,3,4,5,6,7,8,9,10,11,12,20,1,1\r\n") << "file invalid";
    QTest::newRow("one value too many") << QByteArray("1,2,3,4,5,6,7,8,9,10,11,12,20,1,1,0,\r\n") << "file invalid";
    QTest::newRow("one value too few") << QByteArray("1,2,3,4,5,6,7,8,9,10,11,12,20,1,\r\n") << "file invalid";
    QTest::newRow("limiter 21") << QByteArray("1,2,3,4,5,6,7,8,9,10,11,12,21,1,1,\r\n") << "file invalid";
    QTest::newRow("limiter -1") << QByteArray("1,2,3,4,5,6,7,8,9,10,11,12,-1,1,1,\r\n") << "file invalid";
    QTest::newRow("gain -1") << QByteArray("1,2,3,4,5,6,7,8,9,10,11,-1,20,1,1,\r\n") << "file invalid";
    QTest::newRow("filter -1") << QByteArray("1,2,3,4,5,6,7,8,9,10,11,12,20,-1,1,\r\n") << "file invalid";
    QTest::newRow("gain 41") << QByteArray("1,2,3,4,41,6,7,8,9,10,11,12,20,1,1,\r\n") << "file invalid";
    QTest::newRow("filter 2") << QByteArray("1,2,3,4,5,6,7,8,9,10,11,12,20,2,1,\r\n") << "file invalid";
    QTest::newRow("check box 2") << QByteArray("1,2,3,4,5,6,7,8,9,10,11,12,20,1,2,\r\n") << "file invalid";
}

void TestK21640::load()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString file = dir->filePath(QStringLiteral("l.K21640"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    // A refused file must leave every value as it was.
    const GainValues before = w()->panel().values();
    fx->services.openAnswers << file;
    w()->btn_load_GAIN_cfg->click();
    QCOMPARE(fx->services.messages, message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        QVERIFY(w()->panel().values() == before);
        return;
    }
    // Headset_Mic is the second list, at 2, giving 18dB; Line_In is the eighth, at 8, giving 12dB.
    QCOMPARE(w()->Label_Gain_Headset_Mic->text(), QStringLiteral("18dB"));
    QCOMPARE(w()->Label_Gain_Line_In->text(), QStringLiteral("12dB"));
    QCOMPARE(w()->ListBox_Limiter->itemIndex(), 20);
    // The limiter's list has no handler of its own: the load refreshes every label itself,
    // also when the filter stays as it was and its handler does not run.
    QCOMPARE(w()->Label_Limiter->text(), QStringLiteral("-20dBu"));
    // Field 13 (counting from 0) is the filter.
    QCOMPARE(w()->FILTER->itemIndex(), content.split(',').at(13).toInt());
    QVERIFY(w()->cb_disableButton->isChecked());
}

void TestK21640::stageClicksAndFilter()
{
    QTest::mousePress(w()->Shape_Gain_Headset_out, Qt::LeftButton);
    // A pressed shape turns green and shows its own list.
    QCOMPARE(w()->Shape_Gain_Headset_out->brushColor(), QColor(0, 128, 0));
    QVERIFY(!w()->ListBox_Gain_Headset_out->isHidden());
    QTest::mousePress(w()->Shape_Gain_Line_In, Qt::LeftButton);
    // Pressing a second shape turns the first yellow again and shows the second list.
    QCOMPARE(w()->Shape_Gain_Headset_out->brushColor(), QColor(255, 255, 0));
    QVERIFY(!w()->ListBox_Gain_Line_In->isHidden());
    // The technician chooses the filter in the group; the group stays shown.
    QTest::mouseClick(w()->FILTER->button(1), Qt::LeftButton);
    QCOMPARE(w()->FILTER->itemIndex(), 1);
    w()->btn_read_GAIN_values->click();
    // A read hides the list that is open but leaves the filter group shown.
    QVERIFY(!w()->FILTER->isHidden());
    QVERIFY(w()->ListBox_Gain_Line_In->isHidden());
    // The sidetone box has no handler: the buttons stay as they are.
    w()->btn_write_GAIN_values->setEnabled(false);
    w()->cb_disableButton->setChecked(true);
    QVERIFY(!w()->btn_write_GAIN_values->isEnabled());
}

void TestK21640::everyShownStageOpensItsOwnList_data()
{
    // Every shape the picture shows, with the text that stands over it.
    addPictureStageColumns();
    addStageRow("MIC GAIN ADDITIONAL", "Shape_Gain_Handset_Mic", "Gain_Handset_Mic", 3, "17dB", false, 12)
        << "MIC GAIN ADDITIONAL";
    // Each expected label is 20 minus the index: 3 gives 17dB, 40 gives -20dB, 0 gives 20dB, 27
    // gives -7dB and 14 gives 6dB.
    addStageRow("AES INPUT LEVEL", "Shape_Gain_Headset_Mic", "Gain_Headset_Mic", 40, "-20dB", true, 15)
        << "AES INPUT LEVEL";
    addStageRow("SIDETONE LEVEL", "Shape_Gain_Headset_out", "Gain_Headset_out", 0, "20dB", false, 24)
        << "SIDETONE LEVEL";
    addStageRow("PHONES LEVEL", "Shape_Gain_AES_In", "Gain_AES_In", 27, "-7dB", true, 30) << "PHONES LEVEL";
    addStageRow("AES OUTPUT LEVEL", "Shape_Gain_Line_In", "Gain_Line_In", 14, "6dB", false, 33) << "AES OUTPUT LEVEL";
}

void TestK21640::everyShownStageOpensItsOwnList()
{
    // The frame built with initialFrame() is the baseline that the row's change is applied to.
    pictureStageRowApplies(w(), *device, initialFrame());
}

void TestK21640::filterByClickOrArrowKey_data()
{
    addRadioChoiceRows(QStringLiteral("FILTER OFF"), QStringLiteral("FILTER ON"));
}

void TestK21640::filterByClickOrArrowKey()
{
    // A key in the group has the effect of a click: the group's change handler refreshes
    // the labels (seen on the limiter, whose list has no handler of its own) and APPLY
    // carries the new entry.
    QFETCH(int, start);
    QFETCH(int, chosen);
    w()->FILTER->setItemIndex(start);
    // Setting the limiter alone does not touch its label, which still reads "0dBu".
    w()->ListBox_Limiter->setItemIndex(7);
    QCOMPARE(w()->Label_Limiter->text(), QStringLiteral("0dBu"));
    chooseInRadioGroupCurrentRow(w()->FILTER);
    // Stops here if choosing through the helper already failed, so later checks do not pile up.
    if (QTest::currentTestFailed())
        return;
    // Only the group's change handler moves the limiter label to -7dBu.
    QCOMPARE(w()->Label_Limiter->text(), QStringLiteral("-7dBu"));
    w()->btn_write_GAIN_values->click();
    QByteArray expected = withIndexField(initialFrame(), 48, 7);
    // Byte 50 is the filter digit: STX at 0, the command at 1 to 10, the twelve gain fields at 11
    // to 46, the limiter at 47 to 48, a comma at 49, the filter at 50, a comma at 51, the sidetone
    // at 52 and ETX at 53. Offset 48 falls inside the limiter field.
    expected[50] = char('0' + chosen);
    QCOMPARE(device->frames(), QList<QByteArray>{expected});
}

void TestK21640::saveLoadsAgain_data()
{
    addThirteenStageFileRows(0);
}

void TestK21640::saveLoadsAgain()
{
    // What SAVE writes, LOAD takes back: the initial settings and every end of every range.
    saveThenLoadCurrentRow(w(), fx->services, thirteenStageLists(), w()->FILTER, w()->cb_disableButton,
                           dir->filePath(QStringLiteral("ends.K21640")));
}

void TestK21640::negativeValuesAreLegible()
{
    // Each shown value label at a negative value looks in the rendered window exactly as
    // on its own: no signal line runs through its text.
    k->setReplyPayload("33,34,20,20,35,20,36,37,20,20,20,20,00,0,0");
    w()->btn_read_GAIN_values->click();
    int crossed = 0;
    for (QLabel* label : {w()->Label_Gain_Handset_Mic, w()->Label_Gain_Headset_Mic, w()->Label_Gain_Headset_out,
                          w()->Label_Gain_AES_In, w()->Label_Gain_Line_In}) {
        QVERIFY(label->text().startsWith(QLatin1Char('-')));
        const QRect r = label->geometry();
        const QImage seen = w()->grab(r).toImage().convertToFormat(QImage::Format_RGB32);
        // Built at the grab's pixel size and ratio, on teal, so a pixel-for-pixel match means
        // nothing else shows through the label's area.
        QImage alone(r.size() * seen.devicePixelRatio(), QImage::Format_RGB32);
        alone.setDevicePixelRatio(seen.devicePixelRatio());
        alone.fill(QColor(0, 128, 128));
        label->render(&alone);
        QVERIFY2(seen == alone, qPrintable(label->objectName()));
        // ...on the window's own colour, not a box of another colour.
        QCOMPARE(QColor(seen.pixel(0, 0)), QColor(0, 128, 128));
        const QImage behind = w()->Image_signal_path->grab(r).toImage();
        for (int y = 0; y < behind.height(); ++y)
            if (qGray(behind.pixel(behind.width() / 2, y)) < 70) {  // teal is 84
                ++crossed;
                break;
            }
    }
    // All five labels sit on a line of the picture, so the equality above shows that each label
    // covers it.
    QCOMPARE(crossed, 5);
}

void TestK21640::nothingDrawnUnderTheControls()
{
    // The picture alone, without the controls: wherever a button, the filter group, the
    // check box or the caption sits, it shows only the window's teal, so no part of the
    // drawing is hidden behind a control.
    const QImage picture = w()->Image_signal_path->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Logical rectangles are scaled by this ratio to reach the image's pixels.
    const qreal dpr = picture.devicePixelRatio();
    for (QWidget* c : std::initializer_list<QWidget*>{
             w()->btn_load_GAIN_cfg, w()->btn_save_GAIN_cfg, w()->btn_read_GAIN_values, w()->btn_write_GAIN_values,
             w()->BCButton3, w()->BCButton4, w()->BCButton1, w()->BCButton2, w()->FILTER, w()->cb_disableButton,
             w()->lbl_beta_release}) {
        const QRect r = c->geometry().intersected(w()->Image_signal_path->geometry());
        int drawn = 0;
        // QRect's bottom and right are inclusive, hence the <= bounds.
        for (int y = int(r.top() * dpr); y <= int(r.bottom() * dpr); ++y)
            for (int x = int(r.left() * dpr); x <= int(r.right() * dpr); ++x)
                if (QColor(picture.pixel(x, y)) != QColor(0, 128, 128))
                    ++drawn;
        QVERIFY2(drawn == 0, qPrintable(QStringLiteral("%1: %2 pixels").arg(c->objectName()).arg(drawn)));
    }
}

void TestK21640::frameConventions()
{
    w()->BCButton2->click();
    QCOMPARE(fx->services.urls.size(), 1);
    QVERIFY(fx->services.urls.first().toString().endsWith(QStringLiteral("/downloads/k21640.pdf")));
    w()->BCButton3->click();
    w()->BCButton4->click();
    // Firmware and DSP upgrades open as modals, in the order they were clicked.
    QCOMPARE(fx->services.modals, (QList<QDialog*>{Form_upgrade_ATMega, Form_upgrade_DSP}));
    w()->show();
    QCOMPARE(w()->exitFormAction()->shortcut(), QKeySequence(Qt::Key_Escape));
    // The exit action has the Escape shortcut and hides the window when triggered.
    w()->exitFormAction()->trigger();
    QVERIFY(!w()->isVisible());
}

void TestK21640::helpWindow()
{
    w()->move(31, 42);
    w()->BCButton1->click();
    QCOMPARE(fx->services.modals, QList<QDialog*>{Form_help_K21640});
    // The help window opens at the main window's position.
    QCOMPARE(Form_help_K21640->pos(), QPoint(31, 42));
    const QString apply = QStringLiteral("Click apply ! Parameters are executed and saved.");
    QCOMPARE(Form_help_K21640->Memo1->toPlainText().split(QLatin1Char('\n')),
             (QStringList{"Configuration of the device", "", "Gain parameters :", "",
                          "Click symbol triangle (yellow) , set parameter (list box).", apply, "",
                          "Enable, disable filter :", "", "Click Filter symbol to enable disable filter", apply,
                          "", "Enable, disable SELF-REC. Function :", "", "Click Check-Box for disable", apply}));
    QVERIFY(Form_help_K21640->Memo1->isReadOnly());
    QCOMPARE(Form_help_K21640->windowTitle(), QStringLiteral("HELP K21640"));
    QCOMPARE(Form_help_K21640->size(), QSize(613, 279));
}

// Runs the test functions in declaration order, each wrapped in init and cleanup.
QTEST_MAIN(TestK21640)
#include "test_k21640.moc"
