#pragma once

#include "core/modelwindow.h"
#include "ui_unit_R4451.h"

#include <QList>

class SerialPort;

class TForm_R4451 : public TModelWindow, public Ui::TForm_R4451 {
    Q_OBJECT
public:
    explicit TForm_R4451(QWidget* parent = nullptr);

    // One exchange for a command text (kinds 1 to 9) or the interface settings (10);
    // the result goes to the debug memo; true for status 0.
    bool getSerMessage(int kind);
    int waitForDataResponse(SerialPort& port, int kind, quint16 timeoutMs);
    // The twenty read and write buttons of the nine rows and the interface settings.
    void enableAllButtons(bool flag);
    QList<QPushButton*> rowButtons() const;

    void FormCreate();
    void btn_readIncomingGPI_1Click();
    void btn_readSerConfigClick();
    void btn_writeIncomingGPI_1Click();
    void btn_writeSerConfigClick();
    void btn_reset_deviceClick();
    void ed_serBaudrateChange();
    void copyToClipboard(const QLineEdit* edit);

private:
    void debugLine(const QString& line) { memo_debug->appendPlainText(line); }
};

extern TForm_R4451* Form_R4451;
