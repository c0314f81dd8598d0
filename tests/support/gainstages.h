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
#include <QList>
#include <QStringList>
#include <QString>

class QWidget;

// Presses `pressed` (a stage's shape, or a control that stands in for it) with the mouse.
// Afterwards `list` is the only step list of `window` that is shown and `shape` the only
// green shape.
void pressOpensOnlyItsList(QWidget* window, const QString& pressed, const QString& shape, const QString& list);

// Picks entry `entry` of `list`: a click on the entry, or the arrow keys pressed on the list
// from its current entry. Afterwards `list` selects `entry`, `label` reads `labelText`, and
// no other list of `window` selects another entry and no other label reads another text.
void pickChangesOnlyItsStage(QWidget* window, const QString& list, const QString& label, int entry,
                             const QString& labelText, bool byKeys);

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
