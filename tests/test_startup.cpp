// Program start, the start window's port list and the identification of a device.
#include "application.h"
#include "core/devices.h"
#include "core/exchange.h"
#include "core/guard.h"
#include "gain/unit_K23817.h"
#include "unit_basic_config.h"
#include "unit_startup.h"
#include "windowsfixture.h"

#include <QAction>
#include <QListWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QWindow>
#include <QtTest>

#include <cstring>

// Qt Test suite that checks the program's start window through a WindowsFixture, which creates all
// windows and a recording services object holding the transcript, the modal windows, the message
// boxes and the exceptions. The tests cover window creation order and flags, captions, port list
// refresh, the hidden device list, identification of a simulated framed device, and ending the
// program. Most tests build a fixture of their own, so windows and records start fresh, and they
// read those records instead of real hardware. main also has a child mode that prints captions as
// an X server holds them; captionsOnARealDisplay uses it.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void windowsAreCreatedInOrderStartWindowFirst();
    void helpWindowsHaveOnlyATitleAndACloseButton();
    void closingTheStartWindowEndsTheEventLoop();
    void caption();
    void captionsAreShownWithoutSuffix();
    void captionsOnARealDisplay();

    void refreshReplacesTheListAndSelectsTheLastEntry();
    void refreshFindingNothingChangesNothing();
    void refreshKeepsAtMost256Names_data();
    void refreshKeepsAtMost256Names();
    void noPortAtStart();
    void escDoesNothingAndShortcutTogglesTheDeviceList();
    void deviceListClicks();

    void everyModelCodeOpensItsEntry_data();
    void everyModelCodeOpensItsEntry();
    void identificationTranscript();
    void unrecognizedReplies_data();
    void unrecognizedReplies();
    void warningIsShownBeforeTheWindowOpens();
    void exceptionDuringIdentificationKeepsConnectDisabled();
    void endingTheProgram_data();
    void endingTheProgram();

    void typedPortName_data();
    void typedPortName();
};

void TestStartup::windowsAreCreatedInOrderStartWindowFirst()
{
    // The default fixture creates every window and fills the port list; the count of 2 below
    // depends on its default list.
    WindowsFixture f;
    const QStringList order = windowCreationOrder();
    // 32 windows in all. Pinning indices 1 and 23 as well as both ends makes any reordering of the
    // creation list show up here.
    QCOMPARE(order.size(), 32);
    QCOMPARE(order.first(), QStringLiteral("TForm_startup"));
    QCOMPARE(order.at(1), QStringLiteral("TForm_K23817"));
    QCOMPARE(order.at(23), QStringLiteral("TForm_basic_config"));
    QCOMPARE(order.last(), QStringLiteral("TForm1"));
    // The port list was asked for exactly once, while the start window was created.
    QCOMPARE(f.services.transcript.count(QStringLiteral("list ports")), 1);
    QCOMPARE(Form_startup->cb_COM_ports->count(), 2);
    // No window but the start window is shown by creating them.
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(!w->isVisible());

    // The program shows the start window before any other window is made; its port
    // list is filled by then.
    destroyAllWindows();
    // The starting values are chosen to fail, so both checks below pass only if the callback
    // really ran.
    int portsThen = -1;
    bool othersThen = true;
    // The callback sees the state at the moment createAllWindows calls it: the checks require two
    // ports already listed and both model windows still null.
    createAllWindows([&] {
        portsThen = Form_startup->cb_COM_ports->count();
        othersThen = Form_K23817 || Form_basic_config;
    });
    QCOMPARE(portsThen, 2);
    QVERIFY(!othersThen);
    // Once createAllWindows returns, the model windows exist, so their earlier absence came from
    // timing and not from a failed creation.
    QVERIFY(Form_K23817 && Form_basic_config);
}

void TestStartup::helpWindowsHaveOnlyATitleAndACloseButton()
{
    WindowsFixture f;
    // Compared with == below, so an extra hint such as a minimize or maximize button also fails
    // the test.
    const Qt::WindowFlags titleAndClose =
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    int seen = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const QString name = w->objectName();
        if (name == QLatin1String("TForm_help_K23817") || name == QLatin1String("TForm_help_K23804")
            || name == QLatin1String("TForm_help_K21640") || name == QLatin1String("TForm_help_R8517")) {
            QCOMPARE(w->windowFlags(), titleAndClose);
            ++seen;
        }
    }
    // All four help windows must be found; a renamed or missing one lowers the count.
    QCOMPARE(seen, 4);
}

void TestStartup::closingTheStartWindowEndsTheEventLoop()
{
    WindowsFixture f;
    Form_startup->show();
    Form_basic_config->show();
    Form_basic_config->close();  // any other window: hidden, program goes on
    QVERIFY(Form_startup->isVisible());
    // The close is queued so that it runs inside the event loop started below; closing earlier
    // would leave exec nothing to end.
    QTimer::singleShot(0, Form_startup, [] { Form_startup->close(); });
    // Turns a hang into a failure: after 5 s it leaves the loop with 2, which the comparison with
    // 0 rejects.
    QTimer guard;
    guard.setSingleShot(true);
    bool timedOut = false;
    connect(&guard, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::exit(2);
    });
    guard.start(5000);
    // exec returns 0 only if closing the start window itself quit the loop.
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!timedOut);
}

void TestStartup::caption()
{
    // A slash-separated year/month/day input comes out as day.month.year with dots after the fixed
    // prefix, as the expected string shows.
    QCOMPARE(startCaption(QStringLiteral("2021/12/24")), QStringLiteral("TARVIK - 24.12.2021"));
    WindowsFixture f;
    // The live caption carries a date that is not fixed, so only its shape is checked.
    QVERIFY(QRegularExpression(QStringLiteral("^TARVIK - \\d\\d\\.\\d\\d\\.\\d{4}$"))
                .match(Form_startup->windowTitle())
                .hasMatch());
}

void TestStartup::captionsAreShownWithoutSuffix()
{
    // identify sets the application name that the captions below depend on.
    TarvikApplication::identify();
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("TARVIK-DEVICES"));
    // A display name of its own would be appended to every caption by the platform; while
    // none is set, it follows the application name.
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
    // identify is run again after the name changed, so the windows below are made under the name
    // it sets.
    TarvikApplication::identify();

    WindowsFixture f;
    Form_startup->show();
    Form_basic_config->show();
    // A window handle exists only once the widget is shown, and its title is the text the platform
    // receives, unlike windowTitle.
    QVERIFY(Form_startup->windowHandle() && Form_basic_config->windowHandle());
    QVERIFY(QRegularExpression(QStringLiteral("^TARVIK - \\d\\d\\.\\d\\d\\.\\d{4}$"))
                .match(Form_startup->windowHandle()->title())
                .hasMatch());
    // Compared exactly, so any suffix added to the model window's caption breaks this test.
    QCOMPARE(Form_basic_config->windowHandle()->title(), QStringLiteral("config - "));
}

namespace {
// When passed as argv[1], main runs printPlatformTitles instead of the tests.
const char* const PlatformTitlesOption = "--print-platform-titles";

// Child mode, run on a real X server: the program's application object and windows, and
// the captions as the X server holds them.
int printPlatformTitles(int argc, char** argv)
{
    // The program's own application object is used here instead of the test's QApplication, so
    // captions are set the way the program sets them.
    TarvikApplication app(argc, argv);
    createAllWindows();
    QTextStream out(stdout);
    for (QWidget* w : {static_cast<QWidget*>(Form_startup), static_cast<QWidget*>(Form_basic_config)}) {
        w->show();
        // Flushes pending window-system requests so that xprop reads the title already set.
        QGuiApplication::sync();
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(w->winId()),
                                              QStringLiteral("_NET_WM_NAME")});
        // Waits up to 10 s and prints whatever xprop wrote; the parent judges the two lines.
        xprop.waitForFinished(10000);
        out << QString::fromUtf8(xprop.readAllStandardOutput()).trimmed() << Qt::endl;
    }
    destroyAllWindows();
    // The parent checks for exit code 0; a failing xprop shows up only in the printed lines.
    return 0;
}
} // namespace

void TestStartup::captionsOnARealDisplay()
{
    // The child needs a virtual X server and xprop; if either is missing, the test is skipped
    // rather than failed.
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    if (xvfbRun.isEmpty() || xprop.isEmpty())
        QSKIP("needs xvfb-run and xprop to read the captions an X server shows");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Selects the X11 platform plugin so the child draws on the X server that xvfb-run starts.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));  // the X libraries' own
    child.setProcessEnvironment(env);
    // -a lets xvfb-run choose a free display. The child is this same test binary, started in its
    // print mode.
    child.start(xvfbRun, {QStringLiteral("-a"), QCoreApplication::applicationFilePath(),
                          QLatin1String(PlatformTitlesOption)});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 0);
    // One line per shown window: the start window first, then the model window. Empty lines are
    // dropped.
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(QRegularExpression(QStringLiteral("^_NET_WM_NAME\\(UTF8_STRING\\) = \"TARVIK - \\d\\d\\.\\d\\d\\.\\d{4}\"$"))
                 .match(lines.at(0))
                 .hasMatch(),
             qPrintable(lines.at(0)));
    QCOMPARE(lines.at(1), QStringLiteral("_NET_WM_NAME(UTF8_STRING) = \"config - \""));
}

void TestStartup::refreshReplacesTheListAndSelectsTheLastEntry()
{
    // Three ports at start; the fixture's first listing selects the last one, ttyUSB1.
    WindowsFixture f(QStringLiteral("ttyS0,ttyUSB0,ttyUSB1"));
    QCOMPARE(Form_startup->cb_COM_ports->currentText(), QStringLiteral("ttyUSB1"));
    QVERIFY(Form_startup->btn_check_for_device->isEnabled());
    // The next listing replaces the entries instead of merging them: two names with ttyACM0 first,
    // and the selection moves to index 1, the last entry.
    f.services.portList = QStringLiteral("ttyACM0,ttyS0");
    Form_startup->btn_fetch_COM_ports->click();
    QCOMPARE(Form_startup->cb_COM_ports->count(), 2);
    QCOMPARE(Form_startup->cb_COM_ports->itemText(0), QStringLiteral("ttyACM0"));
    QCOMPARE(Form_startup->cb_COM_ports->currentIndex(), 1);
}

void TestStartup::refreshFindingNothingChangesNothing()
{
    WindowsFixture f(QStringLiteral("COM1,COM3,COM4"));
    Form_startup->cb_COM_ports->setCurrentIndex(0);
    Form_startup->btn_check_for_device->setEnabled(false);
    // A null list means nothing was found.
    f.services.portList = QString();
    // The refresh method is called directly here, unlike the button clicks in the neighbouring
    // tests.
    Form_startup->fetchComPorts();
    QCOMPARE(Form_startup->cb_COM_ports->count(), 3);
    QCOMPARE(Form_startup->cb_COM_ports->currentIndex(), 0);
    // Connect was disabled by hand beforehand, so this also shows that an empty result does not
    // enable it again.
    QVERIFY(!Form_startup->btn_check_for_device->isEnabled());
}

void TestStartup::refreshKeepsAtMost256Names_data()
{
    QTest::addColumn<int>("listed");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QString>("selected");
    // Rows around the cap: with 255 or 256 names all are kept; with 257 the list holds 256 and
    // selects ttyX256, so the extra name at the end is the one dropped.
    QTest::newRow("255") << 255 << 255 << "ttyX255";
    QTest::newRow("256") << 256 << 256 << "ttyX256";
    QTest::newRow("257") << 257 << 256 << "ttyX256";
}

void TestStartup::refreshKeepsAtMost256Names()
{
    QFETCH(int, listed);
    QFETCH(int, kept);
    QFETCH(QString, selected);
    WindowsFixture f(QStringLiteral("COM1"));
    QStringList names;
    // Names are numbered from 1, so the last listed name is ttyX followed by the listed count.
    for (int i = 1; i <= listed; ++i)
        names << QStringLiteral("ttyX%1").arg(i);
    f.services.portList = names.join(QLatin1Char(','));
    Form_startup->btn_fetch_COM_ports->click();
    QCOMPARE(Form_startup->cb_COM_ports->count(), kept);
    QCOMPARE(Form_startup->cb_COM_ports->currentText(), selected);
}

void TestStartup::noPortAtStart()
{
    // Braces are needed because f(QString()) would declare a function. A null list means no ports
    // at start.
    WindowsFixture f{QString()};
    QCOMPARE(Form_startup->cb_COM_ports->count(), 0);
    // With no entries the combo's edit text reads OPEN PORT; the empty-list row of typedPortName
    // shows that this text is what gets opened.
    QCOMPARE(Form_startup->cb_COM_ports->currentText(), QStringLiteral("OPEN PORT"));
    QVERIFY(!Form_startup->btn_check_for_device->isEnabled());
    // portListCount agrees with the combo's empty state.
    QCOMPARE(portListCount(), 0);
    f.services.portList = QStringLiteral("COM7");
    // A single port found by a refresh is enough to enable connect.
    Form_startup->btn_fetch_COM_ports->click();
    QVERIFY(Form_startup->btn_check_for_device->isEnabled());
}

void TestStartup::escDoesNothingAndShortcutTogglesTheDeviceList()
{
    WindowsFixture f;
    Form_startup->show();
    // Key events go to the active window, so the window is activated before any key is sent.
    QApplication::setActiveWindow(Form_startup);
    QVERIFY(QTest::qWaitForWindowActive(Form_startup));
    // Escape must not close or hide the start window.
    QTest::keyClick(Form_startup, Qt::Key_Escape);
    QVERIFY(Form_startup->isVisible());
    QVERIFY(Form_startup->lb_devices->isHidden());
    // Ctrl+Shift+F12 toggles the hidden device list: the first press shows it, the second hides it
    // again.
    QTest::keyClick(Form_startup, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!Form_startup->lb_devices->isHidden());
    QTest::keyClick(Form_startup, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(Form_startup->lb_devices->isHidden());
}

// The device list as the mouse uses it: highlight and current row change together, and a
// double click opens only a highlighted entry.
void TestStartup::deviceListClicks()
{
    WindowsFixture f;
    QListWidget* list = Form_startup->lb_devices;
    Form_startup->show();
    // Makes the list visible, as the shortcut does, so its items get geometry for the clicks
    // below.
    Form_startup->toggle_visibilityExecute();
    list->resize(list->width(), 1200);  // room below the last entry
    QWidget* area = list->viewport();
    // Centre of row 22, the entry used for every click below.
    const QPoint r6231 = list->visualItemRect(list->item(22)).center();
    // A point 30 px below the bottom of row 28. The next check proves that it hits no item.
    const QPoint empty(10, list->visualItemRect(list->item(28)).bottom() + 30);
    QVERIFY(!list->indexAt(empty).isValid());

    // Reaching the list with Tab makes no entry current behind an empty highlight.
    QApplication::setActiveWindow(Form_startup);
    QVERIFY(QTest::qWaitForWindowActive(Form_startup));
    // Focus arriving by Tab must leave currentRow at -1.
    list->setFocus(Qt::TabFocusReason);
    QCOMPARE(list->currentRow(), -1);

    QTest::mouseClick(area, Qt::LeftButton, {}, r6231);
    QCOMPARE(list->currentRow(), 22);
    QCOMPARE(list->selectedItems(), QList<QListWidgetItem*>{list->item(22)});

    // A click on empty space clears both the current row and the selection.
    QTest::mouseClick(area, Qt::LeftButton, {}, empty);
    QCOMPARE(list->currentRow(), -1);
    QVERIFY(list->selectedItems().isEmpty());
    // A double click where there is no item opens nothing: no modal window and no message box are
    // recorded.
    QTest::mouseDClick(area, Qt::LeftButton, {}, empty);
    QCOMPARE(list->currentRow(), -1);
    QVERIFY(list->selectedItems().isEmpty());
    QVERIFY(f.services.modals.isEmpty());
    QVERIFY(f.services.messages.isEmpty());

    // Ctrl+click on the highlighted entry leaves it highlighted and current.
    QTest::mouseClick(area, Qt::LeftButton, {}, r6231);
    // The first click makes row 22 current; the Ctrl+click on that same row must not clear it.
    QTest::mouseClick(area, Qt::LeftButton, Qt::ControlModifier, r6231);
    QCOMPARE(list->currentRow(), 22);
    QCOMPARE(list->selectedItems(), QList<QListWidgetItem*>{list->item(22)});

    // A double click on an entry opens that entry.
    QTest::mouseDClick(area, Qt::LeftButton, {}, r6231);
    // Opening is recorded as a modal run of the model window; row 22 opens Form_basic_config.
    QCOMPARE(f.services.modals, QList<QDialog*>{Form_basic_config});
    QCOMPARE(list->currentRow(), 22);
}

void TestStartup::everyModelCodeOpensItsEntry_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("warning");
    // The closing sentence shared by every warning.
    const QString lost = QStringLiteral(
        "Wird ein falsches HEX-file verwendet, ist das Gerät mit dieser Software nicht mehr erreichbar.");
    const QString w1 =
        QStringLiteral("ACHTUNG: Dieses ist eines von drei Geräten welche nur mit einem speziellen HEX-file (20MHz "
                       "takt!) updated werden können, oder zum Umrüsten eingeschickt werden müssen.\r\n"
                       "VLM3395-5V   SNR.: 19-0633\r\n"
                       "VLM3395-24V SNR.: 19-0634\r\n"
                       "VLM3395-24V SNR.: 19-0646\r\n") + lost;
    const QString w2 = QStringLiteral("ACHTUNG: Dieses Gerät ist noch mit einem ATMega324pb bestückt, bitte auch im "
                                      "Display prüfen ob unten links KEIN Text sichtbar ist.\r\n\r\n") + lost;
    const QString w3 =
        QStringLiteral("ACHTUNG: Dieses ist eines von sieben (stand 17.11.2021) Geräten welche mit einem ATMega324p "
                       "bestückt sind, bitte auch im Display prüfen ob unten links der Text '324p' geschrieben steht.\r\n"
                       "VLM3395-12V SNR.: 21-0522\r\n"
                       "VLM3395-12V SNR.: 20-0026\r\n"
                       "VLM3395-24V SNR.: 20-0020\r\n"
                       "VLM3395-12V SNR.: 21-0290\r\n"
                       "VLM3395-24V SNR.: 21-0291\r\n"
                       "VLM3395-12V SNR.: 20-0028\r\n"
                       "VLM3395-12V SNR.: 20-0045\r\n") + lost;
    const QString w4 =
        QStringLiteral("ACHTUNG: Dieses ist ein (stand 04.11.2021) Gerät welches mit einem ATMega324p bestückt ist, "
                       "bitte auch im Display prüfen ob unten links der Text '324p' geschrieben steht.\r\n"
                       "VLM3374-12V/200W-4 SNR.: 20-05xx\r\n") + lost;
    // One row per known model code: the code the device replies with, the list entry it must
    // select, and the message expected before the window opens, empty for none.
    const struct {
        const char* code;
        const char* entry;
        QString warning;
    } rows[] = {
        {"K23817____", "K23817 [KVF-ZORVI]", {}}, {"K23804____", "K23804 [KVF-PELTA]", {}},
        {"H5870_____", "H5870 [Radio-QWN]", {}},  {"R7345_____", "R7345 [MOD QELB]", {}},
        {"VLM3395___", "VLM3395", w1},            {"VLM3395_V2", "VLM3395", w2},
        {"VLM3395_p_", "VLM3395", w3},            {"R4451_____", "R4451", {}},
        {"R6231_____", "R6231", {}},              {"R7356_____", "R7356", {}},
        {"K20571____", "K20571", {}},             {"VLM3382___", "VLM3382", {}},
        {"R5038_____", "R5038", {}},              {"R8096_____", "R8096", {}},
        {"PD4203____", "PD4203", {}},             {"R6164_REVB", "R6164_REVB", {}},
        {"R6164_REVC", "R6164_REVC_OSTRA", {}},   {"K22759-RCU", "K22759-RCU", {}},
        {"VLM3361___", "VLM3361", {}},            {"VLM3374___", "VLM3374", {}},
        {"VLM3374_p_", "VLM3374", w4},            {"R8517_____", "R8517", {}},
        {"R6102_____", "R6102", {}},              {"R6170_____", "R6170", {}},
        {"R4476_____", "R4476", {}},              {"K20586____", "K20586", {}},
        {"K21640____", "K21640", {}},             {"R8049_____", "R8049", {}},
        {"R6115_____", "R6115", {}},              {"R6127_____", "R6127", {}},
        {"VLM3418___", "VLM3418", {}},
    };
    for (const auto& r : rows)
        QTest::newRow(r.code) << QString::fromLatin1(r.code) << QString::fromUtf8(r.entry) << r.warning;
    // Both the test table and the program's modelCodeTable hold 31 codes, so a code added to the
    // program without a row here fails.
    QCOMPARE(int(std::size(rows)), 31);
    QCOMPARE(modelCodeTable().size(), size_t(31));
}

void TestStartup::everyModelCodeOpensItsEntry()
{
    QFETCH(QString, code);
    QFETCH(QString, entry);
    QFETCH(QString, warning);
    WindowsFixture f;
    // FramedDevice answers with the given code. Attaching it to the fixture's line lets the port
    // exchange reach it.
    FramedDevice device;
    device.setModelCode(code.toLatin1());
    f.services.line.device = &device;
    QString selectedWhileOpen;
    // Runs while the model window is modal, so it captures the list's current entry at that
    // moment.
    f.services.onModal = [&](QDialog*) {
        selectedWhileOpen = Form_startup->lb_devices->currentItem()->text();
        // The identification is still running: CONNECT DEVICE stays disabled meanwhile.
        QVERIFY(!Form_startup->btn_check_for_device->isEnabled());
    };
    Form_startup->btn_check_for_device->click();

    // After the window closed, the label shows the chosen entry's text.
    QCOMPARE(Form_startup->lbl_devices->text(), entry);
    QCOMPARE(selectedWhileOpen, entry);
    QCOMPARE(f.services.modals.size(), 1);
    // A message box appears only for codes that carry a warning.
    QCOMPARE(f.services.messages, warning.isEmpty() ? QStringList() : QStringList{warning});
    // Connect is enabled again once the model window has closed.
    QVERIFY(Form_startup->btn_check_for_device->isEnabled());
    // Every port object created during the exchange was freed.
    QCOMPARE(f.services.line.freed, f.services.line.created);
    QVERIFY(f.services.exceptions.isEmpty());
}

void TestStartup::identificationTranscript()
{
    WindowsFixture f;
    FramedDevice device;
    device.setModelCode("PD4203____");
    f.services.line.device = &device;
    // Drops the entries recorded while the windows were created, leaving only the identification.
    f.services.transcript.clear();
    Form_startup->btn_check_for_device->click();
    // Fixed order: open the selected port, pause 250 ms, configure, purge, send the request frame,
    // then close.
    const QStringList expected = {
        QStringLiteral("port create"),
        QStringLiteral("port open COM3"),
        QStringLiteral("sleep 250"),
        QStringLiteral("port config 19200 8N0 0 0"),
        QStringLiteral("port purge"),
        QStringLiteral("port send <STX>sendID____<ETX>"),
        // The port is closed before the model window opens, and freed only after it closed.
        QStringLiteral("port close"),
        QStringLiteral("modal TForm_basic_config"),
        QStringLiteral("port free"),
    };
    QCOMPARE(f.services.transcript, expected);
    // After this identification, the upgrade button of the opened window is disabled.
    QVERIFY(!Form_basic_config->btn_upgrade_DSP->isEnabled());
}

void TestStartup::unrecognizedReplies_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("ports");
    QTest::addColumn<QString>("openFailure");  // the line before the message, when the port did not open
    // Each row makes the reply fail in its own way. Lower case and unknown code arrive well framed
    // but match no table entry.
    QTest::newRow("silent") << QByteArray("K23817____") << int(Fault::Silence) << "COM1,COM3" << QString();
    QTest::newRow("lower case") << QByteArray("k23817____") << int(Fault::None) << "COM1,COM3" << QString();
    QTest::newRow("no STX") << QByteArray("K23817____") << int(Fault::CorruptFraming) << "COM1,COM3" << QString();
    QTest::newRow("no ETX") << QByteArray("K23817____") << int(Fault::CorruptEnd) << "COM1,COM3" << QString();
    QTest::newRow("short") << QByteArray("K23817____") << int(Fault::Short) << "COM1,COM3" << QString();
    QTest::newRow("unknown code") << QByteArray("K99999____") << int(Fault::None) << "COM1,COM3" << QString();
    QTest::newRow("device vanishes") << QByteArray("K23817____") << int(Fault::Vanish) << "COM1,COM3" << QString();
    // The last listed port is the selected one. The test body makes COM9 missing, COM7 denied and
    // COM5 busy, so these rows fail at opening and the open error comes before the message.
    QTest::newRow("port missing") << QByteArray("K23817____") << int(Fault::None) << "COM1,COM3,COM9"
                                  << "could not open port COM9 (No such file or directory)";
    QTest::newRow("no permission") << QByteArray("K23817____") << int(Fault::None) << "COM1,COM3,COM7"
                                   << "could not open port COM7 (Permission denied)";
    QTest::newRow("held by another program") << QByteArray("K23817____") << int(Fault::None) << "COM1,COM3,COM5"
                                             << "could not open port COM5 (Permission error while locking the device)";
}

void TestStartup::unrecognizedReplies()
{
    QFETCH(QByteArray, code);
    QFETCH(int, fault);
    QFETCH(QString, ports);
    QFETCH(QString, openFailure);
    WindowsFixture f(ports);
    // These port states are set for every row; they matter only when the selected port is one of
    // them.
    f.services.line.existingPorts.remove(QStringLiteral("COM9"));
    f.services.line.deniedPorts.insert(QStringLiteral("COM7"));
    f.services.line.busyPorts.insert(QStringLiteral("COM5"));
    FramedDevice device;
    device.setModelCode(code);
    device.setFault(Fault(fault));
    f.services.line.device = &device;
    // A previous selection and label are set so the test can see that a failure resets both.
    Form_startup->lb_devices->setCurrentRow(3);
    Form_startup->lbl_devices->setText(QStringLiteral("VLM3374"));

    const qint64 start = f.services.clock.now;
    Form_startup->btn_check_for_device->click();

    // The clock is simulated, so the wait costs no real time; only the silent case has a known
    // total.
    if (Fault(fault) == Fault::Silence)
        QCOMPARE(f.services.clock.now - start, qint64(250 + 5000));  // the pause, then the reply's wait
    const QString notRecognized = QStringLiteral("device not recognized. select manually. (CTRL + SHIFT + F12)");
    // Exactly one message: the open error, a CRLF and then the common advice, or the advice alone.
    QCOMPARE(f.services.messages,
             QStringList{openFailure.isEmpty() ? notRecognized : openFailure + QStringLiteral("\r\n") + notRecognized});
    QCOMPARE(Form_startup->lbl_devices->text(), QStringLiteral("---"));
    QCOMPARE(Form_startup->lb_devices->currentRow(), -1);
    QVERIFY(f.services.modals.isEmpty());
    // Failure paths still free the port once and leave none open.
    QCOMPARE(f.services.line.freed, 1);
    QCOMPARE(f.services.line.openNow, 0);
    QVERIFY(Form_startup->btn_check_for_device->isEnabled());
}

void TestStartup::warningIsShownBeforeTheWindowOpens()
{
    WindowsFixture f;
    FramedDevice device;
    device.setModelCode("VLM3395_V2");
    f.services.line.device = &device;
    f.services.transcript.clear();
    Form_startup->btn_check_for_device->click();
    const QString w2 = QStringLiteral(
        "ACHTUNG: Dieses Gerät ist noch mit einem ATMega324pb bestückt, bitte auch im Display prüfen ob unten "
        "links KEIN Text sichtbar ist.\r\n\r\nWird ein falsches HEX-file verwendet, ist das Gerät mit dieser "
        "Software nicht mehr erreichbar.");
    QCOMPARE(f.services.messages, QStringList{w2});
    // The positions in the transcript prove that the message box came before the modal window.
    const int msg = int(f.services.transcript.indexOf(QStringLiteral("message ") + w2));
    const int modal = int(f.services.transcript.indexOf(QStringLiteral("modal TForm_basic_config")));
    QVERIFY(msg >= 0 && modal > msg);
    // VLM3395_V2 selects the same VLM3395 entry as the plain code; only the warning differs.
    QCOMPARE(Form_startup->lbl_devices->text(), QStringLiteral("VLM3395"));

}

void TestStartup::exceptionDuringIdentificationKeepsConnectDisabled()
{
    WindowsFixture f;
    FramedDevice device;
    device.setModelCode("PD4203____");
    f.services.line.device = &device;
    // Throwing from the modal hook stands for a window that fails while it is shown.
    f.services.onModal = [](QDialog*) { throw std::runtime_error("window failed"); };
    Form_startup->btn_check_for_device->click();
    // The exception is caught and recorded; it does not leave the click.
    QCOMPARE(f.services.exceptions, QStringList{QStringLiteral("window failed")});
    QCOMPARE(f.services.line.freed, 1);
    // With the default report choice, connect stays disabled and no end of program is requested.
    QVERIFY(!Form_startup->btn_check_for_device->isEnabled());
    QCOMPARE(f.services.endRequests, 0);

    // A technician who chooses to end the program gets exactly that.
    f.services.continueAfterException = false;
    Form_startup->btn_fetch_COM_ports->click();  // a refresh that finds ports enables it again
    QVERIFY(Form_startup->btn_check_for_device->isEnabled());
    // The modal hook still throws, so this time the report's choice ends the program.
    Form_startup->btn_check_for_device->click();
    QCOMPARE(f.services.endRequests, 1);
}

void TestStartup::endingTheProgram_data()
{
    QTest::addColumn<bool>("duringStartUp");
    QTest::newRow("while the windows are created") << true;
    QTest::newRow("while the event loop runs") << false;
}

// "End the program" in the report box ends it, also before the event loop has started.
void TestStartup::endingTheProgram()
{
    QFETCH(bool, duringStartUp);
    // Fails the port listing when asked. Its endProgram records the request and then runs the base
    // Services ending, so the program really stops.
    struct EndingServices : RecordingServices {
        bool failListing = false;
        QString listSerialPorts() override
        {
            if (failListing)
                throw std::runtime_error("port listing failed");
            return RecordingServices::listSerialPorts();
        }
        void endProgram() override
        {
            RecordingServices::endProgram();
            Services::endProgram();
        }
    } s;
    s.portList = QStringLiteral("COM1");
    // The report's choice is to end the program.
    s.continueAfterException = false;
    // In the start-up row, the listing done while windows are created throws before any event loop
    // runs.
    s.failListing = duringStartUp;
    QTimer handlerInTheLoop;
    if (!duringStartUp) {
        handlerInTheLoop.setInterval(1);
        connect(&handlerInTheLoop, &QTimer::timeout, [&] {
            // Loop level 0 means run has not yet entered its event loop.
            if (QThread::currentThread()->loopLevel() == 0)
                return;  // still creating windows
            handlerInTheLoop.stop();
            // runGuarded wraps the throwing call the way a handler is wrapped, so the report and
            // its end choice apply.
            runGuarded([] { throw std::runtime_error("handler failed"); });
        });
        handlerInTheLoop.start();
    }
    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    // Deadline: a program that does not end makes the loop exit with 2 after 3 s, which the checks
    // below reject.
    connect(&deadline, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::exit(2);
    });
    deadline.start(3000);

    // Creates the windows and enters the event loop, as the program's start does.
    const int rc = TarvikApplication::run();
    deadline.stop();

    QVERIFY(!timedOut);
    // An ended program returns 1 from run.
    QCOMPARE(rc, 1);
    QCOMPARE(s.exceptions, QStringList{QLatin1String(duringStartUp ? "port listing failed" : "handler failed")});
    QCOMPARE(s.endRequests, 1);
    QCOMPARE(Form_startup, nullptr);  // the windows are gone with the program
    if (duringStartUp) {
        // Qt keeps "leave every loop" until an event loop has run; the next test needs one.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCOMPARE(QCoreApplication::exec(), 0);
    }
}

void TestStartup::typedPortName_data()
{
    QTest::addColumn<QString>("ports");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("opened");
    // Without typed text, the selected last entry is opened. Typed text wins, even a name not in
    // the list. An empty list opens the placeholder text.
    QTest::newRow("entry chosen") << "COM1,COM3" << QString() << "COM3";
    QTest::newRow("typed an entry") << "COM1,COM3" << "COM1" << "COM1";
    QTest::newRow("typed another name") << "COM1,COM3" << "/dev/ttyUSB7" << "/dev/ttyUSB7";
    QTest::newRow("empty list") << "" << QString() << "OPEN PORT";
}

void TestStartup::typedPortName()
{
    QFETCH(QString, ports);
    QFETCH(QString, typed);
    QFETCH(QString, opened);
    WindowsFixture f(ports);
    // A null string means the edit text is left alone; an empty string would still be set.
    if (!typed.isNull())
        Form_startup->cb_COM_ports->setEditText(typed);
    QCOMPARE(selectedPortName(), opened);
    f.services.transcript.clear();
    // The click slot is called directly; the transcript must show the same name that
    // selectedPortName reported.
    Form_startup->btn_check_for_deviceClick();
    QVERIFY(f.services.transcript.contains(QStringLiteral("port open ") + opened));
    // The port is closed and freed once, and connect is enabled again, whatever the device
    // answered.
    QCOMPARE(f.services.line.openNow, 0);
    QCOMPARE(f.services.line.freed, 1);
    QVERIFY(Form_startup->btn_check_for_device->isEnabled());
}

int main(int argc, char** argv)
{
    // Checked before any QApplication exists, because the child mode builds its own application
    // object.
    if (argc > 1 && std::strcmp(argv[1], PlatformTitlesOption) == 0)
        return printPlatformTitles(argc, argv);
    QApplication app(argc, argv);
    // A fixed 96 DPI keeps widget sizes, and the click positions derived from them, the same on
    // every display.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestStartup tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "test_startup.moc"
