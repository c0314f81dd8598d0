/*
 * Tests the supervision limit rules: the fixed-format text shown for each limit kind, the two
 * order checks, and the three correction rules that run after a click has already stepped a limit.
 * Each rule test builds UpDownModel limits with limit(), steps the clicked one the way a control
 * would, then calls applyPairRule, applyVoltageRule or applyCoarseRule. It then compares the
 * returned message, which is empty when the click stands, and the positions that result. A final
 * randomized test checks that no series of clicks from an ordered start breaks either order or
 * leaves a range.
 */
#include "limits/supervisionrules.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QtTest>

namespace M = SupervisionMessages;

class TestSupervisionRules : public QObject {
    Q_OBJECT
private slots:
    void limitTexts_data();
    void limitTexts();
    void textsIgnoreTheLocale();
    void orderChecks();
    void pairRule_data();
    void pairRule();
    void voltageRule_data();
    void voltageRule();
    void coarseRule_data();
    void coarseRule();
    void clicksKeepOrderAndRanges();
};

// Builds a model with range min..max at the given position; every limit and coarse control in
// these tests is made here.
static UpDownModel limit(int min, int max, int position)
{
    UpDownModel m;
    m.setMin(min);
    m.setMax(max);
    m.setPosition(position);
    return m;
}

// Turns the data rows' arrow text into a button; any text other than "up" gives Down.
static UpDownButton arrowOf(const QString& a)
{
    return a == QLatin1String("up") ? UpDownButton::Up : UpDownButton::Down;
}

void TestSupervisionRules::limitTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    // The expected texts follow one pattern per kind: temperature is 20 plus half a code, so 41
    // gives 20 + 41/2 = 40 and 41%2*5 = 5, hence "40,5C"; voltage and current split the code by
    // ten, 132 into 13 and 2. Integer division truncates toward zero, which is why -1 reads
    // "20,-5C" and -12 reads "-1,-2A".
    const int T = int(LimitKind::Temperature), V = int(LimitKind::Voltage), C = int(LimitKind::Current),
              D = int(LimitKind::OutputDelay), S = int(LimitKind::ShutdownDelay);
    QTest::newRow("temp 50") << T << 50 << "45,0C";
    QTest::newRow("temp 41") << T << 41 << "40,5C";
    QTest::newRow("temp 0") << T << 0 << "20,0C";
    QTest::newRow("temp 120") << T << 120 << "80,0C";
    QTest::newRow("temp 119") << T << 119 << "79,5C";
    QTest::newRow("temp 1") << T << 1 << "20,5C";
    QTest::newRow("temp -1 truncates toward zero") << T << -1 << "20,-5C";
    QTest::newRow("voltage 132") << V << 132 << "13,2V";
    QTest::newRow("voltage 100") << V << 100 << "10,0V";
    QTest::newRow("voltage 255 out of range kept") << V << 255 << "25,5V";
    QTest::newRow("current 5") << C << 5 << "0,5A";
    QTest::newRow("current 250") << C << 250 << "25,0A";
    QTest::newRow("current 570") << C << 570 << "57,0A";
    QTest::newRow("current 750") << C << 750 << "75,0A";
    QTest::newRow("current -12") << C << -12 << "-1,-2A";
    // Only OutputDelay turns 0 into words; ShutdownDelay 0 is still formatted as seconds.
    QTest::newRow("delay 0") << D << 0 << "Out disabled";
    QTest::newRow("delay 1") << D << 1 << "1s";
    QTest::newRow("delay 7") << D << 7 << "7s";
    QTest::newRow("delay 60") << D << 60 << "60s";
    QTest::newRow("shutdown 0") << S << 0 << "0s";
    QTest::newRow("shutdown 1") << S << 1 << "1s";
}

void TestSupervisionRules::limitTexts()
{
    QFETCH(int, kind);
    QFETCH(int, position);
    QFETCH(QString, text);
    QCOMPARE(limitText(LimitKind(kind), position), text);
}

void TestSupervisionRules::textsIgnoreTheLocale()
{
    // before keeps the default locale so it can be put back at the end. English US and German
    // differ on the decimal separator, point against comma, so a format that followed the locale
    // would fail at least one of the two comparisons.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(limitText(LimitKind::Voltage, 132), QStringLiteral("13,2V"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(limitText(LimitKind::Temperature, 41), QStringLiteral("40,5C"));
    QLocale::setDefault(before);
}

void TestSupervisionRules::orderChecks()
{
    // pairInOrder takes ALARM then OKAY and holds only when ALARM is strictly above OKAY, so equal
    // values fail.
    QVERIFY(pairInOrder(50, 40));
    QVERIFY(!pairInOrder(40, 40));
    QVERIFY(!pairInOrder(39, 40));
    // voltageInOrder takes ALARM_high, OKAY_high, OKAY_low, ALARM_low and needs each strictly
    // above the next; each false case below makes one adjacent pair equal or swapped.
    QVERIFY(voltageInOrder(132, 126, 114, 108));
    QVERIFY(!voltageInOrder(132, 126, 126, 108));
    QVERIFY(!voltageInOrder(126, 126, 114, 108));
    QVERIFY(!voltageInOrder(132, 126, 108, 108));
    QVERIFY(!voltageInOrder(132, 114, 126, 108));
}

// Fine pair rule: clicked limit, arrow, ALARM and OKAY before the click (Min..Max of both),
// ALARM and OKAY after the handler, message.
void TestSupervisionRules::pairRule_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("alarm");
    QTest::addColumn<int>("okay");
    QTest::addColumn<int>("alarmAfter");
    QTest::addColumn<int>("okayAfter");
    QTest::addColumn<QString>("message");
    // An empty message means the click stands.
    const QString none;
    const QString m = QString::fromLatin1(M::OkayBelowAlarm);
    // A refused click is undone by one step back: ALARM 50 steps down to 49, which equals OKAY,
    // and the rule returns it to 50 with the message.
    QTest::newRow("temp ALARM down onto OKAY refused") << "alarm" << "down" << 0 << 120 << 50 << 49 << 50 << 49 << m;
    QTest::newRow("ALARM down with room") << "alarm" << "down" << 0 << 120 << 50 << 40 << 49 << 40 << none;
    // The last step that passes: ALARM 62 down to 61 still stays above OKAY 60.
    QTest::newRow("ALARM down to OKAY + 1") << "alarm" << "down" << 0 << 120 << 62 << 60 << 61 << 60 << none;
    QTest::newRow("OKAY up to ALARM - 1") << "okay" << "up" << 5 << 90 << 47 << 45 << 47 << 46 << none;
    // ALARM at its Max 120 cannot move up, and an upward ALARM click is not checked against OKAY,
    // since it can only widen the gap.
    QTest::newRow("ALARM up never tested") << "alarm" << "up" << 0 << 120 << 120 << 40 << 120 << 40 << none;
    QTest::newRow("OKAY up onto ALARM refused") << "okay" << "up" << 5 << 90 << 30 << 29 << 30 << 29 << m;
    QTest::newRow("OKAY up with room") << "okay" << "up" << 5 << 90 << 30 << 25 << 30 << 26 << none;
    QTest::newRow("OKAY down never tested") << "okay" << "down" << 5 << 90 << 30 << 5 << 30 << 5 << none;
    // The step leaves ALARM at Min 5, yet the rule still applies one step back, so ALARM ends at
    // 6, above OKAY 5, with the message.
    QTest::newRow("at Min the rule still runs") << "alarm" << "down" << 5 << 250 << 5 << 5 << 6 << 5 << m;
    // With ALARM 20 already below OKAY 40, the fine rule only undoes the step, 19 back to 20, and
    // leaves the order broken.
    QTest::newRow("disordered ALARM down undone") << "alarm" << "down" << 5 << 90 << 20 << 40 << 20 << 40 << m;
    QTest::newRow("disordered OKAY up undone") << "okay" << "up" << 5 << 90 << 20 << 40 << 20 << 40 << m;
}

void TestSupervisionRules::pairRule()
{
    QFETCH(QString, clicked);
    QFETCH(QString, arrow);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, alarm);
    QFETCH(int, okay);
    QFETCH(int, alarmAfter);
    QFETCH(int, okayAfter);
    QFETCH(QString, message);
    UpDownModel a = limit(min, max, alarm);
    UpDownModel o = limit(min, max, okay);
    const PairLimit which = clicked == QLatin1String("alarm") ? PairLimit::Alarm : PairLimit::Okay;
    (which == PairLimit::Alarm ? a : o).step(arrowOf(arrow));
    // The step happens before applyPairRule, so the rule judges the position the click produced
    // and has to undo it when refused.
    QCOMPARE(applyPairRule(which, a, o, arrowOf(arrow)), message);
    QCOMPARE(a.position(), alarmAfter);
    QCOMPARE(o.position(), okayAfter);
}

void TestSupervisionRules::voltageRule_data()
{
    QTest::addColumn<int>("clicked");  // VoltageLimit
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<QString>("message");
    // The before and after lists are in the order ALARM_high, OKAY_high, OKAY_low, ALARM_low,
    // which matches m[0..3] in voltageRule.
    const int AH = int(VoltageLimit::AlarmHigh), OH = int(VoltageLimit::OkayHigh), OL = int(VoltageLimit::OkayLow),
              AL = int(VoltageLimit::AlarmLow);
    const QString none;
    using L = QList<int>;
    QTest::newRow("OKAY_low up allowed") << OL << "up" << L{132, 126, 114, 108} << L{132, 126, 115, 108} << none;
    QTest::newRow("OKAY_low up onto OKAY_high refused")
        << OL << "up" << L{132, 126, 125, 108} << L{132, 126, 125, 108} << QString::fromLatin1(M::OkayLowBelowOkayHigh);
    QTest::newRow("OKAY_low down onto ALARM_low refused")
        << OL << "down" << L{132, 126, 109, 108} << L{132, 126, 109, 108} << QString::fromLatin1(M::OkayLowAboveAlarmLow);
    // OKAY_high stepping onto ALARM_high is undone like the others, 131 to 132 and back, but
    // returns no message.
    QTest::newRow("OKAY_high up onto ALARM_high silent")
        << OH << "up" << L{132, 131, 114, 108} << L{132, 131, 114, 108} << none;
    QTest::newRow("OKAY_high down onto OKAY_low refused")
        << OH << "down" << L{132, 115, 114, 108} << L{132, 115, 114, 108} << QString::fromLatin1(M::OkayHighAboveOkayLow);
    // ALARM_high 127 down to 126 would equal OKAY_high, so it goes back to 127.
    QTest::newRow("ALARM_high down onto OKAY_high refused")
        << AH << "down" << L{127, 126, 114, 108} << L{127, 126, 114, 108}
        << QString::fromLatin1(M::AlarmHighAboveOkayHigh);
    QTest::newRow("ALARM_low up onto OKAY_low refused")
        << AL << "up" << L{132, 126, 114, 113} << L{132, 126, 114, 113} << QString::fromLatin1(M::AlarmLowBelowOkayLow);
    // The last step each rule lets through: the clicked limit ends one code from its neighbour.
    QTest::newRow("ALARM_high down to OKAY_high + 1") << AH << "down" << L{129, 127, 115, 109} << L{128, 127, 115, 109} << none;
    QTest::newRow("OKAY_high up to ALARM_high - 1") << OH << "up" << L{136, 134, 116, 110} << L{136, 135, 116, 110} << none;
    QTest::newRow("OKAY_high down to OKAY_low + 1") << OH << "down" << L{137, 119, 117, 111} << L{137, 118, 117, 111} << none;
    QTest::newRow("OKAY_low up to OKAY_high - 1") << OL << "up" << L{138, 124, 122, 112} << L{138, 124, 123, 112} << none;
    QTest::newRow("OKAY_low down to ALARM_low + 1") << OL << "down" << L{133, 125, 106, 104} << L{133, 125, 105, 104} << none;
    QTest::newRow("ALARM_low up to OKAY_low - 1") << AL << "up" << L{134, 123, 113, 111} << L{134, 123, 113, 112} << none;
    // ALARM_high going up and ALARM_low going down have no neighbour beyond them; only the
    // 100..140 range stops them, at 140 and at 100.
    QTest::newRow("ALARM_high rises to 140") << AH << "up" << L{139, 126, 114, 108} << L{140, 126, 114, 108} << none;
    QTest::newRow("ALARM_high stays at 140") << AH << "up" << L{140, 126, 114, 108} << L{140, 126, 114, 108} << none;
    QTest::newRow("ALARM_low falls to 100") << AL << "down" << L{132, 126, 114, 101} << L{132, 126, 114, 100} << none;
    QTest::newRow("ALARM_low stays at 100") << AL << "down" << L{132, 126, 114, 100} << L{132, 126, 114, 100} << none;
    // On data that breaks the order the corrections place the clicked limit one code
    // beyond its neighbour, but the ones that undo their own step.
    QTest::newRow("disordered ALARM_high down")
        << AH << "down" << L{120, 126, 114, 108} << L{127, 126, 114, 108}
        << QString::fromLatin1(M::AlarmHighAboveOkayHigh);
    // The OKAY_high up correction is silent here too: 126 steps to 127 and is set to ALARM_high -
    // 1 = 119.
    QTest::newRow("disordered OKAY_high up") << OH << "up" << L{120, 126, 114, 108} << L{120, 119, 114, 108} << none;
    // OKAY_high 110, below OKAY_low 114, steps to 109 and is set to OKAY_low + 1 = 115.
    QTest::newRow("disordered OKAY_high down")
        << OH << "down" << L{132, 110, 114, 108} << L{132, 115, 114, 108} << QString::fromLatin1(M::OkayHighAboveOkayLow);
    // OKAY_low 125, above OKAY_high 120, steps to 126 and is set to OKAY_high - 1 = 119.
    QTest::newRow("disordered OKAY_low up")
        << OL << "up" << L{132, 120, 125, 108} << L{132, 120, 119, 108} << QString::fromLatin1(M::OkayLowBelowOkayHigh);
    // OKAY_low 105, already below ALARM_low 110, steps to 104 and goes back to 105 rather than
    // being set beside its neighbour.
    QTest::newRow("disordered OKAY_low down undone")
        << OL << "down" << L{132, 126, 105, 110} << L{132, 126, 105, 110} << QString::fromLatin1(M::OkayLowAboveAlarmLow);
    // ALARM_low 112, above OKAY_low 110, steps to 113 and is set to OKAY_low - 1 = 109.
    QTest::newRow("disordered ALARM_low up")
        << AL << "up" << L{132, 126, 110, 112} << L{132, 126, 110, 109} << QString::fromLatin1(M::AlarmLowBelowOkayLow);
}

void TestSupervisionRules::voltageRule()
{
    QFETCH(int, clicked);
    QFETCH(QString, arrow);
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, after);
    QFETCH(QString, message);
    // All four limits share the 100..140 range that the rows at 140 and 100 rely on.
    UpDownModel m[4] = {limit(100, 140, before[0]), limit(100, 140, before[1]), limit(100, 140, before[2]),
                        limit(100, 140, before[3])};
    // The rule acts through set while the results are read from m, so the rows expect the set's
    // changes to reach these four models.
    const VoltageSet set{m[0], m[1], m[2], m[3]};
    set[VoltageLimit(clicked)].step(arrowOf(arrow));
    QCOMPARE(applyVoltageRule(VoltageLimit(clicked), set, arrowOf(arrow)), message);
    QCOMPARE((QList<int>{m[0].position(), m[1].position(), m[2].position(), m[3].position()}), after);
}

// Coarse rule: clicked, arrow, ALARM (Min..Max) and OKAY (Min..Max), coarse control's
// own range, results.
void TestSupervisionRules::coarseRule_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<int>("alarmMax");
    QTest::addColumn<int>("okayMax");
    QTest::addColumn<int>("coarseMax");
    QTest::addColumn<int>("alarm");
    QTest::addColumn<int>("okay");
    QTest::addColumn<int>("alarmAfter");
    QTest::addColumn<int>("okayAfter");
    QTest::addColumn<QString>("message");
    const QString none;
    const QString m = QString::fromLatin1(M::OkayBelowAlarm);
    // A coarse click moves by 10 and is refused as a whole: ALARM 30 down would reach 20, not
    // above OKAY 25, so ALARM stays at 30 rather than stopping at 26.
    QTest::newRow("ALARM down refused as a whole") << "alarm" << "down" << 250 << 250 << 250 << 30 << 25 << 30 << 25 << m;
    QTest::newRow("ALARM down by 10") << "alarm" << "down" << 250 << 250 << 250 << 250 << 200 << 240 << 200 << none;
    // A coarse move stops at the limit's Min: 12 - 10 = 2 is below 5, so ALARM ends at 5.
    QTest::newRow("ALARM down ends at Min") << "alarm" << "down" << 250 << 250 << 250 << 12 << 0 << 5 << 0 << none;
    // 745 + 10 passes ALARM's Max 750, so ALARM stops at 750.
    QTest::newRow("ALARM up ends at Max") << "alarm" << "up" << 750 << 570 << 750 << 745 << 200 << 750 << 200 << none;
    // The coarse control's own Max 250 does not bound the move: ALARM 500 goes to 510 and the
    // coarse control is set to 510 as well.
    QTest::newRow("ALARM up beyond the coarse control's Max")
        << "alarm" << "up" << 750 << 570 << 250 << 500 << 200 << 510 << 200 << none;
    // OKAY stops at its own Max 570, although ALARM's range reaches 750.
    QTest::newRow("OKAY up ends at its Max") << "okay" << "up" << 750 << 570 << 750 << 750 << 565 << 750 << 570 << none;
    // OKAY 240 up would reach 250, equal to ALARM, so the whole move is refused.
    QTest::newRow("OKAY up refused") << "okay" << "up" << 250 << 250 << 250 << 250 << 240 << 250 << 240 << m;
    QTest::newRow("OKAY up by 10") << "okay" << "up" << 250 << 250 << 250 << 250 << 200 << 250 << 210 << none;
    QTest::newRow("OKAY down ends at Min") << "okay" << "down" << 250 << 250 << 250 << 250 << 12 << 250 << 5 << none;
}

void TestSupervisionRules::coarseRule()
{
    QFETCH(QString, clicked);
    QFETCH(QString, arrow);
    QFETCH(int, alarmMax);
    QFETCH(int, okayMax);
    QFETCH(int, coarseMax);
    QFETCH(int, alarm);
    QFETCH(int, okay);
    QFETCH(int, alarmAfter);
    QFETCH(int, okayAfter);
    QFETCH(QString, message);
    UpDownModel a = limit(5, alarmMax, alarm);
    UpDownModel o = limit(5, okayMax, okay);
    const PairLimit which = clicked == QLatin1String("alarm") ? PairLimit::Alarm : PairLimit::Okay;
    // The coarse control starts at the clicked limit's position but has its own range
    // 5..coarseMax, which can differ from the limit's range.
    UpDownModel coarse = limit(5, coarseMax, which == PairLimit::Alarm ? alarm : okay);
    coarse.step(arrowOf(arrow));  // its own move, which the rule overrides
    QCOMPARE(applyCoarseRule(which, a, o, coarse, arrowOf(arrow)), message);
    QCOMPARE(a.position(), alarmAfter);
    QCOMPARE(o.position(), okayAfter);
    // Refused or not, the rule leaves the coarse control at the clicked limit's new position,
    // whatever its own step did.
    QCOMPARE(coarse.position(), which == PairLimit::Alarm ? alarmAfter : okayAfter);
}

// From any ordered state inside the ranges, every click, fine or coarse, keeps the
// order and the ranges.
void TestSupervisionRules::clicksKeepOrderAndRanges()
{
    // A fixed seed makes every run draw the same clicks, so a failure reported with its run and
    // click numbers can be replayed.
    QRandomGenerator rng(20211224);
    struct PairRange {
        int min, alarmMax, okayMax, coarseMax;
    };
    // Temperature, form currents, and the supply and output currents of the three models.
    const PairRange ranges[] = {{0, 120, 120, 120}, {5, 250, 250, 250}, {5, 90, 90, 90},   {5, 750, 570, 750},
                                {5, 400, 350, 400}, {5, 300, 275, 275}, {5, 150, 150, 150}, {5, 50, 49, 50}};
    // 400 runs over the 8 ranges use each range 50 times, chosen by run % 8.
    for (int run = 0; run < 400; ++run) {
        const PairRange& r = ranges[run % std::size(ranges)];
        // bounded's upper bound is exclusive, hence the + 1s. OKAY starts between Min and one
        // below ALARM's Max, never past its own Max, and ALARM then starts above it, so every run
        // begins ordered and in range. For {5, 50, 49, 50}, OKAY starts in 5..49 and ALARM in OKAY
        // + 1..50.
        const int okayStart = rng.bounded(r.min, qMin(r.okayMax, r.alarmMax - 1) + 1);
        const int alarmStart = rng.bounded(okayStart + 1, r.alarmMax + 1);
        UpDownModel a = limit(r.min, r.alarmMax, alarmStart);
        UpDownModel o = limit(r.min, r.okayMax, okayStart);
        // Each limit has its own coarse control starting at its position; fine clicks do not move
        // it, so a later coarse click may step from an outdated position that the rule has to
        // override.
        UpDownModel ca = limit(5, r.coarseMax, alarmStart);
        UpDownModel co = limit(5, r.coarseMax, okayStart);
        for (int click = 0; click < 200; ++click) {
            const UpDownButton arrow = rng.bounded(2) ? UpDownButton::Up : UpDownButton::Down;
            const PairLimit which = rng.bounded(2) ? PairLimit::Alarm : PairLimit::Okay;
            // Fine and coarse clicks are mixed at random, about half each.
            if (rng.bounded(2)) {
                (which == PairLimit::Alarm ? a : o).step(arrow);
                applyPairRule(which, a, o, arrow);
            } else {
                UpDownModel& coarse = which == PairLimit::Alarm ? ca : co;
                coarse.step(arrow);
                applyCoarseRule(which, a, o, coarse, arrow);
                // After a coarse click the control must show the clicked limit's position,
                // whatever its own step did.
                QCOMPARE(coarse.position(), (which == PairLimit::Alarm ? a : o).position());
            }
            // The message carries the run, the click and both positions, so a failure can be found
            // again with the fixed seed.
            QVERIFY2(pairInOrder(a.position(), o.position()),
                     qPrintable(QStringLiteral("run %1 click %2: %3/%4").arg(run).arg(click).arg(a.position()).arg(o.position())));
            QVERIFY(a.position() >= r.min && a.position() <= r.alarmMax);
            QVERIFY(o.position() >= r.min && o.position() <= r.okayMax);
        }
    }

    for (int run = 0; run < 400; ++run) {
        // Four distinct codes in 100..140, ordered.
        QList<int> codes;
        // Duplicates are drawn again, since equal codes would already break the strict order.
        while (codes.size() < 4) {
            // bounded(100, 141) yields 100..140, the models' whole range.
            const int c = rng.bounded(100, 141);
            if (!codes.contains(c))
                codes << c;
        }
        // Sorting downward puts ALARM_high first and ALARM_low last, the order voltageInOrder
        // checks.
        std::sort(codes.begin(), codes.end(), std::greater<int>());
        UpDownModel m[4] = {limit(100, 140, codes[0]), limit(100, 140, codes[1]), limit(100, 140, codes[2]),
                            limit(100, 140, codes[3])};
        const VoltageSet set{m[0], m[1], m[2], m[3]};
        for (int click = 0; click < 200; ++click) {
            const UpDownButton arrow = rng.bounded(2) ? UpDownButton::Up : UpDownButton::Down;
            // bounded(4) gives 0..3, cast to the four VoltageLimit values.
            const VoltageLimit which = VoltageLimit(rng.bounded(4));
            set[which].step(arrow);
            applyVoltageRule(which, set, arrow);
            QVERIFY(voltageInOrder(m[0].position(), m[1].position(), m[2].position(), m[3].position()));
            for (const UpDownModel& u : m)
                QVERIFY(u.position() >= 100 && u.position() <= 140);
        }
    }
}

QTEST_GUILESS_MAIN(TestSupervisionRules)
#include "test_supervisionrules.moc"
