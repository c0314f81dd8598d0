// Drop-down list, check group and radio-line texts of the widget layer: the event rules
// the R8517 window relies on.
#include "core/lclwidgets.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>
#include <stdexcept>

class TestLclCombo : public QObject {
    Q_OBJECT
private slots:
    void comboIgnoresIndexBeyondEntries_data();
    void comboIgnoresIndexBeyondEntries();
    void comboRefillIsSilent();
    void comboTechnicianPickRaisesChange();
    void checkGroupClicks();
    void radioLineTextAndEnabling();
};

namespace {
// Four entries, so indices 0 to 3 are valid and 4 is the first one beyond.
QStringList entries()
{
    return {QStringLiteral("red"), QStringLiteral("green"), QStringLiteral("blue"), QStringLiteral("grey")};
}
} // namespace

void TestLclCombo::comboIgnoresIndexBeyondEntries_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("result");
    QTest::newRow("last entry") << 3 << 3;
    // Any index other than -1 outside 0..3 is ignored and the previous choice, 1, stays; TListBox
    // and TRadioGroup throw out_of_range instead.
    QTest::newRow("one beyond") << 4 << 1;
    QTest::newRow("far beyond") << 200 << 1;
    QTest::newRow("below -1") << -2 << 1;
    // -1 is accepted and clears the choice.
    QTest::newRow("none") << -1 << -1;
}

void TestLclCombo::comboIgnoresIndexBeyondEntries()
{
    QFETCH(int, index);
    QFETCH(int, result);
    TComboBox c;
    c.setItems(entries());
    c.setItemIndex(1);
    QSignalSpy change(&c, &TComboBox::change);
    c.setItemIndex(index);
    QCOMPARE(c.itemIndex(), result);
    // Choices made by the program never raise change, whether accepted or ignored.
    QCOMPARE(change.count(), 0);
}

void TestLclCombo::comboRefillIsSilent()
{
    TComboBox c;
    QSignalSpy change(&c, &TComboBox::change);
    c.setItems(entries());
    QCOMPARE(c.count(), 4);
    QCOMPARE(c.itemIndex(), -1);  // nothing selected after a fill, not the first entry
    c.setItemIndex(2);
    // A refill drops the old choice even though index 2 exists in the new list too.
    c.setItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    QCOMPARE(c.itemIndex(), -1);
    c.setItemIndex(2);
    QCOMPARE(c.currentText(), QStringLiteral("three"));
    // The spy was attached before the first fill, so neither fill nor the two program choices
    // raised change.
    QCOMPARE(change.count(), 0);
    QVERIFY(!c.isEditable());
}

void TestLclCombo::comboTechnicianPickRaisesChange()
{
    TComboBox c;
    c.setItems(entries());
    c.setItemIndex(0);
    // The combo is shown and focused so the key event reaches it; a key press is the technician's
    // input, so change fires once for the step from 0 to 1.
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    c.setFocus();
    QSignalSpy change(&c, &TComboBox::change);
    QTest::keyClick(&c, Qt::Key_Down);
    QCOMPARE(c.itemIndex(), 1);
    QCOMPARE(change.count(), 1);
}

void TestLclCombo::checkGroupClicks()
{
    TCheckGroup g;
    g.setItems({QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")});
    QCOMPARE(g.count(), 3);
    QSignalSpy click(&g, &TCheckGroup::itemClick);
    // The program sets checks without an event.
    g.setChecked(2, true);
    QVERIFY(g.checked(2));
    QCOMPARE(click.count(), 0);
    // The technician's click flips the check, then raises the event with the item.
    g.checkBox(1)->click();
    QVERIFY(g.checked(1));
    QCOMPARE(click.count(), 1);
    QCOMPARE(click.at(0).at(0).toInt(), 1);
    // Item 2 was checked by the program, so this click unchecks it and still raises the event.
    g.checkBox(2)->click();
    QVERIFY(!g.checked(2));
    QCOMPARE(click.count(), 2);
    QCOMPARE(click.at(1).at(0).toInt(), 2);
    // Three items make 3 the first invalid index.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.setChecked(3, true));
}

void TestLclCombo::radioLineTextAndEnabling()
{
    TRadioGroup g;
    g.setItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    g.setItemIndex(2);
    QSignalSpy changed(&g, &TRadioGroup::selectionChanged);
    // Renaming the chosen line changes its button and the items list but not the choice, and
    // raises no selectionChanged.
    g.setItemText(2, QStringLiteral("renamed"));
    QCOMPARE(g.itemText(2), QStringLiteral("renamed"));
    QCOMPARE(g.button(2)->text(), QStringLiteral("renamed"));
    QCOMPARE(g.items(), (QStringList{"a", "b", "renamed", "d"}));
    QCOMPARE(g.itemIndex(), 2);
    QCOMPARE(changed.count(), 0);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.setItemText(4, QStringLiteral("x")));

    // Disabling one line leaves its neighbours enabled, and enabling it again restores it.
    g.setItemEnabled(1, false);
    QVERIFY(!g.itemEnabled(1));
    QVERIFY(g.itemEnabled(0));
    QVERIFY(g.itemEnabled(3));
    g.setItemEnabled(1, true);
    QVERIFY(g.itemEnabled(1));
}

QTEST_MAIN(TestLclCombo)
#include "test_lclcombo.moc"
