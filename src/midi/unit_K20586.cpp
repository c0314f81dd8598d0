/*
 * Shows a device's network settings. A click sends the status request and waits for the
 * fixed-length reply. The reply is checked, and the name and the three address labels are filled
 * from it; the outcome is shown as a message. The raw reply goes into the error memo before any
 * check, so even a rejected frame stays visible.
 */
#include "midi/unit_K20586.h"

#include "core/guard.h"
#include "core/services.h"
#include "midi/statusframe.h"

TForm_K20586* Form_K20586 = nullptr;

TForm_K20586::TForm_K20586(QWidget* parent) : TModelWindow("K20586", parent)
{
    setupUi(this);
    finishSetup();
    connectClicks(this, {
        {btn_read_device, &TForm_K20586::btn_read_deviceClick},
        {btn_open_docu, &TForm_K20586::btn_open_docuClick},
    });
    runGuarded([this] { FormCreate(); });
}

void TForm_K20586::FormCreate()
{
    // The PSU, temperature, voltage and current texts are fixed here, and nothing in this file
    // changes them later.
    const std::pair<QLabel*, const char*> captions[] = {
        {lbl_DeviceName, "Device Name:"}, {lbl_DeviceName_text, ""},
        {lbl_IP, "IP:"},                  {lbl_IP_text, ""},
        {lbl_SNM, "Subnet Mask:"},        {lbl_SNM_text, ""},
        {lbl_GW, "Gateway:"},             {lbl_GW_text, ""},
        {lbl_DC_OK_1, "PSU 1:"},          {lbl_DC_OK_1_text, "OK"},
        {lbl_DC_OK_2, "PSU 2:"},          {lbl_DC_OK_2_text, "FAIL"},
        {lbl_temp, "temperature:"},       {lbl_temp_text, "98,7 \u00B0C"},
        {lbl_OUT_1_voltage, "voltage:"},  {lbl_OUT_1_voltage_text, "98,7 V"},
        {lbl_OUT_1_current, "current:"},  {lbl_OUT_1_current_text, "98,7 A"},
    };
    for (const auto& [label, caption] : captions)
        label->setText(QString::fromUtf8(caption));
}

void TForm_K20586::btn_read_deviceClick()
{
    // The button is disabled for the whole exchange so that a second click cannot start another
    // one. The inner block ends the session's lifetime before the button is enabled again.
    btn_read_device->setEnabled(false);
    {
        PortSession session;
        session->sendString(TStatusFrame::request());
        const int status = waitForStatusResponse(session.port(), Proto::ReplyTimeoutMs);
        Services::get().showMessage(replyStatusText(status, session->lastErrorText(), Wording::plain()));
    }
    btn_read_device->setEnabled(true);
}

int TForm_K20586::waitForStatusResponse(SerialPort& port, quint16 timeoutMs)
{
    const QByteArray reply = port.recvString(TStatusFrame::Length, timeoutMs);
    memoErrorMsgs->appendPlainText(QString::fromLatin1(reply));
    // The purge comes before the error test, so leftover bytes are dropped even when the read
    // failed. A port error returns before any parsing, and no label changes.
    port.purge();
    if (port.lastError() != 0)
        return StatusPortError;
    TStatusFrame frame;
    const ReplyStatus status = TStatusFrame::read(reply, frame);
    // On any failed check the labels keep the values of the previous successful read.
    if (status == StatusOk) {
        lbl_DeviceName_text->setText(QString::fromLatin1(frame.deviceName));
        lbl_IP_text->setText(formatAddress(frame.ip));
        lbl_SNM_text->setText(formatAddress(frame.subnetMask));
        lbl_GW_text->setText(formatAddress(frame.gateway));
    }
    return status;
}
