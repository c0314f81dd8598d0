#pragma once
// An integer spin control with a track bar under it. Unlike QSpinBox it follows the rules
// the windows were written against:
//  - its value is always within Min..Max, also when the program sets it (the value is
//    clamped, not refused), and Min is never below 0;
//  - a held arrow repeats its step, first after 400 ms and then every 100 ms;
//  - the value changes in steps of 1, by the arrows, the track bar or typing;
//  - like Qt's own spin boxes, an arrow steps from the number the editor shows, typed text
//    included, and the Up/Down keys (1) and PageUp/PageDown (10) in the editor step too.
// `valueChanged` is raised for every change, by the technician or the program.

#include <QWidget>

class QIntValidator;
class QLineEdit;
class QSlider;
class QToolButton;

class TTrackbarUpdown : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(int value READ value WRITE setValue)
public:
    explicit TTrackbarUpdown(QWidget* parent = nullptr);

    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    int value() const { return m_value; }
    // A range that excludes the value brings the value into it.
    void setMinimum(int value);
    void setMaximum(int value);
    void setValue(int value);

    QToolButton* upArrow() const { return m_up; }
    QToolButton* downArrow() const { return m_down; }
    QSlider* trackBar() const { return m_bar; }
    QLineEdit* editor() const { return m_edit; }

    static constexpr int RepeatDelayMs = 400;
    static constexpr int RepeatIntervalMs = 100;
    static constexpr int PageSteps = 10;

signals:
    void valueChanged(int value);

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showValue();
    int shownValue() const;
    void takeTypedText();
    void stepBy(int steps);

    int m_min = 0;
    int m_max = 100;
    int m_value = 0;
    QLineEdit* m_edit;
    QIntValidator* m_validator;
    QToolButton* m_up;
    QToolButton* m_down;
    QSlider* m_bar;
};
