#pragma once
// The R8096's level triangle: a stage shape drawn without an outline.

#include "gain/gainwidgets.h"

class TLevelTriangle : public TGainShape {
    Q_OBJECT
public:
    explicit TLevelTriangle(QWidget* parent = nullptr) : TGainShape(parent) {}

protected:
    void paintEvent(QPaintEvent*) override;
};
