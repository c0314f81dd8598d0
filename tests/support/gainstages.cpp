/*
 * Helpers for data-driven Qt Test checks of the gain windows. Column and row builders describe
 * each stage: the shape to press, its list and label, and the wire byte that carries its index.
 * The *CurrentRow functions fetch a row and run the check. Pressing a shape must open only its
 * list and turn only that shape green, and a pick must change only that list and label. Values
 * written, saved and loaded must come back unchanged. QVERIFY and QCOMPARE return only from the
 * helper that fails, so chaining helpers check QTest::currentTestFailed() between steps.
 */
#include "gainstages.h"

#include "core/lclwidgets.h"
#include "devicemodel.h"
#include "gain/gainwidgets.h"
#include "recorder.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

namespace {
// Every step list's entry and every label's text of a window, in the window's own order.
QStringList stageSnapshot(QWidget* window)
{
    // Lines read like "ListBox_Gain_Tel_in = 20". Comparing two snapshots shows any list or label
    // that changed besides the expected one.
    QStringList out;
    for (TListBox* l : window->findChildren<TListBox*>())
        out << l->objectName() + QStringLiteral(" = %1").arg(l->itemIndex());
    for (QLabel* l : window->findChildren<QLabel*>())
        out << l->objectName() + QStringLiteral(" = ") + l->text();
    return out;
}

QRect inWindow(QWidget* window, QWidget* w, const QRect& r)
{
    // Moves a rectangle from w's coordinates into the window's, so rectangles of different widgets
    // can be compared.
    return r.translated(w->mapTo(window, QPoint(0, 0)));
}
} // namespace

void checkOnTop(QWidget* window, QWidget* target, const QPoint& local)
{
    // childAt returns the deepest widget at the point, so the check also fails when a child of
    // target covers it. The message names what lies there instead.
    QWidget* top = window->childAt(target->mapTo(window, local));
    QVERIFY2(top == target, qPrintable(target->objectName() + QStringLiteral(" lies under ")
                                       + (top ? top->objectName() + QStringLiteral(" (") + top->metaObject()->className()
                                                    + QLatin1Char(')')
                                              : QStringLiteral("nothing"))));
}

void pressOpensOnlyItsList(QWidget* window, const QString& pressed, const QString& shape, const QString& list)
{
    auto* target = window->findChild<QWidget*>(pressed);
    QVERIFY2(target, qPrintable(pressed));
    // Shown, so that the window's layout has placed what it holds; nothing may lie over the
    // place the technician presses.
    window->show();
    QVERIFY2(target->isVisibleTo(window), qPrintable(pressed + QStringLiteral(" is not shown")));
    checkOnTop(window, target, target->rect().center());
    // Only a press is sent, so the list must open on press.
    QTest::mousePress(target, Qt::LeftButton);
    QStringList shown, green;
    // Afterwards exactly one list may be unhidden and exactly one shape may be green (0, 128, 0).
    // Any other count fails the comparisons.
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
    // The expected state is the current snapshot with only this list's index and this label's text
    // replaced.
    QStringList expected = stageSnapshot(window);
    for (QString& line : expected) {
        if (line.startsWith(list + QStringLiteral(" = ")))
            line = list + QStringLiteral(" = %1").arg(entry);
        else if (line.startsWith(label + QStringLiteral(" = ")))
            line = label + QStringLiteral(" = ") + labelText;
    }
    if (byKeys) {
        // The list needs a current entry other than the target, then gets one arrow press per
        // step; from 20 to 23 takes three Down presses.
        const int from = l->itemIndex();
        QVERIFY(from >= 0 && from != entry);
        for (int i = 0; i < qAbs(entry - from); ++i)
            QTest::keyClick(l, entry > from ? Qt::Key_Down : Qt::Key_Up);
    } else {
        QListWidgetItem* item = l->item(entry);
        QVERIFY(item);
        // Scrolling first brings the entry into the viewport, so its rectangle can be clicked.
        l->scrollToItem(item);
        const QPoint at = l->visualItemRect(item).center();
        checkOnTop(window, l->viewport(), at);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // The whole snapshot is compared, so a pick that also changed another list or label fails.
    QCOMPARE(stageSnapshot(window), expected);
}

void pickOnStage(QWidget* window, const StagePick& s)
{
    // The shape is both what is pressed and what must turn green. After the mouse pick the list
    // stands at s.pick, so the key pass reaches s.pick + 1 with one Down press.
    pressOpensOnlyItsList(window, s.shape, s.shape, s.list);
    if (!QTest::currentTestFailed())
        pickChangesOnlyItsStage(window, s.list, s.label, s.pick, s.mouseLabel, false);
    if (!QTest::currentTestFailed())
        pickChangesOnlyItsStage(window, s.list, s.label, s.pick + 1, s.keyLabel, true);
}

void addStageColumns()
{
    // Rows must give their values in this order. wireByte is the 1-based byte of the written frame
    // that carries the stage's two-digit index.
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("shows");
    QTest::addColumn<bool>("byKeys");
    QTest::addColumn<int>("wireByte");
}

QTestData& addStageRow(const char* name, const QString& shape, const QString& stage, int entry, const char* shows,
                       bool byKeys, int wireByte)
{
    // The shape fills both "pressed" and "shape". Stage "Gain_Tel_in" gives "ListBox_Gain_Tel_in"
    // and "Label_Gain_Tel_in".
    return QTest::newRow(name) << shape << shape << QStringLiteral("ListBox_") + stage << QStringLiteral("Label_") + stage
                               << entry << QString::fromLatin1(shows) << byKeys << wireByte;
}

bool pressAndPickCurrentRow(QWidget* window)
{
    QFETCH(QString, pressed);
    QFETCH(QString, shape);
    QFETCH(QString, list);
    QFETCH(QString, label);
    QFETCH(int, entry);
    QFETCH(QString, shows);
    QFETCH(bool, byKeys);
    // wireByte is not fetched here; pictureStageRowApplies fetches it for the written frame.
    pressOpensOnlyItsList(window, pressed, shape, list);
    if (!QTest::currentTestFailed())
        pickChangesOnlyItsStage(window, list, label, entry, shows, byKeys);
    // Tells callers whether to go on, since a failure inside stops only the helper that failed.
    return !QTest::currentTestFailed();
}

void addPictureStageColumns()
{
    addStageColumns();
    // Added after the stage columns, so picture rows give their text as the last value.
    QTest::addColumn<QString>("text");
}

void pictureStageRowApplies(QWidget* window, const FramedDevice& device, const QByteArray& before)
{
    QFETCH(QString, shape);
    QFETCH(QString, text);
    QFETCH(int, entry);
    QFETCH(int, wireByte);
    textStandsOverStage(window, QStringLiteral("Image_signal_path"), text, shape);
    if (!pressAndPickCurrentRow(window))
        return;
    // The write must send exactly one frame: `before` with this stage's index at wireByte. So the
    // device's frame log must be empty beforehand, and every other byte must be unchanged.
    window->findChild<QPushButton*>(QStringLiteral("btn_write_GAIN_values"))->click();
    QCOMPARE(device.frames(), QList<QByteArray>{withIndexField(before, wireByte, entry)});
}

void textStandsOverStage(QWidget* window, const QString& picture, const QString& text, const QString& shape)
{
    auto* p = window->findChild<TSignalPathPicture*>(picture);
    auto* s = window->findChild<QWidget*>(shape);
    QVERIFY2(p && s, qPrintable(picture + QLatin1Char(' ') + shape));
    const QRect t = inWindow(window, p, p->textRect(text));
    const QRect r = inWindow(window, s, s->rect());
    // An empty text rectangle fails the row.
    QVERIFY2(!t.isEmpty(), qPrintable(text));
    const QString where = QStringLiteral("%1 at %2,%3 %4x%5, %6 at %7,%8")
                              .arg(text).arg(t.x()).arg(t.y()).arg(t.width()).arg(t.height())
                              .arg(shape).arg(r.x()).arg(r.y());
    // The text must end at most 20 pixels above the shape and overlap it horizontally. With the
    // shape's top at 200, the text's bottom must lie in 180..199.
    QVERIFY2(t.bottom() < r.top() && t.bottom() >= r.top() - 20, qPrintable(where));
    QVERIFY2(t.left() <= r.right() && t.right() >= r.left(), qPrintable(where));
}

QByteArray withIndexField(QByteArray frame, int firstByte, int index)
{
    // firstByte is 1-based, so index 5 at byte 12 puts "05" into bytes 12-13. Indexes 0 to 99 keep
    // the frame's length.
    return frame.replace(firstByte - 1, 2, QByteArray::number(index).rightJustified(2, '0'));
}

void addFramingByteRows(int length, const QList<int>& separators)
{
    // The current test needs an int column and a QByteArray column. Each row spoils one framing
    // byte of a "sendGain__" reply of `length` bytes, and STX and ETX are swapped for each other.
    QTest::newRow("byte 1, STX") << 1 << QByteArray(1, '\x03');
    const QByteArray word("sendGain__");
    for (int i = 0; i < word.size(); ++i) {
        // Another letter of the other case; "_" becomes a blank.
        const char c = word.at(i);
        // Word letters start at byte 2: "s" becomes "S", "G" at byte 6 becomes "g", and each "_"
        // becomes a blank.
        const char wrong = c == '_' ? ' ' : (QChar::fromLatin1(c).isLower() ? char(c - 32) : char(c + 32));
        QTest::addRow("byte %d, word letter %c", i + 2, c) << i + 2 << QByteArray(1, wrong);
    }
    for (int s : separators)
        QTest::addRow("byte %d, separator", s) << s << QByteArray(";");
    QTest::addRow("byte %d, ETX", length) << length << QByteArray(1, '\x02');
}

QStringList thirteenStageLists()
{
    // The order is that of the first 13 fields of the settings file: 12 gains, then the limiter.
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
        // -2 marks a list that was not found, so a missing list makes the comparison fail.
        out << (l ? l->itemIndex() : -2);
    }
    return out;
}

void setListIndexes(QWidget* window, const QStringList& lists, const QList<int>& indexes)
{
    // lists and indexes must be of equal length, and every named list must exist.
    for (int i = 0; i < lists.size(); ++i)
        window->findChild<TListBox*>(lists.at(i))->setItemIndex(indexes.at(i));
}

void saveThenLoad(QWidget* window, RecordingServices& services, const QString& path, const QByteArray& file,
                  const std::function<void(bool changed)>& set)
{
    set(false);
    // Each path is queued before its click, and the saved file is read right after the save click.
    services.saveAnswers << path;
    window->findChild<QPushButton*>(QStringLiteral("btn_save_GAIN_cfg"))->click();
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The saved bytes must equal `file` exactly, CR LF included.
    QCOMPARE(f.readAll(), file);
    f.close();

    set(true);
    services.openAnswers << path;
    window->findChild<QPushButton*>(QStringLiteral("btn_load_GAIN_cfg"))->click();
    // A load that reports any message fails. The restored values are checked by the caller.
    QCOMPARE(services.messages, QStringList());
}

void saveThenLoadAgain(QWidget* window, RecordingServices& services, const GainFileValues& values,
                       const QString& path, const QByteArray& file)
{
    saveThenLoad(window, services, path, file, [&](bool changed) {
        // The changed state moves every list to 5, flips the radio group and inverts the check
        // box, so a load that leaves the controls alone cannot pass. For box true, the box is
        // checked while saving and unchecked before loading.
        setListIndexes(window, values.lists, changed ? QList<int>(values.lists.size(), 5) : values.indexes);
        if (values.radio.first)
            values.radio.first->setItemIndex(changed ? 1 - values.radio.second : values.radio.second);
        if (values.box.first)
            values.box.first->setChecked(values.box.second != changed);
    });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(listIndexes(window, values.lists), values.indexes);
    if (values.radio.first)
        QCOMPARE(values.radio.first->itemIndex(), values.radio.second);
    if (values.box.first)
        QCOMPARE(values.box.first->isChecked(), values.box.second);
}

void addSaveLoadColumns()
{
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<int>("radio");
    QTest::addColumn<bool>("box");
    QTest::addColumn<QByteArray>("file");
}

void addThirteenStageFileRows(int initialFilter)
{
    addSaveLoadColumns();
    // A file is one line: 12 gains, the limiter, the filter and the check box, each followed by
    // ",", then CR LF. The initial row with filter 1 ends "20,0,1,0,\r\n".
    QTest::newRow("initial settings") << QList<int>{20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 0} << initialFilter
                                      << false
                                      << "20,20,20,20,20,20,20,20,20,20,20,20,0," + QByteArray::number(initialFilter)
                                             + ",0,\r\n";
    // Together the rows cover gains 0 and 40 in every list, limiter 0 and 20, both filter choices
    // and both box states.
    QTest::newRow("range ends") << QList<int>{0, 40, 0, 40, 0, 40, 0, 40, 0, 40, 0, 40, 20} << 1 << true
                                << QByteArray("0,40,0,40,0,40,0,40,0,40,0,40,20,1,1,\r\n");
    QTest::newRow("other range ends") << QList<int>{40, 0, 40, 0, 40, 0, 40, 0, 40, 0, 40, 0, 0} << 0 << false
                                      << QByteArray("40,0,40,0,40,0,40,0,40,0,40,0,0,0,0,\r\n");
}

void saveThenLoadCurrentRow(QWidget* window, RecordingServices& services, const QStringList& lists,
                            TRadioGroup* group, QCheckBox* checkBox, const QString& path)
{
    QFETCH(QList<int>, indexes);
    QFETCH(int, radio);
    QFETCH(bool, box);
    QFETCH(QByteArray, file);
    // group or checkBox may be null; saveThenLoadAgain then skips that control.
    saveThenLoadAgain(window, services, {lists, indexes, {group, radio}, {checkBox, box}}, path, file);
}

void addRadioChoiceRows(const QString& first, const QString& second)
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("chosen");
    // key 0 means a mouse click on the button at `chosen`. Any other key is pressed on the button
    // at `start`.
    auto row = [](const QString& name, int start, int key, int chosen) {
        QTest::newRow(qPrintable(name)) << start << key << chosen;
    };
    row(QStringLiteral("click ") + second, 0, 0, 1);
    row(QStringLiteral("click ") + first, 1, 0, 0);
    row(QStringLiteral("Down from ") + first, 0, Qt::Key_Down, 1);
    row(QStringLiteral("Right from ") + first, 0, Qt::Key_Right, 1);
    row(QStringLiteral("Up from ") + second, 1, Qt::Key_Up, 0);
    row(QStringLiteral("Left from ") + second, 1, Qt::Key_Left, 0);
    // With two buttons, Down from the second is expected to wrap round to the first.
    row(QStringLiteral("Down from ") + second + QStringLiteral(", round the end"), 1, Qt::Key_Down, 0);
}

void chooseInRadioGroupCurrentRow(TRadioGroup* group)
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, chosen);
    group->setItemIndex(start);
    if (key)
        QTest::keyClick(group->button(start), Qt::Key(key));
    else  // on the round indicator: a short caption ends before the line's middle
        QTest::mouseClick(group->button(chosen), Qt::LeftButton, Qt::NoModifier, QPoint(8, 10));
    QCOMPARE(group->itemIndex(), chosen);
    // Both buttons are checked, the chosen one on and the other off. This assumes a group of
    // exactly two buttons, 0 and 1.
    QVERIFY(group->button(chosen)->isChecked());
    QVERIFY(!group->button(1 - chosen)->isChecked());
}
