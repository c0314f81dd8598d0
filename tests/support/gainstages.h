#pragma once
// Checks shared by the gain window tests.
//
// The stages as the technician meets them: a press on a shape opens that stage's step list
// and no other, a pick in the list (by mouse or by keys) changes that stage's value and
// label and nothing else, and a picture text stands over the stage it names. Every control
// is found by its name in the window, never through the panel that binds them, so a
// binding mixed up inside the window shows.
//
// The checks record their failures through QTest; a caller goes on only while
// !QTest::currentTestFailed().

#include <QByteArray>
#include <QMetaType>
#include <QPair>
#include <QList>
#include <QStringList>
#include <functional>
#include <QString>

class FramedDevice;
class QTestData;
class QCheckBox;
class QPoint;
class QWidget;
class RecordingServices;
class TRadioGroup;

// Shows `window` and presses `pressed` (a stage's shape, or a control that stands in for
// it) with the mouse, in its middle, where nothing may lie over it. Afterwards `list` is
// the only step list of `window` that is shown and `shape` the only green shape.
void pressOpensOnlyItsList(QWidget* window, const QString& pressed, const QString& shape, const QString& list);

// What the window shows at `local` of `target` is `target` itself: nothing lies over it
// and it takes the mouse.
void checkOnTop(QWidget* window, QWidget* target, const QPoint& local);

// Picks entry `entry` of `list`: a click on the entry (where nothing may lie over it), or
// the arrow keys pressed on the list from its current entry. Afterwards `list` selects
// `entry`, `label` reads `labelText`, and no other list of `window` selects another entry
// and no other label reads another text.
void pickChangesOnlyItsStage(QWidget* window, const QString& list, const QString& label, int entry,
                             const QString& labelText, bool byKeys);

// One stage used as a technician uses it: `shape` pressed, entry `pick` of `list` clicked
// with the mouse (`label` then reads `mouseLabel`), then one entry further with the Down
// key (`label` then reads `keyLabel`); after each step only that stage's list and label
// differ from before.
struct StagePick {
    QString shape, list, label;  // component names
    int pick = 0;
    QString mouseLabel;
    QString keyLabel;
};
void pickOnStage(QWidget* window, const StagePick& s);

// The columns of a table of stages: "pressed" (the control pressed), "shape", "list",
// "label" (names), "entry" (picked in the list), "shows" (the label's text then), "byKeys"
// (the pick by arrow keys, else by a click), and "wireByte" (the first byte of the
// stage's two-digit field in APPLY, numbered from 1).
void addStageColumns();
// A row of such a table: `shape` pressed, the list "ListBox_" + `stage` and the label
// "Label_" + `stage`. Further columns follow on the returned row.
QTestData& addStageRow(const char* name, const QString& shape, const QString& stage, int entry, const char* shows,
                       bool byKeys, int wireByte);
// Runs pressOpensOnlyItsList and pickChangesOnlyItsStage on the current row of such a
// table; true when both passed.
bool pressAndPickCurrentRow(QWidget* window);
// For a window that draws its stage texts on the picture "Image_signal_path", with the
// further column "text": the current row's text stands over its shape, the press and the
// pick pass, and APPLY sends `before` with the stage's field at the picked entry and
// nothing else to `device`.
void addPictureStageColumns();
void pictureStageRowApplies(QWidget* window, const FramedDevice& device, const QByteArray& before);

// The text `text` of the signal-path picture `picture` stands right over the shape `shape`:
// it ends at most 20 pixels above the shape's top edge and overlaps it sideways.
void textStandsOverStage(QWidget* window, const QString& picture, const QString& text, const QString& shape);

// `frame` with the two digits of a field starting at byte `firstByte` (numbered from 1)
// replaced by `index`.
QByteArray withIndexField(QByteArray frame, int firstByte, int index);

// Rows "byte N" of a table with the columns "position" (int, from 1) and "wrong" (char as
// QByteArray): each fixed byte of a reply of `length` bytes once replaced by another: STX
// (byte 1), the ten letters of the reply word (bytes 2 to 11), every separator at
// `separators`, and ETX (byte `length`).
void addFramingByteRows(int length, const QList<int>& separators);

// The step lists of the K23817 and K21640 windows in stage order (handset microphone ..
// telephone recording, then the limiter).
QStringList thirteenStageLists();

// The selected entries of the named lists of `window`, and setting them by program.
QList<int> listIndexes(QWidget* window, const QStringList& lists);
void setListIndexes(QWidget* window, const QStringList& lists, const QList<int>& indexes);

// The values of a gain window that its configuration file holds: the named step lists, a
// radio group and a check box (either may be absent).
struct GainFileValues {
    QStringList lists;
    QList<int> indexes;
    QPair<TRadioGroup*, int> radio{nullptr, 0};
    QPair<QCheckBox*, bool> box{nullptr, false};
};

// The columns "indexes" (QList<int>, the lists in the order the caller names them),
// "radio" (int), "box" (bool) and "file" (QByteArray), and the rows for the file of the
// K23817 and K21640 windows: the initial settings (the filter group at `initialFilter`)
// and every end of every range.
void addSaveLoadColumns();
void addThirteenStageFileRows(int initialFilter);
// saveThenLoadAgain with the current row's values for `lists`, `group` and `checkBox`
// (either may be null).
void saveThenLoadCurrentRow(QWidget* window, RecordingServices& services, const QStringList& lists,
                            TRadioGroup* group, QCheckBox* checkBox, const QString& path);

// Sets the window's values by program (`set(false)`), presses SAVE CONFIG FILE (answering
// the dialog with `path`) and compares the file with `file` byte for byte; then changes
// every value (`set(true)`) and presses LOAD CONFIG FILE with the same file, which must
// show no message. The caller then checks that its values are back.
void saveThenLoad(QWidget* window, RecordingServices& services, const QString& path, const QByteArray& file,
                  const std::function<void(bool changed)>& set);

// saveThenLoad with `values`, checking afterwards that they are back.
void saveThenLoadAgain(QWidget* window, RecordingServices& services, const GainFileValues& values,
                       const QString& path, const QByteArray& file);

// A two-entry radio group changed by a click and by each arrow key: the columns "start"
// (the entry selected before), "key" (0: a click on the entry `chosen`) and "chosen"
// (the entry selected after), and the rows, named after the entries' captions.
void addRadioChoiceRows(const QString& first, const QString& second);
// Selects the row's "start" by program, then clicks or presses the key on the line of
// "start"; checks that the group selects "chosen" and shows that line alone checked.
void chooseInRadioGroupCurrentRow(TRadioGroup* group);

Q_DECLARE_METATYPE(StagePick)
