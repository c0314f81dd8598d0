// The serial-interface window against the scripted converter behind the fake line:
// layout, copy buttons, interface settings read and write, the kind-5 read, the
// baud-rate edit and the reset button.
#include "midi/unit_R4451.h"
#include "captionfit.h"
#include "serialinterfacedevice.h"
#include "windowsfixture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>
#include <memory>

// init calls startLine and builds dev over device, and cleanup drops dev and then calls stopLine.
// Every test thus sees a newly started line whose converter answers the window's exchanges.
class TestR4451 : public QObject, private ScriptedLine {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void layout();
    void captionsFit();
    void rows_data();
    void rows();
    void copyButtons();
    void toggleAndEsc();
    void readSettings_data();
    void readSettings();
    void readSettingsTranscript();
    void readKind5_data();
    void readKind5();
    void readResultWhilePortOpen();
    void rowButtonsDisabledDuringExchange();
    void write_data();
    void write();
    void writeShowsResultWhilePortOpen();
    void emptyBaudRateWritesNothing();
    void baudEdit_data();
    void baudEdit();
    void emptyBaudTextIsLeftAlone();
    void resetButton();
    void buttonsWithoutHandler();

private:
    // Form_R4451 is the window under test; every check reaches it through this accessor.
    TForm_R4451* w() const { return Form_R4451; }
    // Splits the memo text into lines with empty ones dropped. A trailing newline adds no entry,
    // and a cleared memo compares equal to an empty list.
    QStringList memo() const { return w()->memo_debug->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

    // Reset before stopLine in cleanup, so it is gone before the line it was built over is
    // stopped.
    std::unique_ptr<SerialInterfaceDevice> dev;
};

void TestR4451::init()
{
    startLine();
    // dev is built over the device from startLine, so startLine must run first.
    dev = std::make_unique<SerialInterfaceDevice>(*device);
}

void TestR4451::cleanup()
{
    dev.reset();
    stopLine();
}

// Defaults are RS232, baud 9600 (at most six characters), the two cfg buttons hidden and the memo
// visible.
void TestR4451::layout()
{
    QCOMPARE(w()->windowTitle(), QStringLiteral("R4451 GPIO TO SERIAL CONVERTER"));
    QCOMPARE(w()->rg_Interface->title(), QStringLiteral("Interface"));
    QCOMPARE(w()->rg_Interface->items(), (QStringList{"RS232", "RS422"}));
    QCOMPARE(w()->rg_Interface->itemIndex(), 0);
    QCOMPARE(w()->rg_Interface->geometry(), QRect(24, 417, 73, 64));
    QCOMPARE(w()->lbl_serBaudrate->text(), QStringLiteral("baud rate (NUR KSL360x):"));
    QCOMPARE(w()->lbl_serBaudrate->pos(), QPoint(120, 433));
    QCOMPARE(w()->ed_serBaudrate->text(), QStringLiteral("9600"));
    QCOMPARE(w()->ed_serBaudrate->maxLength(), 6);
    QCOMPARE(w()->ed_serBaudrate->pos(), QPoint(120, 457));
    QCOMPARE(w()->ed_serBaudrate->width(), 64);
    QCOMPARE(w()->btn_readSerConfig->text(), QStringLiteral("read"));
    QCOMPARE(w()->btn_readSerConfig->pos(), QPoint(776, 433));
    QCOMPARE(w()->btn_writeSerConfig->text(), QStringLiteral("write"));
    QCOMPARE(w()->btn_writeSerConfig->pos(), QPoint(840, 433));
    QCOMPARE(w()->btn_reset_device->text(), QStringLiteral("cfg default (reset)"));
    QCOMPARE(w()->btn_reset_device->geometry(), QRect(968, 456, 112, 25));
    QVERIFY(w()->btn_reset_device->font().bold());
    QVERIFY(w()->btn_reset_device->font().italic());
    QCOMPARE(w()->btn_cfg_read->text(), QStringLiteral("cfg auslesen"));
    QCOMPARE(w()->btn_cfg_write->text(), QStringLiteral("cfg schreiben"));
    QVERIFY(w()->btn_cfg_read->isHidden());
    QVERIFY(w()->btn_cfg_write->isHidden());
    QCOMPARE(w()->lbl_device_version->text(), QStringLiteral("lbl_device_version"));
    QCOMPARE(w()->lbl_device_version->pos(), QPoint(16, 16));
    QCOMPARE(w()->memo_debug->geometry(), QRect(8, 544, 1120, 200));
    QVERIFY(!w()->memo_debug->isHidden());
    const QList<QPushButton*> row = w()->rowButtons();
    // rowButtons holds 20 buttons, the set that exchanges disable and re-enable. Later tests walk
    // it to check they all end enabled.
    QCOMPARE(row.size(), 20);
    for (QPushButton* b : row)
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    // No document is loaded when the window opens.
    QVERIFY(w()->documentName().isEmpty());
}

void TestR4451::captionsFit()
{
    QCOMPARE(cutCaptions(w()), QStringList());
}

// There are nine rows: four incoming GPI answers (80 characters, 488 wide), four outgoing triggers
// (40, 248) and the status request (20, 128). Within each group the tops step by 32 pixels.
void TestR4451::rows_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("write");
    QTest::addColumn<int>("top");
    QTest::newRow("in 1") << "GPI 1 antwort" << "ed_serCommandIncomingGPI_1" << 80 << 488
                          << "btn_copyToClipBoardIncomingGPI_1" << "btn_readIncomingGPI_1" << "btn_writeIncomingGPI_1" << 48;
    QTest::newRow("in 2") << "GPI 2 antwort" << "ed_serCommandIncomingGPI_2" << 80 << 488
                          << "btn_copyToClipBoardIncomingGPI_2" << "btn_readIncomingGPI_2" << "btn_writeIncomingGPI_2" << 80;
    QTest::newRow("in 3") << "GPI 3 antwort" << "ed_serCommandIncomingGPI_3" << 80 << 488
                          << "btn_copyToClipBoardIncomingGPI_3" << "btn_readIncomingGPI_3" << "btn_writeIncomingGPI_3" << 112;
    QTest::newRow("in 4") << "GPI 4 antwort" << "ed_serCommandIncomingGPI_4" << 80 << 488
                          << "btn_copyToClipBoardIncomingGPI_4" << "btn_readIncomingGPI_4" << "btn_writeIncomingGPI_4" << 144;
    QTest::newRow("out 1") << "GPI 1 ausgeloest" << "ed_serCommandOutgoingGPI_1" << 40 << 248
                           << "btn_copyToClipBoardOutgoingGPI_1" << "btn_readOutgoingGPI_1" << "btn_writeOutgoingGPI_1" << 208;
    QTest::newRow("out 2") << "GPI 2 ausgeloest" << "ed_serCommandOutgoingGPI_2" << 40 << 248
                           << "btn_copyToClipBoardOutgoingGPI_2" << "btn_readOutgoingGPI_2" << "btn_writeOutgoingGPI_2" << 240;
    QTest::newRow("out 3") << "GPI 3 ausgeloest" << "ed_serCommandOutgoingGPI_3" << 40 << 248
                           << "btn_copyToClipBoardOutgoingGPI_3" << "btn_readOutgoingGPI_3" << "btn_writeOutgoingGPI_3" << 272;
    QTest::newRow("out 4") << "GPI 4 ausgeloest" << "ed_serCommandOutgoingGPI_4" << 40 << 248
                           << "btn_copyToClipBoardOutgoingGPI_4" << "btn_readOutgoingGPI_4" << "btn_writeOutgoingGPI_4" << 304;
    QTest::newRow("status") << "status anfordern" << "ed_serCommandOutgoingRequestStatus" << 20 << 128 << "Button9"
                            << "btn_readSerCommandOutgoingRequestStatus" << "btn_writeSerCommandOutgoingRequestStatus" << 368;
}

void TestR4451::rows()
{
    QFETCH(QString, label);
    QFETCH(QString, edit);
    QFETCH(int, maxLength);
    QFETCH(int, width);
    QFETCH(QString, copy);
    QFETCH(QString, read);
    QFETCH(QString, write);
    QFETCH(int, top);
    // Edits are looked up by object name, so a renamed widget fails here as a null pointer.
    auto* e = w()->findChild<QLineEdit*>(edit);
    QVERIFY(e);
    QCOMPARE(e->text(), QString());
    QCOMPARE(e->maxLength(), maxLength);
    QCOMPARE(e->geometry().topLeft(), QPoint(120, top));
    QCOMPARE(e->width(), width);
    // A label counts only if its text matches and its top lies within 25 pixels below the row's
    // top, so the same text in another row is not taken.
    bool labelFound = false;
    for (QLabel* l : w()->findChildren<QLabel*>())
        if (l->text() == label && l->y() >= top && l->y() < top + 25)
            labelFound = true;
    QVERIFY2(labelFound, qPrintable(label));
    // Copy, read and write buttons sit at x 624, 776 and 840 on the row's top, 144, 60 and 60
    // wide. The status row's copy button is named Button9.
    const QList<std::tuple<QString, QString, int, int>> buttons{
        {copy, "copy clipboard (Termaxo)", 624, 144}, {read, "read", 776, 60}, {write, "write", 840, 60}};
    for (const auto& [name, text, left, bwidth] : buttons) {
        auto* b = w()->findChild<QPushButton*>(name);
        QVERIFY2(b, qPrintable(name));
        QCOMPARE(b->text(), text);
        QCOMPARE(b->pos(), QPoint(left, top));
        QCOMPARE(b->width(), bwidth);
    }
}

void TestR4451::copyButtons()
{
    const QList<std::pair<QPushButton*, QLineEdit*>> rows{
        {w()->btn_copyToClipBoardIncomingGPI_1, w()->ed_serCommandIncomingGPI_1},
        {w()->btn_copyToClipBoardIncomingGPI_2, w()->ed_serCommandIncomingGPI_2},
        {w()->btn_copyToClipBoardIncomingGPI_3, w()->ed_serCommandIncomingGPI_3},
        {w()->btn_copyToClipBoardIncomingGPI_4, w()->ed_serCommandIncomingGPI_4},
        {w()->btn_copyToClipBoardOutgoingGPI_1, w()->ed_serCommandOutgoingGPI_1},
        {w()->btn_copyToClipBoardOutgoingGPI_2, w()->ed_serCommandOutgoingGPI_2},
        {w()->btn_copyToClipBoardOutgoingGPI_3, w()->ed_serCommandOutgoingGPI_3},
        {w()->btn_copyToClipBoardOutgoingGPI_4, w()->ed_serCommandOutgoingGPI_4},
        {w()->Button9, w()->ed_serCommandOutgoingRequestStatus}};
    // Distinct texts make a wrong pairing visible. "IN1 on\\r" holds a literal backslash and r,
    // which must reach the clipboard unchanged.
    const QStringList texts{"IN1 on\\r", "IN2 off", "in three", "IN-4", "OUT1 go", "out two", "OUT 3", "o4", "STAT?"};
    for (int i = 0; i < rows.size(); ++i)
        rows[i].second->setText(texts[i]);
    // All edits are filled before any click, so each click must copy its own edit, not the last
    // one typed.
    for (int i = 0; i < rows.size(); ++i) {
        rows[i].first->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), texts[i]);
    }
    // Copying never creates a port.
    QCOMPARE(fx->services.line.created, 0);
}

void TestR4451::toggleAndEsc()
{
    QVERIFY(w()->toggleVisibilityAction());
    // Ctrl+Shift+F12 toggles the memo. Hiding it shrinks the window by the memo's 200-pixel
    // height, from 626 to 426, and showing it restores the height.
    QCOMPARE(w()->toggleVisibilityAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
    w()->toggleVisibilityAction()->trigger();
    QVERIFY(w()->memo_debug->isHidden());
    QCOMPARE(w()->height(), 426);
    w()->toggleVisibilityAction()->trigger();
    QVERIFY(!w()->memo_debug->isHidden());
    QCOMPARE(w()->height(), 626);
    w()->show();
    // Neither Escape nor the exit action closes this window, so the test hides it itself.
    QTest::keyClick(w(), Qt::Key_Escape);
    QVERIFY(w()->isVisible());
    w()->exitFormAction()->trigger();
    QVERIFY(w()->isVisible());
    w()->hide();
}

void TestR4451::readSettings_data()
{
    QTest::addColumn<QByteArray>("reply");  // empty: the device stays silent
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("baudText");
    QTest::addColumn<int>("interfaceIndex");
    // Failing rows expect the values set before the click (4800, index 1), which no accepted reply
    // here produces.
    const QString unchangedBaud = "4800";
    // The memo shows the raw reply between bars, the result text, then the handler's summary line.
    QTest::newRow("RS422 19200") << QByteArray("\x02readSerCfg:1,19200\x03")
                                 << QStringList{"|\x02readSerCfg:1,19200\x03|", "okay", "read cfg successful"} << "19200"
                                 << 1;
    QTest::newRow("RS232 leading zero") << QByteArray("\x02readSerCfg:0,02400\x03")
                                        << QStringList{"|\x02readSerCfg:0,02400\x03|", "okay", "read cfg successful"}
                                        << "2400" << 0;
    // An interface digit other than 0 or 1 is a format error and leaves both fields as they were.
    QTest::newRow("interface 2") << QByteArray("\x02readSerCfg:2,19200\x03")
                                 << QStringList{"|\x02readSerCfg:2,19200\x03|", "request failed (format error)",
                                                "read cfg failed"}
                                 << unchangedBaud << 1;
    QTest::newRow("silent device") << QByteArray()
                                   << QStringList{"||", "request failed (format error)", "read cfg failed"}
                                   << unchangedBaud << 1;
    // The interface digit is applied before the baud rate fails to convert, so the index moves to
    // 0 while the baud text stays 4800.
    QTest::newRow("letter in baud rate") << QByteArray("\x02readSerCfg:0,1a200\x03")
                                         << QStringList{"|\x02readSerCfg:0,1a200\x03|", "request failed (unknown error)",
                                                        "read cfg failed"}
                                         << unchangedBaud << 0;
    // Zero converts, and the edit's rule then puts the default in its place.
    QTest::newRow("zero baud rate") << QByteArray("\x02readSerCfg:0,00000\x03")
                                    << QStringList{"baud rate muss zwischen 1 und 65535 liegen (default: 9.600 baud)",
                                                   "fuer hoehere baudraten muss neu compiliert werden",
                                                   "|\x02readSerCfg:0,00000\x03|", "okay", "read cfg successful"}
                                    << "9600" << 0;
}

void TestR4451::readSettings()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, lines);
    QFETCH(QString, baudText);
    QFETCH(int, interfaceIndex);
    w()->ed_serBaudrate->setText(QStringLiteral("4800"));
    w()->rg_Interface->setItemIndex(1);
    w()->memo_debug->clear();
    // An empty reply column means silence; otherwise the scripted raw reply replaces the device's
    // answer.
    if (reply.isEmpty())
        device->setFault(Fault::Silence);
    else
        dev->setRawReply(reply);
    w()->btn_readSerConfig->click();
    QCOMPARE(memo(), lines);
    // Exactly one request frame goes out, whatever the reply, with no retry.
    QCOMPARE(device->frames(), QList<QByteArray>{"\x02readSerCfg\x03"});
    QCOMPARE(w()->ed_serBaudrate->text(), baudText);
    QCOMPARE(w()->rg_Interface->itemIndex(), interfaceIndex);
    // A read reports only through the memo; nothing reaches the messages or exceptions lists.
    QVERIFY(fx->services.messages.isEmpty());
    QVERIFY(fx->services.exceptions.isEmpty());
}

void TestR4451::readSettingsTranscript()
{
    // The device's own settings, not a scripted reply; the reader neither purges nor
    // looks at the port after its receive, and a silent device costs the full 5000 ms.
    dev->setSettings('1', "57600");
    fx->services.transcript.clear();
    w()->btn_readSerConfig->click();
    QCOMPARE(w()->ed_serBaudrate->text(), QStringLiteral("57600"));
    QCOMPARE(w()->rg_Interface->itemIndex(), 1);
    // The list is compared whole, so any extra port call, such as a purge after the send, fails
    // it.
    QCOMPARE(fx->services.transcript,
             (QStringList{"port create", "port open COM3", "sleep 250", "port config 19200 8N0 0 0", "port purge",
                          "port send <STX>readSerCfg<ETX>", "port close", "port free"}));
    fx->services.transcript.clear();
    device->setFault(Fault::Silence);
    const qint64 before = fx->services.clock.now;
    w()->btn_readSerConfig->click();
    // The 250 ms sleep after opening plus the 5000 ms receive timeout, with no retry.
    QCOMPARE(fx->services.clock.now - before, 250 + 5000);
    QCOMPARE(fx->services.transcript.filter("port timeout"), QStringList{"port timeout 5000"});
}

void TestR4451::readKind5_data()
{
    QTest::addColumn<int>("fault");  // 0 none, 1 silence, 2 garbage, 3 other message
    QTest::addColumn<QStringList>("lines");
    // A valid answer is 96 bytes: STX, "readSerMsg:05," (14), "GPI5 text" (9), 71 dots and ETX.
    // The garbage and wrong-number rows keep that length, so they are refused on content, not
    // size.
    const QString good = "|\x02readSerMsg:05,GPI5 text" + QString(71, QLatin1Char('.')) + "\x03|";
    const QString garbage = "|" + QString(96, QLatin1Char('Z')) + "|";
    const QString other = "|\x02readSerMsg:06,GPI6 text" + QString(71, QLatin1Char('.')) + "\x03|";
    // The first memo line gives the outcome before the raw text. An answer for message 06 is
    // refused like garbage.
    QTest::newRow("message 5") << 0 << QStringList{"> found msg 5 <", good, "okay", "read 5 successful"};
    QTest::newRow("silent device") << 1
                                   << QStringList{"> ERROR <", "||", "request failed (format error)", "read 5 failed"};
    QTest::newRow("garbage") << 2
                             << QStringList{"> ERROR <", garbage, "request failed (format error)", "read 5 failed"};
    QTest::newRow("another message") << 3
                                     << QStringList{"> ERROR <", other, "request failed (format error)", "read 5 failed"};
}

void TestR4451::readKind5()
{
    QFETCH(int, fault);
    QFETCH(QStringList, lines);
    if (fault == 1)
        device->setFault(Fault::Silence);
    if (fault == 2)
        dev->setRawReply(QByteArray(96, 'Z'));
    if (fault == 3)
        dev->setRawReply("\x02readSerMsg:06,GPI6 text" + QByteArray(71, '.') + "\x03");
    // The first incoming row's read asks for message 05.
    w()->btn_readIncomingGPI_1->click();
    QCOMPARE(device->frames(), QList<QByteArray>{"\x02readSerMsg:05\x03"});
    QCOMPARE(memo(), lines);
    // The port object is freed exactly once, on failures as well as on success.
    QCOMPARE(fx->services.line.freed, 1);
    for (QPushButton* b : w()->rowButtons())
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
}

void TestR4451::readResultWhilePortOpen()
{
    // Every line of an exchange is written before its port object is freed; only the
    // handler's own line comes after.
    QList<std::pair<QString, int>> written;
    // At every memo change, records the newest line and how many ports are open at that moment.
    connect(w()->memo_debug, &QPlainTextEdit::textChanged, this, [&] {
        written << std::make_pair(w()->memo_debug->toPlainText().section(QLatin1Char('\n'), -1), fx->services.line.openNow);
    });
    w()->memo_debug->clear();
    written.clear();
    dev->setSettings('1', "57600");
    w()->btn_readSerConfig->click();
    device->setFault(Fault::Silence);
    // The second exchange fails on purpose, so the same ordering is checked on the failure path.
    w()->btn_readIncomingGPI_1->click();
    disconnect(w()->memo_debug, &QPlainTextEdit::textChanged, this, nullptr);
    // Exchange lines appear with one port open, and each handler's summary line with none.
    const QList<std::pair<QString, int>> expected{{"|\x02readSerCfg:1,57600\x03|", 1},
                                                  {"okay", 1},
                                                  {"read cfg successful", 0},
                                                  {"> ERROR <", 1},
                                                  {"||", 1},
                                                  {"request failed (format error)", 1},
                                                  {"read 5 failed", 0}};
    QCOMPARE(written, expected);
}

void TestR4451::rowButtonsDisabledDuringExchange()
{
    QList<int> enabledWhileAsked;
    // Runs when the device receives a frame, that is, during the exchange, and counts the enabled
    // row buttons at that moment.
    dev->onFrame = [&] {
        int n = 0;
        for (QPushButton* b : w()->rowButtons())
            n += b->isEnabled();
        enabledWhileAsked << n;
    };
    w()->btn_readIncomingGPI_1->click();
    w()->btn_readSerConfig->click();
    w()->btn_writeSerConfig->click();
    // Three entries show each handler sent exactly one frame, each time with every row button
    // disabled.
    QCOMPARE(enabledWhileAsked, (QList<int>{0, 0, 0}));
    for (QPushButton* b : w()->rowButtons())
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
}

void TestR4451::write_data()
{
    QTest::addColumn<int>("interfaceIndex");
    QTest::addColumn<QString>("baudText");
    QTest::addColumn<int>("line");  // 0 device acknowledges, 1 device silent, 2 port missing, 3 15h for 06h
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QList<QByteArray>>("commands");
    QTest::addColumn<int>("elapsedMs");  // -1: not looked at
    // The frame is "setSerCfg_", the interface digit, a comma and the baud rate padded to five
    // digits. That is 19 bytes with STX and ETX, hence "(19)", and the device receives "1,09600".
    QTest::newRow("RS422 9600") << 1 << "9600" << 0
                                << QStringList{"ACK received: \x02setSerCfg_1,09600\x03", "okay",
                                               "(19)\x02setSerCfg_1,09600\x03"}
                                << QList<QByteArray>{"1,09600"} << 250;
    QTest::newRow("RS232 38400") << 0 << "38400" << 0
                                 << QStringList{"ACK received: \x02setSerCfg_0,38400\x03", "okay",
                                                "(19)\x02setSerCfg_0,38400\x03"}
                                 << QList<QByteArray>{"0,38400"} << 250;
    // Six characters pass the edit's rule; the write takes the first five.
    QTest::newRow("first five characters") << 1 << "000300" << 0
                                           << QStringList{"ACK received: \x02setSerCfg_1,00030\x03", "okay",
                                                          "(19)\x02setSerCfg_1,00030\x03"}
                                           << QList<QByteArray>{"1,00030"} << 250;
    QTest::newRow("no acknowledge") << 0 << "19200" << 1
                                    << QStringList{"timeout (synaSer:OK)", "(19)\x02setSerCfg_0,19200\x03"}
                                    << QList<QByteArray>{"0,19200"} << 250 + 5000;
    // A 15h byte where 06h is awaited ends the wait at once (250 ms, no timeout added), but it is
    // reported as the same timeout as silence.
    QTest::newRow("15h for the acknowledge") << 1 << "57600" << 3
                                             << QStringList{"timeout (synaSer:OK)", "(19)\x02setSerCfg_1,57600\x03"}
                                             << QList<QByteArray>{"1,57600"} << 250;
    // Without COM3 nothing is sent, yet the frame is still reported, with 300 padded to 00300. The
    // error text comes from the port layer.
    QTest::newRow("port missing") << 1 << "300" << 2
                                  << QStringList{"timeout (synaSer:No such file or directory)",
                                                 "(19)\x02setSerCfg_1,00300\x03"}
                                  << QList<QByteArray>{} << -1;
}

void TestR4451::write()
{
    QFETCH(int, interfaceIndex);
    QFETCH(QString, baudText);
    QFETCH(int, line);
    QFETCH(QStringList, messages);
    QFETCH(QList<QByteArray>, commands);
    QFETCH(int, elapsedMs);
    w()->rg_Interface->setItemIndex(interfaceIndex);
    w()->ed_serBaudrate->setText(baudText);
    if (line == 1)
        dev->setAcceptCommands(false);
    if (line == 2)
        fx->services.line.existingPorts.remove(QStringLiteral("COM3"));
    if (line == 3)
        device->setFault(Fault::WrongAck);
    w()->memo_debug->clear();
    const qint64 before = fx->services.clock.now;
    w()->btn_writeSerConfig->click();
    if (elapsedMs >= 0)
        QCOMPARE(fx->services.clock.now - before, elapsedMs);
    QCOMPARE(fx->services.messages, messages);
    QCOMPARE(dev->commands(), commands);
    // freed is 1 even when the port could not be opened.
    QCOMPARE(fx->services.line.freed, 1);
    // A write reports only through messages; the memo stays empty.
    QCOMPARE(w()->memo_debug->toPlainText(), QString());
    for (QPushButton* b : w()->rowButtons())
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
}

void TestR4451::writeShowsResultWhilePortOpen()
{
    QList<int> openAtMessage;
    fx->services.transcript.clear();
    fx->services.onMessage = [&](const QString&) { openAtMessage << fx->services.line.openNow; };
    w()->btn_writeSerConfig->click();
    QCOMPARE(fx->services.messages.size(), 3);
    // The first two messages come while the port is open, and the frame report after it is closed.
    QCOMPARE(openAtMessage, (QList<int>{1, 1, 0}));
    // The defaults (RS232, 9600) give "setSerCfg_0,09600". Unlike the read, the write purges again
    // after its send.
    QCOMPARE(fx->services.transcript.mid(0, 7),
             (QStringList{"port create", "port open COM3", "sleep 250", "port config 19200 8N0 0 0", "port purge",
                          "port send <STX>setSerCfg_0,09600<ETX>", "port purge"}));
}

void TestR4451::emptyBaudRateWritesNothing()
{
    // Empty baud text cannot be converted. The handler logs to the memo, reports "(0)" and stops
    // before creating a port or sending.
    w()->ed_serBaudrate->clear();
    w()->memo_debug->clear();
    w()->btn_writeSerConfig->click();
    QCOMPARE(memo(), QStringList{"baud rate conversion error (check edit box)"});
    QCOMPARE(fx->services.messages, QStringList{"(0)"});
    QCOMPARE(fx->services.line.created, 0);
    QVERIFY(device->frames().isEmpty());
    QVERIFY(fx->services.exceptions.isEmpty());
    for (QPushButton* b : w()->rowButtons())
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
}

void TestR4451::baudEdit_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("afterCaret");  // -1: not looked at
    QTest::addColumn<bool>("memoLines");
    // Non-digits are stripped from inserted text ("12a4" becomes "124", caret after it). A single
    // rejected letter leaves the text and caret unchanged. Values outside 1..65535, such as 0 or
    // 70000, become 9600 with two memo warnings.
    QTest::newRow("pasted 12a4") << "" << 0 << "12a4" << "124" << 3 << false;
    QTest::newRow("letter typed in the middle") << "1900" << 2 << "x" << "1900" << 2 << false;
    QTest::newRow("digit typed") << "960" << 3 << "0" << "9600" << 4 << false;
    QTest::newRow("0") << "" << 0 << "0" << "9600" << -1 << true;
    QTest::newRow("70000") << "" << 0 << "70000" << "9600" << -1 << true;
}

void TestR4451::baudEdit()
{
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(int, afterCaret);
    QFETCH(bool, memoLines);
    QLineEdit* e = w()->ed_serBaudrate;
    e->setText(before);
    e->setCursorPosition(caret);
    w()->memo_debug->clear();
    e->insert(typed);
    QCOMPARE(e->text(), after);
    if (afterCaret >= 0)
        QCOMPARE(e->cursorPosition(), afterCaret);
    const QStringList expected = memoLines ? QStringList{"baud rate muss zwischen 1 und 65535 liegen (default: 9.600 baud)",
                                                         "fuer hoehere baudraten muss neu compiliert werden"}
                                           : QStringList{};
    QCOMPARE(memo(), expected);
}

void TestR4451::emptyBaudTextIsLeftAlone()
{
    QLineEdit* e = w()->ed_serBaudrate;
    w()->memo_debug->clear();
    // Deleting all the text is allowed. Letters typed into the empty edit are dropped, and the
    // range rule does not run on empty text, so no default is put in and no warning is written.
    e->selectAll();
    e->del();
    QCOMPARE(e->text(), QString());
    e->insert(QStringLiteral("ab"));
    QCOMPARE(e->text(), QString());
    QVERIFY(memo().isEmpty());
    QVERIFY(fx->services.exceptions.isEmpty());
    QVERIFY(fx->services.messages.isEmpty());
}

void TestR4451::resetButton()
{
    w()->ed_serCommandOutgoingRequestStatus->setText(QStringLiteral("STATUS?"));
    w()->btn_reset_device->click();
    // The reset sets the status request text to "abc\r" without opening a port; a second click
    // gives the same text.
    QCOMPARE(w()->ed_serCommandOutgoingRequestStatus->text(), QStringLiteral("abc\r"));
    w()->btn_reset_device->click();
    QCOMPARE(w()->ed_serCommandOutgoingRequestStatus->text(), QStringLiteral("abc\r"));
    // Each click reports "3" then "4", so two clicks give four messages.
    QCOMPARE(fx->services.messages, (QStringList{"3", "4", "3", "4"}));
    QCOMPARE(fx->services.line.created, 0);
}

void TestR4451::buttonsWithoutHandler()
{
    w()->memo_debug->clear();
    // Clicks every row button except the four with handlers (first incoming read and write, config
    // read and write), then the hidden cfg buttons. None may create a port, report a message or
    // write to the memo.
    for (QPushButton* b : w()->rowButtons())
        if (b != w()->btn_readIncomingGPI_1 && b != w()->btn_writeIncomingGPI_1 && b != w()->btn_readSerConfig
            && b != w()->btn_writeSerConfig)
            b->click();
    w()->btn_cfg_read->click();
    w()->btn_cfg_write->click();
    QCOMPARE(fx->services.line.created, 0);
    QVERIFY(fx->services.messages.isEmpty());
    QVERIFY(memo().isEmpty());
    // The first incoming row's write only enables the row buttons again.
    w()->enableAllButtons(false);
    // The buttons were disabled just before, so re-enabling is the only visible effect being
    // checked.
    w()->btn_writeIncomingGPI_1Click();
    for (QPushButton* b : w()->rowButtons())
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    QCOMPARE(fx->services.line.created, 0);
}

QTEST_MAIN(TestR4451)
#include "test_r4451.moc"
