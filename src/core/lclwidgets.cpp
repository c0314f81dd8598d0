#include "core/lclwidgets.h"

#include <QKeyEvent>

#include <QCheckBox>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>
#include <stdexcept>

static void refuseIndex(int index)
{
    throw std::out_of_range(QStringLiteral("List index (%1) out of bounds").arg(index).toStdString());
}

TListBox::TListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, [this](int) {
        // Keep the highlighted row and the current row one and the same thing.
        if (currentRow() < 0)
            clearSelection();
        emit selectionChange();
        if (!m_byProgram)
            emit click();
    });
}

void TListBox::setItemIndex(int index)
{
    if (index < -1 || index >= count())
        refuseIndex(index);
    if (index == currentRow())
        return;
    m_byProgram = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_byProgram};
    if (index < 0) {
        setCurrentRow(-1);
    } else {
        setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
}

void TListBox::setClearsCurrentWithHighlight(bool on)
{
    if (on == m_clearsCurrentWithHighlight)
        return;
    m_clearsCurrentWithHighlight = on;
    if (!on)
        return;
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_clearsCurrentWithHighlight && currentRow() >= 0 && selectedItems().isEmpty())
            setCurrentRow(-1);
    });
}

QItemSelectionModel::SelectionFlags TListBox::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const
{
    // Ctrl+click or Ctrl+Space on the chosen entry would unhighlight it while it stays the
    // current row, i.e. the value: a technician can only choose another entry, never none.
    // A press or drag into the empty part below the entries would clear the highlight in
    // the same way; only a list whose current row goes with the highlight lets it.
    const QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
    if (!index.isValid())
        return m_clearsCurrentWithHighlight ? flags : QItemSelectionModel::NoUpdate;
    if (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return flags;
}

void TListBox::focusInEvent(QFocusEvent* event)
{
    if (currentRow() >= 0) {
        QListWidget::focusInEvent(event);
        return;
    }
    // Qt's view makes the first entry current when it gains focus without a current one.
    // Here the current entry is the value: it would turn "--" into the first step, with
    // nothing highlighted, and APPLY would send it. Focus alone selects nothing.
    QAbstractScrollArea::focusInEvent(event);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    viewport()->update();
}

QString TListBox::itemText(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

QString TListBox::selectedText() const
{
    return itemText(currentRow());
}

void TListBox::setItems(const QStringList& items, int selected)
{
    m_byProgram = true;
    clear();
    addItems(items);
    m_byProgram = false;
    setItemIndex(selected);
}

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent)
{
    new QVBoxLayout(this);
}

void TRadioGroup::setItems(const QStringList& items)
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_items = items;
    m_index = -1;
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items.at(i), this);
        // Exclusive groups cannot show "nothing selected"; the group keeps the index itself.
        b->setAutoExclusive(false);
        b->setObjectName(objectName() + QStringLiteral("_%1").arg(i));
        // Without auto-exclusivity Qt's arrow keys would only move the focus.
        b->installEventFilter(this);
        connect(b, &QRadioButton::clicked, this, [this, i] {
            if (m_index == i) {
                m_buttons.at(i)->setChecked(true);
                return;
            }
            choose(i);
        });
        layout()->addWidget(b);
        m_buttons << b;
    }
}

void TRadioGroup::setItemIndex(int index)
{
    if (index < -1 || index >= count())
        refuseIndex(index);
    if (index == m_index)
        return;
    choose(index);
}

void TRadioGroup::choose(int index)
{
    m_index = index;
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setChecked(i == index);
    emit selectionChanged();
    emit click();
}

bool TRadioGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int from = int(m_buttons.indexOf(static_cast<QRadioButton*>(watched)));
        if (from >= 0 && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Left:
                return stepByArrow(from, -1);
            case Qt::Key_Down:
            case Qt::Key_Right:
                return stepByArrow(from, 1);
            default:
                break;
            }
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

bool TRadioGroup::stepByArrow(int from, int step)
{
    const int n = int(m_buttons.size());
    for (int k = 1; k < n; ++k) {
        const int i = ((from + step * k) % n + n) % n;
        QRadioButton* b = m_buttons.at(i);
        if (!b->isEnabled() || b->isHidden())
            continue;
        b->setFocus(Qt::TabFocusReason);
        if (i != m_index)
            choose(i);
        return true;
    }
    return true;  // no other line to go to: the key stays in the group
}

void TRadioGroup::setItemEnabled(int index, bool enabled)
{
    if (QRadioButton* b = m_buttons.value(index))
        b->setEnabled(enabled);
}

bool TRadioGroup::itemEnabled(int index) const
{
    const QRadioButton* b = m_buttons.value(index);
    return b && b->isEnabled();
}

void TRadioGroup::setItemText(int index, const QString& text)
{
    if (index < 0 || index >= count())
        refuseIndex(index);
    m_items[index] = text;
    m_buttons.at(index)->setText(text);
}

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    // `activated` comes from the technician only; refills and program selections are silent.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) { emit change(); });
}

void TComboBox::setItemIndex(int index)
{
    if (index < -1 || index >= count())
        return;
    setCurrentIndex(index);
}

void TComboBox::setItems(const QStringList& items)
{
    clear();
    addItems(items);
    // Qt selects the first entry added to an empty list; a refilled list starts unselected.
    setCurrentIndex(-1);
}

TCheckGroup::TCheckGroup(QWidget* parent) : QGroupBox(parent)
{
    new QVBoxLayout(this);
}

void TCheckGroup::setItems(const QStringList& items)
{
    qDeleteAll(m_boxes);
    m_boxes.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto* c = new QCheckBox(items.at(i), this);
        c->setObjectName(objectName() + QStringLiteral("_%1").arg(i));
        connect(c, &QCheckBox::clicked, this, [this, i] { emit itemClick(i); });
        layout()->addWidget(c);
        m_boxes << c;
    }
}

bool TCheckGroup::checked(int index) const
{
    const QCheckBox* c = m_boxes.value(index);
    return c && c->isChecked();
}

void TCheckGroup::setChecked(int index, bool checked)
{
    if (index < 0 || index >= count())
        refuseIndex(index);
    m_boxes.at(index)->setChecked(checked);
}

TBCButton::TBCButton(QWidget* parent) : QPushButton(parent)
{
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

// The face is painted here rather than by a style sheet: a style sheet per button costs a
// style-sheet engine per button, and forty of them are built at start.
static const int FrameWidth = 1, PaddingX = 10, PaddingY = 4;

QSize TBCButton::sizeHint() const
{
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, this->text());
    return {text.width() + 2 * (PaddingX + FrameWidth), text.height() + 2 * (PaddingY + FrameWidth)};
}

void TBCButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor light(0xfd, 0xfd, 0xfd), dark(0xa9, 0xb4, 0xbf);
    // The 1-pixel frame is stroked along its middle: the rounded outer edge has radius 8,
    // and the face runs from light to dark between the frame's middle lines.
    QLinearGradient face(0, 0.5, 0, height() - 0.5);
    face.setColorAt(0, isDown() ? dark : light);
    face.setColorAt(1, isDown() ? light : dark);
    p.setPen(isEnabled() ? QColor(0x3c, 0x3c, 0x3c) : QColor(0x9a, 0x9a, 0x9a));
    p.setBrush(face);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7.5, 7.5);
    p.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : QColor(0x8a, 0x8a, 0x8a));
    p.drawText(rect().adjusted(PaddingX + FrameWidth, PaddingY + FrameWidth, -PaddingX - FrameWidth,
                               -PaddingY - FrameWidth),
               Qt::AlignCenter | Qt::TextShowMnemonic, text());
}
