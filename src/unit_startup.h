#pragma once
// The start window: the port list every exchange reads, the identification of the
// connected device and the device list that opens each model's window.

#include "core/startwindow.h"
#include "ui_unit_startup.h"

#include <QWidget>

class QDialog;

class TForm_startup : public QWidget, public Ui::TForm_startup, public StartWindowLink {
    Q_OBJECT
public:
    explicit TForm_startup(QWidget* parent = nullptr);
    ~TForm_startup() override;

    void FormCreate();
    void fetchComPorts();
    void checkConnectButtonEnable();
    void btn_check_for_deviceClick();
    void btn_fetch_COM_portsClick();
    void toggle_visibilityExecute();
    void exitFormExecute();
    void lb_devicesDblClick();
    void showBasicConfig();

    int centerLeft(int width) const override;
    int centerTop(int height) const override;

    // The selected port-list entry: the current index while the text is that entry's,
    // otherwise the entry whose text equals the typed text, otherwise -1.
    int selectedPortIndex() const;
    QString selectedPortName() const override;
    int portListCount() const override;
    void bringToFront() override;

    QAction* toggle_visibility = nullptr;
    QAction* exitForm = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeAndShow(QDialog* window);
};

extern TForm_startup* Form_startup;

// "2021/12/24" gives "TARVIK - 24.12.2021".
QString startCaption(const QString& buildDate);
// Index of the last device-list entry equal to `text`, or -1.
int findDeviceIndex(const QString& text);
