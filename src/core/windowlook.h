#pragma once
// Plain colours for windows, without style sheets: a style sheet on a window sends every
// widget in it through Qt's style-sheet engine, which costs more at start than building
// the widgets themselves.

#include <QColor>

class QWidget;

// Paints `colour` under `w`'s own content, and nowhere else: its children keep their
// palettes, as with a style-sheet rule that names only `w`.
void paintBackground(QWidget* w, const QColor& colour);

// Gives every label under `root` that text colour.
void setLabelTextColour(QWidget* root, const QColor& colour);


class QLabel;

// Sizes a label to its text exactly as QWidget::adjustSize() would. A plain one-line label
// is measured once; adjustSize() lays the text out three times over (minimum, maximum and
// natural width), which adds up on a window with dozens of labels.
void fitLabelToText(QLabel* label);
