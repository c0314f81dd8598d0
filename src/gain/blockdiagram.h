#pragma once
// Block diagrams of the intercom and monitoring units, drawn by the program: the signal
// path picture with the symbols these diagrams need beyond lines, blocks and texts.

#include "gain/gainwidgets.h"

class TBlockDiagram : public TSignalPathPicture {
    Q_OBJECT
public:
    explicit TBlockDiagram(QWidget* parent = nullptr);

    // A path drawn dash-dotted: a part of the unit that only some modes use.
    void addDashedLine(const QPoint& a, const QPoint& b);
    void addDashedBlock(const QRect& r, const QString& caption);
    // An amplifier symbol that is not an adjustable stage.
    void addAmplifier(const QRect& r);
    // A summing point.
    void addSum(const QPoint& centre, int radius = 14);
    // A push switch with its LED.
    void addPushSwitch(const QRect& r);
    // A small level meter.
    void addMeter(const QRect& r);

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
    QVector<Item> m_items;
};
