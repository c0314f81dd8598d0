/*
 * Checks the up-down control and its model through Qt Test. Each slot builds a fresh UpDown or
 * UpDownModel, sets Min, then Max, then a position, and compares what a click, a program write or
 * a later change of range leaves behind. A click must move the position first, bounded but never
 * wrapped, and only then raise clicked with its arrow, so a handler already reads the new
 * position. Positions written by the program are kept as given, even outside the range, unless the
 * model is bound to its edit or Max is lowered below them.
 */
#include "core/updown.h"

#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

class TestUpDown : public QObject {
    Q_OBJECT
private slots:
    void clickMovesThenRaises_data();
    void clickMovesThenRaises();
    void programPositionRaisesNothingAndIsKept();
    void boundControlClampsWhenRead_data();
    void boundControlClampsWhenRead();
    void loweringMaxLowersPosition();
    void arrowsOfTheWidgetClick();
};

// Any text other than "up" maps to Down.
static UpDownButton arrowOf(const QString& a)
{
    return a == QLatin1String("up") ? UpDownButton::Up : UpDownButton::Down;
}

void TestUpDown::clickMovesThenRaises_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<int>("after");
    QTest::newRow("up inside") << 0 << 10 << 5 << "up" << 6;
    QTest::newRow("down inside") << 0 << 10 << 5 << "down" << 4;
    // At a bound the position stays where it is, yet clicked is still raised once.
    QTest::newRow("up at Max stays") << 0 << 10 << 10 << "up" << 10;
    QTest::newRow("down at Min stays") << 5 << 250 << 5 << "down" << 5;
    QTest::newRow("up to Max") << 0 << 10 << 9 << "up" << 10;
    QTest::newRow("no wrap at Min") << 0 << 60 << 0 << "down" << 0;
    // A position the program left outside the range: the step is bounded, not wrapped.
    QTest::newRow("up above Max goes to Max") << 100 << 140 << 255 << "up" << 140;
    // From 255, above Max 140, down steps by one to 254 rather than jumping into the range.
    QTest::newRow("down above Max steps") << 100 << 140 << 255 << "down" << 254;
    // The same below Min: from 2, down goes to Min 5 and up steps to 3.
    QTest::newRow("down below Min goes to Min") << 5 << 90 << 2 << "down" << 5;
    QTest::newRow("up below Min steps") << 5 << 90 << 2 << "up" << 3;
}

void TestUpDown::clickMovesThenRaises()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, start);
    QFETCH(QString, arrow);
    QFETCH(int, after);
    UpDown u;
    u.setMin(min);
    u.setMax(max);
    u.setPosition(start);
    // No row expects -1000, so a handler that never ran fails the comparison.
    int seenPosition = -1000;
    QList<UpDownButton> raised;
    connect(&u, &UpDown::clicked, &u, [&](UpDownButton b) {
        seenPosition = u.position();  // the handler sees the position after the move
        raised << b;
    });
    u.click(arrowOf(arrow));
    QCOMPARE(raised.size(), 1);  // raised also when the position stayed at its bound
    QCOMPARE(raised.first(), arrowOf(arrow));
    QCOMPARE(seenPosition, after);
    QCOMPARE(u.position(), after);
}

void TestUpDown::programPositionRaisesNothingAndIsKept()
{
    UpDown u;
    u.setMin(100);
    u.setMax(140);
    QSignalSpy spy(&u, &UpDown::clicked);
    // Above Max, below Min and inside: each value is read back exactly as written, and setPosition
    // raises no clicked.
    for (int p : {255, 0, -5, 132}) {
        u.setPosition(p);
        QCOMPARE(u.position(), p);
        QCOMPARE(u.position(), p);  // reading twice changes nothing
    }
    QCOMPARE(spy.count(), 0);
    // Positions are 16-bit signed numbers.
    u.setPosition(0x81F4);
    // 0x81F4 is 33268, which does not fit a signed 16-bit number, so it reads back as 33268 -
    // 65536 = -32268.
    QCOMPARE(u.position(), -32268);
}

void TestUpDown::boundControlClampsWhenRead_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("read");
    QTest::newRow("above Max") << 200 << 120;
    QTest::newRow("below Min") << -3 << 0;
    QTest::newRow("inside") << 77 << 77;
    QTest::newRow("at Max") << 120 << 120;
}

void TestUpDown::boundControlClampsWhenRead()
{
    QFETCH(int, set);
    QFETCH(int, read);
    UpDownModel m;
    m.setMin(0);
    m.setMax(120);
    m.setBoundToEdit(true);
    m.setPosition(set);
    QCOMPARE(m.position(), read);
    // The clamped position is kept: a wider range afterwards does not bring back the old one.
    m.setMax(300);
    QCOMPARE(m.position(), read);

    // A bound control clamps before its arrow moves.
    UpDownModel c;
    c.setMin(0);
    c.setMax(120);
    c.setBoundToEdit(true);
    c.setPosition(200);
    // The clamp comes first, 200 to 120, and the step then gives 119; stepping first would give
    // 199, clamped to 120.
    c.step(UpDownButton::Down);
    QCOMPARE(c.position(), 119);
}

void TestUpDown::loweringMaxLowersPosition()
{
    UpDownModel m;
    m.setMin(5);
    m.setMax(750);
    m.setPosition(700);
    m.setMax(300);
    QCOMPARE(m.position(), 300);
    m.setMax(400);  // raising Max leaves the position
    QCOMPARE(m.position(), 300);
    m.setPosition(45);
    // Max 49 is still above 45, so the position stays.
    m.setMax(49);
    QCOMPARE(m.position(), 45);
}

void TestUpDown::arrowsOfTheWidgetClick()
{
    UpDown u;
    u.setMin(0);
    u.setMax(60);
    u.setPosition(1);
    u.show();
    QList<UpDownButton> raised;
    connect(&u, &UpDown::clicked, &u, [&](UpDownButton b) { raised << b; });
    QTest::mouseClick(u.upArrow(), Qt::LeftButton);
    QCOMPARE(u.position(), 2);
    QTest::mouseClick(u.downArrow(), Qt::LeftButton);
    // From 2, three downs give 1, 0 and 0; the last one stays at Min but is still raised, which is
    // why raised holds four entries.
    QTest::mouseClick(u.downArrow(), Qt::LeftButton);
    QTest::mouseClick(u.downArrow(), Qt::LeftButton);
    QCOMPARE(u.position(), 0);
    QCOMPARE(raised, (QList<UpDownButton>{UpDownButton::Up, UpDownButton::Down, UpDownButton::Down,
                                           UpDownButton::Down}));
}

QTEST_MAIN(TestUpDown)
#include "test_updown.moc"
