#pragma once
// List box and radio group with the event rules the windows were designed around:
//  - a selection the program sets raises selectionChange but not click;
//  - index -1 means "no selection" and can be set like any other index;
//  - an index beyond the entries is refused with an exception (std::out_of_range),
//    as the windows rely on never asking for one;
//  - optionally, a highlight that goes takes the current row with it;
//  - a list gains no entry the technician did not choose: keyboard focus on a list
//    without a selection leaves it without one;
//  - a radio group changed by the program runs its selectionChanged and click handlers,
//    also when the index becomes -1; setting the index it already has runs nothing;
//    its lines can be renamed and disabled one by one;
//  - a drop-down list ignores an index beyond its entries (the previous selection stays)
//    and raises its change event only for the technician's pick, never while the program
//    refills or selects;
//  - a check group raises its item-click event for the technician's click only; the
//    program sets a check without an event and calls the handler itself where it must.

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QListWidget>
#include <QStringList>
#include <QVector>

class QCheckBox;
class QRadioButton;

class TListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TListBox(QWidget* parent = nullptr);

    int itemIndex() const { return currentRow(); }
    // -1 clears the selection; beyond the entries throws std::out_of_range.
    void setItemIndex(int index);
    int count() const { return QListWidget::count(); }
    QString itemText(int index) const;
    // Text of the selected entry; empty when there is none.
    QString selectedText() const;
    void setItems(const QStringList& items, int selected);
    // When the highlight goes (a click on the empty part of the list clears it), the
    // current row goes with it, so that "the selected entry" is one thing. Off by default.
    void setClearsCurrentWithHighlight(bool on);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void focusInEvent(QFocusEvent* event) override;

signals:
    // Every change of the selection, by the technician or by the program.
    void selectionChange();
    // Only a selection made by the technician.
    void click();

private:
    bool m_byProgram = false;
    bool m_clearsCurrentWithHighlight = false;
};

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    void setItems(const QStringList& items);
    QStringList items() const { return m_items; }
    int count() const { return int(m_items.size()); }
    int itemIndex() const { return m_index; }
    // Runs selectionChanged and click when the index changes (also to -1); beyond the
    // entries throws std::out_of_range.
    void setItemIndex(int index);
    void setItemEnabled(int index, bool enabled);
    bool itemEnabled(int index) const;
    // Text of one line; empty beyond the lines.
    QString itemText(int index) const { return m_items.value(index); }
    void setItemText(int index, const QString& text);
    QRadioButton* button(int index) const { return m_buttons.value(index); }

signals:
    void selectionChanged();
    void click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(int index);
    // The arrow keys move through the enabled lines, round the ends, and choose the line
    // they land on, as a click on it would.
    bool stepByArrow(int from, int step);

    QStringList m_items;
    QVector<QRadioButton*> m_buttons;
    int m_index = -1;
};

class TComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBox(QWidget* parent = nullptr);

    int itemIndex() const { return currentIndex(); }
    // -1 clears the selection; an index beyond the entries is ignored.
    void setItemIndex(int index);
    // Replaces the entries; nothing is selected afterwards.
    void setItems(const QStringList& items);

signals:
    // Only an entry picked by the technician.
    void change();
};

class TCheckGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TCheckGroup(QWidget* parent = nullptr);

    void setItems(const QStringList& items);
    int count() const { return int(m_boxes.size()); }
    bool checked(int index) const;
    // No event: the program runs the item-click handling itself where it wants it.
    void setChecked(int index, bool checked);
    QCheckBox* checkBox(int index) const { return m_boxes.value(index); }

signals:
    // The technician clicked item `index` (its check has already flipped).
    void itemClick(int index);

private:
    QVector<QCheckBox*> m_boxes;
};

// The rounded gradient button of several model windows: a push button with that look; the
// windows rely only on its caption, its Enabled state and its click.
class TBCButton : public QPushButton {
    Q_OBJECT
public:
    explicit TBCButton(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
