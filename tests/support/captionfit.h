#pragma once
// Captions that do not fit their fixed-size controls in the window's font: the names of
// the labels and buttons whose text would be cut (buttons keep two pixels on each side;
// italic overhang counts).

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QWidget>

inline int captionWidth(const QWidget* w, const QString& text)
{
    const QFontMetrics fm(w->font());
    return qMax(fm.horizontalAdvance(text), fm.boundingRect(text).width());
}

inline bool captionFits(const QWidget* w, const QString& text)
{
    const int margin = qobject_cast<const QAbstractButton*>(w) ? 4 : 0;
    return captionWidth(w, text) + margin <= w->width();
}

inline QStringList cutCaptions(const QWidget* window)
{
    QStringList cut;
    for (const QLabel* l : window->findChildren<QLabel*>())
        if (!captionFits(l, l->text()))
            cut << l->objectName();
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (!captionFits(b, b->text()))
            cut << b->objectName();
    return cut;
}
