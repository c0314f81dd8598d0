#pragma once
// The VLM3418 window: two temperature limits and ten output start delays, each an up-down
// beside a disabled edit. Every result of an exchange, a file or an arrow rule goes to the
// debug memo, which lies below the window's initial lower edge; the window has no keyboard
// shortcuts, so the technician enlarges the window to see it.

#include "core/modelwindow.h"
#include "core/updown.h"
#include "ui_unit_vlm3418.h"

#include <QVector>

class SerialPort;

class TForm_VLM3418 : public TModelWindow, public Ui::TForm_VLM3418 {
    Q_OBJECT
public:
    explicit TForm_VLM3418(QWidget* parent = nullptr);

    // The twelve up-downs in the order of the limit set: ALARM, OKAY, OUT 1 .. OUT 10.
    QVector<UpDown*> limitUpDowns() const;
    QVector<int> limitValues() const;

    // Rewrites the twelve edit texts from the positions.
    void updateLimitEdits();
    // Sets the twelve positions (taken as 16-bit values) in limit-set order, then the texts.
    // Neither range nor order is tested.
    void applyLimitValues(const QVector<int>& values);
    // Receives and checks the reply to "readLimits"; on status 0 the set has been applied.
    quint8 waitForLimitsResponse(SerialPort& port, quint16 timeoutMs);
    // The test made before saving.
    bool limitValuesValid() const;
    // Appends one line to the debug memo.
    void debugLine(const QString& line);

    void upDownTempALARMClick(UpDownButton arrow);
    void upDownTempOKAYClick(UpDownButton arrow);
    // Each delay arrow rewrites its own edit and nothing else.
    void upDownOUT01DelayClick(UpDownButton arrow);
    void upDownOUT02DelayClick(UpDownButton arrow);
    void upDownOUT03DelayClick(UpDownButton arrow);
    void upDownOUT04DelayClick(UpDownButton arrow);
    void upDownOUT05DelayClick(UpDownButton arrow);
    void upDownOUT06DelayClick(UpDownButton arrow);
    void upDownOUT07DelayClick(UpDownButton arrow);
    void upDownOUT08DelayClick(UpDownButton arrow);
    void upDownOUT09DelayClick(UpDownButton arrow);
    void upDownOUT10DelayClick(UpDownButton arrow);

    void btn_read_LIMIT_valuesClick();
    void btn_write_LIMIT_valuesClick();
    void btn_load_LIMIT_cfgClick();
    void btn_save_LIMIT_cfgClick();
    void btn_helpClick();
    void btn_dokuClick();
    void btn_upgrade_ATMegaClick();

private:
    void FormCreate();
    QVector<QLineEdit*> delayEdits() const;
    // OUT 1 .. OUT 10 as index 0 .. 9.
    void delayClick(int output);
};

extern TForm_VLM3418* Form_VLM3418;
