/*
 * Colours and sizes window widgets without style sheets. paintBackground attaches a small filter
 * object to the widget, which fills each paint area before the widget draws. setLabelTextColour
 * changes the text colour in every label's palette. fitLabelToText measures a simple label once
 * and hands any other label to adjustSize().
 */
#include "core/windowlook.h"

#include <QEvent>
#include <QLabel>
#include <QMovie>
#include <QPicture>
#include <QTextDocument>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace {

// Fills the area a paint event is about before the widget paints itself into it.
class BackgroundFill : public QObject {
public:
    // Parented to the widget, so it is deleted with it; the filter is installed at once.
    BackgroundFill(QWidget* w, const QColor& colour) : QObject(w), m_colour(colour) { w->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the widget's own paint events are filled; children get their own paint events and
        // are left alone. Returning false lets the widget still paint itself over the fill.
        if (event->type() == QEvent::Paint && watched == parent()) {
            QPainter p(static_cast<QWidget*>(watched));
            p.fillRect(static_cast<QPaintEvent*>(event)->rect(), m_colour);
        }
        return false;
    }

private:
    QColor m_colour;
};

} // namespace

void paintBackground(QWidget* w, const QColor& colour)
{
    // The widget owns the new object, so nothing is returned or kept.
    new BackgroundFill(w, colour);
}

void setLabelTextColour(QWidget* root, const QColor& colour)
{
    // findChildren searches recursively, so labels in nested containers are coloured too.
    for (QLabel* label : root->findChildren<QLabel*>()) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, colour);
        label->setPalette(p);
    }
}


void fitLabelToText(QLabel* label)
{
    label->ensurePolished();
    const QString text = label->text();
    const bool plain = label->textFormat() == Qt::PlainText
                       || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(text));
    // Rich text, wrapping, an image, a buddy, a margin, an indent, a frame, right-to-left layout,
    // a layout of its own or empty text each send the label to adjustSize().
    const bool oneMeasure = plain && !text.isEmpty() && !label->wordWrap() && label->pixmap().isNull() && !label->movie()
                            && label->picture().isNull() && !label->buddy() && label->margin() == 0
                            && label->indent() <= 0 && label->frameWidth() == 0
                            && label->layoutDirection() == Qt::LeftToRight && !label->layout();
    if (!oneMeasure) {
        label->adjustSize();
        return;
    }
    // The label's own natural size: its text at the width it needs, within a 2000 px box.
    const int flags = int(label->alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter));
    const QMargins m = label->contentsMargins();
    const QRect br = label->fontMetrics().boundingRect(0, 0, 2000 - (m.left() + m.right()), 2000, flags, text);
    // Example: text 40x14 with margins of 2 on every side gives 44x18, raised to the label's
    // minimum size where that is larger.
    const QSize size = (br.size() + QSize(m.left() + m.right(), m.top() + m.bottom())).expandedTo(label->minimumSize());
    if (size.isValid())
        label->resize(size);
}
