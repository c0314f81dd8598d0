// The R6115, R6127 and R6164 windows: the same thirteen signed level stages, mode and
// flag on three layouts, against the scripted 67-byte device behind the fake line.
#include "gain/unit_R6115.h"
#include "gain/unit_R6127.h"
#include "gain/unit_help_r6115.h"
#include "gain/unit_help_r6127.h"
#include "gain/unit_help_r6164.h"
#include "gain/unit_r6164.h"
#include "levelgaindevice.h"
#include "gainstages.h"
#include "unit_startup.h"
#include "hexbuilder.h"
#include "windowsfixture.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
// Levels +20 -40 +19 -01 +05 -20 +10 -07 +01 -06 -15 +13, limiter -03, mode 3 ("2"), flag on.
const QByteArray Everything = "+20,-40,+19,-01,+05,-20,+10,-07,+01,-06,-15,+13,-03,2,1";
// List index each stage takes for the Everything levels, in wire order. Gain stages count down one
// entry per dB from +20 at index 0, so +05 gives 20 - 5 = 15 and -15 gives 35. The dim stages 2
// and 10 count in 2 dB steps, so -40 gives 20 and -06 gives 3. The limiter's -03 sits at index 2.
const QVector<int> EverythingIndexes{0, 20, 1, 21, 15, 40, 10, 27, 19, 3, 35, 7, 2};
// Label texts the same read must produce; only the limiter label carries the dBu unit.
const QStringList EverythingLabels{"20dB", "-40dB", "19dB", "-1dB", "5dB", "-20dB", "10dB",
                                   "-7dB", "1dB",  "-6dB",  "-15dB", "13dB", "-3dBu"};
// Power-on indexes in all three windows. Index 20 is 0 dB on a gain list, while index 0 is 0 dB on
// a dim list and +6 on the limiter list. That is why an untouched APPLY sends +00 everywhere and
// +06 for the limiter.
const QVector<int> Initial{20, 0, 20, 20, 20, 20, 20, 20, 20, 0, 20, 20, 0};
// The file SAVE writes for Initial: thirteen indexes, the mode index and the flag as 0 or 1, each
// followed by a comma, then CR LF.
const QByteArray InitialFile = "20,0,20,20,20,20,20,20,20,0,20,20,0,0,0,\r\n";

// Wraps a payload as the line carries it: STX, the ten-character command word, the payload, ETX.
// The 55-byte settings payload gives 1 + 10 + 55 + 1 = 67 bytes. Payload offset p lands at frame
// offset p + 11, so the mode digit (payload 52) is at 63 and the flag (54) at 65.
QByteArray frame(const QByteArray& word, const QByteArray& payload)
{
    return QByteArray(1, '\x02') + word + payload + QByteArray(1, '\x03');
}

// One window of the family, through its named controls.
struct Win {
    TModelWindow* window = nullptr;
    // Index 9 holds Shape_Limiter, which is the shape of stage 10, the second dim stage, and not
    // of the limiter stage.
    QList<TGainShape*> shapes;  // by stage; stage 13 has none
    // Thirteen lists in wire order, index 12 being the limiter; indexes() reads them in this
    // order, so its result compares directly with the index vectors above.
    QList<TListBox*> lists;
    // Value labels in the same order; index 12 stays hidden in every window but still receives a
    // text.
    QList<QLabel*> labels;
    TRadioGroup* config = nullptr;
    QCheckBox* flag = nullptr;
    QPlainTextEdit* memo = nullptr;
    QPushButton* load = nullptr;
    QPushButton* save = nullptr;
    QPushButton* read = nullptr;
    QPushButton* write = nullptr;

    QVector<int> indexes() const
    {
        // Each entry is the list's itemIndex, -1 where a stage has no selection, as after a reply
        // value that matched no step.
        QVector<int> out;
        for (TListBox* l : lists)
            out << l->itemIndex();
        return out;
    }
    // One entry per memo line; an empty memo yields a list holding one empty string, not an empty
    // list.
    QStringList memoLines() const { return memo->toPlainText().split(QLatin1Char('\n')); }
};

// Serves each of the three form classes because they share these member names; the order chosen
// here fixes the stage numbering used by every test.
template <class F>
Win win(F* f)
{
    Win w;
    w.window = f;
    w.shapes = {f->Shape_Amp1,        f->Shape_Amp2,        f->Shape_Amplifier_3,  f->Shape_Amplifier_4,
                f->Shape_Amplifier_5, f->Shape_Amplifier_6, f->Shape_Amplifier_7,  f->Shape_Amplifier_8,
                f->Shape_Amplifier_9, f->Shape_Limiter,     f->Shape_Amplifier_11, f->Shape_Gain_2,
                nullptr};
    w.lists = {f->ListBox_Amplifier_01, f->ListBox_Amplifier_02, f->ListBox_Amplifier_03, f->ListBox_Amplifier_04,
               f->ListBox_Amplifier_05, f->ListBox_Amplifier_06, f->ListBox_Amplifier_07, f->ListBox_Amplifier_08,
               f->ListBox_Amplifier_09, f->ListBox_Amplifier_10, f->ListBox_Amplifier_11, f->ListBox_Amplifier_12,
               f->ListBox_Limiter};
    w.labels = {f->Label_Amplifier_1, f->Label_Amplifier_2,  f->Label_Amplifier_3,  f->Label_Amplifier_4,
                f->Label_Amplifier_5, f->Label_Amplifier_6,  f->Label_Amplifier_7,  f->Label_Amplifier_8,
                f->Label_Amplifier_9, f->Label_Amplifier_10, f->Label_Amplifier_11, f->Label_Amplifier_12,
                f->Label_Limiter};
    w.config = f->CONFIG;
    w.flag = f->cb_disableButton;
    w.memo = f->memo_debug;
    w.load = f->btn_load_GAIN_cfg;
    w.save = f->btn_save_GAIN_cfg;
    w.read = f->btn_read_GAIN_values;
    w.write = f->btn_write_GAIN_values;
    return w;
}

// Any name other than R6115 or R6127 falls through to the R6164 form.
Win byName(const QString& name)
{
    if (name == QLatin1String("R6115"))
        return win(Form_R6115);
    if (name == QLatin1String("R6127"))
        return win(Form_R6127);
    return win(Form_R6164);
}
}

// Each test runs against line state started afresh in init through ScriptedLine, which supplies
// device and fx; r scripts the device's replies and dir holds the files a test writes.
class TestR6115Family : public QObject, private ScriptedLine {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void layouts_data();
    void layouts();
    void initialApplyAndSave_data();
    void initialApplyAndSave();
    void readSetsEveryControl_data();
    void readSetsEveryControl();
    void reply_data();
    void reply();
    void modeLayouts_data();
    void modeLayouts();
    void keepingTheModeRunsNothing();
    void r6127ModeChangesNothingOnScreen();
    void load_data();
    void load();
    void everyFileItemInItsPlace_data();
    void everyFileItemInItsPlace();
    void saveLoadsAgain_data();
    void saveLoadsAgain();
    void crossLoad_data();
    void crossLoad();
    void stagesAndLabels();
    void everyShapeOpensItsOwnList_data();
    void everyShapeOpensItsOwnList();
    void r6164DrawsOnItsBackground();
    void memoToggle_data();
    void memoToggle();
    void helpWindows_data();
    void helpWindows();
    void timeoutsOnTheVirtualClock();
    void buttonsStayEnabledWithoutPorts();

private:
    QString writeFile(const QByteArray& content);

    // setSettings gives the payload a read returns inside a sendGain__ frame; setReplyFrame and
    // setReplyPayload replace the whole frame or just its payload.
    std::unique_ptr<LevelGainDevice> r;
    std::unique_ptr<TestFolder> dir;
};

void TestR6115Family::init()
{
    // The line comes up first because the device object built on the next line is bound to
    // *device.
    startLine();
    r = std::make_unique<LevelGainDevice>(*device, LevelGainDevice::R6115);
    dir = std::make_unique<TestFolder>();
}

void TestR6115Family::cleanup()
{
    // Reverse of init's order: the scripted device goes before the line it was built on is
    // stopped.
    r.reset();
    stopLine();
    dir.reset();
}

QString TestR6115Family::writeFile(const QByteArray& content)
{
    // Returns the written file's path, ready to queue as an open-dialog answer; the .K21640 suffix
    // matches the R6115 and R6127 filter.
    return dir->file("f.K21640", content);
}

void TestR6115Family::layouts_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("colour");  // of the window, right of the buttons
    QTest::addColumn<QString>("shown");  // stages 1..12 as 1 shown / 0 hidden
    QTest::addColumn<QString>("limiterLabel");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QSize>("memo");
    // R6115 hides stage 10 (the second dim stage, shown only in MODE-3) and stage 12. R6127 shows
    // only stages 2, 5 and 7, and R6164 shows stages 1 to 6.
    QTest::newRow("R6115") << "R6115" << "R6115 MONITORING CONFIG" << QSize(1531, 847) << QColor(91, 154, 191)
                           << "111111111010" << "6dBu" << "TARVIK-config|*.K21640" << "r6115.pdf" << QSize(1512, 200);
    QTest::newRow("R6127") << "R6127" << "R6127 MONITORING CONFIG" << QSize(1312, 711) << QColor(91, 154, 191)
                           << "010010100000" << "0dB" << "TARVIK-config|*.K21640" << "r6127.pdf" << QSize(1512, 200);
    // The R6164 has its own file suffix, a dark teal background and a memo only 80 high.
    QTest::newRow("R6164") << "R6164" << "R6164_REVC_OSTRA" << QSize(1500, 800) << QColor(64, 128, 128)
                           << "111111000000" << "0dB" << "TARVIK-config|*.R6164" << "r6164_REVC.pdf" << QSize(1512, 80);
}

void TestR6115Family::layouts()
{
    QFETCH(QString, model);
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(QColor, colour);
    QFETCH(QString, shown);
    QFETCH(QString, limiterLabel);
    QFETCH(QString, filter);
    QFETCH(QString, document);
    QFETCH(QSize, memo);
    const Win w = byName(model);
    QCOMPARE(w.window->windowTitle(), caption);
    QCOMPARE(w.window->size(), size);
    // A pixel 5 px in from the top right corner, clear of the buttons, reads the window's
    // background colour.
    QCOMPARE(w.window->grab().toImage().pixelColor(w.window->width() - 5, 5), colour);
    // Stages 1 to 12 only. A stage's shape and label are shown or hidden together, every shape
    // starts yellow, and each shown label starts at 0dB.
    for (int i = 0; i < 12; ++i) {
        QCOMPARE(w.shapes[i]->isHidden(), shown[i] == QLatin1Char('0'));
        QCOMPARE(w.labels[i]->isHidden(), shown[i] == QLatin1Char('0'));
        QCOMPARE(w.shapes[i]->brushColor(), QColor(255, 255, 0));
        if (!w.labels[i]->isHidden())
            QCOMPARE(w.labels[i]->text(), QStringLiteral("0dB"));
    }
    // The limiter label is hidden in every window, yet its text still differs by model.
    QVERIFY(w.labels[12]->isHidden());
    // Only the R6115 window refreshes its labels when it is created.
    QCOMPARE(w.labels[12]->text(), limiterLabel);
    // The dim stages 2 and 10 are drawn as rounded squares and stage 5, a gain stage, as a
    // triangle, matching the help text's triangle and rectangle.
    QCOMPARE(w.shapes[1]->form(), TGainShape::RoundedSquare);
    QCOMPARE(w.shapes[9]->form(), TGainShape::RoundedSquare);
    QCOMPARE(w.shapes[4]->form(), TGainShape::Triangle);
    // Every list starts hidden; a click on its shape opens it, as stagesAndLabels shows.
    for (TListBox* l : w.lists)
        QVERIFY(l->isHidden());
    QCOMPARE(w.indexes(), Initial);
    // The dim list has 21 entries, 0 down to -40 in 2 dB steps; the limiter list has 5 entries,
    // from 6 at index 0 to -9 at index 4.
    QCOMPARE(w.lists[9]->count(), 21);
    QCOMPARE(w.lists[9]->itemText(20), QStringLiteral("-40"));
    QCOMPARE(w.lists[12]->count(), 5);
    QCOMPARE(w.lists[12]->itemText(0), QStringLiteral("6"));
    QCOMPARE(w.lists[12]->itemText(4), QStringLiteral("-9"));
    // All three windows start in MODE-1, with the mode group and the flag hidden and the flag
    // clear.
    QCOMPARE(w.config->title(), QStringLiteral("CONFIG-MODE"));
    QCOMPARE(w.config->items(), (QStringList{"MODE-1", "MODE-2", "MODE-3"}));
    QCOMPARE(w.config->itemIndex(), 0);
    QVERIFY(w.config->isHidden());
    QCOMPARE(w.flag->text(), QStringLiteral("Disable SELF-REC."));
    QVERIFY(w.flag->isHidden());
    QVERIFY(!w.flag->isChecked());
    QVERIFY(w.memo->isHidden());
    QCOMPARE(w.memo->size(), memo);
    QCOMPARE(w.window->documentName(), document);
    QStringList captions;
    // Buttons are taken from the pnl_comm_buttons panel in child order, which the caption list
    // below pins down.
    QList<QPushButton*> buttons = w.window->findChild<QWidget*>(QStringLiteral("pnl_comm_buttons"))->findChildren<QPushButton*>();
    for (QPushButton* b : buttons) {
        captions << b->text();
        QVERIFY(b->isEnabled());
        QVERIFY(qobject_cast<TBCButton*>(b));
        // Every button lies wholly on the window and shows its whole caption.
        QVERIFY2(QRect(QPoint(0, 0), size).contains(QRect(b->mapTo(w.window, QPoint(0, 0)), b->size())),
                 qPrintable(b->text()));
        QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(b->text()));
    }
    QCOMPARE(captions, (QStringList{"LOAD CONFIG FILE", "SAVE CONFIG FILE", "READ DEVICE", "APPLY", "HELP",
                                    "DEVICE DOKUMET", "UPGRADE FIRMWARE", "UPGRADE DSP"}));
    // Even with an empty answer the save dialog's filter is recorded, and the filter is all this
    // step checks.
    fx->services.saveAnswers << QString();
    w.save->click();
    QCOMPARE(fx->services.dialogFilters, QStringList{filter});
}

void TestR6115Family::initialApplyAndSave_data()
{
    QTest::addColumn<QString>("model");
    QTest::newRow("R6115") << "R6115";
    QTest::newRow("R6127") << "R6127";
    QTest::newRow("R6164") << "R6164";
}

void TestR6115Family::initialApplyAndSave()
{
    QFETCH(QString, model);
    const Win w = byName(model);
    // APPLY on an untouched window sends the Initial values: 0 dB on every level stage, +06 for
    // the limiter, mode 0 and flag 0.
    w.write->click();
    const QByteArray expected = "\x02setGain___+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+06,0,0\x03";
    // 67 bytes is the length shared by every set and send frame in these tests.
    QCOMPARE(expected.size(), 67);
    QCOMPARE(device->frames(), QList<QByteArray>{expected});
    // One "okay" for the apply; the memo's last line is the sent frame itself.
    QCOMPARE(fx->services.messages, QStringList{"okay"});
    QCOMPARE(w.memoLines().last(), QString::fromLatin1(expected));
    const QString file = dir->filePath(QStringLiteral("initial"));
    fx->services.saveAnswers << file;
    // SAVE of the untouched window must write InitialFile byte for byte.
    w.save->click();
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), InitialFile);
}

void TestR6115Family::readSetsEveryControl_data()
{
    // Same three model rows as initialApplyAndSave.
    initialApplyAndSave_data();
}

void TestR6115Family::readSetsEveryControl()
{
    QFETCH(QString, model);
    const Win w = byName(model);
    r->setSettings(Everything);
    w.read->click();
    QCOMPARE(fx->services.messages, QStringList{"okay"});
    // The read request is a bare frame: the word readGain__ and no payload.
    QCOMPARE(device->frames(), QList<QByteArray>{"\x02readGain__\x03"});
    QCOMPARE(w.indexes(), EverythingIndexes);
    for (int i = 0; i < 13; ++i)
        QCOMPARE(w.labels[i]->text(), EverythingLabels[i]);
    QCOMPARE(w.config->itemIndex(), 2);
    QVERIFY(w.flag->isChecked());
    // The memo records the received reply as "(length)_frame_".
    QCOMPARE(w.memoLines(), QStringList{"(67)_" + QString::fromLatin1(frame("sendGain__", Everything)) + "_"});
    // Writing straight back sends the same payload under setGain___, so read and write place every
    // field alike.
    w.write->click();
    QCOMPARE(device->frames().last(), frame("setGain___", Everything));
}

void TestR6115Family::reply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QVector<int>>("stages");  // empty: as before
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<QString>("memo");

    // Every row starts from the good reply and changes bytes at frame offsets. Stage n's three
    // characters start at 11 + 4 * (n - 1), the limiter (stage 13) at 59, the mode digit at 63,
    // the flag at 65 and ETX at 66.
    const QByteArray good = frame("sendGain__", Everything);
    const QString conv = QStringLiteral("request failed (conversion error)");
    // at() overwrites bytes in a copy of good, keeping its length at 67.
    auto at = [&good](int offset, const QByteArray& with) { return QByteArray(good).replace(offset, with.size(), with); };
    // without() gives EverythingIndexes with one stage cleared to -1, the index a list keeps when
    // its value was rejected.
    auto without = [](int stage) {
        QVector<int> v = EverythingIndexes;
        v[stage] = -1;
        return v;
    };
    // Memo line format: byte count in parentheses, then the bytes between underscores; an empty
    // reply gives "(0)__".
    auto line = [](const QByteArray& reply) { return "(" + QString::number(reply.size()) + ")_" + QString::fromLatin1(reply) + "_"; };
    QTest::newRow("good") << good << 0 << "okay" << EverythingIndexes << 2 << true << line(good);
    // A reply longer than 67 bytes is cut to its first 67 and parses as the good one.
    QTest::newRow("longer: first 67 bytes") << good << int(Fault::Long) << "okay" << EverythingIndexes << 2 << true
                                            << line(good);
    const QByteArray p25 = at(11, "+25");
    // Offset 11 is stage 1; gain steps run from +20 to -20, so +25 is refused. Only that stage
    // clears, while the other levels, the mode and the flag still come in.
    QTest::newRow("+25 matches no gain step") << p25 << 0 << conv << without(0) << 2 << true << line(p25);
    // Offset 15 is stage 2, a dim stage in 2 dB steps, so the odd -05 has no entry.
    QTest::newRow("-05 matches no dim step") << at(15, "-05") << 0 << conv << without(1) << 2 << true << QString();
    // Offset 59 is the limiter; -02 is not one of its five entries, whereas +06 on the next row is
    // entry 0.
    QTest::newRow("-02 matches no limiter step") << at(59, "-02") << 0 << conv << without(12) << 2 << true << QString();
    QVector<int> limiterSix = EverythingIndexes;
    limiterSix[12] = 0;
    QTest::newRow("limiter +06") << at(59, "+06") << 0 << "okay" << limiterSix << 2 << true << QString();
    // Offsets 31, 51 and 39 are stages 6, 11 and 8. Letters, a $-prefixed number and a blank sign
    // are each refused for that stage alone.
    QTest::newRow("three letters") << at(31, "abc") << 0 << conv << without(5) << 2 << true << QString();
    QTest::newRow("hexadecimal") << at(51, "$14") << 0 << conv << without(10) << 2 << true << QString();
    QTest::newRow("blank for the sign") << at(39, " 07") << 0 << conv << without(7) << 2 << true << QString();
    // Digits 0, 1 and 2 pick MODE-1 to MODE-3; any other byte, here 3, x or a blank, gives index 0
    // without an error.
    QTest::newRow("mode digit 3") << at(63, "3") << 0 << "okay" << EverythingIndexes << 0 << true << QString();
    QTest::newRow("mode digit x") << at(63, "x") << 0 << "okay" << EverythingIndexes << 0 << true << QString();
    QTest::newRow("mode digit blank") << at(63, " ") << 0 << "okay" << EverythingIndexes << 0 << true << QString();
    QTest::newRow("mode digit 1") << at(63, "1") << 0 << "okay" << EverythingIndexes << 1 << true << QString();
    // A flag byte of 2 leaves the flag clear, just as 0 would; only the rows with 1 show it
    // checked.
    QTest::newRow("flag byte 2") << at(65, "2") << 0 << "okay" << EverythingIndexes << 2 << false << QString();
    // Short and silent replies fail on length. Mode 1 and flag off are what reply() sets before
    // the read, so nothing on screen changes, and the memo logs an empty reply.
    QTest::newRow("short") << good << int(Fault::Short) << "request failed (length error)" << QVector<int>() << 1
                           << false << QStringLiteral("(0)__");
    QTest::newRow("silent") << good << int(Fault::Silence) << "request failed (length error)" << QVector<int>() << 1
                            << false << QStringLiteral("(0)__");
    // A wrong word, a changed last letter of the word, a ; in place of a comma, or a missing STX
    // or ETX all fail as format errors and leave every control as it was.
    const QByteArray word = at(1, "readGain__");
    QTest::newRow("wrong word") << word << 0 << "request failed (format error)" << QVector<int>() << 1 << false
                                << line(word);
    QTest::newRow("last letter of the word") << at(10, "X") << 0 << "request failed (format error)" << QVector<int>() << 1
                                             << false << QString();
    QTest::newRow("separator ; between levels") << at(30, ";") << 0 << "request failed (format error)" << QVector<int>()
                                                << 1 << false << QString();
    // "no STX" puts an ETX at offset 0 and "no ETX" an STX at offset 66, so the length stays 67
    // and only the format check can catch them.
    QTest::newRow("no STX") << at(0, "\x03") << 0 << "request failed (format error)" << QVector<int>() << 1 << false
                            << QString();
    QTest::newRow("separator ;") << at(64, ";") << 0 << "request failed (format error)" << QVector<int>() << 1 << false
                                 << QString();
    QTest::newRow("no ETX") << at(66, "\x02") << 0 << "request failed (format error)" << QVector<int>() << 1 << false
                            << QString();
    // A fault of -1 selects this case in reply(): with no ports the open fails, and the message
    // carries the open error's text.
    QTest::newRow("port unusable") << good << -1 << "request failed (No such file or directory)" << QVector<int>() << 1
                                   << false << QStringLiteral("(0)__");
}

void TestR6115Family::reply()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, fault);
    QFETCH(QString, message);
    QFETCH(QVector<int>, stages);
    QFETCH(int, mode);
    QFETCH(bool, flag);
    QFETCH(QString, memo);
    // All rows run against the R6115 window.
    const Win w = win(Form_R6115);
    r->setReplyFrame(reply);
    // A negative fault empties the set of existing ports instead of scripting the device.
    if (fault < 0)
        fx->services.line.existingPorts.clear();
    else
        device->setFault(Fault(fault));
    // Before the read: a hand-picked level, mode 2, the flag off.
    w.lists[6]->setItemIndex(31);
    w.config->setItemIndex(1);
    w.flag->setChecked(false);
    // before differs from EverythingIndexes at stage 7 (31 against 27), so a row that must change
    // no level would reveal any partial load.
    const QVector<int> before = w.indexes();

    w.read->click();

    QCOMPARE(fx->services.messages, QStringList{message});
    // An empty stages column means the levels must be exactly as before the read.
    QCOMPARE(w.indexes(), stages.isEmpty() ? before : stages);
    QCOMPARE(w.config->itemIndex(), mode);
    QCOMPARE(w.flag->isChecked(), flag);
    // A stage left at -1 shows "--" as its label.
    for (int i = 0; i < 13; ++i)
        if (w.indexes()[i] < 0)
            QCOMPARE(w.labels[i]->text(), QStringLiteral("--"));
    QVERIFY(w.labels[12]->isHidden());
    // After the read the memo holds exactly one line.
    QCOMPARE(w.memoLines().size(), 1);
    if (!memo.isEmpty())
        QCOMPARE(w.memoLines().first(), memo);
    // The port is freed exactly once per read, whether the read succeeded or failed.
    QCOMPARE(fx->services.line.freed, 1);
    // With a cleared stage, APPLY and SAVE both refuse with "invalid value(s)". No frame follows
    // the read request, and no save dialog opens.
    if (!stages.isEmpty() && stages.contains(-1)) {
        w.write->click();
        w.save->click();
        QCOMPARE(fx->services.messages.mid(1), (QStringList{"invalid value(s)", "invalid value(s)"}));
        QCOMPARE(device->frames().size(), 1);
        QCOMPARE(fx->services.dialogFilters, QStringList());
    }
}

void TestR6115Family::modeLayouts_data()
{
    QTest::addColumn<QByteArray>("digits");  // modes of successive replies
    QTest::addColumn<int>("picture");        // 1..3
    QTest::addColumn<bool>("secondDim");
    // "20" reads MODE-3 and then MODE-1, so the layout must also be taken back.
    QTest::newRow("MODE-1") << QByteArray("20") << 1 << false;
    QTest::newRow("MODE-2") << QByteArray("1") << 2 << false;
    QTest::newRow("MODE-3") << QByteArray("2") << 3 << true;
    // The second dim stage follows the mode alone, also after MODE-3.
    QTest::newRow("MODE-3 then MODE-2") << QByteArray("21") << 2 << false;
    QTest::newRow("MODE-2 then MODE-3") << QByteArray("12") << 3 << true;
    // An unknown digit 9 falls to MODE-1, as in reply_data.
    QTest::newRow("digit outside 0..2") << QByteArray("29") << 1 << false;
}

void TestR6115Family::modeLayouts()
{
    QFETCH(QByteArray, digits);
    QFETCH(int, picture);
    QFETCH(bool, secondDim);
    for (char d : digits) {
        // Payload offset 52 is the mode digit, and each digit costs one full read.
        r->setReplyPayload(QByteArray(Everything).replace(52, 1, QByteArray(1, d)));
        Form_R6115->btn_read_GAIN_values->click();
    }
    // Each mode shows exactly one of the three block diagrams.
    QCOMPARE(Form_R6115->Image_Blockschaltbild1->isHidden(), picture != 1);
    QCOMPARE(Form_R6115->Image_Blockschaltbild2->isHidden(), picture != 2);
    QCOMPARE(Form_R6115->Image_Blockschaltbild3->isHidden(), picture != 3);
    // The second dim stage is drawn by Shape_Limiter, with Label_Amplifier_10 and the DIM caption
    // Label24, and appears only in MODE-3.
    QCOMPARE(Form_R6115->Shape_Limiter->isHidden(), !secondDim);
    QCOMPARE(Form_R6115->Label_Amplifier_10->isHidden(), !secondDim);
    QCOMPARE(Form_R6115->Label24->isHidden(), !secondDim);
    QCOMPARE(Form_R6115->Label24->text(), QStringLiteral("DIM"));
    if (secondDim) {
        // Clicking Shape_Limiter opens stage 10's list, not the limiter list.
        QTest::mousePress(Form_R6115->Shape_Limiter, Qt::LeftButton);
        QVERIFY(!Form_R6115->ListBox_Amplifier_10->isHidden());
        QVERIFY(Form_R6115->ListBox_Limiter->isHidden());
    }
}

void TestR6115Family::keepingTheModeRunsNothing()
{
    r->setSettings(Everything);  // mode "2": MODE-3
    Form_R6115->btn_read_GAIN_values->click();
    QVERIFY(!Form_R6115->Image_Blockschaltbild3->isHidden());
    // A mark that only the mode layout would undo.
    Form_R6115->Label24->hide();
    // A second read in the same mode must not rerun the layout, or Label24 would be shown again.
    Form_R6115->btn_read_GAIN_values->click();
    QVERIFY(Form_R6115->Label24->isHidden());
    // A file with mode index 2 keeps MODE-3 as well. LOAD adds no message of its own, so only the
    // two reads' "okay" appear.
    fx->services.openAnswers << writeFile("0,20,1,21,15,40,10,27,19,3,35,7,2,2,1,\r\n");
    Form_R6115->btn_load_GAIN_cfg->click();
    QCOMPARE(fx->services.messages, (QStringList{"okay", "okay"}));
    QVERIFY(Form_R6115->Label24->isHidden());
    // A file in another mode switches the layout.
    fx->services.openAnswers << writeFile("0,20,1,21,15,40,10,27,19,3,35,7,2,0,1,\r\n");
    // This file has mode index 0, i.e. MODE-1: the first picture returns and the second dim stage
    // goes.
    Form_R6115->btn_load_GAIN_cfg->click();
    QVERIFY(!Form_R6115->Image_Blockschaltbild1->isHidden());
    QVERIFY(Form_R6115->Image_Blockschaltbild3->isHidden());
    QVERIFY(Form_R6115->Shape_Limiter->isHidden());
}

void TestR6115Family::r6127ModeChangesNothingOnScreen()
{
    const Win w = win(Form_R6127);
    QList<bool> visible;
    // Snapshot of each child's visibility relative to the window, to compare after the read.
    for (QWidget* c : Form_R6127->findChildren<QWidget*>())
        visible << c->isVisibleTo(Form_R6127);
    r->setSettings(Everything);
    w.read->click();
    // The R6127 still stores MODE-3 in its group, yet no control changes visibility.
    QCOMPARE(w.config->itemIndex(), 2);
    QList<bool> after;
    for (QWidget* c : Form_R6127->findChildren<QWidget*>())
        after << c->isVisibleTo(Form_R6127);
    QCOMPARE(after, visible);
    // The ten hidden stages took their levels without a sign on screen, and go back out.
    QCOMPARE(w.lists[10]->itemIndex(), 35);
    QCOMPARE(w.lists[12]->itemIndex(), 2);
    // APPLY sends all thirteen levels including the hidden ones, so the frame carries Everything
    // again.
    w.write->click();
    QCOMPARE(device->frames().last(), frame("setGain___", Everything));
}

void TestR6115Family::load_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");    // empty: loads, or the exception below
    QTest::addColumn<QString>("exception");
    // Character offsets in ok: the stage 1 gain index is the single digit at 0 and the stage 2 dim
    // index the two digits at 2-3. The limiter index is at 32, the mode index at 34 and the flag
    // at 36.
    const QByteArray ok = "0,20,1,21,15,40,10,27,19,3,35,7,2,2,1,\r\n";
    const QString invalid = QStringLiteral("file invalid");
    QTest::newRow("MODE-3 file") << ok << QString() << QString();
    // Mode indexes run 0..2, dim 0..20, gain 0..40, limiter 0..4 and flag 0..1; a value outside
    // its range, or a flag that is not a number, fails with "file invalid".
    QTest::newRow("mode 3") << QByteArray(ok).replace(34, 1, "3") << invalid << QString();
    // The trailing comma counts as an item, so ok holds 16. Dropping it gives 15 and adding a
    // value gives 17, and both are refused.
    QTest::newRow("15 items") << QByteArray(ok).replace(",\r\n", "\r\n") << invalid << QString();
    QTest::newRow("17 items") << QByteArray(ok).replace(",\r\n", ",1,\r\n") << invalid << QString();
    QTest::newRow("dim index 21") << QByteArray(ok).replace(2, 2, "21") << invalid << QString();
    QTest::newRow("limiter 5") << QByteArray(ok).replace(32, 1, "5") << invalid << QString();
    QTest::newRow("flag 2") << QByteArray(ok).replace(36, 1, "2") << invalid << QString();
    QTest::newRow("flag not a number") << QByteArray(ok).replace(36, 1, "x") << invalid << QString();
    QTest::newRow("gain index 41") << QByteArray(ok).replace(0, 1, "41") << invalid << QString();
    QTest::newRow("gain index -1") << QByteArray(ok).replace(0, 1, "-1") << invalid << QString();
    QTest::newRow("mode -1") << QByteArray(ok).replace(34, 1, "-1") << invalid << QString();
    // The mode is converted even after the limiter check failed.
    QTest::newRow("mode not a number after a failed check")
        << QByteArray(ok).replace(32, 3, "9,x") << QString() << QStringLiteral("\"x\" is an invalid integer");
}

void TestR6115Family::load()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(QString, exception);
    // A row loads only when it expects neither a message nor an exception.
    const bool loads = message.isEmpty() && exception.isEmpty();
    const Win w = win(Form_R6115);
    fx->services.openAnswers << writeFile(content);
    w.load->click();
    // A good load shows no message box at all.
    QCOMPARE(fx->services.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(fx->services.exceptions, exception.isEmpty() ? QStringList() : QStringList{exception});
    // A refused file changes nothing: the levels stay Initial, with MODE-1, the flag off, the
    // MODE-3 picture hidden and stage 6's label at 0dB.
    QCOMPARE(w.indexes(), loads ? EverythingIndexes : Initial);
    QCOMPARE(w.config->itemIndex(), loads ? 2 : 0);
    QCOMPARE(w.flag->isChecked(), loads);
    QCOMPARE(Form_R6115->Image_Blockschaltbild3->isHidden(), !loads);
    QCOMPARE(w.labels[5]->text(), loads ? QStringLiteral("-20dB") : QStringLiteral("0dB"));
    // This window writes no trace of the checks.
    QCOMPARE(w.memo->toPlainText(), QString());
}

void TestR6115Family::everyFileItemInItsPlace_data()
{
    initialApplyAndSave_data();
}

void TestR6115Family::everyFileItemInItsPlace()
{
    QFETCH(QString, model);
    const Win w = byName(model);
    // No two items alike: a value read from or written to another item's place shows.
    const QByteArray file = "33,12,5,21,15,40,10,27,19,3,35,7,4,2,1,\r\n";
    fx->services.openAnswers << writeFile(file);
    w.load->click();
    QCOMPARE(fx->services.messages, QStringList());
    // The levels map as before: gain index 33 is 20 - 33 = -13 dB, dim index 12 is -24 dB, and
    // limiter index 4 is -9 dBu.
    QCOMPARE(w.indexes(), (QVector<int>{33, 12, 5, 21, 15, 40, 10, 27, 19, 3, 35, 7, 4}));
    QCOMPARE(w.config->itemIndex(), 2);
    QVERIFY(w.flag->isChecked());
    const QStringList labels{"-13dB", "-24dB", "15dB", "-1dB", "5dB", "-20dB", "10dB",
                             "-7dB",  "1dB",   "-6dB", "-15dB", "13dB", "-9dBu"};
    for (int i = 0; i < 13; ++i)
        QCOMPARE(w.labels[i]->text(), labels[i]);
    w.write->click();
    // The frame carries the same levels with a sign and two digits, including -09 for the limiter.
    QCOMPARE(device->frames(),
             QList<QByteArray>{"\x02setGain___-13,-24,+15,-01,+05,-20,+10,-07,+01,-06,-15,+13,-09,2,1\x03"});
    const QString saved = dir->filePath(QStringLiteral("again"));
    fx->services.saveAnswers << saved;
    w.save->click();
    QFile f(saved);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // SAVE reproduces the loaded file byte for byte.
    QCOMPARE(f.readAll(), file);
}

void TestR6115Family::saveLoadsAgain_data()
{
    // What SAVE writes at the ends of every range loads back as it was, in each window.
    QTest::addColumn<QString>("model");
    QTest::addColumn<QVector<int>>("stages");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<QByteArray>("file");
    for (const char* model : {"R6115", "R6127", "R6164"}) {
        // Three rows per model: the power-on values; the first entry of every list; and the last
        // entries (40 for gain, 20 for dim, 4 for limiter) with MODE-3 and the flag set.
        QTest::addRow("%s initial", model) << QString::fromLatin1(model) << Initial << 0 << false << InitialFile;
        QTest::addRow("%s first entries", model) << QString::fromLatin1(model) << QVector<int>(13, 0) << 0 << false
                                                 << QByteArray("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,\r\n");
        QTest::addRow("%s last entries", model)
            << QString::fromLatin1(model) << QVector<int>{40, 20, 40, 40, 40, 40, 40, 40, 40, 20, 40, 40, 4} << 2
            << true << QByteArray("40,20,40,40,40,40,40,40,40,20,40,40,4,2,1,\r\n");
    }
}

void TestR6115Family::saveLoadsAgain()
{
    QFETCH(QString, model);
    QFETCH(QVector<int>, stages);
    QFETCH(int, mode);
    QFETCH(bool, flag);
    QFETCH(QByteArray, file);
    const Win w = byName(model);
    // Sets all thirteen lists, the mode and the flag in one go.
    auto set = [&w](const QVector<int>& s, int m, bool f) {
        for (int i = 0; i < 13; ++i)
            w.lists[i]->setItemIndex(s[i]);
        w.config->setItemIndex(m);
        w.flag->setChecked(f);
    };
    // With changed false the lambda sets the row's values, and with changed true it sets decoys:
    // all indexes 2, MODE-2 and the opposite flag. These differ from every row's target in every
    // field, so any field that does not come back through the file shows in the checks below.
    saveThenLoad(w.window, fx->services, dir->filePath(QStringLiteral("ends")), file, [&](bool changed) {
        if (changed)
            set({2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 1, !flag);
        else
            set(stages, mode, flag);
    });
    // saveThenLoad checks on its own; once it has failed, the window state proves nothing more.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(w.indexes(), stages);
    QCOMPARE(w.config->itemIndex(), mode);
    QCOMPARE(w.flag->isChecked(), flag);
}

void TestR6115Family::crossLoad_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("R6115 to R6127") << "R6115" << "R6127";
    QTest::newRow("R6127 to R6115") << "R6127" << "R6115";
}

void TestR6115Family::crossLoad()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    // Both windows are global forms and exist side by side; one reads and saves, the other loads.
    const Win a = byName(from), b = byName(to);
    r->setSettings(Everything);
    a.read->click();
    // The two models share the *.K21640 filter, so one file serves both; the two recorded filters
    // below belong to the save and the open dialog.
    const QString file = dir->filePath(QStringLiteral("shared.K21640"));
    fx->services.saveAnswers << file;
    a.save->click();
    fx->services.openAnswers << file;
    b.load->click();
    // Only the read reports "okay"; save and load add nothing.
    QCOMPARE(fx->services.messages, QStringList{"okay"});
    QCOMPARE(b.indexes(), EverythingIndexes);
    QCOMPARE(b.config->itemIndex(), 2);
    QVERIFY(b.flag->isChecked());
    QCOMPARE(fx->services.dialogFilters, (QStringList{"TARVIK-config|*.K21640", "TARVIK-config|*.K21640"}));
}

void TestR6115Family::stagesAndLabels()
{
    for (const Win& w : {win(Form_R6127), win(Form_R6164)}) {
        // In the R6127 and R6164 windows a click on stage 5's shape turns it green and opens its
        // list; a second click turns it yellow and closes the list again.
        QTest::mousePress(w.shapes[4], Qt::LeftButton);
        QCOMPARE(w.shapes[4]->brushColor(), QColor(0, 128, 0));
        QVERIFY(!w.lists[4]->isHidden());
        QTest::mousePress(w.shapes[4], Qt::LeftButton);
        QCOMPARE(w.shapes[4]->brushColor(), QColor(255, 255, 0));
        QVERIFY(w.lists[4]->isHidden());
    }
    // The first dim stage of the R6115 window and the first stage of the R6164 window
    // refresh their labels at once, like every other list.
    Form_R6115->ListBox_Amplifier_02->setItemIndex(6);
    QCOMPARE(Form_R6115->Label_Amplifier_2->text(), QStringLiteral("-12dB"));
    // Dim index 6 is 6 x -2 = -12 dB, and gain index 38 is 20 - 38 = -18 dB.
    Form_R6164->ListBox_Amplifier_01->setItemIndex(38);
    QCOMPARE(Form_R6164->Label_Amplifier_1->text(), QStringLiteral("-18dB"));
    // A click on another stage moves the selection there.
    QTest::mousePress(Form_R6164->Shape_Amplifier_4, Qt::LeftButton);
    QTest::mousePress(Form_R6164->Shape_Amp1, Qt::LeftButton);
    // The previously opened stage's list closes and its shape goes back to yellow.
    QVERIFY(Form_R6164->ListBox_Amplifier_04->isHidden());
    QVERIFY(!Form_R6164->ListBox_Amplifier_01->isHidden());
    QCOMPARE(Form_R6164->Shape_Amplifier_4->brushColor(), QColor(255, 255, 0));
    // The picture captions.
    const QStringList r6115 = Form_R6115->Image_Blockschaltbild1->texts();
    for (const char* t : {"ANA1-L", "ANA1-R", "ANA2-L", "ANA2-R", "GRV2205K", "Clerarcom", "KDO1", "KDO2", "DIGI.",
                          "-KS", "LSP-L", "LSP-R", "PHONES", "DIM"})
        QVERIFY2(r6115.contains(QString::fromLatin1(t)), t);
    const QStringList r6127 = Form_R6127->Image_Blockschaltbild2->texts();
    for (const char* t : {"GRV2205K", "DIGI.", "-KS", "DIM", "LSP-L", "LSP-R"})
        QVERIFY2(r6127.contains(QString::fromLatin1(t)), t);
    const QStringList r6164 = Form_R6164->Image_signal_path->texts();
    for (const char* t : {"ANALOG-IN", "AES-IN", "BLACK-MAGIC", "DIM", "MONITOR", "PPM", "AES-OUT"})
        QVERIFY2(r6164.contains(QString::fromLatin1(t)), t);
}

void TestR6115Family::everyShapeOpensItsOwnList_data()
{
    // Every shape each window shows, in every layout it can take, each stage with an entry
    // of its own: clicked with the mouse, then one further with the Down key; the last
    // value goes out in the stage's field.
    QTest::addColumn<QString>("model");
    QTest::addColumn<char>("mode");  // the mode digit a read sets first
    QTest::addColumn<int>("stage");  // wire order, from 1
    QTest::addColumn<StagePick>("pick");
    QTest::addColumn<QByteArray>("field");
    // One entry per stage number. pick is the index clicked, mouseLabel the label after the click,
    // keyLabel the label after one Down, and field the three characters APPLY then sends. For
    // example, stage 1 picks 3 (20 - 3 = 17 dB); Down moves to 4 (16 dB), sent as +16.
    struct Stage {
        int stage;
        const char* shape;
        int pick;
        const char* mouseLabel;
        const char* keyLabel;
        const char* field;
    };
    // By stage: the shape that opens it, and the entries picked there.
    const QHash<int, Stage> stages{
        {1, {1, "Shape_Amp1", 3, "17dB", "16dB", "+16"}},
        {2, {2, "Shape_Amp2", 5, "-10dB", "-12dB", "-12"}},
        {3, {3, "Shape_Amplifier_3", 8, "12dB", "11dB", "+11"}},
        {4, {4, "Shape_Amplifier_4", 15, "5dB", "4dB", "+04"}},
        {5, {5, "Shape_Amplifier_5", 24, "-4dB", "-5dB", "-05"}},
        {6, {6, "Shape_Amplifier_6", 33, "-13dB", "-14dB", "-14"}},
        {7, {7, "Shape_Amplifier_7", 12, "8dB", "7dB", "+07"}},
        {8, {8, "Shape_Amplifier_8", 0, "20dB", "19dB", "+19"}},
        {9, {9, "Shape_Amplifier_9", 39, "-19dB", "-20dB", "-20"}},
        {10, {10, "Shape_Limiter", 19, "-38dB", "-40dB", "-40"}},
        {11, {11, "Shape_Amplifier_11", 29, "-9dB", "-10dB", "-10"}},
    };
    // A window, the mode digit that sets its layout, and the stages whose shapes show in it; these
    // match the shown strings of layouts_data.
    struct Layout {
        const char* name;
        const char* model;
        char mode;
        QList<int> shown;
    };
    const QList<Layout> layouts{
        {"R6115 MODE-1", "R6115", '0', {1, 2, 3, 4, 5, 6, 7, 8, 9, 11}},
        {"R6115 MODE-2", "R6115", '1', {1, 2, 3, 4, 5, 6, 7, 8, 9, 11}},
        {"R6115 MODE-3", "R6115", '2', {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"R6127", "R6127", '0', {2, 5, 7}},
        {"R6164", "R6164", '0', {1, 5, 6, 2, 3, 4}},
    };
    // Each shown stage becomes one row. List and label names are built from the stage number: the
    // list name zero-padded to two digits (ListBox_Amplifier_01), the label name not
    // (Label_Amplifier_1).
    for (const Layout& l : layouts) {
        for (int n : l.shown) {
            const Stage& s = stages[n];
            const StagePick pick{QString::fromLatin1(s.shape),
                                 QStringLiteral("ListBox_Amplifier_%1").arg(n, 2, 10, QLatin1Char('0')),
                                 QStringLiteral("Label_Amplifier_%1").arg(n), s.pick,
                                 QString::fromLatin1(s.mouseLabel), QString::fromLatin1(s.keyLabel)};
            QTest::addRow("%s stage %d", l.name, n)
                << QString::fromLatin1(l.model) << l.mode << n << pick << QByteArray(s.field);
        }
    }
}

void TestR6115Family::everyShapeOpensItsOwnList()
{
    QFETCH(QString, model);
    QFETCH(char, mode);
    QFETCH(int, stage);
    QFETCH(StagePick, pick);
    QFETCH(QByteArray, field);
    const Win w = byName(model);
    // Neutral payload: every level at 0 dB, the limiter at +6 and the flag off. Only the mode
    // digit at offset 52 varies, so the read sets the layout before the pick.
    QByteArray settings = "+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+06,0,0";
    settings[52] = mode;
    r->setSettings(settings);
    w.read->click();
    // pickOnStage clicks and presses keys as pick describes; if it fails on its own, the test ends
    // there.
    pickOnStage(w.window, pick);
    if (QTest::currentTestFailed())
        return;
    w.write->click();
    QByteArray expected = frame("setGain___", settings);
    // Only the picked stage's field changes; stage n starts at frame offset 11 + 4 * (n - 1), e.g.
    // 47 for stage 10.
    expected.replace(11 + 4 * (stage - 1), 3, field);
    QCOMPARE(device->frames().last(), expected);
    // One "okay" for the read and one for the write.
    QCOMPARE(fx->services.messages, (QStringList{"okay", "okay"}));
}

void TestR6115Family::r6164DrawsOnItsBackground()
{
    // No picture behind the R6164 diagram: its lines and value labels lie on the window's
    // dark teal.
    const QImage image = Form_R6164->grab().toImage();
    // The same colour layouts_data expects for the R6164; three points across the diagram must all
    // show it.
    const QColor teal(64, 128, 128);
    QCOMPARE(image.pixelColor(700, 700), teal);
    QCOMPARE(image.pixelColor(1300, 150), teal);
    const QRect label = Form_R6164->Label_Amplifier_1->geometry();
    QCOMPARE(image.pixelColor(label.right() - 1, label.bottom() - 1), teal);
    // The R6115 and R6127 diagrams are pictures of their own.
    QCOMPARE(Form_R6127->grab().toImage().pixelColor(700, 600), QColor(Qt::white));
}

void TestR6115Family::memoToggle_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("height");
    QTest::newRow("R6115") << "R6115" << 847;
    QTest::newRow("R6127") << "R6127" << 711;
    QTest::newRow("R6164") << "R6164" << 800;
}

void TestR6115Family::memoToggle()
{
    QFETCH(QString, model);
    QFETCH(int, height);
    const Win w = byName(model);
    // Stored below the window's initial height.
    QCOMPARE(w.memo->y(), height);
    // Showing the memo grows the window by 200 and puts the memo 208 above the new bottom: for
    // R6115 the window goes from 847 to 1047 and the memo sits at 839.
    w.window->toggleVisibilityAction()->trigger();
    QCOMPARE(w.window->height(), height + 200);
    QVERIFY(!w.memo->isHidden());
    QCOMPARE(w.memo->y(), height + 200 - 208);
    // Hiding it shrinks the window back by 200 and leaves the memo hidden 208 above the bottom
    // (639 for R6115), not at its initial place.
    w.window->toggleVisibilityAction()->trigger();
    QCOMPARE(w.window->height(), height);
    QVERIFY(w.memo->isHidden());
    QCOMPARE(w.memo->y(), height - 208);
}

void TestR6115Family::helpWindows_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("editable");
    const QString apply = QStringLiteral("Click apply ! Parameters are executed and saved.");
    // Body shared by all three help texts; R6115 and R6164 put a blank line after the title, R6127
    // does not.
    const QStringList gain{"Gain parameters :", "", "Click symbol triangle (yellow) , set Gain parameter (list box).",
                           apply, "", "DIM Parameters :", "",
                           "Click symbol rectangle (yellow) , set Gain parameter (list box).", apply, "", "", ""};
    QTest::newRow("R6115") << "R6115" << "R6115 TARVIK" << QSize(614, 279)
                           << QStringList{"Configuration of the device R6115", ""} + gain << false;
    QTest::newRow("R6127") << "R6127" << "R6127 TARVIK" << QSize(480, 290)
                           << QStringList{"Configuration of the device R6127"} + gain << false;
    // Only the R6164 help memo is editable and framed; the other two are read-only without a
    // frame.
    QTest::newRow("R6164") << "R6164" << "R6164 TARVIK" << QSize(803, 306)
                           << QStringList{"Configuration of the device R6164", ""} + gain << true;
}

void TestR6115Family::helpWindows()
{
    QFETCH(QString, model);
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(QStringList, lines);
    QFETCH(bool, editable);
    const Win w = byName(model);
    // The help dialog must open at the window's own position.
    w.window->move(77, 66);
    w.window->findChild<QPushButton*>(QStringLiteral("btn_help"))->click();
    // Help goes through the modal service, and the dialog opened is that model's global help form.
    QCOMPARE(fx->services.modals.size(), 1);
    QDialog* help = fx->services.modals.first();
    QCOMPARE(help->pos(), QPoint(77, 66));
    QCOMPARE(help->windowTitle(), caption);
    QCOMPARE(help->size(), size);
    auto* memo = help->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    QCOMPARE(memo->toPlainText().split(QLatin1Char('\n')), lines);
    QCOMPARE(memo->isReadOnly(), !editable);
    QCOMPARE(memo->frameShape() == QFrame::NoFrame, !editable);
    if (editable) {
        // It fills the window, also when the technician makes the window larger.
        help->show();
        // The memo fills the whole dialog and follows it when the dialog is resized to 900 x 420.
        QCOMPARE(memo->geometry(), QRect(QPoint(0, 0), size));
        help->resize(900, 420);
        QCOMPARE(memo->geometry(), QRect(0, 0, 900, 420));
        help->hide();
    }
    QCOMPARE(help, model == QLatin1String("R6115")   ? static_cast<QDialog*>(Form_help_R6115)
                   : model == QLatin1String("R6127") ? static_cast<QDialog*>(Form_help_R6127)
                                                     : static_cast<QDialog*>(Form_help_R6164));
    // The document and the two upgrade windows.
    w.window->findChild<QPushButton*>(QStringLiteral("btn_doku"))->click();
    // The document link ends in /downloads/ followed by the documentName checked in layouts.
    QVERIFY(fx->services.urls.first().toString().endsWith(QStringLiteral("/downloads/") + w.window->documentName()));
    // Each UPGRADE button opens one modal, so together with help there are three.
    for (QPushButton* b : w.window->findChildren<QPushButton*>())
        if (b->text().startsWith(QStringLiteral("UPGRADE")))
            b->click();
    QCOMPARE(fx->services.modals.size(), 3);
}

void TestR6115Family::timeoutsOnTheVirtualClock()
{
    // With a silent device, both the read and the write advance the virtual clock by exactly 250 +
    // 5000.
    device->setFault(Fault::Silence);
    qint64 t = fx->services.clock.now;
    Form_R6164->btn_read_GAIN_values->click();
    QCOMPARE(fx->services.clock.now - t, qint64(250 + 5000));
    t = fx->services.clock.now;
    Form_R6164->btn_write_GAIN_values->click();
    QCOMPARE(fx->services.clock.now - t, qint64(250 + 5000));
    // The read reports a length error, and the write "timeout (OK)".
    QCOMPARE(fx->services.messages, (QStringList{"request failed (length error)", "timeout (OK)"}));
}

void TestR6115Family::buttonsStayEnabledWithoutPorts()
{
    // The fixture is rebuilt from an empty string. The line then gets the device and a COM4 port,
    // which is typed into the startup window's port box.
    fx.reset();
    fx = std::make_unique<WindowsFixture>(QString());
    fx->services.line.device = device.get();
    fx->services.line.existingPorts.insert(QStringLiteral("COM4"));
    Form_startup->cb_COM_ports->setEditText(QStringLiteral("COM4"));
    // In each window read and write stay enabled before and after a read, and each read succeeds.
    for (const QString& model : {QStringLiteral("R6115"), QStringLiteral("R6127"), QStringLiteral("R6164")}) {
        const Win w = byName(model);
        QVERIFY(w.read->isEnabled());
        QVERIFY(w.write->isEnabled());
        w.read->click();
        QVERIFY(w.read->isEnabled());
        QVERIFY(w.write->isEnabled());
    }
    QCOMPARE(fx->services.messages, (QStringList{"okay", "okay", "okay"}));
}

QTEST_MAIN(TestR6115Family)
#include "test_r6115.moc"
