#include "core/windowlook.h"

#include <QEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace {

// Fills the area a paint event is about before the widget paints itself into it.
class BackgroundFill : public QObject {
public:
    BackgroundFill(QWidget* w, const QColor& colour) : QObject(w), m_colour(colour) { w->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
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
    new BackgroundFill(w, colour);
}

void setLabelTextColour(QWidget* root, const QColor& colour)
{
    for (QLabel* label : root->findChildren<QLabel*>()) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, colour);
        label->setPalette(p);
    }
}

