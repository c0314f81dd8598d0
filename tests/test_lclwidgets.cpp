/*
 * Checks the event rules and drawing of the widget layer through its public calls and through
 * simulated mouse and keyboard input. On a TListBox a program-made choice raises selectionChange
 * but never click, while the technician's mouse click raises both, and tab focus, Ctrl+clicks or
 * clicks into empty space keep the choice unless setClearsCurrentWithHighlight allows clearing. A
 * TRadioGroup raises click as well on program changes, and its arrow keys wrap round the ends and
 * skip disabled lines. Indices beyond the entries throw std::out_of_range and leave the choice as
 * it was. TBCButton is checked pixel by pixel on a grabbed image, and fitLabelToText is held to
 * the size QLabel::adjustSize() gives an identical twin label.
 */
#include "core/lclwidgets.h"
#include "core/windowlook.h"

#include <QLabel>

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
    void listBoxClickOnTheEmptyPart_data();
    void listBoxClickOnTheEmptyPart();
    void listBoxTabFocusSelectsNothing_data();
    void listBoxTabFocusSelectsNothing();
    void radioGroupProgramChange_data();
    void radioGroupProgramChange();
    void radioGroupTechnicianClick();
    void radioGroupRefusesIndexBeyondEntries();
    void radioGroupArrowKeysChoose();
    void gradientButtonLook_data();
    void gradientButtonLook();
    void labelFittedToItsText_data();
    void labelFittedToItsText();
};

// Three entries: valid indices are 0 to 2, and -1 means no choice.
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
    // Setting the index already chosen raises nothing.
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
    // The spies are attached after setItems, so the initial choice made there is not counted.
    QSignalSpy change(&list, &TListBox::selectionChange);
    QSignalSpy click(&list, &TListBox::click);
    list.setItemIndex(to);
    QCOMPARE(list.itemIndex(), to);
    QCOMPARE(change.count(), changes);
    QCOMPARE(click.count(), 0);
    // With no choice, the text is empty and no item is selected; otherwise exactly the chosen item
    // is.
    QCOMPARE(list.selectedText(), to < 0 ? QString() : three().at(to));
    QCOMPARE(list.selectedItems().size(), to < 0 ? 0 : 1);
}

void TestLclWidgets::listBoxTechnicianSelectionRaisesBoth()
{
    TListBox list;
    list.setItems(three(), 0);
    // The size leaves room for all three rows, so visualItemRect gives a point inside item 2.
    list.resize(100, 100);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy change(&list, &TListBox::selectionChange);
    QSignalSpy click(&list, &TListBox::click);
    const QRect r = list.visualItemRect(list.item(2));
    // A real mouse click from entry 0 to entry 2 counts as the technician's choice and raises both
    // signals once.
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
    // Ctrl+click on the chosen entry: index and highlight both stay on entry 1.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, r.center());
    QCOMPARE(list.itemIndex(), 1);
    QCOMPARE(list.selectedItems(), QList<QListWidgetItem*>{list.item(1)});
    // Keyboard focus is needed before the Ctrl+Space key event can act on the list.
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(list.itemIndex(), 1);
    QCOMPARE(list.selectedItems(), QList<QListWidgetItem*>{list.item(1)});
    QCOMPARE(change.count(), 0);
    // Ctrl+click on another entry still chooses it.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, list.visualItemRect(list.item(2)).center());
    QCOMPARE(list.itemIndex(), 2);
    QCOMPARE(list.selectedItems(), QList<QListWidgetItem*>{list.item(2)});
    // The only change so far is the move to entry 2.
    QCOMPARE(change.count(), 1);
    // A click, or a drag, into the empty part below the entries leaves the choice
    // highlighted: nothing but another entry replaces it.
    const QPoint empty(10, list.viewport()->height() - 5);
    // Guards the test itself: the point must lie below the last row, which the 100-pixel height
    // leaves room for.
    QVERIFY(!list.indexAt(empty).isValid());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, empty);
    QCOMPARE(list.itemIndex(), 2);
    QCOMPARE(list.selectedItems(), QList<QListWidgetItem*>{list.item(2)});
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(2)).center());
    // The move is built by hand so it carries the held left button, making the press, move and
    // release a drag from entry 2 into the empty part.
    QMouseEvent move(QEvent::MouseMove, QPointF(empty), list.viewport()->mapToGlobal(QPointF(empty)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &move);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, empty);
    QCOMPARE(list.itemIndex(), 2);
    QCOMPARE(list.selectedItems(), QList<QListWidgetItem*>{list.item(2)});
    QCOMPARE(change.count(), 1);
}

void TestLclWidgets::listBoxClickOnTheEmptyPart_data()
{
    QTest::addColumn<bool>("clearsCurrent");
    QTest::addColumn<int>("index");
    QTest::newRow("value lists keep their entry") << false << 1;
    QTest::newRow("current row goes with the highlight") << true << -1;
}

void TestLclWidgets::listBoxClickOnTheEmptyPart()
{
    QFETCH(bool, clearsCurrent);
    QFETCH(int, index);
    TListBox list;
    list.setItems(three(), 1);
    list.setClearsCurrentWithHighlight(clearsCurrent);
    list.resize(100, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy change(&list, &TListBox::selectionChange);
    // Twenty pixels below the last row, inside the 200-pixel height, is outside every entry, as
    // the next line verifies.
    const QPoint empty(10, list.visualItemRect(list.item(2)).bottom() + 20);
    QVERIFY(!list.indexAt(empty).isValid());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, empty);
    QCOMPARE(list.itemIndex(), index);
    // Only the clearing mode is checked further: the highlight goes with the current row and the
    // change is reported once.
    if (clearsCurrent) {
        QVERIFY(list.selectedItems().isEmpty());
        QCOMPARE(change.count(), 1);
    }
}

void TestLclWidgets::listBoxRefusesIndexBeyondEntries()
{
    TListBox list;
    list.setItems(three(), 1);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.setItemIndex(3));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.setItemIndex(-2));
    // Both refused calls left the earlier choice, entry 1, in place; -1 is not refused, as the
    // program-selection test shows.
    QCOMPARE(list.itemIndex(), 1);
}

void TestLclWidgets::listBoxTabFocusSelectsNothing_data()
{
    QTest::addColumn<int>("selected");
    // -100 is a marker, not an index: it means setItemIndex is never called.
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
    // The marker maps to -1, since a list filled with -1 has no choice; the other rows expect what
    // they set.
    const int expected = selected == -100 ? -1 : selected;
    window.show();
    // The window must be active for keyboard focus and the Tab key to reach its children.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QSignalSpy change(list, &TListBox::selectionChange);
    QSignalSpy click(list, &TListBox::click);
    // before was created first, so Tab moves the focus from it to the list.
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(list->hasFocus());
    QCOMPARE(list->itemIndex(), expected);
    QCOMPARE(list->selectedItems().size(), expected < 0 ? 0 : 1);
    // Focus arriving by Tab must neither choose an entry nor raise either signal.
    QCOMPARE(change.count(), 0);
    QCOMPARE(click.count(), 0);
    // Choosing by keyboard afterwards is the technician's choice and selects.
    if (expected < 0) {
        // With nothing chosen, Down picks the first entry and counts as a click.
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
    // Unlike TListBox, a program change raises click as well as selectionChanged, so both spies
    // expect the same count.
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
    // Exactly the chosen button is checked; with -1 none is.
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
    // With three entries, 3 is one beyond; the choice stays on 1.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, group.setItemIndex(3));
    QCOMPARE(group.itemIndex(), 1);
}

// The arrows choose the line they move to, as a click would: round the ends, past
// disabled lines, from the line that holds the focus also when none is chosen yet.
void TestLclWidgets::radioGroupArrowKeysChoose()
{
    QWidget window;
    auto* group = new TRadioGroup(&window);
    group->setItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    group->setItemEnabled(2, false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy changed(group, &TRadioGroup::selectionChanged);
    QSignalSpy click(group, &TRadioGroup::click);

    group->button(0)->setFocus();
    QCOMPARE(group->itemIndex(), -1);
    // Nothing is chosen yet, so Down starts from the focused line A and lands on B, moving the
    // focus with it.
    QTest::keyClick(group->button(0), Qt::Key_Down);
    QCOMPARE(group->itemIndex(), 1);
    QVERIFY(group->button(1)->hasFocus());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(click.count(), 1);

    // C is disabled: Right goes on to D, then round the end to A.
    QTest::keyClick(group->button(1), Qt::Key_Right);
    QCOMPARE(group->itemIndex(), 3);
    QTest::keyClick(group->button(3), Qt::Key_Down);
    QCOMPARE(group->itemIndex(), 0);
    // Back round the start to D, then Left to B.
    QTest::keyClick(group->button(0), Qt::Key_Up);
    QCOMPARE(group->itemIndex(), 3);
    QTest::keyClick(group->button(3), Qt::Key_Left);
    QCOMPARE(group->itemIndex(), 1);
    // Trace of the five clicks: Down to B, Right to D, Down to A, Up to D, Left to B.
    QCOMPARE(click.count(), 5);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(group->button(i)->isChecked(), i == 1);

    // With a single enabled line the arrows change nothing.
    group->setItemEnabled(0, false);
    group->setItemEnabled(3, false);
    // Only B is enabled, so Down finds no other line and no click is raised.
    QTest::keyClick(group->button(1), Qt::Key_Down);
    QCOMPARE(group->itemIndex(), 1);
    QCOMPARE(click.count(), 5);
}

static bool near(QColor a, QColor b)
{
    // Gradient samples sit near, not on, the gradient's ends, so each channel may differ by up to
    // 6; alpha is not compared.
    return qAbs(a.red() - b.red()) <= 6 && qAbs(a.green() - b.green()) <= 6 && qAbs(a.blue() - b.blue()) <= 6;
}

void TestLclWidgets::gradientButtonLook_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("down");
    QTest::addColumn<QColor>("frame");
    QTest::addColumn<QColor>("top");
    QTest::addColumn<QColor>("bottom");
    QTest::addColumn<QColor>("caption");
    QTest::newRow("up") << true << false << QColor(0x3c, 0x3c, 0x3c) << QColor(0xfd, 0xfd, 0xfd)
                        << QColor(0xa9, 0xb4, 0xbf) << QColor(Qt::black);
    // Pressed swaps the top and bottom colours of the up row; disabled keeps the gradient but
    // changes frame and caption.
    QTest::newRow("pressed") << true << true << QColor(0x3c, 0x3c, 0x3c) << QColor(0xa9, 0xb4, 0xbf)
                             << QColor(0xfd, 0xfd, 0xfd) << QColor(Qt::black);
    QTest::newRow("disabled") << false << false << QColor(0x9a, 0x9a, 0x9a) << QColor(0xfd, 0xfd, 0xfd)
                              << QColor(0xa9, 0xb4, 0xbf) << QColor(0x8a, 0x8a, 0x8a);
}

// The rounded gradient face: frame, gradient (reversed while pressed) and a bold caption.
void TestLclWidgets::gradientButtonLook()
{
    QFETCH(bool, enabled);
    QFETCH(bool, down);
    QFETCH(QColor, frame);
    QFETCH(QColor, top);
    QFETCH(QColor, bottom);
    QFETCH(QColor, caption);
    TBCButton b;
    b.setText(QStringLiteral("READ DEVICE"));
    b.resize(160, 36);
    b.setEnabled(enabled);
    // setDown gives the pressed look without a click, and grab() renders the button without
    // showing it.
    b.setDown(down);
    QVERIFY(b.font().bold());
    const QImage img = b.grab().toImage();
    // For a 160 by 36 button, x 80 is the middle of the top edge (y 0) and bottom edge (y 35),
    // where the frame runs.
    QCOMPARE(img.pixelColor(80, 0), frame);
    QCOMPARE(img.pixelColor(80, 35), frame);
    // Column 5 is inside the rounded corners; rows 2 and 33 sample just inside the frame, near the
    // gradient's ends.
    QVERIFY(near(img.pixelColor(5, 2), top));
    QVERIFY(near(img.pixelColor(5, 33), bottom));
    // The corners are round: outside the frame the button paints nothing.
    QVERIFY(img.pixelColor(0, 0) != frame);
    int captionPixels = 0;
    // Counts exact caption-colour pixels in the centre band where the text lies; more than 20
    // needs real glyphs in that colour, not a stray pixel.
    for (int y = 8; y < 28; ++y)
        for (int x = 20; x < 140; ++x)
            captionPixels += img.pixelColor(x, y) == caption;
    QVERIFY(captionPixels > 20);
}

void TestLclWidgets::labelFittedToItsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("margin");
    QTest::addColumn<bool>("wordWrap");
    // Alignment travels as int and is rebuilt with Qt::Alignment in the test.
    QTest::newRow("plain") << "OUT 1 Current" << false << int(Qt::AlignLeft | Qt::AlignVCenter) << 0 << false;
    QTest::newRow("bold") << "PSU VOLTAGE" << true << int(Qt::AlignLeft | Qt::AlignVCenter) << 0 << false;
    QTest::newRow("two lines") << "ALARM\nhigh" << false << int(Qt::AlignLeft | Qt::AlignVCenter) << 0 << false;
    QTest::newRow("centred") << "Delay [s]" << true << int(Qt::AlignCenter) << 0 << false;
    QTest::newRow("right, top") << "0.5 A" << false << int(Qt::AlignRight | Qt::AlignTop) << 0 << false;
    QTest::newRow("empty") << "" << false << int(Qt::AlignLeft | Qt::AlignVCenter) << 0 << false;
    QTest::newRow("ampersand") << "R & D" << false << int(Qt::AlignLeft | Qt::AlignVCenter) << 0 << false;
    QTest::newRow("rich text") << "<b>OKAY</b> low" << false << int(Qt::AlignLeft | Qt::AlignVCenter) << 0 << false;
    QTest::newRow("margin") << "OKAY low" << false << int(Qt::AlignLeft | Qt::AlignVCenter) << 3 << false;
    QTest::newRow("word wrap") << "a text long enough to be wrapped by the label itself when it is told to wrap"
                               << false << int(Qt::AlignLeft | Qt::AlignVCenter) << 0 << true;
}

void TestLclWidgets::labelFittedToItsText()
{
    // The fitted size must be the one Qt's own adjustSize() gives the same label.
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(int, alignment);
    QFETCH(int, margin);
    QFETCH(bool, wordWrap);
    QWidget window;
    QLabel* labels[2];
    // Both labels get the same text, font, alignment, margin and wrap, and both parent to the same
    // window, so only the sizing call differs.
    for (QLabel*& l : labels) {
        l = new QLabel(text, &window);
        QFont f = l->font();
        f.setBold(bold);
        l->setFont(f);
        l->setAlignment(Qt::Alignment(alignment));
        l->setMargin(margin);
        l->setWordWrap(wordWrap);
        // An arbitrary small start geometry: a fit that left the size alone would fail, and the
        // position must survive the fit.
        l->setGeometry(5, 7, 11, 13);
    }
    labels[0]->adjustSize();
    fitLabelToText(labels[1]);
    QCOMPARE(labels[1]->size(), labels[0]->size());
    // The fit changes the size only; the top-left corner stays where setGeometry put it.
    QCOMPARE(labels[1]->pos(), QPoint(5, 7));
}

QTEST_MAIN(TestLclWidgets)
#include "test_lclwidgets.moc"
