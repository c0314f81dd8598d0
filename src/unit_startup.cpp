/*
 * Builds the start window, which lists the serial ports, asks the device on the selected port to
 * identify itself and opens the window of the model that matches. The constructor fills the lists
 * and wires the two buttons, the Esc and Ctrl+Shift+F12 actions and a double-click filter on the
 * device list. It then sets the global Form_startup and registers itself as the start window
 * before FormCreate runs. Identification and a double click both end in lb_devicesDblClick, which
 * looks up the current list entry and opens the matching model window modally, centred on this
 * one. Closing this window quits the application.
 */
#include "unit_startup.h"

#include "core/devices.h"
#include "core/exchange.h"
#include "core/frame.h"
#include "core/guard.h"
#include "core/services.h"
#include "gain/unit_K21640.h"
#include "gain/unit_K23804.h"
#include "gain/unit_K23817.h"
#include "gain/unit_R6115.h"
#include "gain/unit_R6127.h"
#include "gain/unit_R8049.h"
#include "gain/unit_r6164.h"
#include "limits/unit_r5038.h"
#include "limits/unit_r8096.h"
#include "limits/unit_vlm3418.h"
#include "limits/unit_k22713.h"
#include "midi/unit_R8517.h"
#include "unit_basic_config.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>

// TARVIK_BUILD_DATE: the day of the build, written by the build itself.
#include "builddate.h"

// findDeviceIndex reads the device list through this pointer, so it is null until the constructor
// assigns it.
TForm_startup* Form_startup = nullptr;

// Takes the day from characters 8 and 9, the month from 5 and 6 and the year from the first four,
// so it expects year, separator, month, separator, day; a shorter text gives empty parts.
QString startCaption(const QString& buildDate)
{
    return QStringLiteral("TARVIK - ") + buildDate.mid(8, 2) + QLatin1Char('.') + buildDate.mid(5, 2)
           + QLatin1Char('.') + buildDate.left(4);
}

// Walks the whole list without stopping at a match, and reads it through Form_startup rather than
// through a parameter.
int findDeviceIndex(const QString& text)
{
    int found = -1;
    QListWidget* list = Form_startup->lb_devices;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text)
            found = i;
    return found;
}

TForm_startup::TForm_startup(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    lbl_devices->adjustSize();
    lb_devices->addItems(deviceListEntries());
    lb_devices->setClearsCurrentWithHighlight(true);
    // No current row at all, also not the one a list view makes current when it first gets
    // the keyboard focus.
    lb_devices->setCurrentIndex(QModelIndex());
    // Double clicks on the list area are caught in eventFilter rather than handled by the list
    // itself.
    lb_devices->viewport()->installEventFilter(this);

    exitForm = new QAction(QStringLiteral("exitForm"), this);
    exitForm->setObjectName(QStringLiteral("exitForm"));
    // Bound as an action of this window, Esc triggers exitFormExecute, which does nothing.
    exitForm->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(exitForm);
    connect(exitForm, &QAction::triggered, this, guard([this] { exitFormExecute(); }));

    toggle_visibility = new QAction(QStringLiteral("toggle_visibility"), this);
    toggle_visibility->setObjectName(QStringLiteral("toggle_visibility"));
    // This is the key the "device not recognized" message tells the technician to press, so the
    // device list can be shown and a model picked by hand.
    toggle_visibility->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
    addAction(toggle_visibility);
    connect(toggle_visibility, &QAction::triggered, this, guard([this] { toggle_visibilityExecute(); }));

    connectClicks(this, {
        {btn_check_for_device, &TForm_startup::btn_check_for_deviceClick},
        {btn_fetch_COM_ports, &TForm_startup::btn_fetch_COM_portsClick},
    });

    // Instance first, so that FormCreate and everything it calls can reach the window.
    Form_startup = this;
    // Makes this window the StartWindowLink that offers its port name, port count and centring;
    // the destructor undoes this only if the link still points here.
    registerStartWindow(this);
    runGuarded([this] { FormCreate(); });
}

TForm_startup::~TForm_startup()
{
    if (startWindowLink() == this)
        registerStartWindow(nullptr);
}

void TForm_startup::FormCreate()
{
    fetchComPorts();
    setWindowTitle(startCaption(QStringLiteral(TARVIK_BUILD_DATE)));
}

void TForm_startup::fetchComPorts()
{
    // The service returns all port names as one comma-separated text.
    const QString text = Services::get().listSerialPorts();
    // An empty text names no port (splitting it would give one empty name).
    QStringList names = text.isEmpty() ? QStringList() : text.split(QLatin1Char(','));
    if (names.size() > 256)
        names = names.mid(0, 256);
    // When no port is found, the box and the connect button keep what they showed before, so a
    // rescan that finds nothing does not wipe an earlier list.
    if (names.isEmpty())
        return;
    cb_COM_ports->clear();
    cb_COM_ports->addItems(names);
    // Selects the last name: "COM1,COM3" yields two entries with COM3 current.
    cb_COM_ports->setCurrentIndex(cb_COM_ports->count() - 1);
    checkConnectButtonEnable();
}

void TForm_startup::checkConnectButtonEnable()
{
    // Only fetchComPorts calls this, and only after it has filled the box.
    btn_check_for_device->setEnabled(cb_COM_ports->count() > 0);
}

void TForm_startup::btn_fetch_COM_portsClick()
{
    fetchComPorts();
}

void TForm_startup::toggle_visibilityExecute()
{
    // Flips the list between shown and hidden on each press of Ctrl+Shift+F12.
    lb_devices->setVisible(lb_devices->isHidden());
}

void TForm_startup::exitFormExecute()
{
    // Esc never closes the start window.
}

int TForm_startup::selectedPortIndex() const
{
    const QString text = cb_COM_ports->currentText();
    const int current = cb_COM_ports->currentIndex();
    // The box text can differ from the current entry. For example, with entries COM1 and COM3,
    // current index 1 and the text COM1 typed, the search below returns 0.
    if (current >= 0 && cb_COM_ports->itemText(current) == text)
        return current;
    return cb_COM_ports->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

int TForm_startup::centerLeft(int width) const
{
    return centredCoordinate(x(), this->width(), width);
}

int TForm_startup::centerTop(int height) const
{
    return centredCoordinate(y(), this->height(), height);
}

void TForm_startup::btn_check_for_deviceClick()
{
    // The button stays disabled through the exchange and through any model window opened inside
    // the block below, and comes back only after the session has ended.
    btn_check_for_device->setEnabled(false);
    {
        // The port object lives until the opened window has closed; its port is closed
        // before that window's own exchanges open it anew.
        PortSession session;
        SerialPort& port = session.port();
        // A 12-byte reply framed by STX and ETX yields its ten inner bytes as the model code.
        port.sendString(makeFrame("sendID____"));
        const QByteArray reply = port.recvString(12, Proto::ReplyTimeoutMs);
        // A reply of any other length or framing is used whole as the code, so a short or empty
        // answer is looked up as it is.
        QByteArray code = reply;
        if (reply.size() == 12 && reply.at(0) == Proto::STX && reply.at(11) == Proto::ETX)
            code = reply.mid(1, 10);
        // The open error is kept before close so the message below can still report why the port
        // would not open.
        const PortError openError = port.openError();
        port.close();

        const ModelCode* model = findModelCode(QString::fromLatin1(code));
        if (!model) {
            // With no model, the list loses its current row and the label shows "---", so a later
            // double click opens nothing.
            lb_devices->setCurrentRow(-1);
            lbl_devices->setText(QStringLiteral("---"));
            lbl_devices->adjustSize();
            // A port that does not open (no permission, unplugged, held by another program)
            // is not an unknown device: the technician needs the port and the reason to
            // mend it.
            QString message = QStringLiteral("device not recognized. select manually. (CTRL + SHIFT + F12)");
            if (openError.code != PortErr::Ok)
                message.prepend(QStringLiteral("could not open port %1 (%2)\r\n").arg(selectedPortName(), openError.text));
            Services::get().showMessage(message);
        } else {
            // The model's entry text is searched in the device list. If it is missing, the row
            // becomes -1, the label empty, and the lb_devicesDblClick call below opens nothing.
            lb_devices->setCurrentRow(findDeviceIndex(QString::fromUtf8(model->entry)));
            // A model warning is shown before its window opens.
            if (model->warning != Warning::None)
                Services::get().showMessage(warningText(model->warning));
            const int row = lb_devices->currentRow();
            lbl_devices->setText(row >= 0 ? lb_devices->item(row)->text() : QString());
            lbl_devices->adjustSize();
            // Opens the model's window just as a double click on its entry would; the session
            // above stays alive until this returns.
            lb_devicesDblClick();
        }
    }
    btn_check_for_device->setEnabled(true);
}

void TForm_startup::placeAndShow(QDialog* window)
{
    // Vertical position first, then horizontal; each move keeps the other coordinate as it stands.
    window->move(window->x(), centerTop(window->height()));
    window->move(centerLeft(window->width()), window->y());
    Services::get().showModal(window);
}

void TForm_startup::showBasicConfig()
{
    QDialog* w = Form_basic_config;
    w->move(centerLeft(w->width()), w->y());
    w->move(w->x(), centerTop(w->height()));
    Services::get().showModal(w);
}

void TForm_startup::lb_devicesDblClick()
{
    // The selected entry is the highlighted current row; without one nothing opens.
    const int row = lb_devices->currentRow();
    // Needs a current row inside the list that is also selected; a row left current after its
    // highlight was cleared opens nothing.
    if (row < 0 || row >= lb_devices->count() || !lb_devices->item(row)->isSelected())
        return;
    // The entry is found by the item's text, so list texts and device entries must match exactly.
    const DeviceEntry* entry = findDeviceEntry(lb_devices->item(row)->text());
    if (!entry)
        return;

    // The three supervision models share Form_K22713. After centring, the member pointer sets it
    // up for one model before its limit edits are refreshed and it is shown.
    auto supervision = [this](void (TForm_K22713::*setup)()) {
        TForm_K22713* w = Form_K22713;
        w->move(w->x(), centerTop(w->height()));
        w->move(centerLeft(w->width()), w->y());
        (w->*setup)();
        w->updateLimitEdits();
        Services::get().showModal(w);
    };

    switch (entry->opens) {
    case Opens::Basic:
        showBasicConfig();
        break;
    case Opens::BasicWithDsp:
        // Same window as Basic, but the DSP upgrade button is enabled first.
        Form_basic_config->btn_upgrade_DSP->setEnabled(true);
        showBasicConfig();
        break;
    case Opens::SupervisionVLM3361:
        supervision(&TForm_K22713::setupVLM3361);
        break;
    case Opens::SupervisionVLM3374:
        supervision(&TForm_K22713::setupVLM3374);
        break;
    case Opens::SupervisionVLM3382:
        supervision(&TForm_K22713::setupVLM3382);
        break;
    case Opens::VLM3418:
        placeAndShow(Form_VLM3418);
        break;
    case Opens::K21640:
        placeAndShow(Form_K21640);
        break;
    case Opens::K23804:
        placeAndShow(Form_K23804);
        break;
    case Opens::K23817:
        placeAndShow(Form_K23817);
        break;
    case Opens::R5038:
        placeAndShow(Form_R5038);
        break;
    case Opens::R6115:
        placeAndShow(Form_R6115);
        break;
    case Opens::R6127:
        placeAndShow(Form_R6127);
        break;
    case Opens::R6164:
        placeAndShow(Form_R6164);
        break;
    case Opens::R8096:
        placeAndShow(Form_R8096);
        break;
    case Opens::R8049:
        placeAndShow(Form_R8049);
        break;
    case Opens::R8517:
        placeAndShow(Form_R8517);
        break;
    case Opens::NotYetImplemented:
        Services::get().showMessage(QStringLiteral("NYI"));
        break;
    }
}

void TForm_startup::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Every other window still exists (hidden); closing this one ends the program anyway.
    if (event->isAccepted())
        QCoreApplication::quit();
}

bool TForm_startup::eventFilter(QObject* watched, QEvent* event)
{
    // Only double clicks on the list's viewport are taken.
    if (watched == lb_devices->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // The press of the double click has already selected the entry under the mouse.
        runGuarded([this] { lb_devicesDblClick(); });
        // Returning true keeps the list from handling the double click itself.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QString TForm_startup::selectedPortName() const
{
    const int i = selectedPortIndex();
    // With no matching entry, the typed text is returned as it stands.
    return i >= 0 ? cb_COM_ports->itemText(i) : cb_COM_ports->currentText();
}

int TForm_startup::portListCount() const
{
    return cb_COM_ports->count();
}

void TForm_startup::bringToFront()
{
    // show followed by raise makes a hidden start window reappear on top.
    show();
    raise();
}
