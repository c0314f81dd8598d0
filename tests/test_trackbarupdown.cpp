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
    QSignalSpy changed(&t, &TTrackbarUpdown::valueChanged);
    t.upArrow()->click();
    t.upArrow()->click();  // held at Max: no change
    QCOMPARE(t.value(), 60);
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
    emit t.editor()->editingFinished();
    QCOMPARE(t.value(), 45);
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
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(t.editor(), &out);
    }
    QCOMPARE(t.value(), value);
    QCOMPARE(t.editor()->text(), QString::number(value));
    QCOMPARE(t.trackBar()->value(), value);
}

QTEST_MAIN(TestTrackbarUpdown)
#include "test_trackbarupdown.moc"
