#include "gainstages.h"

#include "core/lclwidgets.h"
#include "gain/gainwidgets.h"

#include <QLabel>
#include <QtTest>

namespace {
// Every step list's entry and every label's text of a window, in the window's own order.
QStringList stageSnapshot(QWidget* window)
{
    QStringList out;
    for (TListBox* l : window->findChildren<TListBox*>())
        out << l->objectName() + QStringLiteral(" = %1").arg(l->itemIndex());
    for (QLabel* l : window->findChildren<QLabel*>())
        out << l->objectName() + QStringLiteral(" = ") + l->text();
    return out;
}

QRect inWindow(QWidget* window, QWidget* w, const QRect& r)
{
    return r.translated(w->mapTo(window, QPoint(0, 0)));
}
} // namespace

void pressOpensOnlyItsList(QWidget* window, const QString& pressed, const QString& shape, const QString& list)
{
    auto* target = window->findChild<QWidget*>(pressed);
    QVERIFY2(target, qPrintable(pressed));
    QTest::mousePress(target, Qt::LeftButton);
    QStringList shown, green;
    for (TListBox* l : window->findChildren<TListBox*>())
        if (!l->isHidden())
            shown << l->objectName();
    for (TGainShape* s : window->findChildren<TGainShape*>())
        if (s->brushColor() == QColor(0, 128, 0))
            green << s->objectName();
    QCOMPARE(shown, QStringList{list});
    QCOMPARE(green, QStringList{shape});
}

void pickChangesOnlyItsStage(QWidget* window, const QString& list, const QString& label, int entry,
                             const QString& labelText, bool byKeys)
{
    auto* l = window->findChild<TListBox*>(list);
    QVERIFY2(l, qPrintable(list));
    QVERIFY2(window->findChild<QLabel*>(label), qPrintable(label));
    QStringList expected = stageSnapshot(window);
    for (QString& line : expected) {
        if (line.startsWith(list + QStringLiteral(" = ")))
            line = list + QStringLiteral(" = %1").arg(entry);
        else if (line.startsWith(label + QStringLiteral(" = ")))
            line = label + QStringLiteral(" = ") + labelText;
    }
    if (byKeys) {
        const int from = l->itemIndex();
        QVERIFY(from >= 0 && from != entry);
        for (int i = 0; i < qAbs(entry - from); ++i)
            QTest::keyClick(l, entry > from ? Qt::Key_Down : Qt::Key_Up);
    } else {
        QListWidgetItem* item = l->item(entry);
        QVERIFY(item);
        l->scrollToItem(item);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(item).center());
    }
    QCOMPARE(stageSnapshot(window), expected);
}

void textStandsOverStage(QWidget* window, const QString& picture, const QString& text, const QString& shape)
{
    auto* p = window->findChild<TSignalPathPicture*>(picture);
    auto* s = window->findChild<QWidget*>(shape);
    QVERIFY2(p && s, qPrintable(picture + QLatin1Char(' ') + shape));
    const QRect t = inWindow(window, p, p->textRect(text));
    const QRect r = inWindow(window, s, s->rect());
    QVERIFY2(!t.isEmpty(), qPrintable(text));
    const QString where = QStringLiteral("%1 at %2,%3 %4x%5, %6 at %7,%8")
                              .arg(text).arg(t.x()).arg(t.y()).arg(t.width()).arg(t.height())
                              .arg(shape).arg(r.x()).arg(r.y());
    QVERIFY2(t.bottom() < r.top() && t.bottom() >= r.top() - 20, qPrintable(where));
    QVERIFY2(t.left() <= r.right() && t.right() >= r.left(), qPrintable(where));
}

QByteArray withIndexField(QByteArray frame, int firstByte, int index)
{
    return frame.replace(firstByte - 1, 2, QByteArray::number(index).rightJustified(2, '0'));
}

void addFramingByteRows(int length, const QList<int>& separators)
{
    QTest::newRow("byte 1, STX") << 1 << QByteArray(1, '\x03');
    const QByteArray word("sendGain__");
    for (int i = 0; i < word.size(); ++i) {
        // Another letter of the other case; "_" becomes a blank.
        const char c = word.at(i);
        const char wrong = c == '_' ? ' ' : (QChar::fromLatin1(c).isLower() ? char(c - 32) : char(c + 32));
        QTest::addRow("byte %d, word letter %c", i + 2, c) << i + 2 << QByteArray(1, wrong);
    }
    for (int s : separators)
        QTest::addRow("byte %d, separator", s) << s << QByteArray(";");
    QTest::addRow("byte %d, ETX", length) << length << QByteArray(1, '\x02');
}

QStringList thirteenStageLists()
{
    return {"ListBox_Gain_Handset_Mic", "ListBox_Gain_Headset_Mic", "ListBox_Gain_Tel_in",
            "ListBox_Gain_Handset_out", "ListBox_Gain_Headset_out", "ListBox_Gain_Tel_out",
            "ListBox_Gain_AES_In",      "ListBox_Gain_Line_In",     "ListBox_Gain_AES_out",
            "ListBox_Gain_Line_out",    "ListBox_Gain_Rec_Self",    "ListBox_Gain_Rec_Tel",
            "ListBox_Limiter"};
}

QList<int> listIndexes(QWidget* window, const QStringList& lists)
{
    QList<int> out;
    for (const QString& name : lists) {
        auto* l = window->findChild<TListBox*>(name);
        out << (l ? l->itemIndex() : -2);
    }
    return out;
}

void setListIndexes(QWidget* window, const QStringList& lists, const QList<int>& indexes)
{
    for (int i = 0; i < lists.size(); ++i)
        window->findChild<TListBox*>(lists.at(i))->setItemIndex(indexes.at(i));
}
