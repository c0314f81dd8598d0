#pragma once
// List box and radio group with the event rules the windows were designed around:
//  - a selection the program sets raises selectionChange but not click;
//  - index -1 means "no selection" and can be set like any other index;
//  - an index beyond the entries is refused with an exception (std::out_of_range),
//    as the windows rely on never asking for one;
//  - a list gains no entry the technician did not choose: keyboard focus on a list
//    without a selection leaves it without one;
//  - a radio group changed by the program runs its selectionChanged and click handlers,
//    also when the index becomes -1; setting the index it already has runs nothing.

#include <QGroupBox>
#include <QPushButton>
#include <QListWidget>
#include <QStringList>
#include <QVector>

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
    QRadioButton* button(int index) const { return m_buttons.value(index); }

signals:
    void selectionChanged();
    void click();

private:
    void choose(int index);

    QStringList m_items;
    QVector<QRadioButton*> m_buttons;
    int m_index = -1;
};

// The rounded gradient button of several model windows: a push button with that look; the
// windows rely only on its caption, its Enabled state and its click.
class TBCButton : public QPushButton {
    Q_OBJECT
public:
    explicit TBCButton(QWidget* parent = nullptr);
};
