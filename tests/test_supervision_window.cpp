/*
 * Drives the supervision window TForm_K22713, reached through the global Form_K22713, and the
 * start, help and upgrade windows reached through their own globals. init builds a WindowsFixture
 * and cleanup drops it, and the tests that need a different start reset fx themselves. Arrows are
 * worked through UpDown::click or real mouse clicks, and each result is read back from the arrow
 * positions, the edit texts and the lines of memo_debug. Set-up tests call setupVLM3382,
 * setupVLM3361 or setupVLM3374 and compare every optional widget's visibility and position with
 * tables built in this file, while modal dialogs and opened URLs are read from fx->services.
 */
#include "core/guard.h"
#include "core/startwindow.h"
#include "limits/unit_help_K22713_V2.h"
#include "limits/unit_k22713.h"
#include "unit_startup.h"
#include "upgrade/unit_upgrade_atmega.h"
#include "windowsfixture.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest>

// Window tests of the supervision window: the limit groups and their texts, the arrow
// handlers as wired in the window, the three model set-ups and the window frame.
class TestSupervisionWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void createdWithFormValues();
    void exchangeButtonsFollowPortListAtCreation();
    void everyArrowRunsItsHandler();
    void everyHandlerCorrectsItsOwnLimit_data();
    void everyHandlerCorrectsItsOwnLimit();
    void clicksInTheWindow();
    void updateLimitEditsShowsWhatItReads();
    void setUpSequence();
    void setUpSequence_data();
    void setUpKeepsAndResetsValues();
    void dispatchSetsUpBeforeShowing();
    void helpTextOfEachModel_data();
    void helpTextOfEachModel();
    void frame();
    void creationHandlerRunsGuarded();

private:
    // Created in init and reset in cleanup; exchangeButtonsFollowPortListAtCreation and
    // creationHandlerRunsGuarded reset it themselves before building their own start.
    std::unique_ptr<WindowsFixture> fx;
    // Reads the global on every call rather than keeping a pointer in the test.
    TForm_K22713* w() { return Form_K22713; }
};

void TestSupervisionWindow::init()
{
    fx = std::make_unique<WindowsFixture>();
}

void TestSupervisionWindow::cleanup()
{
    fx.reset();
}

// Handler messages go one per line, so comparing the whole text checks both each message and how
// many were added.
static QString memoLines(TForm_K22713* w)
{
    return w->memo_debug->toPlainText();
}

void TestSupervisionWindow::createdWithFormValues()
{
    // 75 arrows: 2 temperature, 8 supply (fine and coarse for PSU1 and PSU2), 24 output current,
    // 28 voltage, 12 output delay and 1 shutdown delay.
    QCOMPARE(w()->findChildren<UpDown*>().size(), 75);
    // deviceVariant stays 0 until a set-up runs; setUpSequence expects 1, 2 or 3 afterwards.
    QCOMPARE(deviceVariant, 0);
    QCOMPARE(w()->height(), 426);
    QVERIFY(!w()->memo_debug->isVisibleTo(w()));
    // Texts use a decimal comma and a unit, e.g. temperature position 50 gives 50/2+20 = 45 and a
    // half-degree digit of 0, so "45,0C".
    QCOMPARE(w()->editBoxTempALARM->text(), QStringLiteral("45,0C"));
    QCOMPARE(w()->editBoxTempOKAY->text(), QStringLiteral("40,0C"));
    QCOMPARE(w()->editBoxVoltageALARM_high->text(), QStringLiteral("13,2V"));
    QCOMPARE(w()->editBoxVoltageOUT_6_ALARM_low->text(), QStringLiteral("10,8V"));
    QCOMPARE(w()->editBoxPSU1CurrentALARM->text(), QStringLiteral("25,0A"));
    QCOMPARE(w()->editBoxPSU2CurrentOKAY->text(), QStringLiteral("20,0A"));
    QCOMPARE(w()->editBoxOUT12CurrentALARM->text(), QStringLiteral("3,0A"));
    QCOMPARE(w()->editBoxOUT12CurrentOKAY->text(), QStringLiteral("2,5A"));
    QCOMPARE(w()->editBoxOUT07Delay->text(), QStringLiteral("7s"));
    QCOMPARE(w()->editBoxShutdownDelay->text(), QStringLiteral("1s"));
    // The coarse OKAY arrow shows position 200, the fine OKAY limit that reads "20,0A".
    QCOMPARE(w()->upDownPSU1CurrentALARMdec->max(), 250);
    QCOMPARE(w()->upDownPSU1CurrentOKAYdec->position(), 200);
    // Only some arrows are bound to their edit: temperature and shutdown delay are, output delays
    // are not.
    QVERIFY(w()->upDownTempALARM->boundToEdit());
    QVERIFY(w()->upDownShutdownDelay->boundToEdit());
    QVERIFY(!w()->upDownOUT01Delay->boundToEdit());
    // Every edit is display only; the object name in the message tells which one failed.
    for (QLineEdit* e : w()->findChildren<QLineEdit*>())
        QVERIFY2(!e->isEnabled() && e->isReadOnly(), qPrintable(e->objectName()));
    QVERIFY(w()->btn_read_device->isEnabled());
    QVERIFY(w()->btn_write_device->isEnabled());
}

void TestSupervisionWindow::exchangeButtonsFollowPortListAtCreation()
{
    fx.reset();
    // Rebuilt with an empty QString, after which the read and write buttons start disabled.
    fx = std::make_unique<WindowsFixture>(QString());
    QVERIFY(!w()->btn_read_device->isEnabled());
    QVERIFY(!w()->btn_write_device->isEnabled());
    // A later refresh that finds a port does not change them.
    fx->services.portList = QStringLiteral("COM4");
    // fetchComPorts now finds COM4, yet the exchange buttons keep the state they had at creation,
    // while loading a configuration and upgrading stay available.
    Form_startup->fetchComPorts();
    QVERIFY(!w()->btn_read_device->isEnabled());
    QVERIFY(w()->btn_Load_Config->isEnabled());
    QVERIFY(w()->btn_upgrade_ATMega->isEnabled());
}

// Order matters: "upDownVoltageOUT_2_OKAY_low" is caught as Voltage before anything else, coarse
// supply and output current names fall to the Current test, and only what is left, such as
// "upDownOUT03Delay", counts as an output delay.
static LimitKind kindOf(const QString& name)
{
    if (name.startsWith(QLatin1String("upDownTemp")))
        return LimitKind::Temperature;
    if (name.startsWith(QLatin1String("upDownVoltage")))
        return LimitKind::Voltage;
    if (name.contains(QLatin1String("Current")))
        return LimitKind::Current;
    if (name == QLatin1String("upDownShutdownDelay"))
        return LimitKind::ShutdownDelay;
    return LimitKind::OutputDelay;
}

// Each of the 75 arrows is wired to its own handler, which rewrites its limit's edit
// (the coarse arrows their fine limit's).
void TestSupervisionWindow::everyArrowRunsItsHandler()
{
    w()->setupVLM3382();
    for (UpDown* u : w()->findChildren<UpDown*>()) {
        QString editName = u->objectName();
        // "upDownPSU1CurrentALARMdec" becomes "editBoxPSU1CurrentALARMdec" and, with "dec"
        // chopped, "editBoxPSU1CurrentALARM".
        editName.replace(QLatin1String("upDown"), QLatin1String("editBox"));
        if (editName.endsWith(QLatin1String("dec")))
            editName.chop(3);
        QLineEdit* e = w()->findChild<QLineEdit*>(editName);
        QVERIFY2(e, qPrintable(editName));
        // For a fine arrow this is u itself; for a coarse arrow it is its fine partner, whose
        // position the shared edit must show.
        UpDown* fine = w()->findChild<UpDown*>(QString(editName).replace(QLatin1String("editBox"), QLatin1String("upDown")));
        for (UpDownButton arrow : {UpDownButton::Down, UpDownButton::Up}) {
            // Writing "stale" first proves this click rewrote the text, even when the step leaves
            // the position unchanged.
            e->setText(QStringLiteral("stale"));
            u->click(arrow);
            // Compared with limitText rather than shownText, so this test checks only the wiring.
            QCOMPARE(e->text(), limitText(kindOf(fine->objectName()), fine->position()));
        }
    }
}

namespace {

// A limit's text, as the technician reads it.
QString shownText(const QString& upDown, int p)
{
    // Positions are half degrees from 20: p = 49 gives 49/2+20 = 44 and (49%2)*5 = 5, so "44,5C".
    if (upDown.startsWith(QLatin1String("upDownTemp")))
        return QStringLiteral("%1,%2C").arg(p / 2 + 20).arg((p % 2) * 5);
    // Voltage and current positions are tenths: 132 gives "13,2V" and 77 gives "7,7A".
    if (upDown.startsWith(QLatin1String("upDownVoltage")))
        return QStringLiteral("%1,%2V").arg(p / 10).arg(p % 10);
    if (upDown.contains(QLatin1String("Current")))
        return QStringLiteral("%1,%2A").arg(p / 10).arg(p % 10);
    // Matched before the fallback, so here position 0 reads "0s"; only output delays turn 0 into
    // "Out disabled".
    if (upDown == QLatin1String("upDownShutdownDelay"))
        return QStringLiteral("%1s").arg(p);
    return p == 0 ? QStringLiteral("Out disabled") : QStringLiteral("%1s").arg(p);
}

// Chopping "dec" before renaming maps both arrows of a coarse pair to the same edit.
QString editOf(QString upDown)
{
    if (upDown.endsWith(QLatin1String("dec")))
        upDown.chop(3);
    return upDown.replace(QLatin1String("upDown"), QLatin1String("editBox"));
}

// Shared by the temperature pair and every current pair, fine or coarse.
const char* const OkayBelowAlarm = "OKAY-value needs to be lower than ALARM-value.";

} // namespace

// Each of the 75 click handlers, with its group at the edge of the group's order: the click
// must correct the clicked limit itself, leave its neighbours, append the rule's message
// and rewrite the clicked limit's text. Every group has values of its own, so a handler
// wired to a neighbouring group's controls shows.
void TestSupervisionWindow::everyHandlerCorrectsItsOwnLimit_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QVariantMap>("group");   // positions before the click
    QTest::addColumn<QString>("limit");       // the limit the handler corrects and shows
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("message");     // empty: no memo line

    // Each row is named after the clicked arrow and its direction, so a failing row names its
    // handler.
    auto row = [](const QString& name, const QString& clicked, bool up, const QVariantMap& group,
                  const QString& limit, int after, const QString& message) {
        QTest::newRow(qPrintable(name)) << clicked << up << group << limit << after << message;
    };

    // Temperature and current pairs: ALARM, then OKAY.
    const QStringList pairs = {
        "Temp", "PSU1Current", "PSU2Current", "OUT01Current", "OUT02Current", "OUT03Current",
        "OUT04Current", "OUT05Current", "OUT06Current", "OUT07Current", "OUT08Current", "OUT09Current",
        "OUT10Current", "OUT11Current", "OUT12Current",
    };
    for (int g = 0; g < pairs.size(); ++g) {
        const QString alarm = QStringLiteral("upDown") + pairs[g] + QStringLiteral("ALARM");
        const QString okay = QStringLiteral("upDown") + pairs[g] + QStringLiteral("OKAY");
        // ALARM at 30+3g and OKAY one below: Temp gets 30 and 29, and PSU2Current (g = 2) gets 36
        // and 35, so no two pairs share a value.
        const int a = 30 + 3 * g;
        const QVariantMap edge{{alarm, a}, {okay, a - 1}};
        // ALARM down or OKAY up would make the two equal, so the step is refused, the position
        // stays and OkayBelowAlarm is added.
        row(alarm + QStringLiteral(" down"), alarm, false, edge, alarm, a, QLatin1String(OkayBelowAlarm));
        row(okay + QStringLiteral(" up"), okay, true, edge, okay, a - 1, QLatin1String(OkayBelowAlarm));
    }

    // Voltage sets: ALARM_high, OKAY_high, OKAY_low, ALARM_low.
    const QStringList sets = {"Voltage", "VoltageOUT_1_", "VoltageOUT_2_", "VoltageOUT_3_",
                              "VoltageOUT_4_", "VoltageOUT_5_", "VoltageOUT_6_"};
    for (int v = 0; v < sets.size(); ++v) {
        const QString ah = QStringLiteral("upDown") + sets[v] + QStringLiteral("ALARM_high");
        const QString oh = QStringLiteral("upDown") + sets[v] + QStringLiteral("OKAY_high");
        const QString ol = QStringLiteral("upDown") + sets[v] + QStringLiteral("OKAY_low");
        const QString al = QStringLiteral("upDown") + sets[v] + QStringLiteral("ALARM_low");
        // Set 0 has highs 138/137 and lows 112/111, set 6 has 132/131 and 118/117, so no two sets
        // share a value and none meets a current pair's.
        const int h = 138 - v, l = 112 + v;
        const QVariantMap both{{ah, h}, {oh, h - 1}, {ol, l}, {al, l - 1}};
        row(ah + QStringLiteral(" down"), ah, false, both, ah, h,
            QStringLiteral("ALARM-HIGH-value needs to be higher than OKAY-HIGH-value."));
        // Held back at h-1 like the other refused steps, but with no memo line.
        row(oh + QStringLiteral(" up"), oh, true, both, oh, h - 1, QString());
        // OKAY_high is lowered to l+1 so that its step down would meet OKAY_low at l.
        row(oh + QStringLiteral(" down"), oh, false, QVariantMap{{ah, h}, {oh, l + 1}, {ol, l}, {al, l - 1}}, oh, l + 1,
            QStringLiteral("OKAY-HIGH-value needs to be higher than OKAY-LOW-value."));
        // OKAY_low is raised to h-2 so that its step up would meet OKAY_high at h-1.
        row(ol + QStringLiteral(" up"), ol, true, QVariantMap{{ah, h}, {oh, h - 1}, {ol, h - 2}, {al, l - 1}}, ol, h - 2,
            QStringLiteral("OKAY-LOW-value needs to be lower than OKAY-HIGH-value."));
        row(ol + QStringLiteral(" down"), ol, false, both, ol, l,
            QStringLiteral("OKAY-LOW-value needs to be higher than ALARM-LOW-value."));
        row(al + QStringLiteral(" up"), al, true, both, al, l - 1,
            QStringLiteral("ALARM-LOW-value needs to be lower than OKAY-LOW-value."));
    }

    // Coarse supply arrows: a step of 10 that would break the order is refused whole.
    const struct {
        const char* pair;
        int alarm;
    } coarse[] = {{"PSU1Current", 420}, {"PSU2Current", 170}};
    for (const auto& c : coarse) {
        const QString alarm = QStringLiteral("upDown") + QLatin1String(c.pair) + QStringLiteral("ALARM");
        const QString okay = QStringLiteral("upDown") + QLatin1String(c.pair) + QStringLiteral("OKAY");
        // ALARM 420 and OKAY 410: ten down would reach 410, so ALARM stays at 420.
        row(alarm + QStringLiteral("dec down"), alarm + QStringLiteral("dec"), false,
            QVariantMap{{alarm, c.alarm}, {okay, c.alarm - 10}}, alarm, c.alarm, QLatin1String(OkayBelowAlarm));
        // ALARM 427 and OKAY 417: ten up would reach 427, so OKAY stays at 417 although 426 would
        // keep the order.
        row(okay + QStringLiteral("dec up"), okay + QStringLiteral("dec"), true,
            QVariantMap{{alarm, c.alarm + 7}, {okay, c.alarm - 3}}, okay, c.alarm - 3, QLatin1String(OkayBelowAlarm));
    }

    // Delays only rewrite their text.
    for (int k = 1; k <= 12; ++k) {
        const QString d = QStringLiteral("upDownOUT%1Delay").arg(k, 2, 10, QLatin1Char('0'));
        // Delay k starts at 10+k, so each row starts from its own value and expects one more.
        row(d + QStringLiteral(" up"), d, true, QVariantMap{{d, 10 + k}}, d, 11 + k, QString());
    }
    row(QStringLiteral("upDownShutdownDelay up"), QStringLiteral("upDownShutdownDelay"), true,
        QVariantMap{{QStringLiteral("upDownShutdownDelay"), 20}}, QStringLiteral("upDownShutdownDelay"), 21, QString());
}

void TestSupervisionWindow::everyHandlerCorrectsItsOwnLimit()
{
    QFETCH(QString, clicked);
    QFETCH(bool, up);
    QFETCH(QVariantMap, group);
    QFETCH(QString, limit);
    QFETCH(int, after);
    QFETCH(QString, message);
    w()->setupVLM3382();
    // The edit is marked only after the positions are placed, so a text written while placing them
    // cannot pass for the click's.
    for (auto it = group.cbegin(); it != group.cend(); ++it)
        w()->findChild<UpDown*>(it.key())->setPosition(it.value().toInt());
    QLineEdit* edit = w()->findChild<QLineEdit*>(editOf(limit));
    QVERIFY(edit);
    edit->setText(QStringLiteral("stale"));
    // A known first line tells an appended message apart from a replaced text.
    w()->memo_debug->setPlainText(QStringLiteral("before"));

    UpDown* control = w()->findChild<UpDown*>(clicked);
    QVERIFY(control);
    control->click(up ? UpDownButton::Up : UpDownButton::Down);

    for (auto it = group.cbegin(); it != group.cend(); ++it)
        QCOMPARE(w()->findChild<UpDown*>(it.key())->position(), it.key() == limit ? after : it.value().toInt());
    if (clicked != limit)
        QCOMPARE(control->position(), after);  // the coarse arrow shows its fine limit's position
    QCOMPARE(edit->text(), shownText(limit, after));
    // A message must arrive as a second line after "before"; without one, the text is unchanged.
    QCOMPARE(w()->memo_debug->toPlainText(),
             message.isEmpty() ? QStringLiteral("before") : QStringLiteral("before\n") + message);
}

void TestSupervisionWindow::clicksInTheWindow()
{
    w()->setupVLM3382();
    // Temperature ALARM 45 (50) and OKAY 44,5 (49): ALARM down is refused.
    w()->upDownTempOKAY->setPosition(49);
    QTest::mouseClick(w()->upDownTempALARM->downArrow(), Qt::LeftButton);
    QCOMPARE(w()->upDownTempALARM->position(), 50);
    QCOMPARE(w()->editBoxTempALARM->text(), QStringLiteral("45,0C"));
    // The memo started empty, so the message is its whole text.
    QCOMPARE(memoLines(w()), QStringLiteral("OKAY-value needs to be lower than ALARM-value."));

    // OKAY_high up against ALARM_high: corrected without a memo line.
    w()->upDownVoltageOUT_3_OKAY_high->setPosition(131);
    w()->upDownVoltageOUT_3_OKAY_high->click(UpDownButton::Up);
    QCOMPARE(w()->upDownVoltageOUT_3_OKAY_high->position(), 131);
    // A single block means the held-back OKAY_high step added no line.
    QCOMPARE(w()->memo_debug->document()->blockCount(), 1);
    // OKAY_low at 125 against OKAY_high at 126: the step up would make them equal and is refused
    // with its own line.
    w()->upDownVoltageOUT_3_OKAY_high->setPosition(126);
    w()->upDownVoltageOUT_3_OKAY_low->setPosition(125);
    w()->upDownVoltageOUT_3_OKAY_low->click(UpDownButton::Up);
    QCOMPARE(w()->upDownVoltageOUT_3_OKAY_low->position(), 125);
    QVERIFY(memoLines(w()).endsWith(QStringLiteral("\nOKAY-LOW-value needs to be lower than OKAY-HIGH-value.")));

    // Coarse ALARM up from 745 with Max 750: the coarse control follows the fine one.
    w()->upDownPSU1CurrentALARM->setPosition(745);
    // Ten up from 745 would pass Max 750; unlike a step that breaks the order, this one stops at
    // Max, and the coarse arrow then shows 750 too.
    w()->upDownPSU1CurrentALARMdec->click(UpDownButton::Up);
    QCOMPARE(w()->upDownPSU1CurrentALARM->position(), 750);
    QCOMPARE(w()->upDownPSU1CurrentALARMdec->position(), 750);
    QCOMPARE(w()->editBoxPSU1CurrentALARM->text(), QStringLiteral("75,0A"));
    // Coarse OKAY up against its Max 570.
    w()->upDownPSU1CurrentOKAY->setPosition(565);
    // 565 plus ten also stops at Max 570, shown as "57,0A".
    w()->upDownPSU1CurrentOKAYdec->click(UpDownButton::Up);
    QCOMPARE(w()->upDownPSU1CurrentOKAY->position(), 570);
    QCOMPARE(w()->editBoxPSU1CurrentOKAY->text(), QStringLiteral("57,0A"));

    // An output delay from 1 down shows "Out disabled", and again at 0.
    w()->upDownOUT01Delay->setPosition(1);
    // Position 0 reads "Out disabled"; a further step down stays at 0 and writes the text again.
    w()->upDownOUT01Delay->click(UpDownButton::Down);
    QCOMPARE(w()->editBoxOUT01Delay->text(), QStringLiteral("Out disabled"));
    w()->upDownOUT01Delay->click(UpDownButton::Down);
    QCOMPARE(w()->upDownOUT01Delay->position(), 0);
    QCOMPARE(w()->editBoxOUT01Delay->text(), QStringLiteral("Out disabled"));
}

void TestSupervisionWindow::updateLimitEditsShowsWhatItReads()
{
    w()->upDownTempALARM->setPosition(200);   // bound: held as 120 once read
    w()->upDownVoltageOKAY_low->setPosition(255);  // not bound: kept
    w()->upDownShutdownDelay->setPosition(9);
    w()->upDownOUT05Delay->setPosition(0);
    w()->upDownPSU2CurrentALARM->setPosition(77);
    // Rewrites the edits from the positions: 200 is held at 120 and shown as 120/2+20 = "80,0C",
    // 255 reads "25,5V" and delay 0 reads "Out disabled".
    w()->updateLimitEdits();
    QCOMPARE(w()->editBoxTempALARM->text(), QStringLiteral("80,0C"));
    QCOMPARE(w()->upDownTempALARM->position(), 120);
    QCOMPARE(w()->editBoxVoltageOKAY_low->text(), QStringLiteral("25,5V"));
    QCOMPARE(w()->upDownVoltageOKAY_low->position(), 255);
    QCOMPARE(w()->editBoxOUT05Delay->text(), QStringLiteral("Out disabled"));
    QCOMPARE(w()->editBoxPSU2CurrentALARM->text(), QStringLiteral("7,7A"));  // hidden groups too
    QCOMPARE(w()->editBoxShutdownDelay->text(), QStringLiteral("1s"));       // written only by its click
    // Only the click writes the shutdown edit: 9 plus one gives "10s".
    w()->upDownShutdownDelay->click(UpDownButton::Up);
    QCOMPARE(w()->editBoxShutdownDelay->text(), QStringLiteral("10s"));
}

// ---- set-ups ----

namespace {

// x positions of the six output columns; each arrow is 81 to the right of its edit in the first
// column and 80 in the others.
const int ColumnEdit[6] = {655, 767, 879, 991, 1103, 1215};
const int ColumnArrow[6] = {736, 847, 959, 1071, 1183, 1295};
// Voltage rows from top to bottom; row r sits at y = 42 + 28r, so ALARM_low is at 126.
const char* const Rows[4] = {"ALARM_high", "OKAY_high", "OKAY_low", "ALARM_low"};

struct Model {
    const char* code;
    int outputs;
    int columns;  // outputs per block
    bool voltageSets;
};
// VLM3382 has six outputs in one block beside per-output voltage sets, VLM3361 twelve in two
// blocks of six, and VLM3374 eight in two blocks of four.
const Model Models[] = {{"VLM3382", 6, 6, true}, {"VLM3361", 12, 6, false}, {"VLM3374", 8, 4, false}};

// Widgets that a set-up shows or hides, with where the model puts them when shown.
QMap<QString, QPoint> expectedLayout(const Model& m)
{
    QMap<QString, QPoint> at;
    // With voltage sets, the six output columns take the four voltage rows, so every output block
    // goes to the lower rows.
    if (m.voltageSets) {
        const int labelX[4] = {516, 495, 495, 512}, labelY[4] = {48, 75, 104, 131};
        const char* labels[4] = {"lbl_VOLTAGE_ALARM_HIGH", "lbl_VOLTAGE_OKAY_HIGH", "lbl_VOLTAGE_OKAY_LOW",
                                 "lbl_VOLTAGE_ALARM_LOW"};
        for (int r = 0; r < 4; ++r)
            at[QLatin1String(labels[r])] = QPoint(labelX[r], labelY[r]);
        for (int n = 1; n <= 6; ++n) {
            at[QStringLiteral("lbl_OUT_%1_voltage").arg(n)] = QPoint(ColumnEdit[n - 1], 24);
            for (int r = 0; r < 4; ++r) {
                const QString s = QStringLiteral("VoltageOUT_%1_").arg(n) + QLatin1String(Rows[r]);
                at[QStringLiteral("editBox") + s] = QPoint(ColumnEdit[n - 1], 42 + 28 * r);
                at[QStringLiteral("upDown") + s] = QPoint(ColumnArrow[n - 1], 42 + 28 * r);
            }
        }
    } else {
        // Without them, one voltage set sits at x 471 with its arrows at 551, and only two of the
        // four row labels are placed.
        at[QStringLiteral("lbl_VOLTAGE_ALARM_HIGH")] = QPoint(336, 48);
        at[QStringLiteral("lbl_VOLTAGE_OKAY_HIGH")] = QPoint(315, 75);
        at[QStringLiteral("lbl_PSU_VOLTAGE")] = QPoint(471, 24);
        for (int r = 0; r < 4; ++r) {
            at[QStringLiteral("editBoxVoltage") + QLatin1String(Rows[r])] = QPoint(471, 42 + 28 * r);
            at[QStringLiteral("upDownVoltage") + QLatin1String(Rows[r])] = QPoint(551, 42 + 28 * r);
        }
    }
    for (int k = 1; k <= m.outputs; ++k) {
        const QString nn = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        // For VLM3374 output 6, c = 5 % 4 = 1 and 6 > 4, so it goes to x 767 in the lower block,
        // with its current label at y 176 and its delay label at y 272.
        const int c = (k - 1) % m.columns;
        const bool upper = !m.voltageSets && k <= m.columns;
        const int block = upper ? 24 : 176;
        const int delayRow = upper ? 110 : 272;
        at[QStringLiteral("lbl_OUT_%1_current").arg(nn)] = QPoint(ColumnEdit[c], block);
        at[QStringLiteral("editBoxOUT%1CurrentALARM").arg(nn)] = QPoint(ColumnEdit[c], block + 18);
        at[QStringLiteral("upDownOUT%1CurrentALARM").arg(nn)] = QPoint(ColumnArrow[c], block + 18);
        at[QStringLiteral("editBoxOUT%1CurrentOKAY").arg(nn)] = QPoint(ColumnEdit[c], block + 46);
        at[QStringLiteral("upDownOUT%1CurrentOKAY").arg(nn)] = QPoint(ColumnArrow[c], block + 46);
        at[QStringLiteral("lbl_OUT_%1_delay").arg(nn)] = QPoint(ColumnEdit[c], delayRow);
        at[QStringLiteral("editBoxOUT%1Delay").arg(nn)] = QPoint(ColumnEdit[c], delayRow + 18);
        // The first column's delay arrow sits at x 735, one left of that column's other arrows.
        at[QStringLiteral("upDownOUT%1Delay").arg(nn)] = QPoint(c == 0 ? 735 : ColumnArrow[c], delayRow + 18);
    }
    return at;
}

// Always shown, never moved.
const QMap<QString, QPoint>& fixedLayout()
{
    // Built on first use; each entry must be visible and in place after every set-up.
    static const QMap<QString, QPoint> at = {
        {"editBoxTempALARM", {98, 42}},          {"upDownTempALARM", {178, 42}},
        {"editBoxTempOKAY", {98, 70}},           {"upDownTempOKAY", {178, 70}},
        {"lbl_PSU_1_Current", {471, 176}},       {"editBoxPSU1CurrentALARM", {471, 194}},
        {"upDownPSU1CurrentALARMdec", {551, 194}}, {"upDownPSU1CurrentALARM", {567, 194}},
        {"editBoxPSU1CurrentOKAY", {471, 222}},  {"upDownPSU1CurrentOKAYdec", {551, 222}},
        {"upDownPSU1CurrentOKAY", {567, 222}},   {"btn_help_K22713", {50, 342}},
        {"btn_open_docu", {50, 368}},            {"btn_Load_Config", {392, 376}},
        {"btn_Save_Config", {470, 376}},         {"btn_read_device", {808, 368}},
        {"btn_write_device", {959, 368}},        {"btn_upgrade_ATMega", {1170, 368}},
    };
    return at;
}

}  // namespace

void TestSupervisionWindow::setUpSequence_data()
{
    QTest::addColumn<QStringList>("sequence");
    // The first three rows start from each model and cover 3382 to 3361 to 3374 to 3382; the last
    // row adds the reverse changes, so all six changes between two models occur.
    QTest::newRow("3382 3361 3374") << QStringList{"VLM3382", "VLM3361", "VLM3374"};
    QTest::newRow("3374 3382 3361") << QStringList{"VLM3374", "VLM3382", "VLM3361"};
    QTest::newRow("3361 3374 3382") << QStringList{"VLM3361", "VLM3374", "VLM3382"};
    // The opposite direction of every change of model.
    QTest::newRow("3382 3374 3361 3382") << QStringList{"VLM3382", "VLM3374", "VLM3361", "VLM3382"};
}

// Whatever model the window showed before, a set-up yields the complete layout of its
// model: every optional widget is either where the model puts it or hidden.
void TestSupervisionWindow::setUpSequence()
{
    QFETCH(QStringList, sequence);
    // A widget absent from the current model's layout must be hidden, so extras that no layout
    // lists must stay hidden in every model.
    QSet<QString> optional;
    for (const Model& m : Models)
        for (const QString& n : expectedLayout(m).keys())
            optional << n;
    for (const char* n : {"lbl_PSU_2_current", "lbl_ALARM_CURRENT", "lbl_OPERATING_CURRENT_MAX",
                          "editBoxPSU2CurrentALARM", "editBoxPSU2CurrentOKAY", "upDownPSU2CurrentALARM",
                          "upDownPSU2CurrentOKAY", "upDownPSU2CurrentALARMdec", "upDownPSU2CurrentOKAYdec",
                          "lbl_shutDownDelay", "editBoxShutdownDelay", "upDownShutdownDelay",
                          "lbl_VOLTAGE_OKAY_LOW", "lbl_VOLTAGE_ALARM_LOW"})
        optional << QLatin1String(n);

    for (const QString& code : sequence) {
        // Dereferenced without a check, so every code in a sequence must be one of Models.
        const Model& m = *std::find_if(std::begin(Models), std::end(Models),
                                       [&](const Model& x) { return code == QLatin1String(x.code); });
        if (code == QLatin1String("VLM3382"))
            w()->setupVLM3382();
        else if (code == QLatin1String("VLM3361"))
            w()->setupVLM3361();
        else
            w()->setupVLM3374();

        // deviceVariant numbers VLM3382, VLM3361 and VLM3374 as 1, 2 and 3.
        QCOMPARE(deviceVariant, code == QLatin1String("VLM3382") ? 1 : code == QLatin1String("VLM3361") ? 2 : 3);
        QCOMPARE(w()->windowTitle(), code);
        QCOMPARE(w()->documentName(), code.toLower() + QStringLiteral(".pdf"));
        QCOMPARE(w()->configFileFilter(), QStringLiteral("TARVIK-config|*.") + code);
        QCOMPARE(w()->modelCode(), code);
        QCOMPARE(w()->width(), 1329);
        QCOMPARE(w()->memo_debug->width(), 1304);
        QCOMPARE(w()->lbl_PSU_1_Current->text(), QStringLiteral("PSU CURRENT:"));

        // The help window follows the set-up: its title names the model, and only that model's
        // memo is visible.
        TForm_help_K22713_V2* help = Form_help_K22713_V2;
        QCOMPARE(help->windowTitle(), code + QStringLiteral(" help"));
        for (QPlainTextEdit* memo : {help->memo_VLM3382, help->memo_VLM3361, help->memo_VLM3374})
            QCOMPARE(memo->isVisibleTo(help), memo->objectName() == QStringLiteral("memo_") + code);

        const QMap<QString, QPoint> at = expectedLayout(m);
        for (const QString& name : optional) {
            QWidget* wd = w()->findChild<QWidget*>(name);
            QVERIFY2(wd, qPrintable(name));
            // isVisibleTo judges visibility relative to the window, so this holds while the window
            // is not shown.
            QVERIFY2(wd->isVisibleTo(w()) == at.contains(name), qPrintable(code + QLatin1Char(' ') + name));
            if (at.contains(name))
                QVERIFY2(wd->pos() == at[name], qPrintable(code + QLatin1Char(' ') + name));
        }
        for (auto it = fixedLayout().begin(); it != fixedLayout().end(); ++it) {
            QWidget* wd = w()->findChild<QWidget*>(it.key());
            QVERIFY2(wd && wd->isVisibleTo(w()) && wd->pos() == it.value(), qPrintable(it.key()));
        }

        // Max values and defaults.
        const struct {
            // Picked by output count: 6 for VLM3382, 12 for VLM3361 and 8 for VLM3374.
            int supplyAlarm, supplyOkay, coarseAlarm, coarseOkay, outAlarmMax, outOkayMax, outAlarm, outOkay;
        } v = m.outputs == 6    ? decltype(v){750, 570, 750, 750, 150, 150, 90, 75}
              : m.outputs == 12 ? decltype(v){400, 350, 400, 350, 90, 90, 85, 80}
                                : decltype(v){300, 275, 300, 275, 50, 50, 45, 40};
        QCOMPARE(w()->upDownPSU1CurrentALARM->max(), v.supplyAlarm);
        QCOMPARE(w()->upDownPSU1CurrentOKAY->max(), v.supplyOkay);
        QCOMPARE(w()->upDownPSU1CurrentALARMdec->max(), v.coarseAlarm);
        QCOMPARE(w()->upDownPSU1CurrentOKAYdec->max(), v.coarseOkay);
        for (int k = 1; k <= m.outputs; ++k) {
            const QString nn = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
            UpDown* a = w()->findChild<UpDown*>(QStringLiteral("upDownOUT%1CurrentALARM").arg(nn));
            UpDown* o = w()->findChild<UpDown*>(QStringLiteral("upDownOUT%1CurrentOKAY").arg(nn));
            UpDown* d = w()->findChild<UpDown*>(QStringLiteral("upDownOUT%1Delay").arg(nn));
            QCOMPARE(a->max(), v.outAlarmMax);
            // Output 1 of VLM3374 alone has OKAY Max 49, one below the others' 50.
            QCOMPARE(o->max(), (m.outputs == 8 && k == 1) ? 49 : v.outOkayMax);
            QCOMPARE(a->position(), v.outAlarm);
            QCOMPARE(o->position(), v.outOkay);
            // VLM3382 keeps its delays, so only the other two models are checked; their delays run
            // 1, 2, 3, 4 and repeat.
            if (m.outputs != 6)
                QCOMPARE(d->position(), (k - 1) % 4 + 1);
        }
    }
}

void TestSupervisionWindow::setUpKeepsAndResetsValues()
{
    // The VLM3382 set-up leaves the delays (form values 1..6 at the first showing).
    w()->setupVLM3382();
    w()->updateLimitEdits();
    // The set-up kept OUT06's form value of 6; OKAY position 75 reads "7,5A".
    QCOMPARE(w()->upDownOUT06Delay->position(), 6);
    QCOMPARE(w()->editBoxOUT01CurrentOKAY->text(), QStringLiteral("7,5A"));

    // A supply ALARM of 700 left by a VLM3382, then the VLM3374 set-up lowers it.
    w()->upDownPSU1CurrentALARM->setPosition(700);
    w()->setupVLM3374();
    w()->updateLimitEdits();
    // VLM3374's supply ALARM Max is 300, so the 700 left behind comes down to 300, while OKAY 200
    // is under its Max of 275 and stays.
    QCOMPARE(w()->upDownPSU1CurrentALARM->position(), 300);
    QCOMPARE(w()->editBoxPSU1CurrentALARM->text(), QStringLiteral("30,0A"));
    QCOMPARE(w()->upDownPSU1CurrentOKAY->position(), 200);

    // VLM3361 after a device read: outputs back to their defaults, the rest kept.
    w()->setupVLM3361();
    w()->upDownTempALARM->setPosition(60);
    w()->upDownVoltageOKAY_low->setPosition(111);
    w()->upDownPSU1CurrentOKAY->setPosition(123);
    w()->upDownOUT11CurrentALARM->setPosition(20);
    w()->upDownOUT11CurrentOKAY->setPosition(10);
    w()->upDownOUT11Delay->setPosition(33);
    // Running the set-up again puts output 11 back to 85, 80 and (11-1)%4+1 = 3, while the
    // temperature, voltage and supply values stay.
    w()->setupVLM3361();
    w()->updateLimitEdits();
    QCOMPARE(w()->upDownTempALARM->position(), 60);
    QCOMPARE(w()->upDownVoltageOKAY_low->position(), 111);
    QCOMPARE(w()->upDownPSU1CurrentOKAY->position(), 123);
    QCOMPARE(w()->upDownOUT11CurrentALARM->position(), 85);
    QCOMPARE(w()->upDownOUT11CurrentOKAY->position(), 80);
    QCOMPARE(w()->upDownOUT11Delay->position(), 3);
    QCOMPARE(w()->editBoxOUT11Delay->text(), QStringLiteral("3s"));
}

void TestSupervisionWindow::dispatchSetsUpBeforeShowing()
{
    const int row = Form_startup->lb_devices->row(
        Form_startup->lb_devices->findItems(QStringLiteral("VLM3374"), Qt::MatchExactly).first());
    QString title, text, label;
    // Records what the window shows at the moment it is shown modally; other dialogs are ignored.
    fx->services.onModal = [&](QDialog* d) {
        if (d != w())
            return;
        title = w()->windowTitle();
        text = w()->editBoxOUT05Delay->text();
        label = Form_startup->lbl_devices->text();
    };
    Form_startup->lb_devices->setCurrentRow(row);
    Form_startup->lb_devicesDblClick();
    QCOMPARE(fx->services.modals, (QList<QDialog*>{w()}));
    // The window is the only modal dialog, and output 5's delay already reads (5-1)%4+1 = 1 second
    // by then.
    QCOMPARE(title, QStringLiteral("VLM3374"));
    QCOMPARE(text, QStringLiteral("1s"));  // defaults shown: set-up, then updateLimitEdits
    QCOMPARE(label, QStringLiteral("---"));

    // The help texts name the model; VLM3374's delay line ends in "after boot".
    const QStringList lines = Form_help_K22713_V2->memo_VLM3374->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 15);
    for (int empty : {0, 5, 8, 11, 13})
        QVERIFY(lines[empty].isEmpty());
    QVERIFY(lines[9].endsWith(QStringLiteral("after boot")));
    QCOMPARE(lines[14], QStringLiteral("if this program is running while a VLM3374 device is conneted via USB, the user may "
                                       "need to manually refresh COM port info "));
    QVERIFY(Form_help_K22713_V2->memo_VLM3361->toPlainText().contains(QStringLiteral("while a VLM3361 device")));
    QVERIFY(Form_help_K22713_V2->memo_VLM3382->toPlainText().contains(
        QStringLiteral("after any POWER ON signal is received\n(value 0 disables the corresponding Output)")));
}

void TestSupervisionWindow::helpTextOfEachModel_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("delayLine");
    const QString powerOn = QStringLiteral(
        "OUT x DELAY: time (in seconds) to wait before activating physical outputs after any POWER ON signal is received");
    // VLM3382 and VLM3361 share the POWER ON delay line; only VLM3374's ends in "after boot".
    QTest::newRow("VLM3382") << QStringLiteral("VLM3382") << powerOn;
    QTest::newRow("VLM3361") << QStringLiteral("VLM3361") << powerOn;
    QTest::newRow("VLM3374") << QStringLiteral("VLM3374")
                             << QStringLiteral("OUT x DELAY: time (in seconds) to wait before activating physical outputs after boot");
}

// Every line of each model's help text, word for word.
void TestSupervisionWindow::helpTextOfEachModel()
{
    QFETCH(QString, code);
    QFETCH(QString, delayLine);
    // The model code appears only in the last line.
    const QStringList expected{
        QString(),
        QStringLiteral("ALARM HIGH VOLTAGE: readings above this value will trigger an alarm"),
        QStringLiteral("OPERATING VOLTAGE MAX: if an alarm is active, readings will have to drop below this value before an "
                       "alarm is rescinded"),
        QStringLiteral("OPERATING VOLTAGE MIN: if an alarm is active, readings will have to climb above this value before an "
                       "alarm is rescinded"),
        QStringLiteral("ALARM LOW VOLTAGE: readings below this value will trigger an alarm"),
        QString(),
        QStringLiteral("ALARM TEMP/CURRENT: readings above this value will trigger an alarm"),
        QStringLiteral("OPERATING TEMP/CURRENT MAX: if an alarm is active, readings will have to drop below this value "
                       "before an alarm is rescinded"),
        QString(),
        delayLine,
        QStringLiteral("(value 0 disables the corresponding Output)"),
        QString(),
        QStringLiteral("preferred configurations may be saved/loaded via the 'LOAD FILE' and 'SAVE FILE' buttons"),
        QString(),
        QStringLiteral("if this program is running while a ") + code +
            QStringLiteral(" device is conneted via USB, the user may need to manually refresh COM port info "),
    };
    QPlainTextEdit* memo = Form_help_K22713_V2->findChild<QPlainTextEdit*>(QStringLiteral("memo_") + code);
    QVERIFY(memo);
    // Comparing the lists line by line makes an extra or missing empty line fail too.
    QCOMPARE(memo->toPlainText().split(QLatin1Char('\n')), expected);
    QVERIFY(memo->isReadOnly());
    // Each memo fills the help window, which has the same 707 by 272 size.
    QCOMPARE(memo->geometry(), QRect(0, 0, 707, 272));
    QCOMPARE(Form_help_K22713_V2->size(), QSize(707, 272));
}

void TestSupervisionWindow::frame()
{
    w()->setupVLM3361();
    w()->move(120, 80);
    // The help window must open at the supervision window's position; a failing QCOMPARE returns
    // only from the lambda, but the test is still marked failed.
    fx->services.onModal = [&](QDialog* d) {
        if (d == Form_help_K22713_V2)
            QCOMPARE(d->pos(), QPoint(120, 80));
    };
    w()->btn_help_K22713->click();
    w()->btn_upgrade_ATMega->click();
    w()->btn_open_docu->click();
    // Only help and upgrade are shown modally; the documentation button opens a URL instead.
    QCOMPARE(fx->services.modals, (QList<QDialog*>{Form_help_K22713_V2, Form_upgrade_ATMega}));
    // The upgrade window is centred by the start window for its own size, not placed at the
    // supervision window.
    QCOMPARE(Form_upgrade_ATMega->pos(), QPoint(Form_startup->centerLeft(Form_upgrade_ATMega->width()),
                                                Form_startup->centerTop(Form_upgrade_ATMega->height())));
    QCOMPARE(fx->services.urls.size(), 1);
    // The URL ends in the VLM3361 document name chosen by the set-up above.
    QVERIFY(fx->services.urls.first().toString().endsWith(QStringLiteral("/downloads/vlm3361.pdf")));

    // Ctrl+Shift+F12 shows the memo with the taller height, and back; Esc closes.
    w()->show();
    w()->toggleVisibilityAction()->trigger();
    QVERIFY(w()->memo_debug->isVisible());
    // Showing the memo adds 200 to the height, taking it from 426 to 626.
    QCOMPARE(w()->height(), 626);
    w()->toggleVisibilityAction()->trigger();
    QVERIFY(!w()->memo_debug->isVisible());
    QCOMPARE(w()->height(), 426);
    QVERIFY(w()->exitFormAction()->shortcut() == QKeySequence(Qt::Key_Escape));
    w()->exitFormAction()->trigger();
    QVERIFY(!w()->isVisible());
}

// An exception in the creation handler reaches the report box; creating goes on.
void TestSupervisionWindow::creationHandlerRunsGuarded()
{
    fx.reset();
    RecordingServices services;
    // A start window whose port count throws, so the exception arises inside the window's
    // constructor.
    struct UnreadableStart : StartWindowLink {
        QString selectedPortName() const override { return QString(); }
        int portListCount() const override { throw std::runtime_error("port list unreadable"); }
        int centerLeft(int) const override { return 0; }
        int centerTop(int) const override { return 0; }
        void bringToFront() override {}
    } start;
    // start lives on the stack, so it is unregistered right after construction, before any check
    // that may return early.
    registerStartWindow(&start);
    std::unique_ptr<TForm_K22713> window;
    runGuarded([&] { window = std::make_unique<TForm_K22713>(); });  // a net only for the test
    registerStartWindow(nullptr);
    QVERIFY(window);
    // The single report carries the runtime_error's text.
    QCOMPARE(services.exceptions, QStringList{QStringLiteral("port list unreadable")});
}

QTEST_MAIN(TestSupervisionWindow)
#include "test_supervision_window.moc"
