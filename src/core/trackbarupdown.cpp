#include "core/trackbarupdown.h"

#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

namespace {
// Text left in the editor that is no value of the range (a number below Min, nothing at
// all) is replaced when the technician presses Return or leaves the editor: by the
// nearest bound, or by the current value. Otherwise the editor would go on showing a
// number that is neither kept nor sent.
class TClampingValidator : public QIntValidator {
public:
    TClampingValidator(const TTrackbarUpdown* owner, QObject* parent) : QIntValidator(0, 100, parent), m_owner(owner) {}

    void fixup(QString& input) const override
    {
        bool ok = false;
        const int v = input.toInt(&ok);
        input = QString::number(ok ? qBound(bottom(), v, top()) : m_owner->value());
    }

private:
    const TTrackbarUpdown* m_owner;
};
} // namespace

TTrackbarUpdown::TTrackbarUpdown(QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_validator(new TClampingValidator(this, m_edit)), m_up(new QToolButton(this)), m_down(new QToolButton(this)),
      m_bar(new QSlider(Qt::Horizontal, this))
{
    m_edit->setAlignment(Qt::AlignCenter);
    m_edit->setValidator(m_validator);
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {m_up, m_down}) {
        b->setAutoRepeat(true);
        b->setAutoRepeatDelay(RepeatDelayMs);
        b->setAutoRepeatInterval(RepeatIntervalMs);
        b->setFocusPolicy(Qt::NoFocus);
    }
    m_bar->setSingleStep(1);
    m_bar->setPageStep(1);
    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
    connect(m_bar, &QSlider::valueChanged, this, [this](int v) { setValue(v); });
    connect(m_edit, &QLineEdit::editingFinished, this, [this] { takeTypedText(); });
    m_edit->installEventFilter(this);
    // A click on an arrow would otherwise hand the focus to the next focusable parent (the
    // window's scroll area), so the keys would stop stepping after the first click.
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_edit);
    setMaximum(100);
    showValue();
    resize(120, 48);
}

void TTrackbarUpdown::setMinimum(int value)
{
    m_min = qMax(0, value);
    if (m_max < m_min)
        m_max = m_min;
    setValue(m_value);
    showValue();
}

void TTrackbarUpdown::setMaximum(int value)
{
    m_max = qMax(m_min, value);
    setValue(m_value);
    showValue();
}

void TTrackbarUpdown::setValue(int value)
{
    const int v = qBound(m_min, value, m_max);
    if (v == m_value) {
        showValue();
        return;
    }
    m_value = v;
    showValue();
    emit valueChanged(m_value);
}

void TTrackbarUpdown::showValue()
{
    const QSignalBlocker block(m_bar);
    m_bar->setRange(m_min, m_max);
    m_bar->setValue(m_value);
    m_validator->setRange(m_min, m_max);
    m_edit->setText(QString::number(m_value));
}

// The arrows do not take the focus, so text typed into the editor is still unconfirmed
// when one is clicked; stepping from the stored value would silently drop it.
int TTrackbarUpdown::shownValue() const
{
    bool ok = false;
    const int v = m_edit->text().toInt(&ok);
    return ok ? qBound(m_min, v, m_max) : m_value;
}

void TTrackbarUpdown::takeTypedText()
{
    setValue(shownValue());
}

void TTrackbarUpdown::stepBy(int steps)
{
    setValue(shownValue() + steps);
}

bool TTrackbarUpdown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            return QWidget::eventFilter(watched, event);
        switch (key->key()) {
        case Qt::Key_Up: stepBy(1); return true;
        case Qt::Key_Down: stepBy(-1); return true;
        case Qt::Key_PageUp: stepBy(PageSteps); return true;
        case Qt::Key_PageDown: stepBy(-PageSteps); return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TTrackbarUpdown::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int arrows = 17;
    const int top = height() / 2;
    m_edit->setGeometry(0, 0, width() - arrows, top);
    m_up->setGeometry(width() - arrows, 0, arrows, top / 2);
    m_down->setGeometry(width() - arrows, top / 2, arrows, top - top / 2);
    m_bar->setGeometry(0, top, width(), height() - top);
}
