#pragma once
// An on/off switch: a check box painted as a slide switch. Only its checked state is
// read and set; a disabled switch shows the state without taking clicks.

#include <QCheckBox>

class TECSwitch : public QCheckBox {
    Q_OBJECT
public:
    explicit TECSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& pos) const override;
};
