#pragma once
// The supervision window: one window for the three supervision models. Each limit is an
// up-down (the only store of its code) beside a disabled edit that shows the code as
// text. Every arrow runs its own click handler, which keeps the group's order (see
// supervisionrules.h) and rewrites the limit's text. A model set-up runs before every
// showing and lays out the groups of its model.

#include "core/modelwindow.h"
#include "core/updown.h"
#include "limits/supervisionrules.h"
#include "ui_unit_k22713.h"

#include <array>

// The model the window is set up for: 1 VLM3382, 2 VLM3361, 3 VLM3374; 0 until the first
// set-up. Written only by the set-ups.
extern qint32 deviceVariant;

class TForm_K22713 : public TModelWindow, public Ui::TForm_K22713 {
    Q_OBJECT
public:
    explicit TForm_K22713(QWidget* parent = nullptr);

    // Adapt the shared window to one model before it is shown.
    void setupVLM3382();
    void setupVLM3361();
    void setupVLM3374();
    // Rewrites the text of every limit (hidden ones too) but the shutdown delay's.
    void updateLimitEdits();
    // Exchange buttons enabled if and only if the start window's port list has an entry.
    void checkConnectButtonEnable();

    // The configuration file dialogs' filter of the current model ("TARVIK-config|*.VLM3374").
    QString configFileFilter() const { return m_configFileFilter; }
    // The model code of the current set-up ("VLM3382"); empty before the first set-up.
    QString modelCode() const { return m_modelCode; }

    // Appends one line to the debug memo; an empty text appends nothing.
    void debugLine(const QString& line);

    // Buttons.
    void btn_read_deviceClick();
    void btn_write_deviceClick();
    void btn_Load_ConfigClick();
    void btn_Save_ConfigClick();
    void btn_help_K22713Click();
    void btn_open_docuClick();
    void btn_upgrade_ATMegaClick();

    // One handler per up-down, raised after the control has made its own move.
    void upDownTempALARMClick(UpDownButton arrow);
    void upDownTempOKAYClick(UpDownButton arrow);
    void upDownVoltageALARM_highClick(UpDownButton arrow);
    void upDownVoltageOKAY_highClick(UpDownButton arrow);
    void upDownVoltageOKAY_lowClick(UpDownButton arrow);
    void upDownVoltageALARM_lowClick(UpDownButton arrow);
    void upDownVoltageOUT_1_ALARM_highClick(UpDownButton arrow);
    void upDownVoltageOUT_1_OKAY_highClick(UpDownButton arrow);
    void upDownVoltageOUT_1_OKAY_lowClick(UpDownButton arrow);
    void upDownVoltageOUT_1_ALARM_lowClick(UpDownButton arrow);
    void upDownVoltageOUT_2_ALARM_highClick(UpDownButton arrow);
    void upDownVoltageOUT_2_OKAY_highClick(UpDownButton arrow);
    void upDownVoltageOUT_2_OKAY_lowClick(UpDownButton arrow);
    void upDownVoltageOUT_2_ALARM_lowClick(UpDownButton arrow);
    void upDownVoltageOUT_3_ALARM_highClick(UpDownButton arrow);
    void upDownVoltageOUT_3_OKAY_highClick(UpDownButton arrow);
    void upDownVoltageOUT_3_OKAY_lowClick(UpDownButton arrow);
    void upDownVoltageOUT_3_ALARM_lowClick(UpDownButton arrow);
    void upDownVoltageOUT_4_ALARM_highClick(UpDownButton arrow);
    void upDownVoltageOUT_4_OKAY_highClick(UpDownButton arrow);
    void upDownVoltageOUT_4_OKAY_lowClick(UpDownButton arrow);
    void upDownVoltageOUT_4_ALARM_lowClick(UpDownButton arrow);
    void upDownVoltageOUT_5_ALARM_highClick(UpDownButton arrow);
    void upDownVoltageOUT_5_OKAY_highClick(UpDownButton arrow);
    void upDownVoltageOUT_5_OKAY_lowClick(UpDownButton arrow);
    void upDownVoltageOUT_5_ALARM_lowClick(UpDownButton arrow);
    void upDownVoltageOUT_6_ALARM_highClick(UpDownButton arrow);
    void upDownVoltageOUT_6_OKAY_highClick(UpDownButton arrow);
    void upDownVoltageOUT_6_OKAY_lowClick(UpDownButton arrow);
    void upDownVoltageOUT_6_ALARM_lowClick(UpDownButton arrow);
    void upDownPSU1CurrentALARMClick(UpDownButton arrow);
    void upDownPSU1CurrentOKAYClick(UpDownButton arrow);
    void upDownPSU2CurrentALARMClick(UpDownButton arrow);
    void upDownPSU2CurrentOKAYClick(UpDownButton arrow);
    void upDownPSU1CurrentALARMdecClick(UpDownButton arrow);
    void upDownPSU1CurrentOKAYdecClick(UpDownButton arrow);
    void upDownPSU2CurrentALARMdecClick(UpDownButton arrow);
    void upDownPSU2CurrentOKAYdecClick(UpDownButton arrow);
    void upDownOUT01CurrentALARMClick(UpDownButton arrow);
    void upDownOUT02CurrentALARMClick(UpDownButton arrow);
    void upDownOUT03CurrentALARMClick(UpDownButton arrow);
    void upDownOUT04CurrentALARMClick(UpDownButton arrow);
    void upDownOUT05CurrentALARMClick(UpDownButton arrow);
    void upDownOUT06CurrentALARMClick(UpDownButton arrow);
    void upDownOUT07CurrentALARMClick(UpDownButton arrow);
    void upDownOUT08CurrentALARMClick(UpDownButton arrow);
    void upDownOUT09CurrentALARMClick(UpDownButton arrow);
    void upDownOUT10CurrentALARMClick(UpDownButton arrow);
    void upDownOUT11CurrentALARMClick(UpDownButton arrow);
    void upDownOUT12CurrentALARMClick(UpDownButton arrow);
    void upDownOUT01CurrentOKAYClick(UpDownButton arrow);
    void upDownOUT02CurrentOKAYClick(UpDownButton arrow);
    void upDownOUT03CurrentOKAYClick(UpDownButton arrow);
    void upDownOUT04CurrentOKAYClick(UpDownButton arrow);
    void upDownOUT05CurrentOKAYClick(UpDownButton arrow);
    void upDownOUT06CurrentOKAYClick(UpDownButton arrow);
    void upDownOUT07CurrentOKAYClick(UpDownButton arrow);
    void upDownOUT08CurrentOKAYClick(UpDownButton arrow);
    void upDownOUT09CurrentOKAYClick(UpDownButton arrow);
    void upDownOUT10CurrentOKAYClick(UpDownButton arrow);
    void upDownOUT11CurrentOKAYClick(UpDownButton arrow);
    void upDownOUT12CurrentOKAYClick(UpDownButton arrow);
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
    void upDownOUT11DelayClick(UpDownButton arrow);
    void upDownOUT12DelayClick(UpDownButton arrow);
    void upDownShutdownDelayClick(UpDownButton arrow);

private:
    void FormCreate();
    void pairClick(PairLimit which, UpDown* alarm, UpDown* okay, QLineEdit* edit, LimitKind kind,
                   UpDownButton arrow);
    void voltageClick(VoltageLimit which, UpDown* alarmHigh, UpDown* okayHigh, UpDown* okayLow, UpDown* alarmLow,
                      QLineEdit* edit, UpDownButton arrow);
    void coarseClick(PairLimit which, UpDown* alarm, UpDown* okay, UpDown* coarse, QLineEdit* edit,
                     UpDownButton arrow);
    void textClick(UpDown* upDown, QLineEdit* edit, LimitKind kind);

    // Layout of the set-ups.
    void setupCommon(int variant, const QString& code, const QString& document);
    void hideModelGroups();
    void showPsuVoltageSet();
    void placeOutputVoltage(int output, int column);
    void placeOutputCurrent(int output, int column, int blockTop);
    void placeOutputDelay(int output, int column, int rowTop);
    void setOutputCurrentMax(int output, int alarmMax, int okayMax);
    void setOutputCurrentDefaults(int output, int alarm, int okay);

    struct VoltageSetWidgets {
        QLabel* label;
        std::array<QLineEdit*, 4> edits;  // ALARM_high, OKAY_high, OKAY_low, ALARM_low
        std::array<UpDown*, 4> upDowns;
    };
    struct OutputWidgets {
        QLabel* currentLabel;
        QLineEdit* alarmEdit;
        UpDown* alarm;
        QLineEdit* okayEdit;
        UpDown* okay;
        QLabel* delayLabel;
        QLineEdit* delayEdit;
        UpDown* delay;
    };
    VoltageSetWidgets m_psuVoltage;
    std::array<VoltageSetWidgets, 6> m_outVoltage;  // OUT 1 .. OUT 6
    std::array<OutputWidgets, 12> m_outputs;         // OUT01 .. OUT12
    QString m_configFileFilter;
    QString m_modelCode;
};

extern TForm_K22713* Form_K22713;

class SerialPort;

// Receives and checks the reply to "readLimits" for the current model, logging to the
// debug memo; on status 0 the codes have been applied, on any other nothing has changed.
quint8 waitForLimitsResponse(SerialPort& port, quint16 timeoutMs);
// Puts codes in the payload layout of the current model into the up-downs (no clamping,
// no rules) and refreshes every limit text.
void applyLimitValues(const QVector<qint32>& codes);
