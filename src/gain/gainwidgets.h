#pragma once
// Painted parts of the gain windows: the clickable stage shapes, the signal-path drawing
// behind them and the two states of a filter picture.

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

// A stage on the picture. Its fill colour is the stage's selection state.
class TGainShape : public QWidget {
    Q_OBJECT
public:
    enum Form { Triangle, Rectangle, RoundedSquare, Circle, Transparent };
    explicit TGainShape(QWidget* parent = nullptr);

    void setForm(Form f) { m_form = f; update(); }
    Form form() const { return m_form; }
    QColor brushColor() const { return m_brush; }
    void setBrushColor(const QColor& c);

signals:
    void mouseDown();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    Form m_form = Triangle;
    QColor m_brush = QColor(255, 255, 0);
};

namespace StageColour {
inline QColor idle() { return QColor(255, 255, 0); }
inline QColor selected() { return QColor(0, 128, 0); }
}

// The drawing of a signal path: lines, labelled blocks, device pictures and texts, on
// white. Everything is given in this widget's coordinates.
class TSignalPathPicture : public QWidget {
    Q_OBJECT
public:
    explicit TSignalPathPicture(QWidget* parent = nullptr);

    void addLine(const QPoint& a, const QPoint& b, bool arrow = false);
    void addBlock(const QRect& r, const QString& caption, const QColor& fill = Qt::white);
    void addDevice(const QRect& r, const QString& caption);  // a handset, a connector, ...
    void addText(const QPoint& at, const QString& text, int pointSize = 9, bool bold = false);
    // Small drawings of the devices at a path's ends and of a summing point.
    enum Symbol { Microphone, Connector, Headphones, SummingPoint };
    void addSymbol(const QRect& r, Symbol s);
    void setBackground(const QColor& c) { m_background = c; update(); }
    void setLineWidth(int w) { m_lineWidth = w; update(); }
    QStringList texts() const;
    // The rectangle the first text equal to `text` takes when drawn, in this widget's
    // coordinates; an empty rectangle when the picture has no such text.
    QRect textRect(const QString& text) const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Line { QLineF l; bool arrow; };
    struct Block { QRect r; QString caption; QColor fill; bool device; };
    struct Text { QPoint at; QString text; int size; bool bold; };
    QFont textFont(const Text& t) const;
    QVector<Line> m_lines;
    QVector<Block> m_blocks;
    QVector<Text> m_texts;
    QVector<QPair<QRect, Symbol>> m_symbols;
    QColor m_background = Qt::white;
    int m_lineWidth = 2;
};

// One of the two filter pictures: with the filter drawn in, or a plain through-line.
class TFilterPicture : public QWidget {
    Q_OBJECT
public:
    explicit TFilterPicture(QWidget* parent = nullptr);
    void setFilterDrawn(bool drawn) { m_drawn = drawn; update(); }
    bool filterDrawn() const { return m_drawn; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_drawn = false;
};
