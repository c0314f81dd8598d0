// The R8049 window: thirteen signed level stages, the filters, the switch and the ten
// flags, against the scripted 89-byte device behind the fake line.
#include "gain/ecswitch.h"
#include "gain/unit_R8049.h"
#include "gain/unit_help_R8049.h"
#include "levelgaindevice.h"
#include "gainstages.h"
#include "unit_startup.h"
#include "upgrade/unit_upgrade_DSP.h"
#include "upgrade/unit_upgrade_atmega.h"
#include "hexbuilder.h"
#include "windowsfixture.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
// Every stage at another level, both filters, the switch and the flags set apart:
// levels +20 -40 +19 -01 +05 -20 +10 -07 +01 -06 -15 +13, limiter -03; filters 1 and 2;
// switch on; PGM 1,0,1,1,0; LATCH 0,1,0,0,1.
const QByteArray Everything = "+20,-40,+19,-01,+05,-20,+10,-07,+01,-06,-15,+13,-03,1,2,1,1,0,1,1,0,0,1,0,0,1";
// The list indexes those levels select, in stage order.
const QVector<int> EverythingIndexes{0, 20, 1, 21, 15, 40, 10, 27, 19, 3, 35, 7, 2};
// RADIO_BOX1, RADIO_BOX2, then switch, PGM1..5, LATCH1..5 as 0/1.
const QByteArray EverythingFlags = "1211011001001";
// Label texts after reading Everything, in stage order. Zero padding and the plus sign are
// dropped, so "-01" shows as "-1dB" and "+20" as "20dB". Only the limiter's label uses dBu.
const QStringList EverythingLabels{"20dB", "-40dB", "19dB", "-1dB", "5dB", "-20dB", "10dB",
                                   "-7dB", "1dB",  "-6dB",  "-15dB", "13dB", "-3dBu"};

// Puts a ten-character command word and its payload between STX (0x02) and ETX (0x03). The word
// takes bytes 1 to 10, so the payload starts at byte 11. Everything is 77 bytes: thirteen
// four-byte level fields plus thirteen digits with twelve commas. With it the ETX lands at byte
// 88, which makes an 89-byte frame.
QByteArray frame(const QByteArray& word, const QByteArray& payload)
{
    return QByteArray(1, '\x02') + word + payload + QByteArray(1, '\x03');
}
}

// ScriptedLine, inherited privately, supplies device, fx, startLine and stopLine to every test.
// QtTest calls init before each test function and cleanup after it, so each test gets a new device
// wrapper and a new folder.
class TestR8049 : public QObject, private ScriptedLine {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void initialState();
    void stageClicks();
    void everyShapeOpensItsOwnList_data();
    void everyShapeOpensItsOwnList();
    void initialApply();
    void initialSave();
    void readSetsEveryControl();
    void flagPositions_data();
    void flagPositions();
    void reply_data();
    void reply();
    void conversionErrorBlocksApplyAndSave();
    void timeoutsOnTheVirtualClock();
    void portListRuleAfterRead();
    void loadTrace_data();
    void loadTrace();
    void loadNotANumberKeepsTraceSoFar_data();
    void loadNotANumberKeepsTraceSoFar();
    void load_data();
    void load();
    void saveThenLoad();
    void saveLoadsAgain_data();
    void saveLoadsAgain();
    void latchBoxesByMouseAndKey_data();
    void latchBoxesByMouseAndKey();
    void memoToggle();
    void frameAndHelp();

private:
    TForm_R8049* w() const { return Form_R8049; }
    QList<TListBox*> lists() const;
    QList<QLabel*> labels() const;
    QList<QCheckBox*> checks() const;  // switch, PGM1..5, LATCH1..5
    QVector<int> indexes() const;
    QByteArray flags() const;
    QStringList memoLines() const { return w()->memo_debug->toPlainText().split(QLatin1Char('\n')); }
    QString writeFile(const QByteArray& content);

    std::unique_ptr<LevelGainDevice> r;
    std::unique_ptr<TestFolder> dir;
};

// Starts the scripted line and wraps its device as an R8049. Tests can then script the device's
// settings, payload or whole reply. Files saved and loaded during a test go to the new temporary
// folder.
void TestR8049::init()
{
    startLine();
    r = std::make_unique<LevelGainDevice>(*device, LevelGainDevice::R8049);
    dir = std::make_unique<TestFolder>();
}

// r is released first because it was built on the line's device. The line is stopped only after
// that.
void TestR8049::cleanup()
{
    r.reset();
    stopLine();
    dir.reset();
}

// The thirteen step lists in wire order: twelve amplifier stages, then the limiter. Index i here
// is level field i of a frame (bytes 11 + 4i) and item i + 1 of a saved file.
QList<TListBox*> TestR8049::lists() const
{
    return {w()->ListBox_Amplifier_01, w()->ListBox_Amplifier_02, w()->ListBox_Amplifier_03, w()->ListBox_Amplifier_04,
            w()->ListBox_Amplifier_05, w()->ListBox_Amplifier_06, w()->ListBox_Amplifier_07, w()->ListBox_Amplifier_08,
            w()->ListBox_Amplifier_09, w()->ListBox_Amplifier_10, w()->ListBox_Amplifier_11, w()->ListBox_Amplifier_12,
            w()->ListBox_Limiter};
}

// Labels in the same order as lists(). A label shows its list's entry with a unit, or "--" when
// the list has no selection.
QList<QLabel*> TestR8049::labels() const
{
    return {w()->Label_Amplifier_1, w()->Label_Amplifier_2,  w()->Label_Amplifier_3,  w()->Label_Amplifier_4,
            w()->Label_Amplifier_5, w()->Label_Amplifier_6,  w()->Label_Amplifier_7,  w()->Label_Amplifier_8,
            w()->Label_Amplifier_9, w()->Label_Amplifier_10, w()->Label_Amplifier_11, w()->Label_Amplifier_12,
            w()->Label_Limiter};
}

// Box k is byte 67 + 2k of a frame and item 16 + k of a file, as flagPositions_data lays out.
QList<QCheckBox*> TestR8049::checks() const
{
    return {w()->cb_disableButton, w()->CheckBox_EA_PGM1, w()->CheckBox_EA_PGM2, w()->CheckBox_EA_PGM3,
            w()->CheckBox_EA_PGM4, w()->CheckBox_EA_PGM5, w()->CheckBox_LATCH1, w()->CheckBox_LATCH2,
            w()->CheckBox_LATCH3, w()->CheckBox_LATCH4, w()->CheckBox_LATCH5};
}

// Current index of each list in lists() order. A list without a selection gives -1, which the
// conversion-error rows expect for the field that failed.
QVector<int> TestR8049::indexes() const
{
    QVector<int> out;
    for (TListBox* l : lists())
        out << l->itemIndex();
    return out;
}

// Packs the controls into 13 characters: the item index of each of the two filter groups, then '1'
// or '0' for each of the eleven boxes. Each group has four items, so its index is one digit. For
// example, "3300000000000" means both filters are on FILTER OFF and every box is clear.
QByteArray TestR8049::flags() const
{
    QByteArray out = QByteArray::number(w()->RADIO_BOX1->itemIndex()) + QByteArray::number(w()->RADIO_BOX2->itemIndex());
    for (QCheckBox* c : checks())
        out += c->isChecked() ? '1' : '0';
    return out;
}

// Writes content to one fixed file name in the test folder and returns the path, ready to be
// queued as an open-dialog answer.
QString TestR8049::writeFile(const QByteArray& content)
{
    return dir->file("f.R8049", content);
}

void TestR8049::initialState()
{
    QCOMPARE(w()->windowTitle(), QStringLiteral("R8049 INTERCOM CONFIG"));
    // The window size is fixed; memoToggle relies on the 866 height when it adds the memo.
    QCOMPARE(w()->size(), QSize(1383, 866));
    // 12556891, right of the buttons.
    QCOMPARE(w()->grab().toImage().pixelColor(w()->width() - 5, 5), QColor(91, 154, 191));
    // Which stages show: 4, 11 and the limiter are hidden.
    QList<TGainShape*> shapes{w()->Shape_Amp1,        w()->Shape_Amp2,        w()->Shape__Amplifier_3,
                              w()->Shape_Amplifier_4, w()->Shape_Amplifier_5, w()->Shape_Amplifier_6,
                              w()->Shape_Amplifier_7, w()->Shape_Amplifier_8, w()->Shape_Amplifier_9,
                              w()->Shape_Amplifier_10, w()->Shape_Amplifier_11, w()->Shape_Gain_2,
                              w()->Shape_Limiter};
    // One character per stage in lists() order. '0' marks stages 4, 11 and the limiter, whose
    // shape and label are hidden. Their lists still exist, and their levels still travel in every
    // frame and file.
    const QString shown = QStringLiteral("1110111111010");
    for (int i = 0; i < 13; ++i) {
        QCOMPARE(shapes[i]->isHidden(), shown[i] == QLatin1Char('0'));
        QCOMPARE(labels()[i]->isHidden(), shown[i] == QLatin1Char('0'));
        QCOMPARE(shapes[i]->size(), QSize(60, 60));
        QCOMPARE(shapes[i]->brushColor(), QColor(255, 255, 0));
        QVERIFY(lists()[i]->isHidden());
        // Every stage starts at 0dB: gain lists at index 20 of 41, dim lists at index 0. The
        // limiter starts at 6dBu, its index 0.
        QCOMPARE(labels()[i]->text(), i == 12 ? QStringLiteral("6dBu") : QStringLiteral("0dB"));
        // The widest text of the stage's list fits its label.
        const QString widest = i == 12 ? QStringLiteral("-9dBu")
                                       : (i == 1 || i == 9) ? QStringLiteral("-40dB") : QStringLiteral("-20dB");
        QVERIFY2(labels()[i]->fontMetrics().horizontalAdvance(widest) <= labels()[i]->contentsRect().width(),
                 qPrintable(labels()[i]->objectName()));
    }
    // The two dim stages, 2 and 10, are drawn as rounded squares and gain stages as triangles. The
    // help text's "triangle" and "rectangle" match this.
    QCOMPARE(w()->Shape_Amp2->form(), TGainShape::RoundedSquare);
    QCOMPARE(w()->Shape_Amplifier_10->form(), TGainShape::RoundedSquare);
    QCOMPARE(w()->Shape_Amp1->form(), TGainShape::Triangle);
    // These starting indexes make the untouched frame read "+00" twelve times, then "+06" for the
    // limiter.
    QCOMPARE(indexes(), (QVector<int>{20, 0, 20, 20, 20, 20, 20, 20, 20, 0, 20, 20, 0}));
    // The three kinds of step list.
    QCOMPARE(w()->ListBox_Amplifier_06->count(), 41);
    QCOMPARE(w()->ListBox_Amplifier_06->itemText(0), QStringLiteral("20"));
    QCOMPARE(w()->ListBox_Amplifier_06->itemText(40), QStringLiteral("-20"));
    // Dim lists have 21 entries from 0 to -40 in steps of two, so index i means -2i dB; for
    // example, index 20 is -40.
    QCOMPARE(w()->ListBox_Amplifier_10->count(), 21);
    QCOMPARE(w()->ListBox_Amplifier_10->itemText(1), QStringLiteral("-2"));
    QCOMPARE(w()->ListBox_Amplifier_10->itemText(20), QStringLiteral("-40"));
    QStringList limiter;
    for (int i = 0; i < w()->ListBox_Limiter->count(); ++i)
        limiter << w()->ListBox_Limiter->itemText(i);
    // The limiter list has five entries, so valid limiter indexes are 0 to 4. Index 5 in a file
    // fails its check.
    QCOMPARE(limiter, (QStringList{"6", "0", "-3", "-6", "-9"}));
    // Filters, switch, flags.
    for (TRadioGroup* g : {w()->RADIO_BOX1, w()->RADIO_BOX2}) {
        // Both filter groups start hidden on item 3, FILTER OFF. Their index still goes into every
        // frame and file as a single digit.
        QCOMPARE(g->title(), QStringLiteral("MIC. FILTER"));
        QCOMPARE(g->items(), (QStringList{"BANDPASS", "LO CUT 80Hz", "LO CUT 100Hz", "FILTER OFF"}));
        QVERIFY(g->isHidden());
    }
    // After the filter digits, every flag starts at 0, including the disabled switch.
    QCOMPARE(flags(), QByteArray("3300000000000"));
    QVERIFY(qobject_cast<TECSwitch*>(w()->cb_disableButton));
    QVERIFY(!w()->cb_disableButton->isEnabled());
    QVERIFY(!w()->cb_disableButton->isHidden());
    // Only the LATCH boxes (checks 6 to 10) are visible. The hidden PGM boxes are still read,
    // written, saved and loaded, as flagPositions shows.
    for (int i = 1; i < 11; ++i)
        QCOMPARE(checks()[i]->isHidden(), i <= 5);
    QVERIFY(w()->memo_debug->isHidden());
    QCOMPARE(w()->memo_debug->height(), 200);
    const QList<QPair<QPushButton*, QString>> captions{
        {w()->btn_load_GAIN_cfg, "LOAD CONFIG FILE"}, {w()->btn_save_GAIN_cfg, "SAVE CONFIG FILE"},
        {w()->btn_read_GAIN_values, "READ DEVICE"},   {w()->btn_write_GAIN_values, "APPLY"},
        {w()->BCButton1, "HELP"},                     {w()->BCButton2, "DEVICE DOKUMET"},
        {w()->BCButton3, "UPGRADE FIRMWARE"},         {w()->BCButton4, "UPGRADE DSP"}};
    // Every button sits on Panel1, is enabled from the start and is at least as wide as its
    // caption needs.
    for (const auto& c : captions) {
        QCOMPARE(c.first->text(), c.second);
        QVERIFY(c.first->isEnabled());
        QCOMPARE(c.first->parentWidget(), w()->Panel1);
        QVERIFY(qobject_cast<TBCButton*>(c.first));
        QVERIFY2(c.first->sizeHint().width() <= c.first->width(), qPrintable(c.second));  // caption fits
    }
    // The block diagram's text labels. "ENABLE LATCH" appears five times, once per latch box.
    const QStringList texts = w()->Image_Blockschaltbild->texts();
    for (const char* t : {"LINE", "MIC.", "PORT 1", "PORT 2", "PORT 3", "PORT 4", "PORT 5", "PROGRAM", "PORT-1",
                          "PORT-2", "PORT-3", "PORT-4", "PORT-5", "LOUDSPEAKER", "MIC GAIN ADDITIONAL", "DIM-PORTS",
                          "IF MIK-LINE ACTIVE", "DIM-LSP"})
        QVERIFY2(texts.contains(QString::fromLatin1(t)), t);
    QCOMPARE(texts.count(QStringLiteral("ENABLE LATCH")), 5);
}

void TestR8049::stageClicks()
{
    // Pressing a shape turns it from yellow to green and opens its list. Pressing a second shape
    // resets the first one's colour and hides its list.
    QTest::mousePress(w()->Shape__Amplifier_3, Qt::LeftButton);
    QCOMPARE(w()->Shape__Amplifier_3->brushColor(), QColor(0, 128, 0));
    QVERIFY(!w()->ListBox_Amplifier_03->isHidden());
    QTest::mousePress(w()->Shape_Amplifier_10, Qt::LeftButton);
    QCOMPARE(w()->Shape__Amplifier_3->brushColor(), QColor(255, 255, 0));
    QVERIFY(w()->ListBox_Amplifier_03->isHidden());
    QVERIFY(!w()->ListBox_Amplifier_10->isHidden());
    // Picking an entry refreshes the label at once.
    w()->ListBox_Amplifier_10->setItemIndex(7);
    // Index 7 on a dim list is 7 × -2 = -14dB. The label changes as soon as the index is set,
    // without another click.
    QCOMPARE(w()->Label_Amplifier_10->text(), QStringLiteral("-14dB"));
    // Pressing the shape of the open list again hides the list and turns the shape yellow.
    QTest::mousePress(w()->Shape_Amplifier_10, Qt::LeftButton);
    QVERIFY(w()->ListBox_Amplifier_10->isHidden());
    QCOMPARE(w()->Shape_Amplifier_10->brushColor(), QColor(255, 255, 0));
}

void TestR8049::everyShapeOpensItsOwnList_data()
{
    // Every shape the picture shows, each with an entry of its own: clicked with the
    // mouse, then one further with the Down key; the last value goes out in its field.
    QTest::addColumn<int>("stage");  // wire order, from 1
    // Each row gives the shape, list and label names, the entry clicked, and the label text after
    // the click and after one Down key. The field column is what the second value becomes in the
    // frame. For example, in "1 LINE", index 3 shows 17dB, Down moves to 16dB, and APPLY sends
    // "+16". Stages 4, 11 and the limiter have no row because their shapes are hidden.
    QTest::addColumn<StagePick>("pick");
    QTest::addColumn<QByteArray>("field");
    auto row = [](const char* name, int stage, const StagePick& p, const char* field) {
        QTest::newRow(name) << stage << p << QByteArray(field);
    };
    row("1 LINE", 1, {"Shape_Amp1", "ListBox_Amplifier_01", "Label_Amplifier_1", 3, "17dB", "16dB"}, "+16");
    row("2 DIM-LSP", 2, {"Shape_Amp2", "ListBox_Amplifier_02", "Label_Amplifier_2", 5, "-10dB", "-12dB"}, "-12");
    row("3 PROGRAM", 3, {"Shape__Amplifier_3", "ListBox_Amplifier_03", "Label_Amplifier_3", 8, "12dB", "11dB"}, "+11");
    row("5 PORT-3", 5, {"Shape_Amplifier_5", "ListBox_Amplifier_05", "Label_Amplifier_5", 24, "-4dB", "-5dB"}, "-05");
    row("6 MIC.", 6, {"Shape_Amplifier_6", "ListBox_Amplifier_06", "Label_Amplifier_6", 33, "-13dB", "-14dB"}, "-14");
    row("7 PORT-2", 7, {"Shape_Amplifier_7", "ListBox_Amplifier_07", "Label_Amplifier_7", 12, "8dB", "7dB"}, "+07");
    row("8 PORT-1", 8, {"Shape_Amplifier_8", "ListBox_Amplifier_08", "Label_Amplifier_8", 0, "20dB", "19dB"}, "+19");
    row("9 PORT-5", 9, {"Shape_Amplifier_9", "ListBox_Amplifier_09", "Label_Amplifier_9", 39, "-19dB", "-20dB"}, "-20");
    row("10 DIM-PORTS", 10,
        {"Shape_Amplifier_10", "ListBox_Amplifier_10", "Label_Amplifier_10", 19, "-38dB", "-40dB"}, "-40");
    row("12 PORT-4", 12, {"Shape_Gain_2", "ListBox_Amplifier_12", "Label_Amplifier_12", 26, "-6dB", "-7dB"}, "-07");
}

void TestR8049::everyShapeOpensItsOwnList()
{
    QFETCH(int, stage);
    QFETCH(StagePick, pick);
    QFETCH(QByteArray, field);
    // If the pick already failed, the test stops before APPLY, so the frame comparison does not
    // repeat the failure.
    pickOnStage(w(), pick);
    if (QTest::currentTestFailed())
        return;
    w()->btn_write_GAIN_values->click();
    QByteArray expected = "\x02setGain___+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+06,3,3,0,"
                          "0,0,0,0,0,0,0,0,0,0\x03";
    // Stage s's field is the three bytes from 11 + 4(s - 1). For stage 5 that is offset 27, where
    // "+00" becomes "-05". Every other byte must match the untouched frame.
    expected.replace(11 + 4 * (stage - 1), 3, field);
    QCOMPARE(device->frames(), QList<QByteArray>{expected});
}

void TestR8049::initialApply()
{
    // A list is opened before APPLY; afterwards the shape is yellow again.
    QTest::mousePress(w()->Shape_Amp2, Qt::LeftButton);
    w()->btn_write_GAIN_values->click();
    const QByteArray expected = "\x02setGain___+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+06,3,3,0,"
                                "0,0,0,0,0,0,0,0,0,0\x03";
    // 1 STX + 10 word bytes + 77 payload bytes + 1 ETX = 89.
    QCOMPARE(expected.size(), 89);
    QCOMPARE(device->frames(), QList<QByteArray>{expected});
    // One "okay" message, and the device counts exactly one accepted write.
    QCOMPARE(fx->services.messages, QStringList{"okay"});
    QCOMPARE(r->writesTaken(), 1);
    QCOMPARE(w()->Shape_Amp2->brushColor(), QColor(255, 255, 0));
    // The frame as sent is the memo's last line.
    QCOMPARE(memoLines().last(), QString::fromLatin1(expected));
}

void TestR8049::initialSave()
{
    const QString file = dir->filePath(QStringLiteral("initial"));
    // Queues the path the save dialog will return.
    fx->services.saveAnswers << file;
    w()->btn_save_GAIN_cfg->click();
    // A successful save shows no message.
    QVERIFY(fx->services.messages.isEmpty());
    QCOMPARE(fx->services.dialogFilters, QStringList{"TARVIK-config|*.R8049"});
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // SAVE writes list indexes, not dB values: 13 indexes, the two filter indexes and eleven 0/1
    // flags. Each is followed by a comma, then CRLF ends the line.
    QCOMPARE(f.readAll(), QByteArray("20,0,20,20,20,20,20,20,20,0,20,20,0,3,3,0,0,0,0,0,0,0,0,0,0,0,\r\n"));
}

void TestR8049::readSetsEveryControl()
{
    // The device answers the next read with Everything as its payload.
    r->setSettings(Everything);
    // Stage 6's list is opened first, so the test can check that a successful read hides it.
    QTest::mousePress(w()->Shape_Amplifier_6, Qt::LeftButton);
    w()->btn_read_GAIN_values->click();
    QCOMPARE(fx->services.messages, QStringList{"okay"});
    // A read sends only STX, "readGain__" and ETX, with no payload.
    QCOMPARE(device->frames(), QList<QByteArray>{"\x02readGain__\x03"});
    QCOMPARE(indexes(), EverythingIndexes);
    for (int i = 0; i < 13; ++i)
        QCOMPARE(labels()[i]->text(), EverythingLabels[i]);
    QCOMPARE(flags(), EverythingFlags);
    QCOMPARE(w()->RADIO_BOX2->items().at(2), QStringLiteral("LO CUT 100Hz"));
    QVERIFY(w()->ListBox_Amplifier_06->isHidden());
    // The memo line shows the number of bytes received in parentheses, an underscore, then the raw
    // reply.
    QCOMPARE(memoLines().last(), QStringLiteral("(89)_") + QString::fromLatin1(frame("sendGain__", Everything)));
    // What was read goes back unchanged.
    w()->btn_write_GAIN_values->click();
    // APPLY right after the read sends the same payload under "setGain___", byte for byte.
    QCOMPARE(device->frames().last(), frame("setGain___", Everything));
}

void TestR8049::flagPositions_data()
{
    // One flag set alone, so that two flags holding the same value cannot trade places
    // unnoticed: its box, its byte in the frame and its item in the file (from 1).
    QTest::addColumn<int>("box");  // checks(): switch, PGM1..5, LATCH1..5
    // offset is 67 + 2·box because flags are single digits with commas between them. item is 16 +
    // box because 13 levels and two filters come first. For example, LATCH3 is box 8, frame byte
    // 83 and file item 24.
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("item");
    QTest::newRow("switch") << 0 << 67 << 16;
    QTest::newRow("PGM1") << 1 << 69 << 17;
    QTest::newRow("PGM2") << 2 << 71 << 18;
    QTest::newRow("PGM3") << 3 << 73 << 19;
    QTest::newRow("PGM4") << 4 << 75 << 20;
    QTest::newRow("PGM5") << 5 << 77 << 21;
    QTest::newRow("LATCH1") << 6 << 79 << 22;
    QTest::newRow("LATCH2") << 7 << 81 << 23;
    QTest::newRow("LATCH3") << 8 << 83 << 24;
    QTest::newRow("LATCH4") << 9 << 85 << 25;
    QTest::newRow("LATCH5") << 10 << 87 << 26;
}

void TestR8049::flagPositions()
{
    QFETCH(int, box);
    QFETCH(int, offset);
    QFETCH(int, item);
    // True only when the chosen box is checked and the other ten are clear, so a value read into
    // the wrong box fails.
    auto onlyBoxChecked = [this, box] {
        for (int k = 0; k < 11; ++k)
            if (checks()[k]->isChecked() != (k == box))
                return false;
        return true;
    };
    // An all-zero reply, so the only set flag is the one byte changed below.
    QByteArray reply = "\x02sendGain__+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+06,3,3,0,0,0,0,0,0,0,0,0,0,0\x03";
    reply[offset] = '1';
    r->setReplyFrame(reply);
    w()->btn_read_GAIN_values->click();
    QVERIFY(onlyBoxChecked());

    // APPLY must put the flag back at the same byte under "setGain___".
    w()->btn_write_GAIN_values->click();
    QByteArray command = "\x02setGain___+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+06,3,3,0,0,0,0,0,0,0,0,0,0,0\x03";
    command[offset] = '1';
    QCOMPARE(device->frames().last(), command);

    const QString file = dir->filePath(QStringLiteral("one"));
    fx->services.saveAnswers << file;
    w()->btn_save_GAIN_cfg->click();
    // Splitting the initial file on commas gives 27 pieces, the last being only CRLF. So item n
    // (counted from 1) is piece n - 1, and the join rebuilds the line.
    QList<QByteArray> items = QByteArray("20,0,20,20,20,20,20,20,20,0,20,20,0,3,3,0,0,0,0,0,0,0,0,0,0,0,\r\n").split(',');
    items[item - 1] = "1";
    const QByteArray expected = items.join(',');
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), expected);

    // The box is cleared first, so the load must set it from the file, not keep it.
    checks()[box]->setChecked(false);
    fx->services.openAnswers << file;
    w()->btn_load_GAIN_cfg->click();
    QVERIFY(onlyBoxChecked());
    // The read and the APPLY each reported "okay"; SAVE and LOAD add no message.
    QCOMPARE(fx->services.messages, (QStringList{"okay", "okay"}));
}

void TestR8049::reply_data()
{
    // Each row scripts one reply or fault for a READ. It gives the expected message, the list
    // indexes afterwards (empty means unchanged), the flag string and, when not empty, the memo
    // line.
    QTest::addColumn<QByteArray>("reply");  // whole frame
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QVector<int>>("stages");  // empty: as before the read
    QTest::addColumn<QByteArray>("flags");
    QTest::addColumn<QString>("memo");

    const QByteArray good = frame("sendGain__", Everything);
    const QVector<int> all = EverythingIndexes;
    const QString conv = QStringLiteral("request failed (conversion error)");
    // Copy of the good frame with bytes overwritten from offset. Level k is at 11 + 4k, filter 1
    // at 63, filter 2 at 65 and the switch at 67. The boxes follow every two bytes up to LATCH5 at
    // 87, and the ETX is at 88.
    auto at = [&good](int offset, const QByteArray& with) { return QByteArray(good).replace(offset, with.size(), with); };
    // Indexes expected after one field fails conversion: that stage loses its selection (-1),
    // while the other stages and all flags still take the read values.
    auto without = [&all](int stage) {
        QVector<int> v = all;
        v[stage] = -1;
        return v;
    };
    auto row = [](const char* name) { return &QTest::newRow(name); };
    // The state reply() sets up before the read: filter 1 on item 3, filter 2 on item 1, LATCH3
    // checked (character 10). Length and format errors must leave exactly this.
    const QByteArray before = "3100000000100";
    // Level fields start at 11 + 4k.
    *row("good") << good << 0 << "okay" << all << EverythingFlags << "(89)_" + QString::fromLatin1(good);
    *row("arrives in pieces") << good << int(Fault::Split) << "okay" << all << EverythingFlags
                              << "(89)_" + QString::fromLatin1(good);
    *row("longer: first 89 bytes") << good << int(Fault::Long) << "okay" << all << EverythingFlags
                                   << "(89)_" + QString::fromLatin1(good);
    // Offset 11 is stage 1's field, and +25 is outside the gain range of 20 to -20. The memo still
    // shows the whole reply.
    const QByteArray p25 = at(11, "+25");
    *row("+25 matches no gain step") << p25 << 0 << conv << without(0) << EverythingFlags
                                     << "(89)_" + QString::fromLatin1(p25);
    *row("-05 matches no dim step") << at(47, "-05") << 0 << conv << without(9) << EverythingFlags << QString();
    *row("+03 matches no limiter step") << at(59, "+03") << 0 << conv << without(12) << EverythingFlags << QString();
    *row("three letters") << at(27, "abc") << 0 << conv << without(4) << EverythingFlags << QString();
    *row("hexadecimal") << at(55, "$14") << 0 << conv << without(11) << EverythingFlags << QString();
    *row("no sign") << at(19, "005") << 0 << conv << without(2) << EverythingFlags << QString();
    *row("blank in level") << at(15, "- 4") << 0 << conv << without(1) << EverythingFlags << QString();
    *row("blank for the sign") << at(23, " 01") << 0 << conv << without(3) << EverythingFlags << QString();
    *row("filter digits outside 0..3") << at(63, "4,x") << 0 << "okay" << all << QByteArray("0011011001001") << QString();
    *row("second filter digit 4") << at(65, "4") << 0 << "okay" << all << QByteArray("1011011001001") << QString();
    *row("filter digit below 0") << at(63, "/") << 0 << "okay" << all << QByteArray("0211011001001") << QString();
    // Switch "2", PGM1 "Y", LATCH2 "t": each clears its box.
    *row("flag bytes other than 1") << at(67, "2,Y").replace(81, 1, "t") << 0 << "okay" << all
                                    << QByteArray("1200011000001") << QString();
    *row("short") << good << int(Fault::Short) << "request failed (length error)" << QVector<int>() << before
                  << QStringLiteral("(0)_");
    *row("silent") << good << int(Fault::Silence) << "request failed (length error)" << QVector<int>() << before
                   << QStringLiteral("(0)_");
    // Changing one character of the command word is a format error even with a good payload.
    // Nothing is applied, but the memo still shows all 89 bytes.
    const QByteArray word = at(1, "sendGainX_");
    *row("wrong word") << word << 0 << "request failed (format error)" << QVector<int>() << before
                       << "(89)_" + QString::fromLatin1(word);
    *row("separator ;") << at(66, ";") << 0 << "request failed (format error)" << QVector<int>() << before << QString();
    *row("no ETX") << at(88, "0") << 0 << "request failed (format error)" << QVector<int>() << before << QString();
    *row("no STX") << good << int(Fault::CorruptFraming) << "request failed (format error)" << QVector<int>() << before
                   << QString();
    *row("port unusable") << good << -1 << "request failed (No such file or directory)" << QVector<int>() << before
                          << QStringLiteral("(0)_");
}

void TestR8049::reply()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, fault);
    QFETCH(QString, message);
    QFETCH(QVector<int>, stages);
    QFETCH(QByteArray, flags);
    QFETCH(QString, memo);
    r->setReplyFrame(reply);
    // A negative fault empties the list of existing ports, so the port cannot be opened. The read
    // then fails with the "port unusable" row's message instead of a scripted fault.
    if (fault < 0)
        fx->services.line.existingPorts.clear();
    else
        device->setFault(Fault(fault));
    // Moves three controls off their initial values, so rows that must not touch the window can
    // tell a kept value from a reset one.
    w()->ListBox_Amplifier_07->setItemIndex(33);
    w()->RADIO_BOX2->setItemIndex(1);
    w()->CheckBox_LATCH3->setChecked(true);
    QVector<int> before = indexes();

    w()->btn_read_GAIN_values->click();

    QCOMPARE(fx->services.messages, QStringList{message});
    // An empty stage list means the read must leave every list exactly as it was before the click.
    QCOMPARE(indexes(), stages.isEmpty() ? before : stages);
    QCOMPARE(this->flags(), flags);
    // Every stage that lost its selection shows "--" instead of a level.
    for (int i = 0; i < 13; ++i)
        if (indexes()[i] < 0)
            QCOMPARE(labels()[i]->text(), QStringLiteral("--"));
    // After one read the memo holds one line, whatever happened. Rows with an empty memo string
    // only skip checking its content.
    QCOMPARE(memoLines().size(), 1);
    if (!memo.isEmpty())
        QCOMPARE(memoLines().first(), memo);
    // The line is freed exactly once per read, on success and on every failure, including a port
    // that could not be opened.
    QCOMPARE(fx->services.line.freed, 1);
}

void TestR8049::conversionErrorBlocksApplyAndSave()
{
    // Only the payload is replaced. Payload offset 40 (4 × 10) is stage 11, whose shape is hidden,
    // so its list index and label are the only signs of the failure.
    r->setReplyPayload(QByteArray(Everything).replace(40, 3, "+25"));  // stage 11, hidden
    w()->btn_read_GAIN_values->click();
    QCOMPARE(w()->ListBox_Amplifier_11->itemIndex(), -1);
    QCOMPARE(w()->Label_Amplifier_11->text(), QStringLiteral("--"));
    // Stage 12 still takes +13 (index 7), so one bad field does not stop the fields after it.
    QCOMPARE(w()->ListBox_Amplifier_12->itemIndex(), 7);
    fx->services.saveAnswers << dir->filePath(QStringLiteral("never"));
    // While a list has no selection, both APPLY and SAVE refuse with "invalid value(s)". Only the
    // read frame goes out, and the file is never created.
    w()->btn_write_GAIN_values->click();
    w()->btn_save_GAIN_cfg->click();
    QCOMPARE(fx->services.messages,
             (QStringList{"request failed (conversion error)", "invalid value(s)", "invalid value(s)"}));
    QCOMPARE(device->frames().size(), 1);
    QVERIFY(!QFile::exists(dir->filePath(QStringLiteral("never"))));
    // Another read gives the hidden list its selection again.
    r->setReplyPayload(QByteArray());
    r->setSettings(Everything);
    w()->btn_read_GAIN_values->click();
    QCOMPARE(w()->ListBox_Amplifier_11->itemIndex(), 35);
    w()->btn_write_GAIN_values->click();
    QCOMPARE(fx->services.messages.last(), QStringLiteral("okay"));
}

void TestR8049::timeoutsOnTheVirtualClock()
{
    // The device stays silent for both commands.
    device->setFault(Fault::Silence);
    qint64 t = fx->services.clock.now;
    w()->btn_read_GAIN_values->click();
    // Each command moves the fixture's clock forward by 250 + 5000. The read reports a length
    // error; the APPLY reports "timeout (OK)".
    QCOMPARE(fx->services.clock.now - t, qint64(250 + 5000));
    t = fx->services.clock.now;
    w()->btn_write_GAIN_values->click();
    QCOMPARE(fx->services.clock.now - t, qint64(250 + 5000));
    QCOMPARE(fx->services.messages, (QStringList{"request failed (length error)", "timeout (OK)"}));
}

void TestR8049::portListRuleAfterRead()
{
    // With a listed port a read that passed the format check enables the buttons; one
    // that failed it leaves them alone.
    w()->btn_write_GAIN_values->setEnabled(false);
    // Payload offset 40 is stage 11's field. "xyz" fails conversion, but the frame passes the
    // format check, so APPLY is enabled again.
    r->setReplyFrame(frame("sendGain__", QByteArray(Everything).replace(40, 3, "xyz")));
    w()->btn_read_GAIN_values->click();
    QVERIFY(w()->btn_write_GAIN_values->isEnabled());
    w()->btn_write_GAIN_values->setEnabled(false);
    // Payload offset 43 is the comma after stage 11's field. A semicolon there fails the format
    // check, and APPLY stays disabled.
    r->setReplyFrame(frame("sendGain__", QByteArray(Everything).replace(43, 1, ";")));
    w()->btn_read_GAIN_values->click();
    QVERIFY(!w()->btn_write_GAIN_values->isEnabled());
    QCOMPARE(fx->services.messages,
             (QStringList{"request failed (conversion error)", "request failed (format error)"}));

    // No port was listed; the technician typed one and the read succeeded.
    r->setReplyFrame(QByteArray());
    // The fixture is rebuilt with an empty argument, and its line is given the same scripted
    // device. COM9 is made an existing port, and typing it into the start window's port box is the
    // only port choice.
    fx.reset();
    fx = std::make_unique<WindowsFixture>(QString());
    fx->services.line.device = device.get();
    fx->services.line.existingPorts.insert(QStringLiteral("COM9"));
    Form_startup->cb_COM_ports->setEditText(QStringLiteral("COM9"));
    QVERIFY(w()->btn_read_GAIN_values->isEnabled());
    w()->btn_read_GAIN_values->click();
    QCOMPARE(fx->services.messages, QStringList{"okay"});
    // After a good read through the typed port, both READ and APPLY are enabled.
    QVERIFY(w()->btn_read_GAIN_values->isEnabled());
    QVERIFY(w()->btn_write_GAIN_values->isEnabled());
}

void TestR8049::loadTrace_data()
{
    // LOAD writes one memo line before the items, then one per item 1 to 26. A check that holds
    // writes "-1"; once one fails, it and every later line write "0". Items 16 and 17 also show
    // their value in parentheses.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("trace");
    QStringList pass{"-1"};
    for (int i = 1; i <= 15; ++i)
        pass << "-1";
    pass << "-1(1)" << "-1(0)";
    for (int i = 18; i <= 26; ++i)
        pass << "-1";
    // Items 16 and 17 are 1 and 0 here, which gives "-1(1)" and "-1(0)".
    QTest::newRow("passes") << QByteArray("0,20,1,21,15,40,10,27,19,3,35,7,2,1,2,1,0,1,1,0,0,1,0,0,1,1,\r\n")
                            << QString() << pass;
    // Limiter index 5 fails the 13th check; everything after it reads false.
    QStringList fail{"-1"};
    for (int i = 1; i <= 12; ++i)
        fail << "-1";
    // Items 13 to 15 read "0". Item 16 (value 0) and item 17 (value 1) give "0(0)" and "0(1)".
    fail << "0" << "0" << "0" << "0(0)" << "0(1)";
    for (int i = 18; i <= 26; ++i)
        fail << "0";
    // Index 5 is one past the limiter's last entry.
    QTest::newRow("limiter 5") << QByteArray("0,20,1,21,15,40,10,27,19,3,35,7,5,1,2,0,1,1,0,0,1,0,0,1,1,1,\r\n")
                               << QStringLiteral("file invalid") << fail;
}

void TestR8049::loadTrace()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(QStringList, trace);
    fx->services.openAnswers << writeFile(content);
    w()->btn_load_GAIN_cfg->click();
    QCOMPARE(fx->services.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(memoLines(), trace);
    // A file with the right item count always gives 27 trace lines, whether it passes or fails.
    QCOMPARE(trace.size(), 27);
}

void TestR8049::loadNotANumberKeepsTraceSoFar_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("trace");
    // A non-number in item 3 ends the trace after the first line and items 1 and 2.
    QTest::newRow("item 3") << QByteArray("0,20,x,21,15,40,10,27,19,3,35,7,2,1,2,1,0,1,1,0,0,1,0,0,1,1,\r\n")
                            << QStringList{"-1", "-1", "-1"};
    // The second filter item is still converted after the limiter index 5 has failed.
    QStringList failed{"-1"};
    for (int i = 1; i <= 12; ++i)
        failed << "-1";
    // The limiter's 5 fails at item 13, and item 14 still reads "0". Converting item 15 then
    // throws, so the trace stops at 15 lines.
    failed << "0" << "0";
    QTest::newRow("item 15 after a failed check")
        << QByteArray("0,20,1,21,15,40,10,27,19,3,35,7,5,1,x,1,0,1,1,0,0,1,0,0,1,1,\r\n") << failed;
}

void TestR8049::loadNotANumberKeepsTraceSoFar()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, trace);
    fx->services.openAnswers << writeFile(content);
    w()->btn_load_GAIN_cfg->click();
    // A non-number raises an exception with the conversion text. No message box is shown, and
    // every list keeps its initial index, so nothing from the file is applied.
    QCOMPARE(fx->services.exceptions, QStringList{"\"x\" is an invalid integer"});
    QVERIFY(fx->services.messages.isEmpty());
    QCOMPARE(memoLines(), trace);
    QCOMPARE(indexes(), (QVector<int>{20, 0, 20, 20, 20, 20, 20, 20, 20, 0, 20, 20, 0}));
}

void TestR8049::load_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<int>("traceLines");  // a file with another item count reaches no check
    // This file loads as Everything. Offsets into it: 0 is stage 1, 32 the limiter, 34 filter 1,
    // 36 filter 2 and 38 the switch.
    const QByteArray ok = "0,20,1,21,15,40,10,27,19,3,35,7,2,1,2,1,1,0,1,1,0,0,1,0,0,1,\r\n";
    QTest::newRow("loads") << ok << true << 27;
    // The CRLF may be missing; the comma after the last value is still there.
    QTest::newRow("no final line end") << ok.chopped(2) << true << 27;
    // Removing the comma after the last value, or adding another value, changes the item count.
    // The file is then rejected before any check writes to the memo.
    QTest::newRow("26 items") << QByteArray(ok).replace(",\r\n", "\r\n") << false << 0;
    QTest::newRow("28 items") << QByteArray(ok).replace(",\r\n", ",0,\r\n") << false << 0;
    // "0,20" becomes "0,21", but stage 2 is a dim list with indexes 0 to 20.
    QTest::newRow("dim index 21") << QByteArray(ok).replace(0, 4, "0,21") << false << 27;
    QTest::newRow("gain index 41") << QByteArray(ok).replace(0, 1, "41") << false << 27;
    QTest::newRow("limiter 5") << QByteArray(ok).replace(32, 1, "5") << false << 27;
    QTest::newRow("filter 4") << QByteArray(ok).replace(34, 1, "4") << false << 27;
    // A trailing blank makes the switch item fail, although the digit is valid.
    QTest::newRow("flag with trailing blank") << QByteArray(ok).replace(38, 1, "1 ") << false << 27;
    QTest::newRow("gain index -1") << QByteArray(ok).replace(0, 1, "-1") << false << 27;
    QTest::newRow("second filter 4") << QByteArray(ok).replace(36, 1, "4") << false << 27;
    // An empty file fails like a wrong item count: a message and no trace.
    QTest::newRow("empty file") << QByteArray() << false << 0;
}

void TestR8049::load()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, loads);
    QFETCH(int, traceLines);
    // Stage 9's list is opened first, so the test can check that LOAD leaves it open.
    QTest::mousePress(w()->Shape_Amplifier_9, Qt::LeftButton);
    fx->services.openAnswers << writeFile(content);
    w()->btn_load_GAIN_cfg->click();
    QCOMPARE(fx->services.messages, loads ? QStringList() : QStringList{"file invalid"});
    const QVector<int> initial{20, 0, 20, 20, 20, 20, 20, 20, 20, 0, 20, 20, 0};
    // A rejected file changes nothing, so stage 5's label stays 0dB. An accepted file sets it to
    // 5dB (index 15, 20 - 15).
    QCOMPARE(indexes(), loads ? EverythingIndexes : initial);
    QCOMPARE(flags(), loads ? EverythingFlags : QByteArray("3300000000000"));
    QCOMPARE(w()->Label_Amplifier_5->text(), loads ? QStringLiteral("5dB") : QStringLiteral("0dB"));
    // Empty memo text counts as zero lines, because splitting empty text still gives one line.
    QCOMPARE(w()->memo_debug->toPlainText().isEmpty() ? 0 : int(memoLines().size()), traceLines);
    // LOAD leaves an open list open.
    QVERIFY(!w()->ListBox_Amplifier_09->isHidden());
}

void TestR8049::saveThenLoad()
{
    r->setSettings(Everything);
    w()->btn_read_GAIN_values->click();
    const QString file = dir->filePath(QStringLiteral("all"));
    fx->services.saveAnswers << file;
    w()->btn_save_GAIN_cfg->click();
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The saved line holds the Everything indexes and flags in file order.
    QCOMPARE(f.readAll(), QByteArray("0,20,1,21,15,40,10,27,19,3,35,7,2,1,2,1,1,0,1,1,0,0,1,0,0,1,\r\n"));
    // Every control is moved to a value Everything does not use: no list in Everything is on index
    // 4, and filter 1 is on 1. The load must then restore them all.
    for (TListBox* l : lists())
        l->setItemIndex(4);
    w()->RADIO_BOX1->setItemIndex(0);
    for (QCheckBox* c : checks())
        c->setChecked(false);
    fx->services.openAnswers << file;
    w()->btn_load_GAIN_cfg->click();
    QCOMPARE(indexes(), EverythingIndexes);
    QCOMPARE(flags(), EverythingFlags);
    // The save and open dialogs both got the same filter string.
    QCOMPARE(fx->services.dialogFilters, (QStringList{"TARVIK-config|*.R8049", "TARVIK-config|*.R8049"}));
}

void TestR8049::saveLoadsAgain_data()
{
    // What SAVE writes at the ends of every range loads back as it was.
    QTest::addColumn<QVector<int>>("stages");
    QTest::addColumn<QByteArray>("flagValues");  // RADIO_BOX1, RADIO_BOX2, switch, PGM1..5, LATCH1..5
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("initial") << QVector<int>{20, 0, 20, 20, 20, 20, 20, 20, 20, 0, 20, 20, 0}
                             << QByteArray("3300000000000")
                             << QByteArray("20,0,20,20,20,20,20,20,20,0,20,20,0,3,3,0,0,0,0,0,0,0,0,0,0,0,\r\n");
    // The first entry of every list: index 0 everywhere, both filters on BANDPASS, every box
    // clear.
    QTest::newRow("first entries") << QVector<int>(13, 0) << QByteArray("0000000000000")
                                   << QByteArray("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,\r\n");
    // The last entry of every list: 40 on gain lists, 20 on dim lists, 4 on the limiter. Both
    // filters are on item 3, and every box is set.
    QTest::newRow("last entries") << QVector<int>{40, 20, 40, 40, 40, 40, 40, 40, 40, 20, 40, 40, 4}
                                  << QByteArray("3311111111111")
                                  << QByteArray("40,20,40,40,40,40,40,40,40,20,40,40,4,3,3,1,1,1,1,1,1,1,1,1,1,1,\r\n");
}

void TestR8049::saveLoadsAgain()
{
    QFETCH(QVector<int>, stages);
    QFETCH(QByteArray, flagValues);
    QFETCH(QByteArray, file);
    // Sets every list, then both filter groups and the eleven boxes from a string in flags()
    // layout. Each filter digit becomes an index by subtracting '0'.
    auto set = [this](const QVector<int>& s, const QByteArray& f) {
        for (int i = 0; i < 13; ++i)
            lists()[i]->setItemIndex(s[i]);
        w()->RADIO_BOX1->setItemIndex(f[0] - '0');
        w()->RADIO_BOX2->setItemIndex(f[1] - '0');
        for (int i = 0; i < 11; ++i)
            checks()[i]->setChecked(f[i + 2] == '1');
    };
    ::saveThenLoad(w(), fx->services, dir->filePath(QStringLiteral("ends")), file, [&](bool changed) {
        // With false, the callback puts the row's values in place; with true, it moves every list
        // to index 2, which no row uses. So the last comparisons pass only if the load puts every
        // stage back.
        if (changed)
            set({2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, "1201010101010");
        else
            set(stages, flagValues);
    });
    // If the helper already failed, the final comparisons would only repeat the failure.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(indexes(), stages);
    QCOMPARE(flags(), flagValues);
}

void TestR8049::latchBoxesByMouseAndKey_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("offset");  // its flag in the frame
    QTest::newRow("LATCH1") << "CheckBox_LATCH1" << 79;
    QTest::newRow("LATCH2") << "CheckBox_LATCH2" << 81;
    QTest::newRow("LATCH3") << "CheckBox_LATCH3" << 83;
    QTest::newRow("LATCH4") << "CheckBox_LATCH4" << 85;
    QTest::newRow("LATCH5") << "CheckBox_LATCH5" << 87;
}

void TestR8049::latchBoxesByMouseAndKey()
{
    // The technician sets a latch box with the mouse and clears it with the space key;
    // APPLY carries each state in the box's own byte.
    QFETCH(QString, box);
    QFETCH(int, offset);
    // The box is looked up by object name, so one test body covers all five latch boxes.
    auto* b = w()->findChild<QCheckBox*>(box);
    QVERIFY(b);
    checkOnTop(w(), b, b->rect().center());
    // A mouse click at the box's centre sets it.
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    w()->btn_write_GAIN_values->click();
    const QByteArray initial = "\x02setGain___+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+06,3,3,0,"
                               "0,0,0,0,0,0,0,0,0,0\x03";
    // Only the box's own byte changes from the untouched frame.
    QCOMPARE(device->frames().last(), QByteArray(initial).replace(offset, 1, "1"));
    // The space key clears the box, and the next APPLY sends the untouched frame again.
    QTest::keyClick(b, Qt::Key_Space);
    w()->btn_write_GAIN_values->click();
    QCOMPARE(device->frames().last(), initial);
    // Each APPLY reported "okay".
    QCOMPARE(fx->services.messages, (QStringList{"okay", "okay"}));
}

void TestR8049::memoToggle()
{
    // Ctrl+Shift+F12 shows and hides the memo.
    QCOMPARE(w()->toggleVisibilityAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
    w()->toggleVisibilityAction()->trigger();
    // Showing the memo makes the window 200 taller, from 866 to 1066, which is the memo's height.
    // The memo lies below y 850 and inside the window.
    QCOMPARE(w()->height(), 1066);
    QVERIFY(!w()->memo_debug->isHidden());
    QVERIFY(w()->memo_debug->geometry().bottom() < 1066);
    QVERIFY(w()->memo_debug->y() >= 850);
    w()->toggleVisibilityAction()->trigger();
    // Hiding the memo brings the window back to its initial 866.
    QCOMPARE(w()->height(), 866);
    QVERIFY(w()->memo_debug->isHidden());
}

void TestR8049::frameAndHelp()
{
    w()->move(210, 30);
    w()->BCButton1->click();
    // HELP opens one modal dialog, at the same position as the window.
    QCOMPARE(fx->services.modals, QList<QDialog*>{Form_Help_R8049});
    QCOMPARE(Form_Help_R8049->pos(), QPoint(210, 30));
    QCOMPARE(Form_Help_R8049->windowTitle(), QStringLiteral("CONFIGURATION R8049 TARVIK UNITS"));
    QCOMPARE(Form_Help_R8049->size(), QSize(634, 277));
    QVERIFY(Form_Help_R8049->Memo1->isReadOnly());
    QCOMPARE(Form_Help_R8049->Memo1->frameShape(), QFrame::NoFrame);
    const QString apply = QStringLiteral("Click apply ! Parameters are executed and saved.");
    QCOMPARE(Form_Help_R8049->Memo1->toPlainText().split(QLatin1Char('\n')),
             (QStringList{"Configuration of the device R8049", "", "Gain parameters :", "",
                          "Click symbol triangle (yellow) , set Gain parameter (list box).", apply, "",
                          "DIM Parameters :", "", "Click symbol rectangle (yellow) , set Gain parameter (list box).",
                          apply, "", "Switch Mic. - Line hardware switch on the device", "",
                          "Limiter default +6dBu", ""}));
    w()->BCButton2->click();
    // The document button hands exactly one URL to the services, ending in the device's PDF path.
    QCOMPARE(fx->services.urls.size(), 1);
    QVERIFY(fx->services.urls.first().toString().endsWith(QStringLiteral("/downloads/r8049.pdf")));
    w()->BCButton3->click();
    w()->BCButton4->click();
    // The firmware and DSP upgrade dialogs open modally, in button order, after the help dialog.
    QCOMPARE(fx->services.modals.mid(1), (QList<QDialog*>{Form_upgrade_ATMega, Form_upgrade_DSP}));
    // Esc closes through the close event, which brings the start window back.
    QCOMPARE(w()->exitFormAction()->shortcut(), QKeySequence(Qt::Key_Escape));
    // The start window is hidden first, so seeing it again proves that closing this window shows
    // it.
    Form_startup->hide();
    w()->show();
    w()->exitFormAction()->trigger();
    QVERIFY(!w()->isVisible());
    QVERIFY(Form_startup->isVisible());
}

// QTEST_MAIN builds the application object and runs the test functions in declaration order.
QTEST_MAIN(TestR8049)
#include "test_r8049.moc"
