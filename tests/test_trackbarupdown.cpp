// The spin control with track bar: its value stays in range whoever sets it.

#include "core/trackbarupdown.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

class TestTrackbarUpdown : public QObject {
    Q_OBJECT
private slots:
    void setByProgram_data();
    void setByProgram();
    void arrowsAndBar();
    void typedText();
    void typedTextLeftBehind_data();
    void typedTextLeftBehind();
    void stepFromShownText_data();
    void stepFromShownText();
};

void TestTrackbarUpdown::setByProgram_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("value");
    QTest::newRow("inside") << 1 << 60 << 37 << 37;
    QTest::newRow("above Max") << 0 << 60 << 63 << 60;
    QTest::newRow("below Min") << 1 << 60 << 0 << 1;
    QTest::newRow("negative") << 0 << 60 << -4 << 0;
    // setMinimum(-10) does not let values below 0 through: -4 still ends as 0.
    QTest::newRow("negative Min refused") << -10 << 60 << -4 << 0;
}

void TestTrackbarUpdown::setByProgram()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, set);
    QFETCH(int, value);
    TTrackbarUpdown t;
    t.setMaximum(max);
    t.setMinimum(min);
    // The bar and the editor text must show the same clamped value that value() returns.
    t.setValue(set);
    QCOMPARE(t.value(), value);
    QCOMPARE(t.trackBar()->value(), value);
    QCOMPARE(t.editor()->text(), QString::number(value));
}

void TestTrackbarUpdown::arrowsAndBar()
{
    TTrackbarUpdown t;
    t.setMinimum(1);
    t.setMaximum(60);
    t.setValue(59);
    // The spy starts after setup and counts three changes: 59 to 60, the bar to 2, and 2 to 1. The
    // second up click at Max and the second down click at Min add nothing.
    QSignalSpy changed(&t, &TTrackbarUpdown::valueChanged);
    t.upArrow()->click();
    t.upArrow()->click();  // held at Max: no change
    QCOMPARE(t.value(), 60);
    // Moving the bar is a value change too and is reported, as the second signal's value of 2
    // shows.
    t.trackBar()->setValue(2);
    t.downArrow()->click();
    t.downArrow()->click();
    QCOMPARE(t.value(), 1);
    QCOMPARE(changed.size(), 3);
    QCOMPARE(changed.at(1).at(0).toInt(), 2);
    // Lowering Max below the value brings the value down.
    t.setValue(40);
    t.setMaximum(30);
    QCOMPARE(t.value(), 30);
    // The arrows repeat while held: first after 400 ms, then every 100 ms.
    QVERIFY(t.upArrow()->autoRepeat());
    QCOMPARE(t.upArrow()->autoRepeatDelay(), 400);
    QCOMPARE(t.downArrow()->autoRepeatInterval(), 100);
}

void TestTrackbarUpdown::typedText()
{
    TTrackbarUpdown t;
    t.setMaximum(60);
    t.setValue(12);
    t.editor()->setText(QStringLiteral("45"));
    // editingFinished is emitted by hand, so the text is taken without any key or focus event.
    emit t.editor()->editingFinished();
    QCOMPARE(t.value(), 45);
    // Emptied text is not taken as a value: 45 stays and the editor shows 45 again.
    t.editor()->setText(QString());
    emit t.editor()->editingFinished();
    QCOMPARE(t.value(), 45);
    QCOMPARE(t.editor()->text(), QStringLiteral("45"));
}

void TestTrackbarUpdown::typedTextLeftBehind_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byReturn");  // else the editor loses the focus
    QTest::addColumn<int>("value");
    // Text below Min is raised to Min 1, and an emptied editor falls back to the value 23, whether
    // editing ends by Return or by losing the focus.
    QTest::newRow("0 below Min, Return") << "0" << true << 1;
    QTest::newRow("0 below Min, focus leaves") << "0" << false << 1;
    QTest::newRow("emptied, Return") << "" << true << 23;
    QTest::newRow("emptied, focus leaves") << "" << false << 23;
    QTest::newRow("inside, focus leaves") << "8" << false << 8;
}

// What the editor shows after typing is the value that is kept and sent.
void TestTrackbarUpdown::typedTextLeftBehind()
{
    QFETCH(QString, typed);
    QFETCH(bool, byReturn);
    QFETCH(int, value);
    TTrackbarUpdown t;
    t.setMinimum(1);
    t.setMaximum(60);
    t.setValue(23);
    t.editor()->setText(typed);
    if (byReturn) {
        QTest::keyClick(t.editor(), Qt::Key_Return);
    } else {
        // The FocusOut event is sent straight to the editor, with no window shown, to end editing
        // the way a focus change does.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(t.editor(), &out);
    }
    QCOMPARE(t.value(), value);
    QCOMPARE(t.editor()->text(), QString::number(value));
    QCOMPARE(t.trackBar()->value(), value);
}

// Q_DECLARE_METATYPE lets QTest carry these values in a data column.
enum class Step { UpArrow, DownArrow, UpKey, DownKey, PageUpKey, PageDownKey };
Q_DECLARE_METATYPE(Step)

void TestTrackbarUpdown::stepFromShownText_data()
{
    QTest::addColumn<QString>("typed");  // typed over the shown 23, not confirmed
    QTest::addColumn<Step>("step");
    QTest::addColumn<int>("value");
    // A null typed text means nothing is typed; an empty one means the shown 23 was deleted.
    QTest::newRow("nothing typed, up arrow") << QString() << Step::UpArrow << 24;
    QTest::newRow("9 typed, up arrow") << "9" << Step::UpArrow << 10;
    QTest::newRow("9 typed, down arrow") << "9" << Step::DownArrow << 8;
    // Text above Max is first brought to 60 and then stepped: up stays at 60, down gives 59.
    QTest::newRow("70 typed, up arrow: clamped to Max first") << "70" << Step::UpArrow << 60;
    QTest::newRow("70 typed, down arrow: clamped to Max first") << "70" << Step::DownArrow << 59;
    // 0 becomes Min 1 before stepping, so up gives 2.
    QTest::newRow("0 typed, up arrow: clamped to Min first") << "0" << Step::UpArrow << 2;
    QTest::newRow("emptied, down arrow: from the value") << "" << Step::DownArrow << 22;
    QTest::newRow("nothing typed, Up key") << QString() << Step::UpKey << 24;
    QTest::newRow("nothing typed, Down key") << QString() << Step::DownKey << 22;
    QTest::newRow("45 typed, Up key") << "45" << Step::UpKey << 46;
    QTest::newRow("45 typed, Down key") << "45" << Step::DownKey << 44;
    // PageUp and PageDown step by 10: 23 goes to 33 or 13, while 55 + 10 and 6 - 10 stop at the
    // range ends.
    QTest::newRow("nothing typed, PageUp") << QString() << Step::PageUpKey << 33;
    QTest::newRow("nothing typed, PageDown") << QString() << Step::PageDownKey << 13;
    QTest::newRow("55 typed, PageUp: held at Max") << "55" << Step::PageUpKey << 60;
    QTest::newRow("6 typed, PageDown: held at Min") << "6" << Step::PageDownKey << 1;
}

// A spin control steps from the number it shows, as Qt's own do: an arrow clicked while
// typed text is still in the editor (the arrows never take the focus) starts from that text.
void TestTrackbarUpdown::stepFromShownText()
{
    QFETCH(QString, typed);
    QFETCH(Step, step);
    QFETCH(int, value);
    // In a window the control sits in a parent that takes the focus on a click.
    QWidget window;
    window.setFocusPolicy(Qt::StrongFocus);
    // The control is a child of window and is deleted with it; t is only a reference to it.
    TTrackbarUpdown& t = *new TTrackbarUpdown(&window);
    t.setMinimum(1);
    t.setMaximum(60);
    t.setValue(23);
    window.show();
    QApplication::setActiveWindow(&window);
    // Key clicks and focus need an active window, so the test waits for it before typing.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    t.editor()->setFocus();
    // A null typed text leaves the editor alone; an empty one erases the selected 23 with
    // Backspace; any other text replaces it.
    if (!typed.isNull()) {
        t.editor()->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(t.editor(), Qt::Key_Backspace);
        else
            QTest::keyClicks(t.editor(), typed);
        QCOMPARE(t.value(), 23);  // nothing confirmed yet
    }
    // The spy starts after typing, so it counts only the one change the step makes.
    QSignalSpy changed(&t, &TTrackbarUpdown::valueChanged);
    switch (step) {
    case Step::UpArrow: QTest::mouseClick(t.upArrow(), Qt::LeftButton); break;
    case Step::DownArrow: QTest::mouseClick(t.downArrow(), Qt::LeftButton); break;
    case Step::UpKey: QTest::keyClick(t.editor(), Qt::Key_Up); break;
    case Step::DownKey: QTest::keyClick(t.editor(), Qt::Key_Down); break;
    case Step::PageUpKey: QTest::keyClick(t.editor(), Qt::Key_PageUp); break;
    case Step::PageDownKey: QTest::keyClick(t.editor(), Qt::Key_PageDown); break;
    }
    QCOMPARE(t.value(), value);
    QCOMPARE(t.editor()->text(), QString::number(value));
    QCOMPARE(t.trackBar()->value(), value);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), value);
    // The focus stays in the editor, so the keys go on stepping.
    QCOMPARE(QApplication::focusWidget(), t.editor());
    // One more Down from the stepped value is held at Min 1: 2 gives 1, and 1 stays 1.
    const int stepped = qMax(1, value - 1);
    QTest::keyClick(t.editor(), Qt::Key_Down);
    QCOMPARE(t.value(), stepped);
    // Leaving the editor afterwards keeps the stepped value.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(t.editor(), &out);
    QCOMPARE(t.value(), stepped);
}

QTEST_MAIN(TestTrackbarUpdown)
#include "test_trackbarupdown.moc"
