#pragma once
// An up-down control (two arrows, no text of its own) with the event rules the limit
// windows are written against, which QSpinBox does not follow:
//  - an arrow first moves the position one step, held at Min or Max (no wrap-around),
//    then raises `clicked` with the arrow, also when the position stayed at its bound;
//  - a position set by the program raises nothing and is not clamped, except for a
//    control bound to an edit, which brings its position into Min..Max when it is next read;
//  - lowering Max below the position lowers the position (raising Min above it raises it).
// The rules live in UpDownModel so that they can be exercised without a widget.

#include <QMetaType>
#include <QWidget>

class QToolButton;

enum class UpDownButton { Up, Down };

class UpDownModel {
public:
    int min() const { return m_min; }
    int max() const { return m_max; }
    // A bound control clamps here, once, and keeps the clamped position.
    int position() const;
    // Values outside 16 bits are cut to 16 bits, as the position is a 16-bit signed number.
    void setMin(int value);
    void setMax(int value);
    void setPosition(int value) { m_position = static_cast<qint16>(value); }
    bool boundToEdit() const { return m_bound; }
    void setBoundToEdit(bool bound) { m_bound = bound; }

    // The move of one arrow click (without the event).
    void step(UpDownButton button);

private:
    qint16 m_min = 0;
    qint16 m_max = 100;
    mutable qint16 m_position = 0;
    bool m_bound = false;
};

class UpDown : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int min READ min WRITE setMin)
    Q_PROPERTY(int max READ max WRITE setMax)
    Q_PROPERTY(int position READ position WRITE setPosition)
    Q_PROPERTY(bool boundToEdit READ boundToEdit WRITE setBoundToEdit)
public:
    explicit UpDown(QWidget* parent = nullptr);

    UpDownModel& model() { return m_model; }
    const UpDownModel& model() const { return m_model; }

    int min() const { return m_model.min(); }
    int max() const { return m_model.max(); }
    int position() const { return m_model.position(); }
    bool boundToEdit() const { return m_model.boundToEdit(); }
    void setMin(int value) { m_model.setMin(value); }
    void setMax(int value) { m_model.setMax(value); }
    void setPosition(int value) { m_model.setPosition(value); }
    void setBoundToEdit(bool bound) { m_model.setBoundToEdit(bound); }

    // What a press of one arrow does: move, then raise `clicked`.
    void click(UpDownButton button);

    QToolButton* upArrow() const { return m_up; }
    QToolButton* downArrow() const { return m_down; }

signals:
    void clicked(UpDownButton button);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    UpDownModel m_model;
    QToolButton* m_up;
    QToolButton* m_down;
};

Q_DECLARE_METATYPE(UpDownButton)
