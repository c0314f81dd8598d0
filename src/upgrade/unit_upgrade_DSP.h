#pragma once
// The signal-processor upgrade window: loads the boot image file, checks its form,
// converts it and shows statistics and a dump; UPGRADE erases the signal processor's
// memory, writes the image chunk by chunk and reads it back, VERIFY only reads back,
// and the hidden READ DSP shows the first 512 pages of the device.

#include "core/modelwindow.h"
#include "ui_unit_upgrade_DSP.h"

#include <QByteArray>

class SerialPort;

class TForm_upgrade_DSP : public TModelWindow, public Ui::TForm_upgrade_DSP {
    Q_OBJECT
public:
    explicit TForm_upgrade_DSP(QWidget* parent = nullptr);

    void FormCreate();
    void btn_DSP_load_HEXClick();
    void btn_write_EEPROMClick();
    void btn_verify_EEPROMClick();
    void btn_read_EEPROMClick();
    void btn_Help_DSPClick();
    void toggle_visibilityExecute() override;

    void checkConnectButtonEnable();

    // The converted image: whole pages, replaced only by a load that succeeded.
    QByteArray eepromImage;
    bool imageLoaded = false;
    bool expertView = false;

private:
    void loadFile(const QString& fileName);
    // False (and a message box) when the image cannot be sent: nothing is opened then.
    bool imageSendable();
    void setRunButtonsEnabled(bool enabled);
    // The runs between disabling and enabling the buttons; the port object lives as long
    // as the run.
    void upgradeRun();
    void verifyRun();
    void readRun();
    // Sends the image chunk by chunk, each chunk written at once; stops at the first
    // missing acknowledge.
    void writeImage(SerialPort& port);
    void setProgressMaximum(int maximum);
    // Reads back `pages` pages; each page's rows or message go to the read-data memo, and
    // the pages that were read completely are appended to `readBack` when it is given.
    void readPages(SerialPort& port, int pages, QByteArray* readBack);
};

extern TForm_upgrade_DSP* Form_upgrade_DSP;
