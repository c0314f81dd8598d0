// The two shortcuts of the six later gain windows pressed as real keys while the
// technician's focus sits in the step list just opened: Ctrl+Shift+F12 flips the debug
// memo with each window's heights, Esc closes the window (bringing the start window to
// the front where the window has a close handler).
#include "gain/unit_K21640.h"
#include "gain/unit_K23804.h"
#include "gain/unit_R6115.h"
#include "gain/unit_R6127.h"
#include "gain/unit_R8049.h"
#include "gain/unit_r6164.h"
#include "unit_startup.h"
#include "windowsfixture.h"

#include <QPlainTextEdit>
#include <QtTest>

class TestGainKeys : public QObject {
    Q_OBJECT
private slots:
    void init() { fx = std::make_unique<WindowsFixture>(); }
    void cleanup() { fx.reset(); }

    void shortcutsFromAnOpenStepList_data();
    void shortcutsFromAnOpenStepList();

private:
    std::unique_ptr<WindowsFixture> fx;
};

void TestGainKeys::shortcutsFromAnOpenStepList_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("created");     // height before any key
    QTest::addColumn<int>("firstPress");  // height after the first Ctrl+Shift+F12
    QTest::addColumn<bool>("memoAfterFirst");
    QTest::addColumn<int>("secondPress");
    QTest::addColumn<bool>("memoAfterSecond");
    QTest::addColumn<int>("memoTopShown");  // memo's top edge while shown; -1: not moved
    QTest::addColumn<bool>("showsStart");
    // K21640's memo is laid out shown, so the first press hides it.
    QTest::newRow("K21640") << "K21640" << 749 << 752 << false << 952 << true << -1 << true;
    // K23804: nothing is bound; its memo is never shown.
    QTest::newRow("K23804") << "K23804" << 1013 << 1013 << false << 1013 << false << -1 << true;
    QTest::newRow("R8049") << "R8049" << 866 << 1066 << true << 866 << false << -1 << true;
    // The family adds 200, the memo 208 above the new bottom edge.
    QTest::newRow("R6115") << "R6115" << 847 << 1047 << true << 847 << false << 839 << true;
    QTest::newRow("R6127") << "R6127" << 711 << 911 << true << 711 << false << 703 << false;
    QTest::newRow("R6164") << "R6164" << 800 << 1000 << true << 800 << false << 792 << false;
}

static TGainWindow* gainWindow(const QString& model)
{
    if (model == QLatin1String("K21640"))
        return Form_K21640;
    if (model == QLatin1String("K23804"))
        return Form_K23804;
    if (model == QLatin1String("R8049"))
        return Form_R8049;
    if (model == QLatin1String("R6115"))
        return Form_R6115;
    if (model == QLatin1String("R6127"))
        return Form_R6127;
    return Form_R6164;
}

void TestGainKeys::shortcutsFromAnOpenStepList()
{
    QFETCH(QString, model);
    QFETCH(int, created);
    QFETCH(int, firstPress);
    QFETCH(bool, memoAfterFirst);
    QFETCH(int, secondPress);
    QFETCH(bool, memoAfterSecond);
    QFETCH(int, memoTopShown);
    QFETCH(bool, showsStart);
    TGainWindow* w = gainWindow(model);
    auto* memo = w->findChild<QPlainTextEdit*>(QStringLiteral("memo_debug"));
    QVERIFY(memo);
    QCOMPARE(w->height(), created);

    Form_startup->hide();
    w->show();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));

    // The first stage the picture shows: a press opens its list, the focus goes there and
    // a key moves its entry, so the keys below reach a list that takes keys itself.
    int stage = 0;
    while (!w->panel().stage(stage).shape || w->panel().stage(stage).shape->isHidden())
        ++stage;
    const TGainStage& s = w->panel().stage(stage);
    QTest::mousePress(s.shape, Qt::LeftButton);
    QVERIFY(s.list->isVisible());
    s.list->setFocus();
    QCOMPARE(QApplication::focusWidget(), s.list);
    const int before = s.list->itemIndex();
    QTest::keyClick(s.list, Qt::Key_Down);
    QCOMPARE(s.list->itemIndex(), before + 1);

    QTest::keyClick(s.list, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w->height(), firstPress);
    QCOMPARE(memo->isVisibleTo(w), memoAfterFirst);
    if (memoTopShown >= 0)
        QCOMPARE(memo->y(), memoTopShown);
    QTest::keyClick(s.list, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w->height(), secondPress);
    QCOMPARE(memo->isVisibleTo(w), memoAfterSecond);
    // Neither key changed the entry.
    QCOMPARE(s.list->itemIndex(), before + 1);

    QTest::keyClick(s.list, Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    QCOMPARE(Form_startup->isVisible(), showsStart);
}

QTEST_MAIN(TestGainKeys)
#include "test_gain_keys.moc"
