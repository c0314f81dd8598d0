#pragma once
// One stage of a gain window used as a technician uses it: the shape pressed where the
// window shows it, an entry of the list that opens clicked with the mouse, then one entry
// further with the Down key. After each step only that stage's shape, list and label may
// differ from before: a shape bound to another stage's list, or a label fed from another
// list, shows here.

#include "core/lclwidgets.h"
#include "gain/gainwidgets.h"

#include <QHash>
#include <QLabel>
#include <QtTest>

struct StagePick {
    QString shape, list, label;  // component names
    int pick = 0;                // entry clicked with the mouse
    QString mouseLabel;          // the label after the click
    QString keyLabel;            // the label after one Down key
};
Q_DECLARE_METATYPE(StagePick)

namespace stagepick_detail {
// Every label's text and every list's entry of the window.
inline QHash<QObject*, QString> snapshot(QWidget* window)
{
    QHash<QObject*, QString> s;
    for (QLabel* l : window->findChildren<QLabel*>())
        s.insert(l, l->text());
    for (TListBox* l : window->findChildren<TListBox*>())
        s.insert(l, QString::number(l->itemIndex()));
    return s;
}

inline void compareAllBut(const QHash<QObject*, QString>& before, QWidget* window, QObject* list, int index,
                          QObject* label, const QString& text)
{
    QHash<QObject*, QString> expected = before;
    expected[list] = QString::number(index);
    expected[label] = text;
    const QHash<QObject*, QString> now = snapshot(window);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(now.value(it.key()) == it.value(),
                 qPrintable(it.key()->objectName() + ": " + now.value(it.key()) + " instead of " + it.value()));
}

}

// The widget the window shows at `local` of `target` must be `target` itself: nothing
// lies over it and it takes the mouse.
inline void checkOnTop(QWidget* window, QWidget* target, const QPoint& local)
{
    QWidget* top = window->childAt(target->mapTo(window, local));
    QVERIFY2(top == target, qPrintable(target->objectName() + " lies under "
                                       + (top ? top->objectName() + " (" + top->metaObject()->className() + ")"
                                              : QStringLiteral("nothing"))));
}

inline void pickOnStage(QWidget* window, const StagePick& s)
{
    using namespace stagepick_detail;
    auto* shape = window->findChild<TGainShape*>(s.shape);
    auto* list = window->findChild<TListBox*>(s.list);
    auto* label = window->findChild<QLabel*>(s.label);
    QVERIFY(shape && list && label);
    // Shown, so that the window's layout (a scroll area, say) has placed what it holds.
    window->show();
    QVERIFY2(shape->isVisibleTo(window), qPrintable(s.shape + " is not shown"));
    checkOnTop(window, shape, shape->rect().center());
    QTest::mousePress(shape, Qt::LeftButton, {}, shape->rect().center());

    // Only this stage is selected, and only its list is open.
    for (TGainShape* other : window->findChildren<TGainShape*>())
        QVERIFY2(other->brushColor() == (other == shape ? QColor(0, 128, 0) : QColor(255, 255, 0)),
                 qPrintable(other->objectName()));
    for (TListBox* other : window->findChildren<TListBox*>())
        QVERIFY2(other->isVisibleTo(window) == (other == list), qPrintable(other->objectName()));

    const QHash<QObject*, QString> before = snapshot(window);
    QListWidgetItem* item = list->item(s.pick);
    QVERIFY(item);
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    checkOnTop(window, list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(list->itemIndex(), s.pick);
    QCOMPARE(label->text(), s.mouseLabel);
    compareAllBut(before, window, list, s.pick, label, s.mouseLabel);
    if (QTest::currentTestFailed())
        return;

    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->itemIndex(), s.pick + 1);
    QCOMPARE(label->text(), s.keyLabel);
    compareAllBut(before, window, list, s.pick + 1, label, s.keyLabel);
}
