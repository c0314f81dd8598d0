/*
 * Extends the signal path picture with extra drawn symbols. Lines, blocks and texts go to the base
 * class's own adders. Dashed lines and blocks, amplifiers, summing points, switches and meters are
 * kept as Items and painted over the base picture on every paint. Every coordinate is shifted by
 * -pos() when it is added, turning window coordinates into the diagram's own. Because of this, the
 * diagram must already stand at its place before anything is added; a later move does not shift
 * the stored items.
 */
#include "gain/blockdiagram.h"

#include <QPainter>

TBlockDiagram::TBlockDiagram(QWidget* parent) : TSignalPathPicture(parent) {}

void TBlockDiagram::line(const QPoint& a, const QPoint& b, bool arrow)
{
    // The same -pos() shift is applied before the base class's adders, so all symbols share one
    // coordinate system.
    addLine(a - pos(), b - pos(), arrow);
}

void TBlockDiagram::block(const QRect& r, const QString& caption, const QColor& fill)
{
    addBlock(r.translated(-pos()), caption, fill);
}

void TBlockDiagram::text(const QPoint& at, const QString& text, int pointSize)
{
    addText(at - pos(), text, pointSize, true);
}

void TBlockDiagram::add(Kind kind, const QRect& r, const QLineF& l, const QString& caption)
{
    // Every add triggers a repaint, so symbols appear as they are added.
    m_items.append({kind, r.translated(-pos()), l.translated(-pos()), caption});
    update();
}

void TBlockDiagram::dashedLine(const QPoint& a, const QPoint& b)
{
    // The line is passed as given in window coordinates; add() shifts it.
    add(DashedLine, QRect(), QLineF(a, b), QString());
}

void TBlockDiagram::dashedBlock(const QRect& r, const QString& caption)
{
    add(DashedBlock, r, QLineF(), caption);
}

void TBlockDiagram::amplifier(const QRect& r)
{
    add(Amplifier, r, QLineF(), QString());
}

void TBlockDiagram::sum(const QPoint& centre, int radius)
{
    // Example: centre (100, 50) with radius 14 gives the rectangle (86, 36, 28, 28).
    add(Sum, QRect(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), QLineF(), QString());
}

void TBlockDiagram::pushSwitch(const QRect& r)
{
    add(PushSwitch, r, QLineF(), QString());
}

void TBlockDiagram::meter(const QRect& r)
{
    add(Meter, r, QLineF(), QString());
}

void TBlockDiagram::paintEvent(QPaintEvent* e)
{
    // The base picture is painted first, so these items lie on top of it.
    TSignalPathPicture::paintEvent(e);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (const Item& it : m_items) {
        switch (it.kind) {
        case DashedLine:
            p.setPen(QPen(Qt::black, 2, Qt::DashDotLine));
            p.drawLine(it.l);
            break;
        case DashedBlock: {
            p.setPen(QPen(Qt::black, 2, Qt::DashDotLine));
            p.setBrush(Qt::white);
            p.drawRect(it.r);
            QFont f = font();
            f.setPointSize(8);
            f.setBold(true);
            p.setFont(f);
            p.drawText(it.r, Qt::AlignCenter, it.caption);
            break;
        }
        case Amplifier: {
            p.setPen(QPen(Qt::black, 2));
            p.setBrush(QColor(230, 230, 230));
            const QRectF r(it.r);
            // A triangle with the full left edge, pointing right to the middle of the right edge.
            p.drawPolygon(QPolygonF({r.topLeft(), QPointF(r.right(), r.center().y()), r.bottomLeft()}));
            break;
        }
        case Sum: {
            p.setPen(QPen(Qt::black, 2));
            p.setBrush(Qt::white);
            p.drawEllipse(it.r);
            const QPointF c = QRectF(it.r).center();
            // Each arm of the plus runs a quarter of the width from the centre. With radius 14 the
            // width is 28, so a is 7 and each stroke is 14 long.
            const qreal a = it.r.width() / 4.0;
            p.drawLine(QPointF(c.x() - a, c.y()), QPointF(c.x() + a, c.y()));
            p.drawLine(QPointF(c.x(), c.y() - a), QPointF(c.x(), c.y() + a));
            break;
        }
        case PushSwitch: {
            p.setPen(QPen(Qt::black, 2));
            p.setBrush(QColor(200, 200, 200));
            p.drawRoundedRect(it.r, 4, 4);
            // The LED is a third of the smaller side, centred horizontally and 3 px below the top.
            // A 30x24 switch gets an 8 px LED.
            const int d = qMin(it.r.width(), it.r.height()) / 3;
            p.setBrush(QColor(255, 60, 40));
            p.drawEllipse(QRect(it.r.center().x() - d / 2, it.r.top() + 3, d, d));
            break;
        }
        case Meter: {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(QColor(30, 30, 30));
            p.drawRect(it.r);
            // Eight bars share the width inside a 3 px border: five green, two yellow and one red.
            // Heights rise from 2/10 to 9/10 of the inner height. Each bar leaves 1 px on each
            // side, so a 46 px meter has 5 px slots with 3 px bars.
            const int bars = 8;
            const qreal w = (it.r.width() - 6.0) / bars;
            for (int i = 0; i < bars; ++i) {
                const QColor c = i < 5 ? QColor(40, 200, 60) : (i < 7 ? QColor(240, 200, 0) : QColor(230, 40, 30));
                const qreal h = (it.r.height() - 6.0) * (i + 2) / (bars + 2);
                p.fillRect(QRectF(it.r.left() + 3 + i * w + 1, it.r.bottom() - 3 - h, w - 2, h), c);
            }
            break;
        }
        }
    }
}
