/*
 * Edits the serial command texts of a device's GPI rows and its serial interface settings: the
 * baud rate, and RS232 or RS422. Each copy button puts its row's edit text on the clipboard. Of
 * the exchanges, only the first incoming row's read and the settings read and write are wired. A
 * read goes through getSerMessage, which sends the request for a kind, and waitForDataResponse,
 * which parses the reply and fills the controls. Every exchange disables the row buttons while it
 * runs and reports to the debug memo or as a message.
 */
#include "midi/unit_R4451.h"

#include "core/guard.h"
#include "core/services.h"
#include "midi/serialinterface.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLayout>

TForm_R4451* Form_R4451 = nullptr;

namespace {
// These are the heights for the toggle between showing and hiding the debug memo.
constexpr int HeightWithMemo = 626;
constexpr int HeightWithoutMemo = 426;
} // namespace

TForm_R4451::TForm_R4451(QWidget* parent) : TModelWindow("R4451", parent)
{
    setupUi(this);
    finishSetup();
    rg_Interface->setItems({QStringLiteral("RS232"), QStringLiteral("RS422")});
    // Index 0 is RS232; a settings read later sets this index from the device's reply.
    rg_Interface->setItemIndex(0);
    // The group is only 73 wide: the default margins would cut "RS232".
    rg_Interface->layout()->setContentsMargins(4, 2, 2, 2);

    // Each copy button is paired with the edit it copies. Button9 belongs to the outgoing
    // status-request row.
    const std::pair<QPushButton*, QLineEdit*> copies[] = {
        {btn_copyToClipBoardIncomingGPI_1, ed_serCommandIncomingGPI_1},
        {btn_copyToClipBoardIncomingGPI_2, ed_serCommandIncomingGPI_2},
        {btn_copyToClipBoardIncomingGPI_3, ed_serCommandIncomingGPI_3},
        {btn_copyToClipBoardIncomingGPI_4, ed_serCommandIncomingGPI_4},
        {btn_copyToClipBoardOutgoingGPI_1, ed_serCommandOutgoingGPI_1},
        {btn_copyToClipBoardOutgoingGPI_2, ed_serCommandOutgoingGPI_2},
        {btn_copyToClipBoardOutgoingGPI_3, ed_serCommandOutgoingGPI_3},
        {btn_copyToClipBoardOutgoingGPI_4, ed_serCommandOutgoingGPI_4},
        {Button9, ed_serCommandOutgoingRequestStatus},
    };
    for (const auto& [button, edit] : copies)
        connect(button, &QPushButton::clicked, this, guard([this, e = edit] { copyToClipboard(e); }));

    // Of the row buttons only the first incoming row and the interface settings act.
    connectClicks(this, {
        {btn_readIncomingGPI_1, &TForm_R4451::btn_readIncomingGPI_1Click},
        {btn_writeIncomingGPI_1, &TForm_R4451::btn_writeIncomingGPI_1Click},
        {btn_readSerConfig, &TForm_R4451::btn_readSerConfigClick},
        {btn_writeSerConfig, &TForm_R4451::btn_writeSerConfigClick},
        {btn_reset_device, &TForm_R4451::btn_reset_deviceClick},
    });
    // textChanged also fires for setText, so the handler runs for typed text and for the text it
    // writes back itself.
    connect(ed_serBaudrate, &QLineEdit::textChanged, this, guard([this] { ed_serBaudrateChange(); }));

    setDebugMemo(memo_debug);
    setToggleHeights(HeightWithMemo, HeightWithoutMemo);
    runGuarded([this] { FormCreate(); });
}

void TForm_R4451::FormCreate()
{
    // Every command edit starts empty, whatever the form file put in it.
    for (QLineEdit* e : {ed_serCommandIncomingGPI_1, ed_serCommandIncomingGPI_2, ed_serCommandIncomingGPI_3,
                         ed_serCommandIncomingGPI_4, ed_serCommandOutgoingGPI_1, ed_serCommandOutgoingGPI_2,
                         ed_serCommandOutgoingGPI_3, ed_serCommandOutgoingGPI_4, ed_serCommandOutgoingRequestStatus})
        e->clear();
}

QList<QPushButton*> TForm_R4451::rowButtons() const
{
    // Read and write come in pairs per row: four incoming GPI rows, four outgoing, the status
    // request, then the interface settings.
    return {btn_readIncomingGPI_1,  btn_writeIncomingGPI_1,  btn_readIncomingGPI_2,  btn_writeIncomingGPI_2,
            btn_readIncomingGPI_3,  btn_writeIncomingGPI_3,  btn_readIncomingGPI_4,  btn_writeIncomingGPI_4,
            btn_readOutgoingGPI_1,  btn_writeOutgoingGPI_1,  btn_readOutgoingGPI_2,  btn_writeOutgoingGPI_2,
            btn_readOutgoingGPI_3,  btn_writeOutgoingGPI_3,  btn_readOutgoingGPI_4,  btn_writeOutgoingGPI_4,
            btn_readSerCommandOutgoingRequestStatus, btn_writeSerCommandOutgoingRequestStatus,
            btn_readSerConfig,      btn_writeSerConfig};
}

void TForm_R4451::enableAllButtons(bool flag)
{
    for (QPushButton* b : rowButtons())
        b->setEnabled(flag);
}

bool TForm_R4451::getSerMessage(int kind)
{
    PortSession session;
    session->sendString(serMessageRequest(kind));
    const int status = waitForDataResponse(session.port(), kind, Proto::ReplyTimeoutMs);
    debugLine(replyStatusText(status, session->lastErrorText(), Wording::serialInterface()));
    return status == StatusOk;
}

int TForm_R4451::waitForDataResponse(SerialPort& port, int kind, quint16 timeoutMs)
{
    // This reader takes what came as it came: no purge, no port error or length test.
    const QByteArray reply = port.recvString(serMessageReplyLength(kind), timeoutMs);
    int status = StatusOk;
    if (kind == SerInterface::SettingsKind) {
        SerSettings settings;
        status = readSerSettingsReply(reply, settings);
        // Any status except a format error still applies what was parsed. The baud field changes
        // only when the reply marked its baud valid, while the interface index is always set.
        if (status != StatusFormatError) {
            if (settings.baudValid)
                ed_serBaudrate->setText(QString::number(settings.baud));
            rg_Interface->setItemIndex(settings.interfaceIndex);
        }
    } else {
        // Kinds 5 to 8 get an extra memo line saying whether the reply starts with the expected
        // prefix; this line comes before the reply is checked.
        if (kind >= 5 && kind <= 8)
            debugLine(hasSerMessagePrefix(reply) ? QStringLiteral("> found msg 5 <") : QStringLiteral("> ERROR <"));
        status = readSerMessageReply(kind, reply);
    }
    // The bars mark where the raw reply begins and ends, so leading or trailing spaces show in the
    // memo.
    debugLine(QLatin1Char('|') + QString::fromLatin1(reply) + QLatin1Char('|'));
    return status;
}

void TForm_R4451::btn_readIncomingGPI_1Click()
{
    enableAllButtons(false);
    // This row reads with kind 5, which also gets the prefix line in waitForDataResponse.
    debugLine(getSerMessage(5) ? QStringLiteral("read 5 successful") : QStringLiteral("read 5 failed"));
    enableAllButtons(true);
}

void TForm_R4451::btn_readSerConfigClick()
{
    enableAllButtons(false);
    debugLine(getSerMessage(SerInterface::SettingsKind) ? QStringLiteral("read cfg successful")
                                                        : QStringLiteral("read cfg failed"));
    enableAllButtons(true);
}

void TForm_R4451::btn_writeIncomingGPI_1Click()
{
    // Only re-enables the buttons; nothing is sent to the device.
    enableAllButtons(true);
}

void TForm_R4451::btn_writeSerConfigClick()
{
    enableAllButtons(false);
    // The command is declared outside the branch so that the closing message can report it. After
    // a failed baud conversion it is empty, and the message reads "(0)".
    QByteArray command;
    quint16 baud = 0;
    if (!convertBaudText(ed_serBaudrate->text(), baud)) {
        // Nothing to send: no port is opened for a baud rate that is not a number.
        debugLine(QStringLiteral("baud rate conversion error (check edit box)"));
    } else {
        command = serSettingsCommand(rg_Interface->itemIndex(), baud);
        PortSession session;
        session->sendString(command);
        // On success two messages follow, the sent command and then "okay". On a timeout the
        // message carries the port's error text after the "synaSer:" prefix.
        if (waitForAckAndPurge(session.port(), Proto::AckTimeoutMs)) {
            Services::get().showMessage(QStringLiteral("ACK received: ") + QString::fromLatin1(command));
            Services::get().showMessage(QStringLiteral("okay"));
        } else {
            Services::get().showMessage(writeTimeoutText(session->lastErrorText(), QStringLiteral("synaSer:")));
        }
    }
    Services::get().showMessage(QLatin1Char('(') + QString::number(command.size()) + QLatin1Char(')')
                                + QString::fromLatin1(command));
    enableAllButtons(true);
}

void TForm_R4451::btn_reset_deviceClick()
{
    QLineEdit* e = ed_serCommandOutgoingRequestStatus;
    // The two messages show the length before and after the carriage return is appended: 3, then
    // 4.
    e->setText(QStringLiteral("abc"));
    Services::get().showMessage(QString::number(e->text().size()));
    e->setText(e->text() + QLatin1Char('\r'));
    Services::get().showMessage(QString::number(e->text().size()));
}

void TForm_R4451::ed_serBaudrateChange()
{
    // The result holds the cleaned text, the caret to restore, and whether the value fell back to
    // the default.
    const BaudEdit r = filterBaudText(ed_serBaudrate->text(), ed_serBaudrate->cursorPosition());
    // Only a changed text is written back, and this ends the repetition: the second run finds
    // nothing left to change.
    if (r.text != ed_serBaudrate->text()) {
        ed_serBaudrate->setText(r.text);  // runs this handler again, on a clean text
        // After a reset to the default, the caret stays at the end, where setText puts it.
        if (!r.resetToDefault)
            ed_serBaudrate->setCursorPosition(r.caret);
    }
    if (r.resetToDefault) {
        // The German messages give the allowed range as 1 to 65535 with a default of 9,600, and
        // say that higher rates need a rebuild.
        debugLine(QStringLiteral("baud rate muss zwischen 1 und 65535 liegen (default: 9.600 baud)"));
        debugLine(QStringLiteral("fuer hoehere baudraten muss neu compiliert werden"));
    }
}

void TForm_R4451::copyToClipboard(const QLineEdit* edit)
{
    QGuiApplication::clipboard()->setText(edit->text());
}
