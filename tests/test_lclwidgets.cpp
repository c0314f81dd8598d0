#include "core/lclwidgets.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>
#include <stdexcept>

class TestLclWidgets : public QObject {
    Q_OBJECT
private slots:
    void listBoxProgramSelectionRaisesChangeOnly_data();
    void listBoxProgramSelectionRaisesChangeOnly();
    void listBoxTechnicianSelectionRaisesBoth();
    void listBoxTechnicianCannotClearTheChoice();
    void listBoxRefusesIndexBeyondEntries();
    void listBoxTabFocusSelectsNothing_data();
    void listBoxTabFocusSelectsNothing();
    void radioGroupProgramChange_data();
    void radioGroupProgramChange();
    void radioGroupTechnicianClick();
    void radioGroupRefusesIndexBeyondEntries();
};

static QStringList three()
{
    return {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
}

void TestLclWidgets::listBoxProgramSelectionRaisesChangeOnly_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("changes");
    QTest::newRow("entry to entry") << 0 << 2 << 1;
    QTest::newRow("entry to none") << 1 << -1 << 1;
    QTest::newRow("none to entry") << -1 << 0 << 1;
    QTest::newRow("same entry") << 1 << 1 << 0;
}

void TestLclWidgets::listBoxProgramSelectionRaisesChangeOnly()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, changes);
    TListBox list;
    list.setItems(three(), from);
    QCOMPARE(list.itemIndex(), from);
    QSignalSpy change(&list, &TListBox::selectionChange);
    QSignalSpy click(&list, &TListBox::click);
    list.setItemIndex(to);
    QCOMPARE(list.itemIndex(), to);
    QCOMPARE(change.count(), changes);
    QCOMPARE(click.count(), 0);
    QCOMPARE(list.selectedText(), to < 0 ? QString() : three().at(to));
    QCOMPARE(list.selectedItems().size(), to < 0 ? 0 : 1);
}

void TestLclWidgets::listBoxTechnicianSelectionRaisesBoth()
{
    TListBox list;
    list.setItems(three(), 0);
    list.resize(100, 100);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy change(&list, &TListBox::selectionChange);
    QSignalSpy click(&list, &TListBox::click);
    const QRect r = list.visualItemRect(list.item(2));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(list.itemIndex(), 2);
    QCOMPARE(change.count(), 1);
    QCOMPARE(click.count(), 1);
}

void TestLclWidgets::listBoxTechnicianCannotClearTheChoice()
{
    // The chosen entry is the value: Ctrl+click or Ctrl+Space on it must not leave it
    // unhighlighted while it still counts as chosen.
    TListBox list;
    list.setItems(three(), 1);
    list.resize(100, 100);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy change(&list, &TListBox::selectionChange);
    const QRect r = list.visualItemRect(list.item(1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, r.center());
    QCOMPARE(list.itemIndex(), 1);
    QCOMPARE(list.selectedItems(), QList<QListWidgetItem*>{list.item(1)});
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(list.itemIndex(), 1);
    QCOMPARE(list.selectedItems(), QList<QListWidgetItem*>{list.item(1)});
    QCOMPARE(change.count(), 0);
    // Ctrl+click on another entry still chooses it.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, list.visualItemRect(list.item(2)).center());
    QCOMPARE(list.itemIndex(), 2);
    QCOMPARE(list.selectedItems(), QList<QListWidgetItem*>{list.item(2)});
    QCOMPARE(change.count(), 1);
}

void TestLclWidgets::listBoxRefusesIndexBeyondEntries()
{
    TListBox list;
    list.setItems(three(), 1);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.setItemIndex(3));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.setItemIndex(-2));
    QCOMPARE(list.itemIndex(), 1);
}

void TestLclWidgets::listBoxTabFocusSelectsNothing_data()
{
    QTest::addColumn<int>("selected");
    QTest::newRow("never selected") << -100;  // set up without a selection
    QTest::newRow("selection cleared") << -1;
    QTest::newRow("entry kept") << 2;
}

void TestLclWidgets::listBoxTabFocusSelectsNothing()
{
    QFETCH(int, selected);
    QWidget window;
    auto* before = new QPushButton(QStringLiteral("before"), &window);
    auto* list = new TListBox(&window);
    list->move(0, 40);
    list->setItems(three(), selected == -100 ? -1 : 1);
    if (selected != -100)
        list->setItemIndex(selected);
    const int expected = selected == -100 ? -1 : selected;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QSignalSpy change(list, &TListBox::selectionChange);
    QSignalSpy click(list, &TListBox::click);
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(list->hasFocus());
    QCOMPARE(list->itemIndex(), expected);
    QCOMPARE(list->selectedItems().size(), expected < 0 ? 0 : 1);
    QCOMPARE(change.count(), 0);
    QCOMPARE(click.count(), 0);
    // Choosing by keyboard afterwards is the technician's choice and selects.
    if (expected < 0) {
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->itemIndex(), 0);
        QCOMPARE(click.count(), 1);
    }
}

void TestLclWidgets::radioGroupProgramChange_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("events");
    QTest::newRow("entry to entry") << 0 << 1 << 1;
    QTest::newRow("entry to none") << 1 << -1 << 1;
    QTest::newRow("none to entry") << -1 << 2 << 1;
    QTest::newRow("same entry runs nothing") << 2 << 2 << 0;
}

void TestLclWidgets::radioGroupProgramChange()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, events);
    TRadioGroup group;
    group.setItems(three());
    group.setItemIndex(from);
    QSignalSpy changed(&group, &TRadioGroup::selectionChanged);
    QSignalSpy click(&group, &TRadioGroup::click);
    group.setItemIndex(to);
    QCOMPARE(group.itemIndex(), to);
    QCOMPARE(changed.count(), events);
    QCOMPARE(click.count(), events);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(group.button(i)->isChecked(), i == to);
}

void TestLclWidgets::radioGroupTechnicianClick()
{
    TRadioGroup group;
    group.setItems(three());
    group.setItemIndex(0);
    QSignalSpy changed(&group, &TRadioGroup::selectionChanged);
    group.button(1)->click();
    QCOMPARE(group.itemIndex(), 1);
    QVERIFY(!group.button(0)->isChecked());
    QCOMPARE(changed.count(), 1);
    // Clicking the chosen entry again keeps it chosen and changes nothing.
    group.button(1)->click();
    QVERIFY(group.button(1)->isChecked());
    QCOMPARE(changed.count(), 1);
    // A disabled line takes no click.
    group.setItemEnabled(2, false);
    QVERIFY(!group.button(2)->isEnabled());
}

void TestLclWidgets::radioGroupRefusesIndexBeyondEntries()
{
    TRadioGroup group;
    group.setItems(three());
    group.setItemIndex(1);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, group.setItemIndex(3));
    QCOMPARE(group.itemIndex(), 1);
}

QTEST_MAIN(TestLclWidgets)
#include "test_lclwidgets.moc"
