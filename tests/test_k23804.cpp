// The K23804 window: its own lists, the microphone stage that fixes the INA163 step, the
// 40-byte frame against the file's order, buttons held off during every exchange, against
// a scripted K23804 behind the fake line.
#include "gain/unit_K23804.h"
#include "gain/unit_help_K23804.h"
#include "gaindevice.h"
#include "gainstages.h"
#include "unit_startup.h"
#include "hexbuilder.h"
#include "windowsfixture.h"

#include <QAction>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <stdexcept>
#include <tuple>

// Drives the K23804 configuration window through its buttons, stage shapes, lists and radio groups
// while a scripted device answers on a fake serial line, then checks the frames sent, the files
// written, the labels, the memo and the messages recorded by fx->services. Each test gets a fresh
// line, a K23804Device built on that line's device and its own temporary folder, all torn down
// again by cleanup. Most tests press READ DEVICE first so the microphone stage has a value,
// because APPLY and SAVE refuse without one. Data-driven tests pair each *_data table with the
// function of the same name, which fetches one row at a time.
class TestK23804 : public QObject, private ScriptedLine {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void initialState();
    void freshWindowRefusesApplyAndSave();
    void readSetsEveryStageThroughItsOwnControls();
    void read_data();
    void read();
    void applySendsWireOrderAndSaveWritesFileOrder();
    void micChosenByHandKeepsTheIna163Step();
    void applyResults_data();
    void applyResults();
    void saveThenLoadRestoresEverything();
    void load_data();
    void load();
    void loadNotANumberIsReported();
    void buttonsOffDuringEveryExchange();
    void buttonsStayOffAfterAnException_data();
    void buttonsStayOffAfterAnException();
    void emptyPortListKeepsButtonsOff();
    void tabFocusSelectsNothing();
    void stageClicks();
    void everyStageOpensItsOwnList_data();
    void everyStageOpensItsOwnList();
    void phantomByClickOrArrowKey_data();
    void phantomByClickOrArrowKey();
    void everyFramingByteIsChecked_data();
    void everyFramingByteIsChecked();
    void saveLoadsAgain_data();
    void saveLoadsAgain();
    void frameConventions();
    void helpWindow();

private:
    // Every check goes through this global form pointer rather than through a member, so each test
    // sees the window in whatever state init's fixture gives it.
    TForm_K23804* w() const { return Form_K23804; }
    // A fresh window's memo holds the single line "memo_debug", so the number of lines after it
    // counts what reads and applies logged.
    QStringList memo() const { return w()->memo_debug->toPlainText().split(QLatin1Char('\n')); }
    // Stores content as f.K23804 in this test's folder and returns the path, ready to be queued as
    // an answer to the open dialog.
    QString writeFile(const QByteArray& content);

    // Script for the device's replies, set per test with setReplyPayload; built in init after the
    // line exists.
    std::unique_ptr<K23804Device> k;
    // Folder for saved and loaded config files, replaced for every test so no file survives into
    // the next one.
    std::unique_ptr<TestFolder> dir;
};

void TestK23804::init()
{
    // The line must be started first, because k is built from *device.
    startLine();
    k = std::make_unique<K23804Device>(*device);
    dir = std::make_unique<TestFolder>();
}

void TestK23804::cleanup()
{
    // Teardown runs in the reverse order of init: the device script goes before the line is
    // stopped, and the folder goes last.
    k.reset();
    stopLine();
    dir.reset();
}

QString TestK23804::writeFile(const QByteArray& content)
{
    return dir->file("f.K23804", content);
}

// STX opens and ETX closes every frame. With a 10-byte command name and the 28-byte payload, a
// reply or set frame comes to 1 + 10 + 28 + 1 = 40 bytes.
static QByteArray stx() { return QByteArray(1, '\x02'); }
static QByteArray etx() { return QByteArray(1, '\x03'); }

// Checks the untouched window: eight stages, each with a yellow 50x50 shape, a hidden 41-entry
// list and a label, plus the INA163 list, the LED, both radio groups, the captions and the texts
// on the picture.
void TestK23804::initialState()
{
    QCOMPARE(w()->windowTitle(), QStringLiteral("KVF BRQ-PELTA CONFIG PROGRAM"));
    QCOMPARE(w()->size(), QSize(1158, 1013));
    QVERIFY(w()->windowFlags() & Qt::WindowStaysOnTopHint);
    const QList<std::tuple<TGainShape*, TListBox*, QLabel*, QString>> stages{
        {w()->Shape_Gain_PC, w()->ListBox_Gain_PC, w()->Label_Gain_PC, "0dB"},
        {w()->Shape_Gain_TV, w()->ListBox_Gain_TV, w()->Label_Gain_TV, "0dB"},
        {w()->Shape_Gain_AUX, w()->ListBox_Gain_AUX, w()->Label_Gain_AUX, "0dB"},
        {w()->Shape_Gain_MIC, w()->ListBox_Gain_MIC, w()->Label_Gain_MIC, "--"},
        {w()->Shape_Gain_Phones1, w()->ListBox_Gain_Phones_1, w()->Label_Gain_Phones_1, "0dB"},
        {w()->Shape_Gain_Phones2, w()->ListBox_Gain_Phones_2, w()->Label_Gain_Phones_2, "0dB"},
        {w()->Shape_Gain_LSP_L, w()->ListBox_Gain_LSP_L, w()->Label_Gain_LSP_L, "0dB"},
        {w()->Shape_Gain_LSP_R, w()->ListBox_Gain_LSP_R, w()->Label_Gain_LSP_R, "0dB"}};
    for (const auto& [shape, list, label, text] : stages) {
        QCOMPARE(shape->brushColor(), QColor(255, 255, 0));
        QCOMPARE(shape->size(), QSize(50, 50));
        QVERIFY(!shape->isHidden());
        QVERIFY(list->isHidden());
        QCOMPARE(label->text(), text);
        QCOMPARE(list->count(), 41);
        // The gain list runs from "20" down to "-20", so index i shows 20 - i dB and index 20 is 0
        // dB. The microphone list starts with nothing chosen, which is why its label reads "--".
        QCOMPARE(list->itemIndex(), text == "--" ? -1 : 20);
    }
    QStringList gain;
    for (const char* e : {"20", "19", "18", "17", "16", "15", "14", "13", "12", "11", "10", "9", "8", "7",
                          "6",  "5",  "4",  "3",  "2",  "1",  "0",  "-1", "-2", "-3", "-4", "-5", "-6", "-7",
                          "-8", "-9", "-10", "-11", "-12", "-13", "-14", "-15", "-16", "-17", "-18", "-19", "-20"})
        gain << QString::fromLatin1(e);
    QStringList mic;
    // Microphone entries by index: 0 is "20", 1..37 are "30".."66" and 38..40 are "70".."72". For
    // example, index 12 is "41" and index 40 is "72".
    for (const char* e : {"20", "30", "31", "32", "33", "34", "35", "36", "37", "38", "39", "40", "41", "42",
                          "43", "44", "45", "46", "47", "48", "49", "50", "51", "52", "53", "54", "55", "56",
                          "57", "58", "59", "60", "61", "62", "63", "64", "65", "66", "70", "71", "72"})
        mic << QString::fromLatin1(e);
    auto entries = [](TListBox* l) {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->itemText(i);
        return out;
    };
    QCOMPARE(entries(w()->ListBox_Gain_AUX), gain);
    QCOMPARE(entries(w()->ListBox_Gain_MIC), mic);
    // INA163 steps by index: 0 "30", 1 "37", 2 "47", 3 "50", 4 "55", 5 "60", 6 "62". Nothing is
    // chosen at the start, so the LED label shows "--".
    QCOMPARE(entries(w()->ListBox_INA163_GAIN), (QStringList{"30", "37", "47", "50", "55", "60", "62"}));
    QCOMPARE(w()->ListBox_INA163_GAIN->itemIndex(), -1);
    QVERIFY(w()->ListBox_INA163_GAIN->isHidden());
    QCOMPARE(w()->Label_AUX_NORM->text(), QStringLiteral("LED (--)"));
    QCOMPARE(w()->Shape_AUX_NORM->brushColor(), QColor(255, 0, 0));
    QCOMPARE(w()->Shape_AUX_NORM->form(), TGainShape::Circle);

    // The group titled FILTER holds the phantom choice: index 0 is ON and index 1 is OFF, and it
    // starts at OFF. The module group exists but stays hidden.
    QCOMPARE(w()->PHANTOM->title(), QStringLiteral("FILTER"));
    QCOMPARE(w()->PHANTOM->items(), (QStringList{"ON", "OFF"}));
    QCOMPARE(w()->PHANTOM->itemIndex(), 1);
    QVERIFY(!w()->PHANTOM->isHidden());
    QCOMPARE(w()->rg_INA_PGA->title(), QStringLiteral("MIC-Modul"));
    QCOMPARE(w()->rg_INA_PGA->items(), (QStringList{"PGA2500", "INA163"}));
    QCOMPARE(w()->rg_INA_PGA->itemIndex(), 0);
    QVERIFY(w()->rg_INA_PGA->isHidden());

    QVERIFY(w()->memo_debug->isHidden());
    QCOMPARE(memo(), QStringList{"memo_debug"});

    const QList<QPair<QPushButton*, QString>> captions{
        {w()->btn_load_GAIN_cfg, "LOAD CONFIG FILE"}, {w()->btn_save_GAIN_cfg, "SAVE CONFIG FILE"},
        {w()->btn_read_GAIN_values, "READ DEVICE"},   {w()->btn_write_GAIN_values, "APPLY"},
        {w()->btn_upgrade_ATMega, "UPGRADE FIRMWARE"}, {w()->btn_upgrade_DSP, "UPGRADE DSP"},
        {w()->Button_Help_Config, "HELP"},            {w()->btn_doku, "Device Dokument"}};
    for (const auto& c : captions)
        QCOMPARE(c.first->text(), c.second);
    // With the port list the fixture starts with, both exchange buttons begin enabled.
    // emptyPortListKeepsButtonsOff shows that they start off when that list is empty.
    QVERIFY(w()->btn_read_GAIN_values->isEnabled());
    QVERIFY(w()->btn_write_GAIN_values->isEnabled());

    // The texts on the picture, each next to its own stage.
    const QList<QPair<QString, QWidget*>> texts{
        {"IN-PC", w()->Shape_Gain_PC},       {"IN-TV", w()->Shape_Gain_TV},       {"IN-AUX", w()->Shape_Gain_AUX},
        {"MIC-IN", w()->Shape_Gain_MIC},     {"Phones1", w()->Shape_Gain_Phones1}, {"Phones2", w()->Shape_Gain_Phones2},
        {"LSP-L", w()->Shape_Gain_LSP_L},    {"LSP-R", w()->Shape_Gain_LSP_R}};
    QStringList shown;
    for (QLabel* l : w()->ScrollBoxContents->findChildren<QLabel*>())
        shown << l->text();
    // Each caption must exist, and every label carrying that text must lie within 60 pixels of its
    // stage's shape in both x and y.
    for (const auto& t : texts) {
        QVERIFY2(shown.contains(t.first), qPrintable(t.first));
        for (QLabel* l : w()->ScrollBoxContents->findChildren<QLabel*>())
            if (l->text() == t.first)
                QVERIFY2(qAbs(l->x() - t.second->x()) < 60 && qAbs(l->y() - t.second->y()) < 60, qPrintable(t.first));
    }
    for (const char* t : {"MIC-GAIN-REGLER", "-10dB ... +10dB", "PPM (ge) 0dBu"})
        QVERIFY2(shown.contains(QString::fromLatin1(t)), t);
}

// In a fresh window the microphone has no entry, so APPLY and SAVE both refuse with "invalid
// value(s)" before any port is created or save dialog is shown.
void TestK23804::freshWindowRefusesApplyAndSave()
{
    // Queued now, but only the second SAVE uses it, because the refusing SAVE opens no dialog.
    fx->services.saveAnswers << dir->filePath(QStringLiteral("x.K23804"));
    w()->btn_write_GAIN_values->click();
    w()->btn_save_GAIN_cfg->click();
    QCOMPARE(fx->services.messages, (QStringList{"invalid value(s)", "invalid value(s)"}));
    QCOMPARE(fx->services.line.created, 0);
    QVERIFY(fx->services.dialogFilters.isEmpty());
    // APPLY enables its buttons again also after refusing.
    QVERIFY(w()->btn_read_GAIN_values->isEnabled());
    QVERIFY(w()->btn_write_GAIN_values->isEnabled());

    // A good read makes both possible.
    w()->btn_read_GAIN_values->click();
    w()->btn_write_GAIN_values->click();
    w()->btn_save_GAIN_cfg->click();
    QCOMPARE(fx->services.messages.mid(2), (QStringList{"okay", "okay"}));
    QVERIFY(QFile::exists(dir->filePath(QStringLiteral("x.K23804"))));
}

// Each two-digit payload field is a list index: PC 01 gives "19dB", and MIC 12 gives "41dB" and
// the LED step "47".
void TestK23804::readSetsEveryStageThroughItsOwnControls()
{
    //                  PC TV AUX MIC P1 P2 L  R  INA P
    k->setReplyPayload("01,02,03,12,05,06,07,08,04,0");
    w()->btn_read_GAIN_values->click();
    QCOMPARE(fx->services.messages, QStringList{"okay"});
    // READ DEVICE sends only the 12-byte request made of STX, "readGain__" and ETX.
    QCOMPARE(device->frames(), QList<QByteArray>{"\x02readGain__\x03"});
    const QList<std::tuple<TListBox*, QLabel*, int, QString>> expected{
        {w()->ListBox_Gain_PC, w()->Label_Gain_PC, 1, "19dB"},
        {w()->ListBox_Gain_TV, w()->Label_Gain_TV, 2, "18dB"},
        {w()->ListBox_Gain_AUX, w()->Label_Gain_AUX, 3, "17dB"},
        {w()->ListBox_Gain_MIC, w()->Label_Gain_MIC, 12, "41dB"},
        {w()->ListBox_Gain_Phones_1, w()->Label_Gain_Phones_1, 5, "15dB"},
        {w()->ListBox_Gain_Phones_2, w()->Label_Gain_Phones_2, 6, "14dB"},
        {w()->ListBox_Gain_LSP_L, w()->Label_Gain_LSP_L, 7, "13dB"},
        {w()->ListBox_Gain_LSP_R, w()->Label_Gain_LSP_R, 8, "12dB"},
        // Not the reply's "04": MIC "41" gives INA163 "47".
        {w()->ListBox_INA163_GAIN, w()->Label_AUX_NORM, 2, "LED (47)"}};
    for (const auto& [list, label, index, text] : expected) {
        QCOMPARE(list->itemIndex(), index);
        QCOMPARE(label->text(), text);
    }
    // A phantom field of "0" selects index 0, which is ON.
    QCOMPARE(w()->PHANTOM->itemIndex(), 0);
    // The memo logs the 40-byte reply prefixed with its length, then logs it again without the
    // leading STX as 39 bytes.
    const QByteArray reply = stx() + "sendGain__01,02,03,12,05,06,07,08,04,0" + etx();
    QCOMPARE(reply.size(), 40);
    QCOMPARE(memo(), (QStringList{"memo_debug", QStringLiteral("(40)") + QString::fromLatin1(reply),
                                  QStringLiteral("(39)") + QString::fromLatin1(reply.mid(1))}));
}

// Each row sets either a reply payload or a line fault, then states the message and what the
// window must show. Rows with a bad field fail with "unknown error" yet still take over every
// field that parses. A framing, length or port fault takes nothing over.
void TestK23804::read_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("fault");  // -1: the port cannot be opened
    QTest::addColumn<QString>("message");
    // Expected PC, MIC and INA163 indexes and PHANTOM; PC -2: nothing taken over.
    QTest::addColumn<int>("pc");
    QTest::addColumn<int>("mic");
    QTest::addColumn<int>("ina");
    QTest::addColumn<int>("phantom");
    QTest::addColumn<QString>("led");
    QTest::addColumn<QString>("micLabel");
    // Fault values travel through an int column, so -1 can mark the unusable-port row.
    const int none = int(Fault::None);
    //                                      PC TV AUX MIC P1 P2 L  R  INA P
    QTest::newRow("MIC 12 gives 47") << QByteArray("09,20,20,12,20,20,20,20,00,1") << none << "okay" << 9 << 12 << 2 << 1 << "LED (47)" << "41dB";
    QTest::newRow("MIC 13 gives 60") << QByteArray("09,20,20,13,20,20,20,20,02,1") << none << "okay" << 9 << 13 << 5 << 1 << "LED (60)" << "42dB";
    QTest::newRow("MIC 00 gives 30") << QByteArray("09,20,20,00,20,20,20,20,05,1") << none << "okay" << 9 << 0 << 0 << 1 << "LED (30)" << "20dB";
    QTest::newRow("MIC 05 gives 37, INA163 99 ignored") << QByteArray("09,20,20,05,20,20,20,20,99,1") << none << "okay" << 9 << 5 << 1 << 1 << "LED (37)" << "34dB";
    QTest::newRow("MIC 15 gives 50") << QByteArray("09,20,20,15,20,20,20,20,00,1") << none << "okay" << 9 << 15 << 3 << 1 << "LED (50)" << "44dB";
    QTest::newRow("MIC 20 gives 55") << QByteArray("09,20,20,20,20,20,20,20,00,1") << none << "okay" << 9 << 20 << 4 << 1 << "LED (55)" << "49dB";
    QTest::newRow("MIC 40 gives 60") << QByteArray("09,20,20,40,20,20,20,20,00,1") << none << "okay" << 9 << 40 << 5 << 1 << "LED (60)" << "72dB";
    // 40 is the last index of a 41-entry list, so PC 40 still loads.
    QTest::newRow("PC 40, the last entry") << QByteArray("40,20,20,12,20,20,20,20,00,1") << none << "okay" << 40 << 12 << 2 << 1 << "LED (47)" << "41dB";
    // PC 41 fails the read: PC loses its selection (-1) while MIC, the LED and phantom are still
    // taken from the reply.
    QTest::newRow("PC 41, just beyond the list") << QByteArray("41,20,20,12,20,20,20,20,00,1") << none << "request failed (unknown error)" << -1 << 12 << 2 << 1 << "LED (47)" << "41dB";
    // An invalid MIC field clears both MIC and INA163, so their labels go back to "--". The
    // phantom "0" in these rows still loads as ON.
    QTest::newRow("MIC 41, just beyond the list: as x2") << QByteArray("09,20,20,41,20,20,20,20,00,0") << none << "request failed (unknown error)" << 9 << -1 << -1 << 0 << "LED (--)" << "--";
    QTest::newRow("MIC x2: MIC and LED lose theirs") << QByteArray("09,20,20,x2,20,20,20,20,00,0") << none << "request failed (unknown error)" << 9 << -1 << -1 << 0 << "LED (--)" << "--";
    QTest::newRow("MIC 45 beyond the list: as x2") << QByteArray("09,20,20,45,20,20,20,20,00,0") << none << "request failed (unknown error)" << 9 << -1 << -1 << 0 << "LED (--)" << "--";
    QTest::newRow("MIC blank and digit: as x2") << QByteArray("09,20,20, 5,20,20,20,20,00,0") << none << "request failed (unknown error)" << 9 << -1 << -1 << 0 << "LED (--)" << "--";
    // A bad INA163 field fails the read, but the LED still follows the MIC field.
    QTest::newRow("INA163 x9: status 4, LED still from MIC") << QByteArray("09,20,20,12,20,20,20,20,x9,1") << none << "request failed (unknown error)" << 9 << 12 << 2 << 1 << "LED (47)" << "41dB";
    // "1A", "$1" and " 5" all fail in the same way as an out-of-range index.
    QTest::newRow("PC 1A is no decimal number") << QByteArray("1A,20,20,12,20,20,20,20,00,1") << none << "request failed (unknown error)" << -1 << 12 << 2 << 1 << "LED (47)" << "41dB";
    QTest::newRow("PC $1 does not convert") << QByteArray("$1,20,20,12,20,20,20,20,00,1") << none << "request failed (unknown error)" << -1 << 12 << 2 << 1 << "LED (47)" << "41dB";
    // Only "1" gives OFF; any other digit, even one beyond the two entries, gives ON.
    QTest::newRow("phantom 2, beyond the last entry, is ON") << QByteArray("09,20,20,12,20,20,20,20,00,2") << none << "okay" << 9 << 12 << 2 << 0 << "LED (47)" << "41dB";
    QTest::newRow("phantom other than 1 is ON") << QByteArray("09,20,20,12,20,20,20,20,00,7") << none << "okay" << 9 << 12 << 2 << 0 << "LED (47)" << "41dB";
    // The ';' replaces the comma at 1-based byte 26, which fails the format check. The value -2
    // means nothing was taken over, PHANTOM keeps its starting OFF, and the memo gets no reader
    // lines.
    QTest::newRow("separator ; at byte 26") << QByteArray("09,20,20,12,20;20,20,20,00,1") << none << "request failed (format error)" << -2 << -1 << -1 << 1 << "LED (--)" << "--";
    QTest::newRow("no STX") << QByteArray("09,20,20,12,20,20,20,20,00,1") << int(Fault::CorruptFraming) << "request failed (format error)" << -2 << -1 << -1 << 1 << "LED (--)" << "--";
    QTest::newRow("short") << QByteArray("09,20,20,12,20,20,20,20,00,1") << int(Fault::Short) << "request failed (length error)" << -2 << -1 << -1 << 1 << "LED (--)" << "--";
    QTest::newRow("silent") << QByteArray("09,20,20,12,20,20,20,20,00,1") << int(Fault::Silence) << "request failed (length error)" << -2 << -1 << -1 << 1 << "LED (--)" << "--";
    // A value of -1 clears the fixture's existing ports, so opening fails and the message carries
    // that error text.
    QTest::newRow("port unusable") << QByteArray("09,20,20,12,20,20,20,20,00,1") << -1 << "request failed (No such file or directory)" << -2 << -1 << -1 << 1 << "LED (--)" << "--";
    // A reply that arrives in pieces still reads fully.
    QTest::newRow("in pieces") << QByteArray("09,20,20,12,20,20,20,20,00,1") << int(Fault::Split) << "okay" << 9 << 12 << 2 << 1 << "LED (47)" << "41dB";
}

void TestK23804::read()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, fault);
    QFETCH(QString, message);
    QFETCH(int, pc);
    QFETCH(int, mic);
    QFETCH(int, ina);
    QFETCH(int, phantom);
    QFETCH(QString, led);
    QFETCH(QString, micLabel);
    k->setReplyPayload(payload);
    if (fault < 0)
        fx->services.line.existingPorts.clear();  // the port cannot be opened
    else
        device->setFault(Fault(fault));
    // TV is set to 33 and the AUX list is opened first. A read that takes values over resets TV to
    // 20, while one that fails leaves 33 and PC at 20.
    w()->ListBox_Gain_TV->setItemIndex(33);
    QTest::mousePress(w()->Shape_Gain_AUX, Qt::LeftButton);
    w()->btn_read_GAIN_values->click();
    QCOMPARE(fx->services.messages, QStringList{message});
    // The port is freed exactly once, whatever the outcome of the read.
    QCOMPARE(fx->services.line.freed, 1);
    QCOMPARE(w()->Shape_Gain_AUX->brushColor(), QColor(255, 255, 0));
    QCOMPARE(w()->ListBox_Gain_PC->itemIndex(), pc == -2 ? 20 : pc);
    QCOMPARE(w()->ListBox_Gain_TV->itemIndex(), pc == -2 ? 33 : 20);
    QCOMPARE(w()->ListBox_Gain_MIC->itemIndex(), mic);
    QCOMPARE(w()->Label_Gain_MIC->text(), micLabel);
    QCOMPARE(w()->ListBox_INA163_GAIN->itemIndex(), ina);
    QCOMPARE(w()->Label_AUX_NORM->text(), led);
    QCOMPARE(w()->PHANTOM->itemIndex(), phantom);
    // The reader's two memo lines only for a reply that passed the format check.
    QCOMPARE(memo().size(), pc == -2 ? 1 : 3);
    QVERIFY(w()->btn_read_GAIN_values->isEnabled());
    QVERIFY(w()->btn_write_GAIN_values->isEnabled());
    // Silence and a short reply both end after the 5000 timeout, and the transcript must show
    // exactly one such line.
    if (fault == int(Fault::Silence) || fault == int(Fault::Short))
        QCOMPARE(fx->services.transcript.filter(QStringLiteral("port timeout")), QStringList{"port timeout 5000"});
}

void TestK23804::applySendsWireOrderAndSaveWritesFileOrder()
{
    // A distinct value per field: wire order PC, TV, AUX, MIC, phones 1, phones 2,
    // loudspeaker left, right, INA163, phantom; file order TV, phones 1, phones 2, AUX,
    // loudspeaker left, right, MIC, PC, INA163, phantom.
    k->setReplyPayload("11,12,13,20,15,16,17,18,00,0");
    w()->btn_read_GAIN_values->click();
    // MIC index 20 is "49", which pairs with INA163 "55" at index 4, so APPLY sends "04" although
    // the reply carried "00".
    QCOMPARE(w()->Label_AUX_NORM->text(), QStringLiteral("LED (55)"));
    QCOMPARE(w()->Label_Gain_MIC->text(), QStringLiteral("49dB"));
    // The transcript is cleared and the memo traced so that only APPLY's own steps are compared.
    fx->services.transcript.clear();
    fx->services.traceMemo(w()->memo_debug);
    w()->btn_write_GAIN_values->click();
    const QByteArray frame = stx() + "setGain___11,12,13,20,15,16,17,18,04,0" + etx();
    // The frame is logged once built, before the exchange opens the port.
    QStringList order;
    // Keeps only the memo, create, purge and send lines. The expected order logs the frame before
    // the port exists and purges both before and after the send.
    for (const QString& e : fx->services.transcript)
        if (e.startsWith(QLatin1String("memo ")) || e == QLatin1String("port create") || e == QLatin1String("port purge")
            || e.startsWith(QLatin1String("port send ")))
            order << e;
    QCOMPARE(order, (QStringList{QStringLiteral("memo ") + QString::fromLatin1(frame), "port create", "port purge",
                                 QStringLiteral("port send ") + printable(frame), "port purge"}));
    QCOMPARE(frame.size(), 40);
    // Frame 0 is the read request and frame 1 is the set frame.
    QCOMPARE(device->frames().value(1), frame);
    QCOMPARE(fx->services.messages, (QStringList{"okay", "okay"}));
    // The byte ranges are 1-based and inclusive: MIC sits at 21-22, INA163 at 36-37 and phantom at
    // 39.
    QCOMPARE(k->bytes(21, 22), QByteArray("20"));
    QCOMPARE(k->bytes(36, 37), QByteArray("04"));
    QCOMPARE(k->bytes(39, 39), QByteArray("0"));
    QCOMPARE(memo().last(), QString::fromLatin1(frame));
    // The memo holds its initial line, the read's two lines and APPLY's frame.
    QCOMPARE(memo().size(), 4);

    const QString file = dir->filePath(QStringLiteral("order.K23804"));
    fx->services.saveAnswers << file;
    w()->btn_save_GAIN_cfg->click();
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file uses file order, writes INA163 as a bare index without a leading zero, puts a comma
    // after every value and ends with CRLF.
    QCOMPARE(f.readAll(), QByteArray("12,15,16,13,17,18,20,11,4,0,\r\n"));
    QCOMPARE(fx->services.dialogFilters, QStringList{"TARVIK-config|*.K23804"});
}

void TestK23804::micChosenByHandKeepsTheIna163Step()
{
    k->setReplyPayload("20,20,20,12,20,20,20,20,00,1");
    w()->btn_read_GAIN_values->click();
    // Pressing the microphone shape opens its list, so the click below can land on an item.
    QTest::mousePress(w()->Shape_Gain_MIC, Qt::LeftButton);
    QVERIFY(!w()->ListBox_Gain_MIC->isHidden());
    // The technician picks "49" (which a read would pair with "55"): the LED stays "47".
    QTest::mouseClick(w()->ListBox_Gain_MIC->viewport(), Qt::LeftButton, Qt::NoModifier,
                      w()->ListBox_Gain_MIC->visualItemRect(w()->ListBox_Gain_MIC->item(20)).center());
    // Item 20 of the microphone list is "49".
    QCOMPARE(w()->ListBox_Gain_MIC->itemIndex(), 20);
    QCOMPARE(w()->Label_Gain_MIC->text(), QStringLiteral("49dB"));
    QCOMPARE(w()->Label_AUX_NORM->text(), QStringLiteral("LED (47)"));
    w()->btn_write_GAIN_values->click();
    // The MIC field now carries 20, but INA163 keeps "02", the step the read derived from "41".
    QCOMPARE(device->frames().value(1), stx() + "setGain___20,20,20,20,20,20,20,20,02,1" + etx());
}

void TestK23804::applyResults_data()
{
    // Both a silent device and a wrong acknowledge byte produce "timeout (OK)". Only an unusable
    // port puts the open error in the text.
    QTest::addColumn<int>("mode");  // 0 ACK, 1 silent, 2 wrong byte, 3 port unusable
    QTest::addColumn<QString>("message");
    QTest::newRow("acknowledged") << 0 << "okay";
    QTest::newRow("no acknowledge") << 1 << "timeout (OK)";
    QTest::newRow("NAK byte") << 2 << "timeout (OK)";
    QTest::newRow("port unusable") << 3 << "timeout (No such file or directory)";
}

void TestK23804::applyResults()
{
    QFETCH(int, mode);
    QFETCH(QString, message);
    // A read with the default reply first gives APPLY valid values. Its message is cleared before
    // APPLY.
    w()->btn_read_GAIN_values->click();
    if (mode == 1)
        device->setFault(Fault::Silence);
    if (mode == 2)
        device->setFault(Fault::WrongAck);
    if (mode == 3)
        fx->services.line.existingPorts.clear();
    fx->services.messages.clear();
    w()->btn_write_GAIN_values->click();
    QCOMPARE(fx->services.messages, QStringList{message});
    // Two frees, one for the read and one for APPLY, even when APPLY fails.
    QCOMPARE(fx->services.line.freed, 2);
    // Only silence waits out the 5000 timeout; a wrong byte ends the wait without one.
    QCOMPARE(fx->services.transcript.filter(QStringLiteral("port timeout")),
             mode == 1 ? QStringList{"port timeout 5000"} : QStringList());
    QVERIFY(w()->btn_read_GAIN_values->isEnabled());
    QVERIFY(w()->btn_write_GAIN_values->isEnabled());
}

void TestK23804::saveThenLoadRestoresEverything()
{
    k->setReplyPayload("31,32,33,38,35,36,37,38,00,0");
    w()->btn_read_GAIN_values->click();
    // Snapshot of the panel after the read, compared after the load.
    const GainValues saved = w()->panel().values();
    const QString file = dir->filePath(QStringLiteral("pelta.K23804"));
    fx->services.saveAnswers << file;
    w()->btn_save_GAIN_cfg->click();
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // TV 32, phones 35 and 36, AUX 33, loudspeakers 37 and 38, MIC 38 ("70"), PC 31, INA163 5 (the
    // "60" that "70" gives) and phantom 0.
    QCOMPARE(f.readAll(), QByteArray("32,35,36,33,37,38,38,31,5,0,\r\n"));
    f.close();

    // Every list is moved to index 1 and phantom to OFF, so the load has to restore each one.
    for (TListBox* l : {w()->ListBox_Gain_PC, w()->ListBox_Gain_TV, w()->ListBox_Gain_AUX, w()->ListBox_Gain_MIC,
                        w()->ListBox_Gain_Phones_1, w()->ListBox_Gain_Phones_2, w()->ListBox_Gain_LSP_L,
                        w()->ListBox_Gain_LSP_R, w()->ListBox_INA163_GAIN})
        l->setItemIndex(1);
    w()->PHANTOM->setItemIndex(1);
    fx->services.openAnswers << file;
    w()->btn_load_GAIN_cfg->click();
    // Only the read's message: a successful save and load add none.
    QVERIFY(fx->services.messages.size() == 1);
    QVERIFY(w()->panel().values() == saved);
    // LSP_L 37 gives 20 - 37 = -17 dB, MIC 38 is "70" and INA163 5 is "60".
    QCOMPARE(w()->Label_Gain_LSP_L->text(), QStringLiteral("-17dB"));
    QCOMPARE(w()->Label_Gain_MIC->text(), QStringLiteral("70dB"));
    QCOMPARE(w()->Label_AUX_NORM->text(), QStringLiteral("LED (60)"));
    QCOMPARE(w()->PHANTOM->itemIndex(), 0);
}

void TestK23804::load_data()
{
    // A file must hold exactly ten values, each followed by a comma; the final line end is
    // optional. A count mismatch gives "count invalid" and a value out of range gives "file
    // invalid".
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    //          TV P1 P2 AUX L R  MIC PC INA P
    QTest::newRow("10 values load") << QByteArray("1,2,3,4,5,6,7,8,3,0,\r\n") << QString();
    QTest::newRow("INA163 6 and MIC 40 load") << QByteArray("1,2,3,4,5,6,40,8,6,0,\r\n") << QString();
    QTest::newRow("without the final line end") << QByteArray("1,2,3,4,5,6,7,8,3,0,") << QString();
    // An extra value, a missing last comma, an empty file or a missing value each fail the count.
    QTest::newRow("11 values") << QByteArray("1,2,3,4,5,6,7,8,3,0,1,\r\n") << "count invalid";
    QTest::newRow("last comma missing") << QByteArray("1,2,3,4,5,6,7,8,3,0\r\n") << "count invalid";
    QTest::newRow("empty file") << QByteArray() << "count invalid";
    QTest::newRow("one value too few") << QByteArray("1,2,3,4,5,6,7,8,3,\r\n") << "count invalid";
    // Ranges: gains and MIC 0..40, INA163 0..6, phantom 0..1.
    QTest::newRow("INA163 7") << QByteArray("1,2,3,4,5,6,7,8,7,0,\r\n") << "file invalid";
    QTest::newRow("INA163 -1") << QByteArray("1,2,3,4,5,6,7,8,-1,0,\r\n") << "file invalid";
    QTest::newRow("PC 41") << QByteArray("1,2,3,4,5,6,7,41,3,0,\r\n") << "file invalid";
    QTest::newRow("phantom -1") << QByteArray("1,2,3,4,5,6,7,8,3,-1,\r\n") << "file invalid";
    QTest::newRow("MIC 41") << QByteArray("1,2,3,4,5,6,41,8,3,0,\r\n") << "file invalid";
    QTest::newRow("TV -1") << QByteArray("-1,2,3,4,5,6,7,8,3,0,\r\n") << "file invalid";
    QTest::newRow("phantom 2") << QByteArray("1,2,3,4,5,6,7,8,3,2,\r\n") << "file invalid";
}

void TestK23804::load()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const GainValues before = w()->panel().values();
    // The LSP_R list is opened before loading; it must still be open afterwards.
    QTest::mousePress(w()->Shape_Gain_LSP_R, Qt::LeftButton);
    fx->services.openAnswers << writeFile(content);
    w()->btn_load_GAIN_cfg->click();
    QCOMPARE(fx->services.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(fx->services.dialogFilters, QStringList{"TARVIK-config|*.K23804"});
    // LOAD leaves an open list open.
    QVERIFY(!w()->ListBox_Gain_LSP_R->isHidden());
    if (!message.isEmpty()) {
        // A rejected file changes no value, and the LED keeps "--".
        QVERIFY(w()->panel().values() == before);
        QCOMPARE(w()->Label_AUX_NORM->text(), QStringLiteral("LED (--)"));
        return;
    }
    // Only the MIC 40 row contains ",40,".
    const bool mic40 = content.contains(",40,");
    QCOMPARE(w()->ListBox_Gain_TV->itemIndex(), 1);
    QCOMPARE(w()->ListBox_Gain_Phones_1->itemIndex(), 2);
    QCOMPARE(w()->ListBox_Gain_Phones_2->itemIndex(), 3);
    QCOMPARE(w()->ListBox_Gain_AUX->itemIndex(), 4);
    QCOMPARE(w()->ListBox_Gain_LSP_L->itemIndex(), 5);
    QCOMPARE(w()->ListBox_Gain_LSP_R->itemIndex(), 6);
    // MIC 7 is "36" and MIC 40 is "72"; INA163 3 is "50" and 6 is "62".
    QCOMPARE(w()->ListBox_Gain_MIC->itemIndex(), mic40 ? 40 : 7);
    QCOMPARE(w()->ListBox_Gain_PC->itemIndex(), 8);
    // The file's INA163 value is taken as it stands, not derived from the microphone.
    QCOMPARE(w()->Label_AUX_NORM->text(), mic40 ? QStringLiteral("LED (62)") : QStringLiteral("LED (50)"));
    QCOMPARE(w()->Label_Gain_MIC->text(), mic40 ? QStringLiteral("72dB") : QStringLiteral("36dB"));
    QCOMPARE(w()->PHANTOM->itemIndex(), 0);
}

// A field that is not a number shows up as an exception text rather than as a message, and nothing
// loads.
void TestK23804::loadNotANumberIsReported()
{
    const GainValues before = w()->panel().values();
    fx->services.openAnswers << writeFile("1,2,3,4,5,6,7,8,x,0,\r\n");
    w()->btn_load_GAIN_cfg->click();
    QCOMPARE(fx->services.exceptions, QStringList{"\"x\" is an invalid integer"});
    QVERIFY(fx->services.messages.isEmpty());
    QVERIFY(w()->panel().values() == before);
}

void TestK23804::buttonsOffDuringEveryExchange()
{
    QStringList seen;
    // Records, at the moment each message shows, whether both exchange buttons are enabled.
    fx->services.onMessage = [&](const QString& m) {
        seen << m + (w()->btn_read_GAIN_values->isEnabled() ? " read on" : " read off")
                  + (w()->btn_write_GAIN_values->isEnabled() ? " apply on" : " apply off");
    };
    // In a fresh window APPLY refuses because the microphone has no value.
    w()->btn_write_GAIN_values->click();  // refused: still off while the message shows
    device->setFault(Fault::Silence);
    w()->btn_read_GAIN_values->click();
    device->setFault(Fault::None);
    // A reply that passes the format check runs the port-list rule inside the reader,
    // before the message.
    w()->btn_read_GAIN_values->click();
    w()->btn_write_GAIN_values->click();
    // Only the good read's message sees the buttons on. APPLY's "okay" still sees them off, and
    // they come back on only afterwards.
    QCOMPARE(seen, (QStringList{"invalid value(s) read off apply off", "request failed (length error) read off apply off",
                                "okay read on apply on", "okay read off apply off"}));
    QVERIFY(w()->btn_read_GAIN_values->isEnabled());
    QVERIFY(w()->btn_write_GAIN_values->isEnabled());
}

void TestK23804::buttonsStayOffAfterAnException_data()
{
    QTest::addColumn<bool>("apply");
    QTest::newRow("READ DEVICE") << false;
    QTest::newRow("APPLY") << true;
}

void TestK23804::buttonsStayOffAfterAnException()
{
    // An exception inside the exchange (here from the message of an exchange that got no
    // answer) leaves both off for the rest of the run; neither a load nor a new port list
    // brings them back.
    QFETCH(bool, apply);
    if (apply)
        w()->btn_read_GAIN_values->click();  // values APPLY may send
    device->setFault(Fault::Silence);
    // Every message now throws, so the silent exchange's timeout message raises the exception.
    fx->services.onMessage = [](const QString&) { throw std::runtime_error("broken"); };
    (apply ? w()->btn_write_GAIN_values : w()->btn_read_GAIN_values)->click();
    QCOMPARE(fx->services.exceptions, QStringList{"broken"});
    // The port is still freed once per exchange before the exception ends it.
    QCOMPARE(fx->services.line.freed, apply ? 2 : 1);
    QVERIFY(!w()->btn_read_GAIN_values->isEnabled());
    QVERIFY(!w()->btn_write_GAIN_values->isEnabled());
    fx->services.onMessage = nullptr;
    fx->services.openAnswers << writeFile("1,2,3,4,5,6,7,8,3,0,\r\n");
    w()->btn_load_GAIN_cfg->click();
    // Neither the load nor a fresh port fetch turns the buttons back on.
    Form_startup->fetchComPorts();
    QVERIFY(!w()->btn_read_GAIN_values->isEnabled());
    QVERIFY(!w()->btn_write_GAIN_values->isEnabled());
}

void TestK23804::emptyPortListKeepsButtonsOff()
{
    fx.reset();
    // The fixture is rebuilt with an empty port string, so no port is listed at start.
    fx = std::make_unique<WindowsFixture>(QString());
    QVERIFY(!w()->btn_read_GAIN_values->isEnabled());
    QVERIFY(!w()->btn_write_GAIN_values->isEnabled());
    // Even after COM7 appears in the combo box, both buttons stay off.
    fx->services.portList = QStringLiteral("COM7");
    Form_startup->fetchComPorts();
    QCOMPARE(Form_startup->cb_COM_ports->count(), 1);
    QVERIFY(!w()->btn_read_GAIN_values->isEnabled());
    QVERIFY(!w()->btn_write_GAIN_values->isEnabled());
}

void TestK23804::tabFocusSelectsNothing()
{
    // The microphone list starts empty; opening its stage and tabbing into it selects
    // nothing: "--" stays and APPLY still refuses.
    w()->show();
    w()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w()));
    QTest::mousePress(w()->Shape_Gain_MIC, Qt::LeftButton);
    QVERIFY(!w()->ListBox_Gain_MIC->isHidden());
    w()->btn_load_GAIN_cfg->setFocus();
    // Up to 40 Tab presses to reach the list; the check after the loop fails if focus never
    // arrives.
    for (int i = 0; i < 40 && !w()->ListBox_Gain_MIC->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(w()->ListBox_Gain_MIC->hasFocus());
    QCOMPARE(w()->ListBox_Gain_MIC->itemIndex(), -1);
    QCOMPARE(w()->Label_Gain_MIC->text(), QStringLiteral("--"));
    w()->btn_write_GAIN_values->click();
    QCOMPARE(fx->services.messages, QStringList{"invalid value(s)"});
}

void TestK23804::stageClicks()
{
    // Pressing a stage turns its shape green and shows its list.
    QTest::mousePress(w()->Shape_Gain_Phones2, Qt::LeftButton);
    QCOMPARE(w()->Shape_Gain_Phones2->brushColor(), QColor(0, 128, 0));
    QVERIFY(!w()->ListBox_Gain_Phones_2->isHidden());
    // Pressing another stage turns the first shape yellow again and hides its list. The INA163
    // list stays hidden even while the microphone stage is open.
    QTest::mousePress(w()->Shape_Gain_MIC, Qt::LeftButton);
    QCOMPARE(w()->Shape_Gain_Phones2->brushColor(), QColor(255, 255, 0));
    QVERIFY(w()->ListBox_Gain_Phones_2->isHidden());
    QVERIFY(!w()->ListBox_Gain_MIC->isHidden());
    QVERIFY(w()->ListBox_INA163_GAIN->isHidden());
    // The LED circle and the inactive gain control take no clicks.
    QTest::mousePress(w()->Shape_AUX_NORM, Qt::LeftButton);
    QTest::mousePress(w()->Shape_MIC_GAIN_REGLER, Qt::LeftButton);
    QVERIFY(!w()->ListBox_Gain_MIC->isHidden());
    // Pressing the open stage again closes its list and turns its shape yellow.
    QTest::mousePress(w()->Shape_Gain_MIC, Qt::LeftButton);
    QVERIFY(w()->ListBox_Gain_MIC->isHidden());
    QCOMPARE(w()->Shape_Gain_MIC->brushColor(), QColor(255, 255, 0));
    QCOMPARE(w()->Shape_AUX_NORM->brushColor(), QColor(255, 0, 0));
}

// The reply every stage test starts from, one value per field (MIC "49" gives INA163
// "55"), and the APPLY that sends it back.
static const QByteArray startPayload("11,12,13,20,15,16,17,18,00,0");
// MIC 20 ("49") gives INA163 index 4, so the frame carries "04" where the reply payload had "00".
static QByteArray startFrame() { return stx() + "setGain___11,12,13,20,15,16,17,18,04,0" + etx(); }

void TestK23804::everyStageOpensItsOwnList_data()
{
    addStageColumns();
    // Each row names the shape, the list suffix, the entry to pick with the label it shows, and
    // the 1-based first byte of that stage's field in the frame: 12 for PC, stepping by three to
    // 33 for the right loudspeaker. Entry 0 is "20dB" and entry 40 is "-20dB".
    addStageRow("PC input", "Shape_Gain_PC", "Gain_PC", 0, "20dB", false, 12);
    addStageRow("TV input", "Shape_Gain_TV", "Gain_TV", 40, "-20dB", true, 15);
    addStageRow("AUX input", "Shape_Gain_AUX", "Gain_AUX", 31, "-11dB", false, 18);
    // The INA163 step stays as the read left it.
    addStageRow("microphone input", "Shape_Gain_MIC", "Gain_MIC", 40, "72dB", true, 21);
    addStageRow("phones 1", "Shape_Gain_Phones1", "Gain_Phones_1", 1, "19dB", false, 24);
    addStageRow("phones 2", "Shape_Gain_Phones2", "Gain_Phones_2", 39, "-19dB", true, 27);
    addStageRow("loudspeaker left", "Shape_Gain_LSP_L", "Gain_LSP_L", 9, "11dB", false, 30);
    addStageRow("loudspeaker right", "Shape_Gain_LSP_R", "Gain_LSP_R", 22, "-2dB", true, 33);
}

void TestK23804::everyStageOpensItsOwnList()
{
    QFETCH(int, entry);
    QFETCH(int, wireByte);
    k->setReplyPayload(startPayload);
    w()->btn_read_GAIN_values->click();
    // The helper presses the row's shape and picks its entry; when it returns false, the test ends
    // here.
    if (!pressAndPickCurrentRow(w()))
        return;
    w()->btn_write_GAIN_values->click();
    QCOMPARE(fx->services.messages, (QStringList{"okay", "okay"}));
    // The sent frame must equal startFrame with only that stage's field replaced by the picked
    // index.
    QCOMPARE(device->frames().value(1), withIndexField(startFrame(), wireByte, entry));
}

void TestK23804::phantomByClickOrArrowKey_data()
{
    addRadioChoiceRows(QStringLiteral("ON"), QStringLiteral("OFF"));
}

void TestK23804::phantomByClickOrArrowKey()
{
    // A key in the group has the effect of a click: APPLY carries the new entry.
    QFETCH(int, chosen);
    k->setReplyPayload(startPayload);
    w()->btn_read_GAIN_values->click();
    // Chooses the row's entry in the phantom group; if that already failed, the test stops.
    chooseInRadioGroupCurrentRow(w()->PHANTOM);
    if (QTest::currentTestFailed())
        return;
    w()->btn_write_GAIN_values->click();
    QByteArray expected = startFrame();
    // The 0-based index 38 is 1-based byte 39, the phantom digit, so '0' + chosen gives the
    // expected character.
    expected[38] = char('0' + chosen);
    QCOMPARE(device->frames().value(1), expected);
}

void TestK23804::everyFramingByteIsChecked_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QByteArray>("wrong");
    // The listed positions are the nine comma bytes between the ten payload fields, counted
    // 1-based: 14, 17, ... 38.
    addFramingByteRows(40, {14, 17, 20, 23, 26, 29, 32, 35, 38});
}

void TestK23804::everyFramingByteIsChecked()
{
    QFETCH(int, position);
    QFETCH(QByteArray, wrong);
    QByteArray reply = stx() + "sendGain__" + startPayload + etx();
    // The position is 1-based, hence the -1 when indexing the array.
    reply[position - 1] = wrong.at(0);
    // The device answers "readGain__" with this altered reply instead of the scripted one.
    device->on("readGain__", [reply](const QByteArray&) { return reply; });
    // LSP_R is set to 2 ("18dB"), so an unchanged label shows that nothing was taken over.
    w()->ListBox_Gain_LSP_R->setItemIndex(2);
    const GainValues before = w()->panel().values();
    w()->btn_read_GAIN_values->click();
    QCOMPARE(fx->services.messages, QStringList{"request failed (format error)"});
    QVERIFY(w()->panel().values() == before);
    QCOMPARE(w()->Label_Gain_LSP_R->text(), QStringLiteral("18dB"));
    QCOMPARE(w()->Label_AUX_NORM->text(), QStringLiteral("LED (--)"));
}

void TestK23804::saveLoadsAgain_data()
{
    // TV, phones 1, phones 2, AUX, loudspeaker left, right, MIC, PC, INA163: file order.
    addSaveLoadColumns();
    // Each row gives the nine indexes in file order, a phantom index and the exact bytes SAVE must
    // write. Factory row: gains at 20 (0 dB), MIC 0, INA163 0 and phantom OFF.
    QTest::newRow("as the device leaves the factory") << QList<int>{20, 20, 20, 20, 20, 20, 0, 20, 0} << 1 << false
                                                      << QByteArray("20,20,20,20,20,20,0,20,0,1,\r\n");
    // Each list sits at 0 or 40, and INA163 at its last index 6.
    QTest::newRow("range ends") << QList<int>{0, 40, 0, 40, 0, 40, 0, 40, 6} << 0 << false
                                << QByteArray("0,40,0,40,0,40,0,40,6,0,\r\n");
    QTest::newRow("other range ends") << QList<int>{40, 0, 40, 0, 40, 0, 40, 0, 0} << 1 << false
                                      << QByteArray("40,0,40,0,40,0,40,0,0,1,\r\n");
}

void TestK23804::saveLoadsAgain()
{
    // What SAVE writes, LOAD takes back, at every end of every range.
    const QStringList lists{"ListBox_Gain_TV",   "ListBox_Gain_Phones_1", "ListBox_Gain_Phones_2",
                            "ListBox_Gain_AUX",  "ListBox_Gain_LSP_L",    "ListBox_Gain_LSP_R",
                            "ListBox_Gain_MIC",  "ListBox_Gain_PC",       "ListBox_INA163_GAIN"};
    // The list names follow file order, so each row's values map to them by position. No module
    // group is passed, only PHANTOM.
    saveThenLoadCurrentRow(w(), fx->services, lists, w()->PHANTOM, nullptr, dir->filePath(QStringLiteral("ends.K23804")));
}

void TestK23804::frameConventions()
{
    const QSize size = w()->size();
    // Toggling visibility keeps the window's size and leaves the memo hidden.
    w()->toggleVisibilityAction()->trigger();
    QCOMPARE(w()->size(), size);
    QVERIFY(w()->memo_debug->isHidden());
    w()->btn_doku->click();
    // DOKU opens exactly one URL, and it must end with the K23804 document path.
    QCOMPARE(fx->services.urls.size(), 1);
    QVERIFY(fx->services.urls.first().toString().endsWith(QStringLiteral("/downloads/k23804.pdf")));
    w()->show();
    // The exit action hides the window.
    w()->exitFormAction()->trigger();
    QVERIFY(!w()->isVisible());
}

void TestK23804::helpWindow()
{
    w()->move(77, 66);
    // HELP opens the help dialog as a modal at the config window's position, with a fixed text,
    // title and size. The memo is read-only.
    w()->Button_Help_Config->click();
    QCOMPARE(fx->services.modals, QList<QDialog*>{Form_help_K23804});
    QCOMPARE(Form_help_K23804->pos(), QPoint(77, 66));
    const QString apply = QStringLiteral("Click apply ! Parameters are executed and saved.");
    QCOMPARE(Form_help_K23804->Memo1->toPlainText().split(QLatin1Char('\n')),
             (QStringList{"Configuration of the device", "", "Gain parameters :", "",
                          "Click symbol triangle (yellow) , set parameter (list box).", apply, "",
                          "Enable, disable PHANTOM +48V:", "", apply}));
    QVERIFY(Form_help_K23804->Memo1->isReadOnly());
    QCOMPARE(Form_help_K23804->windowTitle(), QStringLiteral("K23804 help"));
    QCOMPARE(Form_help_K23804->size(), QSize(644, 273));
}

QTEST_MAIN(TestK23804)
#include "test_k23804.moc"
