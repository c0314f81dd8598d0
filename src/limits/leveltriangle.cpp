/*
 * Paints the shape as a filled, outline-free triangle pointing right, in the shape's brush colour.
 */
#include "limits/leveltriangle.h"

#include <QPainter>

void TLevelTriangle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(brushColor());
    const QRectF r(rect());
    // Left edge at full height and the apex at the middle of the right edge.
    p.drawPolygon(QPolygonF{r.topLeft(), QPointF(r.right(), r.center().y()), r.bottomLeft()});
}
