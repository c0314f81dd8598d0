#pragma once
// The R8096 window: the output level picked from a hidden list that a triangle opens, the
// frame sync source and the GPI mode as radio groups. Results go to message boxes; frames
// and replies are logged to the debug memo, which Ctrl+Shift+F12 shows inside the window.

#include "core/modelwindow.h"
#include "ui_unit_r8096.h"

class SerialPort;

class TForm_R8096 : public TModelWindow, public Ui::TForm_R8096 {
    Q_OBJECT
public:
    explicit TForm_R8096(QWidget* parent = nullptr);

    // READ DEVICE and APPLY follow the start window's port list, once, at creation.
    void checkConnectButtonEnable();
    // Closes the level list, turns the triangle yellow and updates the level label.
    void hideOutputLevelSelector();
    // The selected entry + "dBu", or "--" without a selection.
    void updateOutputLevelLabel();
    // Receives and checks the reply to "readLimits"; on status 0 the settings have been set.
    quint8 waitForLimitsResponse(SerialPort& port, quint16 timeoutMs);
    void debugLine(const QString& line);
    // Whether the level list is open (triangle green).
    bool levelSelectorOpen() const;

    void Shape_OutputLevelMouseDown();
    void ListBox_OutputLevelClick();
    void FormClick();
    void memo_debugClick();
    void rg_SYNCClick();
    void rg_GPI_functionalityClick();
    void BCBtn_readDeviceClick();
    void BCBtn_writeDeviceClick();
    void BCbtn_loadFileClick();
    void BCBtn_saveFileClick();
    void BCButton2Click();
    void BCBtn_show_documentationClick();
    void BCButton3Click();
    void BCButton4Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    // Selects the entry of `level` (the selection stays when none matches), sync and mode.
    void selectValues(int level, int sync, int mode);
};

extern TForm_R8096* Form_R8096;
