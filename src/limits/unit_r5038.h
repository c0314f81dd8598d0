#pragma once
// The R5038 window: attack and release as spin controls with a track bar, the input
// priority and the generator rate as radio groups. Results go to message boxes; frames
// and replies are logged to the debug memo, which Ctrl+Shift+F12 shows below the settings.

#include "core/modelwindow.h"
#include "limits/r5038limits.h"
#include "ui_unit_r5038.h"

class SerialPort;

class TForm_R5038 : public TModelWindow, public Ui::TForm_R5038 {
    Q_OBJECT
public:
    explicit TForm_R5038(QWidget* parent = nullptr);

    // READ DEVICE and APPLY follow the start window's port list, once, at creation.
    void checkConnectButtonEnable();
    // Receives and checks the reply to "readLimits"; on status 0 the settings have been set.
    quint8 waitForLimitsResponse(SerialPort& port, quint16 timeoutMs);
    void debugLine(const QString& line);

    R5038::Settings settings() const;
    // The controls clamp attack and release into their ranges.
    void setSettings(const R5038::Settings& s);

    void BCBtn_readDeviceClick();
    void BCBtn_writeDeviceClick();
    void BCbtn_loadFileClick();
    void BCBtn_saveFileClick();
    void btn_open_docuClick();
    void BCButton3Click();
    void BCButton4Click();
    void btn_test_IN_1_ONClick();
    void btn_test_IN_1_OFFClick();
    void btn_test_IN_2_ONClick();
    void btn_test_IN_2_OFFClick();
    void toggle_visibilityExecute() override;

private:
    void FormCreate();
    void sendService(R5038::Service service);
};

extern TForm_R5038* Form_R5038;
