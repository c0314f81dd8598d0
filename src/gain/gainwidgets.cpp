/*
 * Paints the gain window's parts. TGainShape draws one outline filled with its brush colour and
 * emits `mouseDown` on a press; the panel reads that colour back as the stage's selection state.
 * TSignalPathPicture collects lines, blocks, device boxes, symbols and texts, then paints them in
 * that order on a background colour. Later layers cover earlier ones, and mouse events pass
 * through it to what lies beneath. TFilterPicture draws either a filter block with a band-pass
 * curve or a plain through-line.
 */
#include "gain/gainwidgets.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

TGainShape::TGainShape(QWidget* parent) : QWidget(parent)
{
    // Only the drawn outline shows; the area around it shows what lies behind the widget.
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
}

void TGainShape::setBrushColor(const QColor& c)
{
    m_brush = c;
    // Schedules a repaint so the new fill appears.
    update();
}

void TGainShape::paintEvent(QPaintEvent*)
{
    // A Transparent shape paints nothing but still takes presses, so it works as an invisible
    // click area.
    if (m_form == Transparent)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(m_brush);
    // The half-pixel inset keeps the 1-pixel pen inside the widget. A 40×20 widget draws from
    // (0.5, 0.5) to (39.5, 19.5).
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    switch (m_form) {
    case Triangle: {
        QPolygonF t;
        // The triangle points right: its apex is the midpoint of the right edge.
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
    // Accepted so the press is not passed on to the parent.
    e->accept();
    emit mouseDown();
}

TSignalPathPicture::TSignalPathPicture(QWidget* parent) : QWidget(parent)
{
    // Mouse events go to the widgets beneath, so stage shapes over the picture still get their
    // clicks.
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
    // Device boxes get a fixed grey fill. `paintEvent` draws them rounded, with a thinner pen and
    // a non-bold caption.
    m_blocks.append({r, caption, QColor(220, 220, 220), true});
    update();
}

void TSignalPathPicture::addText(const QPoint& at, const QString& text, int pointSize, bool bold)
{
    m_texts.append({at, text, pointSize, bold});
    update();
}

void TSignalPathPicture::addSymbol(const QRect& r, Symbol s)
{
    m_symbols.append({r, s});
    update();
}

static void paintSymbol(QPainter& p, const QRectF& r, TSignalPathPicture::Symbol s)
{
    p.setPen(QPen(Qt::black, 1.5));
    switch (s) {
    case TSignalPathPicture::Microphone: {
        // A capsule on a stand.
        const qreal w = r.width() * 0.36;
        // The head is 36% of the width and 55% of the height, rounded by half its width into a
        // capsule. In a 50×40 rectangle it is 18×22.
        const QRectF head(r.center().x() - w / 2, r.top(), w, r.height() * 0.55);
        p.setBrush(QColor(90, 90, 90));
        p.drawRoundedRect(head, w / 2, w / 2);
        p.setBrush(Qt::NoBrush);
        const QRectF yoke(head.left() - 6, head.top() + head.height() * 0.4, head.width() + 12, head.height() * 0.8);
        // Qt angles are in sixteenths of a degree; starting at 180° and spanning 180° draws the
        // lower half, a U under the head.
        p.drawArc(yoke, 180 * 16, 180 * 16);
        const qreal x = r.center().x();
        p.drawLine(QPointF(x, yoke.bottom()), QPointF(x, r.bottom() - 2));
        p.drawLine(QPointF(x - w * 0.8, r.bottom() - 2), QPointF(x + w * 0.8, r.bottom() - 2));
        break;
    }
    case TSignalPathPicture::Connector: {
        // A round socket seen from the front: housing, latch and three contacts.
        const qreal d = qMin(r.width(), r.height());
        // A square of side min(width, height), centred, so the socket stays round in any
        // rectangle.
        const QRectF c(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
        p.setBrush(QColor(200, 200, 205));
        p.drawEllipse(c);
        p.setBrush(QColor(60, 60, 60));
        // The inner face is inset by 12% of the diameter on each side.
        p.drawEllipse(c.adjusted(d * 0.12, d * 0.12, -d * 0.12, -d * 0.12));
        p.setBrush(QColor(230, 200, 80));
        const qreal k = d * 0.09;
        for (const QPointF& at : {QPointF(c.center().x() - d * 0.2, c.center().y() - d * 0.08),
                                  QPointF(c.center().x() + d * 0.2, c.center().y() - d * 0.08),
                                  QPointF(c.center().x(), c.center().y() + d * 0.2)})
            p.drawEllipse(at, k, k);
        p.setBrush(QColor(200, 200, 205));
        // The latch tab sits on the top edge and rises 2 pixels above the housing.
        p.drawRect(QRectF(c.center().x() - d * 0.08, c.top() - 2, d * 0.16, d * 0.14));
        break;
    }
    case TSignalPathPicture::Headphones: {
        // A headband over two ear cups.
        const QRectF band = r.adjusted(r.width() * 0.1, 0, -r.width() * 0.1, -r.height() * 0.2);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::black, 4));
        // Draws the upper half of the band with a 4-pixel pen, then restores the thin pen for the
        // cups.
        p.drawArc(band, 0, 180 * 16);
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(QColor(70, 70, 70));
        const qreal cw = r.width() * 0.22, ch = r.height() * 0.45;
        // Each cup is centred horizontally on one end of the band.
        p.drawRoundedRect(QRectF(band.left() - cw / 2, band.center().y() - ch * 0.1, cw, ch), 5, 5);
        p.drawRoundedRect(QRectF(band.right() - cw / 2, band.center().y() - ch * 0.1, cw, ch), 5, 5);
        break;
    }
    case TSignalPathPicture::SummingPoint: {
        p.setBrush(QColor(255, 140, 0));
        p.drawRect(r);
        QFont f = p.font();
        // The glyph's pixel size is 70% of the box height, so it scales with the rectangle.
        f.setPixelSize(int(r.height() * 0.7));
        f.setBold(true);
        p.setFont(f);
        p.drawText(r, Qt::AlignCenter, QString(QChar(0x03A3)));
        break;
    }
    }
}

QStringList TSignalPathPicture::texts() const
{
    QStringList out;
    for (const Text& t : m_texts)
        out << t.text;
    return out;
}

QFont TSignalPathPicture::textFont(const Text& t) const
{
    QFont f = font();
    f.setPointSize(t.size);
    f.setBold(t.bold);
    return f;
}

QRect TSignalPathPicture::textRect(const QString& text) const
{
    for (const Text& t : m_texts)
        if (t.text == text)
            return QFontMetrics(textFont(t)).boundingRect(t.text).translated(t.at);
    return QRect();
}

void TSignalPathPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Layers in order: background, lines, blocks, symbols, texts. Blocks cover line ends that
    // reach inside them, and texts are drawn on top of everything.
    p.fillRect(rect(), m_background);
    p.setPen(QPen(Qt::black, m_lineWidth));
    for (const Line& l : m_lines) {
        p.drawLine(l.l);
        if (l.arrow) {
            // The arrowhead is a filled triangle: the tip plus two points 10 pixels back along
            // directions 0.4 radians either side of the line.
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
        // The caption font is derived from the widget font at 8 points, bold only for plain
        // blocks.
        QFont f = font();
        f.setPointSize(8);
        f.setBold(!b.device);
        p.setFont(f);
        p.drawText(b.r, Qt::AlignCenter | Qt::TextWordWrap, b.caption);
    }
    for (const auto& sym : m_symbols)
        paintSymbol(p, QRectF(sym.first).adjusted(0.5, 0.5, -0.5, -0.5), sym.second);
    p.setPen(Qt::black);
    for (const Text& t : m_texts) {
        p.setFont(textFont(t));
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
    // The block is inset 2 pixels; the lead-in and lead-out lines run from the widget's edges to
    // it.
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
    // The curve area is inset 6 pixels at the sides, 8 at the top and 10 at the bottom. Two cubic
    // halves rise from the bottom-left to the top centre and fall back to the bottom-right.
    const QRectF c = r.adjusted(6, 8, -6, -10);
    curve.moveTo(c.left(), c.bottom());
    curve.cubicTo(c.left() + c.width() * 0.25, c.bottom(), c.left() + c.width() * 0.25, c.top(), c.center().x(), c.top());
    curve.cubicTo(c.right() - c.width() * 0.25, c.top(), c.right() - c.width() * 0.25, c.bottom(), c.right(), c.bottom());
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
}
