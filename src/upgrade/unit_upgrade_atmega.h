#pragma once
// The firmware upgrade window: loads an Intel HEX file into the 128 KiB image, shows its
// statistics and starts the boot-loader runs that program and verify the device.

#include "core/modelwindow.h"
#include "ui_unit_upgrade_atmega.h"
#include "upgrade/bootloader.h"

#include <functional>
#include <vector>

class QProgressBar;

class TForm_upgrade_ATMega : public TModelWindow, public Ui::TForm_upgrade_ATMega {
    Q_OBJECT
public:
    explicit TForm_upgrade_ATMega(QWidget* parent = nullptr);

    void FormCreate();
    void btn_load_fileClick();
    void btn_reload_file_and_prog_ATMegaClick();
    void btn_prog_atmegaClick();
    void btn_verify_atmegaClick();
    void btn_helpClick();
    void toggle_visibilityExecute() override;

    // True when the file was read completely and holds data.
    bool loadFileAndShowStats(const QString& fileName);
    void updateProgramButtons();
    void programFlash();
    void verifyFlash();

    // The image and what the window knows about it; they live as long as the window, that
    // is for the whole program run.
    std::vector<quint8> flashBuffer;
    std::vector<quint8> flashBufferVerify;
    qint32 hexByteCount = 0;
    bool hexFileLoaded = false;  // some load succeeded; keeps "verify" enabled
    bool expertView = false;
    FlashGeometry geometry;
    // The file last chosen in the open dialog; "reload and program" reads it again.
    QString hexFileName;

    // True while the image came from a load that succeeded completely and no load has
    // failed since: only such an image is ever sent to a device.
    bool imageLoaded() const { return m_imageComplete && hexByteCount > 0; }

private:
    void loadFile();
    void setRunButtonsEnabled(bool enabled);
    void runBootLoader(QProgressBar* bar, const std::function<void(SerialPort&, const FlashImage&)>& run);

    bool m_imageComplete = false;
};

extern TForm_upgrade_ATMega* Form_upgrade_ATMega;
