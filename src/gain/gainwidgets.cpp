#include "gain/gainwidgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

TGainShape::TGainShape(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
}

void TGainShape::setBrushColor(const QColor& c)
{
    m_brush = c;
    update();
}

void TGainShape::paintEvent(QPaintEvent*)
{
    if (m_form == Transparent)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(m_brush);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    switch (m_form) {
    case Triangle: {
        QPolygonF t;
        t << r.topLeft() << QPointF(r.right(), r.center().y()) << r.bottomLeft();
        p.drawPolygon(t);
        break;
    }
    case Rectangle:
        p.drawRect(r);
        break;
    case RoundedSquare:
        p.drawRoundedRect(r, 8, 8);
        break;
    case Circle:
        p.drawEllipse(r);
        break;
    case Transparent:
        break;
    }
}

void TGainShape::mousePressEvent(QMouseEvent* e)
{
    e->accept();
    emit mouseDown();
}

TSignalPathPicture::TSignalPathPicture(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TSignalPathPicture::addLine(const QPoint& a, const QPoint& b, bool arrow)
{
    m_lines.append({QLineF(a, b), arrow});
    update();
}

void TSignalPathPicture::addBlock(const QRect& r, const QString& caption, const QColor& fill)
{
    m_blocks.append({r, caption, fill, false});
    update();
}

void TSignalPathPicture::addDevice(const QRect& r, const QString& caption)
{
    m_blocks.append({r, caption, QColor(220, 220, 220), true});
    update();
}

void TSignalPathPicture::addText(const QPoint& at, const QString& text, int pointSize, bool bold)
{
    m_texts.append({at, text, pointSize, bold});
    update();
}

QStringList TSignalPathPicture::texts() const
{
    QStringList out;
    for (const Text& t : m_texts)
        out << t.text;
    return out;
}

void TSignalPathPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(Qt::black, 2));
    for (const Line& l : m_lines) {
        p.drawLine(l.l);
        if (l.arrow) {
            const qreal a = qAtan2(l.l.dy(), l.l.dx());
            const QPointF tip = l.l.p2();
            QPolygonF head;
            head << tip << tip - QPointF(qCos(a - 0.4) * 10, qSin(a - 0.4) * 10)
                 << tip - QPointF(qCos(a + 0.4) * 10, qSin(a + 0.4) * 10);
            p.setBrush(Qt::black);
            p.drawPolygon(head);
        }
    }
    for (const Block& b : m_blocks) {
        p.setPen(QPen(Qt::black, b.device ? 1 : 2));
        p.setBrush(b.fill);
        if (b.device)
            p.drawRoundedRect(b.r, 10, 10);
        else
            p.drawRect(b.r);
        QFont f = font();
        f.setPointSize(8);
        f.setBold(!b.device);
        p.setFont(f);
        p.drawText(b.r, Qt::AlignCenter | Qt::TextWordWrap, b.caption);
    }
    p.setPen(Qt::black);
    for (const Text& t : m_texts) {
        QFont f = font();
        f.setPointSize(t.size);
        f.setBold(t.bold);
        p.setFont(f);
        p.drawText(t.at, t.text);
    }
}

TFilterPicture::TFilterPicture(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TFilterPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
    const qreal mid = r.center().y();
    p.setPen(QPen(Qt::black, 2));
    if (!m_drawn) {
        // No filter in the path: the line runs straight through.
        p.drawLine(QPointF(rect().left(), mid), QPointF(rect().right(), mid));
        p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        return;
    }
    p.drawLine(QPointF(rect().left(), mid), QPointF(r.left(), mid));
    p.drawLine(QPointF(r.right(), mid), QPointF(rect().right(), mid));
    p.setBrush(QColor(200, 230, 255));
    p.drawRect(r);
    // A band-pass curve inside the block.
    QPainterPath curve;
    const QRectF c = r.adjusted(6, 8, -6, -10);
    curve.moveTo(c.left(), c.bottom());
    curve.cubicTo(c.left() + c.width() * 0.25, c.bottom(), c.left() + c.width() * 0.25, c.top(), c.center().x(), c.top());
    curve.cubicTo(c.right() - c.width() * 0.25, c.top(), c.right() - c.width() * 0.25, c.bottom(), c.right(), c.bottom());
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
}
