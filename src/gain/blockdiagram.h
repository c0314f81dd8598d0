#pragma once
// Block diagrams of the intercom and monitoring units, drawn by the program: the signal
// path picture with the symbols these diagrams need beyond lines, blocks and texts.

#include "gain/gainwidgets.h"

class TBlockDiagram : public TSignalPathPicture {
    Q_OBJECT
public:
    explicit TBlockDiagram(QWidget* parent = nullptr);

    // Everything below is given in the coordinates of the window the diagram lies on, so
    // that it can be drawn from the places of the stages on that window.
    void line(const QPoint& a, const QPoint& b, bool arrow = false);
    void block(const QRect& r, const QString& caption, const QColor& fill = Qt::white);
    void text(const QPoint& at, const QString& text, int pointSize = 10);
    // A path drawn dash-dotted: a part of the unit that only some modes use.
    void dashedLine(const QPoint& a, const QPoint& b);
    void dashedBlock(const QRect& r, const QString& caption);
    // An amplifier symbol that is not an adjustable stage.
    void amplifier(const QRect& r);
    // A summing point.
    void sum(const QPoint& centre, int radius = 14);
    // A push switch with its LED.
    void pushSwitch(const QRect& r);
    // A small level meter.
    void meter(const QRect& r);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    enum Kind { DashedLine, DashedBlock, Amplifier, Sum, PushSwitch, Meter };
    struct Item {
        Kind kind;
        QRect r;
        QLineF l;
        QString caption;
    };
    void add(Kind kind, const QRect& r, const QLineF& l, const QString& caption);

    QVector<Item> m_items;
};
