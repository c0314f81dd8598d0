/*
 * Implements the up-down control: UpDownModel keeps min, max and a 16-bit position and applies the
 * stepping and clamping rules, and UpDown lays two auto-repeating arrow buttons over one model.
 * Each button click steps the model before `clicked` is raised. For a control bound to an edit,
 * clamping happens when the position is read.
 */
#include "core/updown.h"

#include <QResizeEvent>
#include <QToolButton>

// Although const, this writes the mutable position, so a bound control keeps the clamped value.
// Example: min 0, max 10, position 15: the read returns 10 and stores 10.
int UpDownModel::position() const
{
    if (m_bound) {
        if (m_position > m_max)
            m_position = m_max;
        if (m_position < m_min)
            m_position = m_min;
    }
    return m_position;
}

// Only the position is pulled along here; min and max are not compared with each other.
void UpDownModel::setMin(int value)
{
    m_min = static_cast<qint16>(value);
    if (m_position < m_min)
        m_position = m_min;
}

void UpDownModel::setMax(int value)
{
    m_max = static_cast<qint16>(value);
    if (m_position > m_max)
        m_position = m_max;
}

// The position is read through position(), so a bound control is clamped before the step. With max
// 100, Up from 100 stays at 100, and Up from an unbound 150 lands on 100.
void UpDownModel::step(UpDownButton button)
{
    const int p = position();
    if (button == UpDownButton::Up)
        m_position = static_cast<qint16>(p + 1 <= m_max ? p + 1 : m_max);
    else
        m_position = static_cast<qint16>(p - 1 >= m_min ? p - 1 : m_min);
}

UpDown::UpDown(QWidget* parent) : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {m_up, m_down}) {
        b->setAutoRepeat(true);  // a held arrow repeats; every repeat is one click
        b->setFocusPolicy(Qt::NoFocus);
        b->setIconSize(QSize(7, 7));
    }
    connect(m_up, &QToolButton::clicked, this, [this] { click(UpDownButton::Up); });
    connect(m_down, &QToolButton::clicked, this, [this] { click(UpDownButton::Down); });
    resize(17, 23);
}

void UpDown::click(UpDownButton button)
{
    m_model.step(button);
    emit clicked(button);
}

// The upper half goes to the up arrow and the rest to the down arrow, so the default height 23
// gives 11 and 12.
void UpDown::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int w = width();
    const int top = height() / 2;
    m_up->setGeometry(0, 0, w, top);
    m_down->setGeometry(0, top, w, height() - top);
}
