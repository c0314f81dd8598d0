// The device list, what each entry opens, window placement, the basic window and the
// frame every model window shares.
#include "core/devices.h"
#include "core/exchange.h"
#include "core/frame.h"
#include "core/guard.h"
#include "core/startwindow.h"
#include "gain/unit_K21640.h"
#include "gain/unit_K23817.h"
#include "gain/unit_R6127.h"
#include "limits/unit_r8096.h"
#include "gain/unit_help_K23817.h"
#include "limits/unit_vlm3418.h"
#include "limits/unit_k22713.h"
#include "unit_basic_config.h"
#include "unit_startup.h"
#include "upgrade/unit_help_atmega.h"
#include "upgrade/unit_upgrade_DSP.h"
#include "upgrade/unit_upgrade_atmega.h"
#include "windowsfixture.h"

#include <QAction>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMessageBox>
#include <QtTest>

namespace {
// Selects the entry's row, then runs the double-click handler. Unknown text gives -1, which clears
// the selection, and empty text finds the last, blank entry.
void openEntry(const QString& entry)
{
    Form_startup->lb_devices->setCurrentRow(findDeviceIndex(entry));
    Form_startup->lb_devicesDblClick();
}
} // namespace

// Covers the device list, window placement, the shared frame table, the Esc and debug-memo
// shortcuts, the exception guard and the core's isolation from windows.
class TestDispatch : public QObject {
    Q_OBJECT
private slots:
    void everyEntryOpensItsWindow_data();
    void everyEntryOpensItsWindow();
    void noSelectionDoesNothing();
    void dspButtonBelongsToTheEntryThatEnabledIt();
    void findDeviceIndex_data();
    void findDeviceIndex();

    void placement_data();
    void placement();
    void modelWindowIsCentredOverTheStartWindow();
    void upgradeWindowsOpenCentredOverTheStartWindow();
    void helpOpensAtTheModelWindowsCorner();

    void frameTable_data();
    void frameTable();
    void escClosesThroughTheCloseEvent();
    void escDoesNothingWithoutAnActionList();
    void exchangeButtonsFollowThePortListAtCreation();
    void debugMemoShortcutKinds();
    void documentationLink();
    void guardReportsAndContinuesOrEnds();
    void coreReachesTheStartWindowThroughItsLink();
    void coreIncludesNoWindow();
    void reportBoxEndsOnlyOnAbort_data();
    void reportBoxEndsOnlyOnAbort();
};

void TestDispatch::everyEntryOpensItsWindow_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("dsp");
    QTest::addColumn<QString>("message");
    // Many entries share these two window classes, so each row names the class the double click
    // must show.
    const QString basic = QStringLiteral("TForm_basic_config");
    const QString supervision = QStringLiteral("TForm_K22713");
    const struct {
        const char* entry;
        QString window;
        bool dsp;
    } rows[] = {
        {"PD4203", basic, false},
        {"H5870 [Radio-QWN]", basic, true},
        {"VLM3361", supervision, false},
        {"VLM3374", supervision, false},
        {"VLM3382", supervision, false},
        {"VLM3395", basic, false},
        {"VLM3418", QStringLiteral("TForm_VLM3418"), false},
        {"K20571", basic, false},
        {"K20586", basic, false},
        {"K21640", QStringLiteral("TForm_K21640"), false},
        {"K22759-RCU", basic, false},
        {"K23804 [KVF-PELTA]", QStringLiteral("TForm_K23804"), false},
        {"K23817 [KVF-ZORVI]", QStringLiteral("TForm_K23817"), false},
        {"R4451", basic, false},
        {"R4476", basic, false},
        {"R5038", QStringLiteral("TForm_R5038"), false},
        {"R6102", basic, true},
        {"R6115", QStringLiteral("TForm_R6115"), false},
        {"R6127", QStringLiteral("TForm_R6127"), false},
        {"R6164_REVB", basic, true},
        {"R6164_REVC_OSTRA", QStringLiteral("TForm_R6164"), false},
        {"R6170", basic, true},
        {"R6231", basic, true},
        {"R7345 [MOD QELB]", basic, true},
        {"R7356", basic, true},
        {"R8096", QStringLiteral("TForm_R8096"), false},
        {"R8049", QStringLiteral("TForm_R8049"), false},
        {"R8517", QStringLiteral("TForm_R8517"), false},
    };
    // The index counts rows in table order, so the table must list the entries in the same order
    // as the list, from 0 to 27.
    int index = 0;
    for (const auto& r : rows) {
        QTest::newRow(r.entry) << index << QString::fromUtf8(r.entry) << r.window << r.dsp << QString();
        ++index;
    }
    // Row 28 is the list's blank 29th entry: it opens no window and only reports the "NYI"
    // message.
    QTest::newRow("(empty)") << 28 << QString() << QString() << false << QStringLiteral("NYI");
}

void TestDispatch::everyEntryOpensItsWindow()
{
    QFETCH(int, index);
    QFETCH(QString, entry);
    QFETCH(QString, window);
    QFETCH(bool, dsp);
    QFETCH(QString, message);
    WindowsFixture f;
    // 29 entries are expected: the 28 named devices plus the blank one.
    QCOMPARE(Form_startup->lb_devices->count(), 29);
    QCOMPARE(Form_startup->lb_devices->item(index)->text(), entry);
    bool dspWhileOpen = false;
    // The DSP button is sampled inside onModal because closing the basic window disables it again,
    // as the next test shows.
    f.services.onModal = [&](QDialog*) { dspWhileOpen = Form_basic_config->btn_upgrade_DSP->isEnabled(); };
    openEntry(entry);
    if (window.isEmpty()) {
        QVERIFY(f.services.modals.isEmpty());
    } else {
        QCOMPARE(f.services.modals.size(), 1);
        QCOMPARE(QString::fromLatin1(f.services.modals.first()->metaObject()->className()), window);
    }
    QCOMPARE(f.services.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(dspWhileOpen, dsp);
    // A double click talks to no device and leaves the label alone.
    QCOMPARE(f.services.line.created, 0);
    QCOMPARE(Form_startup->lbl_devices->text(), QStringLiteral("---"));
    // One supervision window serves several VLM entries, and it takes its title from the entry
    // that opened it.
    if (window == QStringLiteral("TForm_K22713"))
        QCOMPARE(Form_K22713->windowTitle(), entry);
}

void TestDispatch::noSelectionDoesNothing()
{
    WindowsFixture f;
    Form_startup->lb_devices->setCurrentRow(-1);
    Form_startup->lb_devicesDblClick();
    QVERIFY(f.services.modals.isEmpty());
    QVERIFY(f.services.messages.isEmpty());
}

void TestDispatch::dspButtonBelongsToTheEntryThatEnabledIt()
{
    WindowsFixture f;
    openEntry(QStringLiteral("R6102"));
    // R6102 enabled the button while its window was open; the close event has since turned it off.
    QVERIFY(!Form_basic_config->btn_upgrade_DSP->isEnabled());  // closed: disabled again
    bool dspWhileOpen = true;
    f.services.onModal = [&](QDialog*) { dspWhileOpen = Form_basic_config->btn_upgrade_DSP->isEnabled(); };
    // PD4203 must not inherit R6102's enabled DSP button while its own window is open.
    openEntry(QStringLiteral("PD4203"));
    QVERIFY(!dspWhileOpen);
    QVERIFY(Form_basic_config->btn_upgrade_ATMega->isEnabled());
}

void TestDispatch::findDeviceIndex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::newRow("VLM3418") << "VLM3418" << 6;
    // Matching is case-sensitive: the lower-case name finds no entry.
    QTest::newRow("lower case") << "vlm3418" << -1;
    // Empty text matches the blank last entry at index 28, not -1.
    QTest::newRow("empty: the last entry") << "" << 28;
    QTest::newRow("PD4203") << "PD4203" << 0;
    QTest::newRow("R8517") << "R8517" << 27;
}

void TestDispatch::findDeviceIndex()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    WindowsFixture f;
    QCOMPARE(::findDeviceIndex(text), index);
}

void TestDispatch::placement_data()
{
    QTest::addColumn<int>("startPos");
    QTest::addColumn<int>("startSize");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("expected");
    // The result is startPos + startSize/2 - size/2, with any negative result replaced by 50. Here
    // 100 + 241 - 688 = -347, which becomes 50.
    QTest::newRow("below 0 becomes 50") << 100 << 482 << 1377 << 50;
    // 600 + 241 - 199 = 642.
    QTest::newRow("plain") << 600 << 482 << 399 << 642;
    // 0 + 241 - 241 = 0: zero is kept; only values below zero become 50.
    QTest::newRow("exactly 0 stays 0") << 0 << 482 << 482 << 0;
    // Integer halves drop remainders: 537/2 = 268 and 273/2 = 136, giving 142.
    QTest::newRow("halves drop remainders") << 10 << 537 << 273 << 10 + 268 - 136;
    // 0 + 241 - 242 = -1, so even a result just below zero becomes 50.
    QTest::newRow("-1 becomes 50") << 0 << 482 << 484 << 50;
}

void TestDispatch::placement()
{
    QFETCH(int, startPos);
    QFETCH(int, startSize);
    QFETCH(int, size);
    QFETCH(int, expected);
    QCOMPARE(centredCoordinate(startPos, startSize, size), expected);
}

void TestDispatch::modelWindowIsCentredOverTheStartWindow()
{
    WindowsFixture f;
    Form_startup->move(600, 300);
    QPoint at;
    f.services.onModal = [&](QDialog* w) { at = w->pos(); };
    openEntry(QStringLiteral("K21640"));
    QCOMPARE(at.x(), Form_startup->centerLeft(Form_K21640->width()));
    QCOMPARE(at.y(), Form_startup->centerTop(Form_K21640->height()));
    // Recomputes the position by hand, with 241 as half of the start window's 482-pixel width, so
    // centerLeft is checked against the formula, not only against itself.
    QCOMPARE(at.x(), 600 + 241 - Form_K21640->width() / 2 < 0 ? 50 : 600 + 241 - Form_K21640->width() / 2);
}

void TestDispatch::upgradeWindowsOpenCentredOverTheStartWindow()
{
    WindowsFixture f;
    Form_startup->move(700, 400);
    // The model window is moved far away so that a position taken from it, rather than from the
    // start window, would show.
    Form_K21640->move(10, 10);
    QList<QPair<QString, QPoint>> shown;
    // The handler chains nested windows: showing K21640 opens the firmware upgrade, and showing
    // the basic window clicks "UPGRADE DSP". The list therefore records the outer window first and
    // the upgrade window second.
    f.services.onModal = [&](QDialog* w) {
        shown << qMakePair(QString::fromLatin1(w->metaObject()->className()), w->pos());
        if (w == Form_K21640)
            Form_K21640->openUpgradeFirmware();
        if (w == Form_basic_config)
            Form_basic_config->btn_upgrade_DSP->click();
    };
    Form_K21640->move(10, 10);
    // Shown directly rather than through the list, because K21640's own upgrade path is under
    // test.
    f.services.showModal(Form_K21640);
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(1).first, QStringLiteral("TForm_upgrade_ATMega"));
    QCOMPARE(shown.at(1).second, QPoint(Form_startup->centerLeft(Form_upgrade_ATMega->width()),
                                        Form_startup->centerTop(Form_upgrade_ATMega->height())));
    shown.clear();
    // R6231 enables the DSP button, so the click in the handler opens the signal-processor upgrade
    // window.
    openEntry(QStringLiteral("R6231"));
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(1).first, QStringLiteral("TForm_upgrade_DSP"));
    QCOMPARE(shown.at(1).second, QPoint(Form_startup->centerLeft(Form_upgrade_DSP->width()),
                                        Form_startup->centerTop(Form_upgrade_DSP->height())));
}

void TestDispatch::helpOpensAtTheModelWindowsCorner()
{
    WindowsFixture f;
    // The help window takes the model window's top-left corner unchanged, with no centring and no
    // 50 substitute.
    Form_K23817->move(-20, 30);  // the corner is taken unchanged, negative or not
    Form_K23817->openHelpAtCorner(Form_help_K23817);
    QCOMPARE(f.services.modals, QList<QDialog*>{Form_help_K23817});
    QCOMPARE(Form_help_K23817->pos(), QPoint(-20, 30));
    // The upgrade window's help goes over the start window instead.
    Form_startup->move(100, 100);
    // The firmware upgrade help is centred with the same formula as the other upgrade windows.
    TModelWindow::openCentredOverStart(Form_Help_ATMega);
    QCOMPARE(Form_Help_ATMega->pos(), QPoint(Form_startup->centerLeft(Form_Help_ATMega->width()),
                                             Form_startup->centerTop(Form_Help_ATMega->height())));
}

void TestDispatch::frameTable_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("escCloses");
    QTest::addColumn<int>("toggle");
    QTest::addColumn<bool>("showsStart");
    QTest::addColumn<QString>("document");
    // Each frame row gives whether Esc closes the window, how the debug shortcut toggles the memo,
    // whether closing shows the start window again, and the document name, which is empty when
    // there is none.
    QTest::newRow("K23817") << "K23817" << true << int(Toggle::Nothing) << true << "k23817.pdf";
    QTest::newRow("K21640") << "K21640" << true << int(Toggle::MemoAndHeight) << true << "k21640.pdf";
    QTest::newRow("R6127") << "R6127" << true << int(Toggle::MemoHeightPosition) << false << "r6127.pdf";
    QTest::newRow("R6164") << "R6164" << true << int(Toggle::MemoHeightPosition) << false << "r6164_REVC.pdf";
    QTest::newRow("VLM3418") << "VLM3418" << false << int(Toggle::Nothing) << true << "vlm3418.pdf";
    QTest::newRow("R8096") << "R8096" << true << int(Toggle::MemoOnly) << true << "r8096.pdf";
    QTest::newRow("R4451") << "R4451" << false << int(Toggle::MemoAndHeight) << true << "";
    QTest::newRow("K20586") << "K20586" << false << int(Toggle::Nothing) << true << "K20586.pdf";
    QTest::newRow("supervision") << "supervision" << true << int(Toggle::MemoAndHeight) << true << "k22713.pdf";
    QTest::newRow("basic") << "basic" << true << int(Toggle::Nothing) << true << "";
    QTest::newRow("K23804") << "K23804" << true << int(Toggle::Nothing) << true << "k23804.pdf";
    QTest::newRow("R8049") << "R8049" << true << int(Toggle::MemoAndHeight) << true << "r8049.pdf";
    QTest::newRow("R6115") << "R6115" << true << int(Toggle::MemoHeightPosition) << true << "r6115.pdf";
    QTest::newRow("R5038") << "R5038" << true << int(Toggle::MemoAndHeight) << true << "r5038.pdf";
    QTest::newRow("R8517") << "R8517" << true << int(Toggle::MemoAndHeight) << true << "r8517.pdf";
    QTest::newRow("firmware upgrade") << "firmware upgrade" << true << int(Toggle::Own) << true << "";
    QTest::newRow("signal-processor upgrade") << "signal-processor upgrade" << true << int(Toggle::Own) << true << "";
    QTest::newRow("start") << "start" << false << int(Toggle::Own) << false << "";
}

void TestDispatch::frameTable()
{
    QFETCH(QString, window);
    QFETCH(bool, escCloses);
    QFETCH(int, toggle);
    QFETCH(bool, showsStart);
    QFETCH(QString, document);
    // The table holds 18 rows and the data lists 18 window names, so every row is checked.
    QCOMPARE(::frameTable().size(), size_t(18));
    // frameRow looks up a row by window name; a missing name yields null, which fails here.
    const FrameRow* r = frameRow(window);
    QVERIFY(r);
    QCOMPARE(r->esc == EscKey::Closes, escCloses);
    QCOMPARE(int(r->toggle), toggle);
    QCOMPARE(r->closeShowsStart, showsStart);
    QCOMPARE(QString::fromLatin1(r->document), document);
}

void TestDispatch::escClosesThroughTheCloseEvent()
{
    WindowsFixture f;
    // The basic window's close event disables "UPGRADE DSP": proof that Esc went through it.
    Form_basic_config->btn_upgrade_DSP->setEnabled(true);
    Form_startup->hide();
    Form_basic_config->show();
    // A key click only reaches the active window, so the test waits until the window manager has
    // activated it.
    QApplication::setActiveWindow(Form_basic_config);
    QVERIFY(QTest::qWaitForWindowActive(Form_basic_config));
    QTest::keyClick(Form_basic_config, Qt::Key_Escape);
    QVERIFY(!Form_basic_config->isVisible());
    QVERIFY(!Form_basic_config->btn_upgrade_DSP->isEnabled());
    // The basic window's row says closing shows the start window, so the start window must
    // reappear.
    QVERIFY(Form_startup->isVisible());

    // R6127 closes on Esc but leaves the start window where it was.
    Form_startup->hide();
    Form_R6127->show();
    QApplication::setActiveWindow(Form_R6127);
    QVERIFY(QTest::qWaitForWindowActive(Form_R6127));
    QTest::keyClick(Form_R6127, Qt::Key_Escape);
    QVERIFY(!Form_R6127->isVisible());
    // R6127's row does not show the start window on close, so the start window stays hidden.
    QVERIFY(!Form_startup->isVisible());
}

void TestDispatch::escDoesNothingWithoutAnActionList()
{
    WindowsFixture f;
    Form_VLM3418->show();
    QApplication::setActiveWindow(Form_VLM3418);
    QVERIFY(QTest::qWaitForWindowActive(Form_VLM3418));
    // VLM3418's row does not close on Esc, and it has no exit action, so the key changes nothing.
    QTest::keyClick(Form_VLM3418, Qt::Key_Escape);
    QVERIFY(Form_VLM3418->isVisible());
    QVERIFY(!Form_VLM3418->exitFormAction());
    Form_VLM3418->hide();

    // K23817 has both actions, but nothing bound to Ctrl+Shift+F12.
    QVERIFY(Form_K23817->toggleVisibilityAction());
    const int h = Form_K23817->height();
    Form_K23817->toggleVisibilityAction()->trigger();
    QCOMPARE(Form_K23817->height(), h);
}

void TestDispatch::exchangeButtonsFollowThePortListAtCreation()
{
    // With no ports listed, enableByPortList must leave both buttons disabled.
    WindowsFixture f{QString()};
    QPushButton a, b;
    TModelWindow::enableByPortList({&a, &b});
    QVERIFY(!a.isEnabled() && !b.isEnabled());
    f.services.portList = QStringLiteral("COM2");
    Form_startup->fetchComPorts();
    // The count is read only when enableByPortList is called; after fetching "COM2", a new call
    // enables the buttons.
    TModelWindow::enableByPortList({&a, &b});
    QVERIFY(a.isEnabled() && b.isEnabled());
}

void TestDispatch::debugMemoShortcutKinds()
{
    WindowsFixture f;
    // Memo and height: two fixed heights.
    auto* memo = new QWidget(Form_K21640);
    memo->hide();
    Form_K21640->setDebugMemo(memo);
    // These two heights are applied when the memo is shown (952) and when it is hidden (752).
    Form_K21640->setToggleHeights(952, 752);
    Form_K21640->toggleVisibilityAction()->trigger();
    QVERIFY(!memo->isHidden());
    QCOMPARE(Form_K21640->height(), 952);
    Form_K21640->toggleVisibilityAction()->trigger();
    QVERIFY(memo->isHidden());
    QCOMPARE(Form_K21640->height(), 752);

    // Memo, height and position: 200 more or less, memo 208 above the bottom edge.
    auto* memo2 = new QWidget(Form_R6127);
    memo2->hide();
    Form_R6127->setDebugMemo(memo2);
    const int h = Form_R6127->height();
    Form_R6127->toggleVisibilityAction()->trigger();
    QCOMPARE(Form_R6127->height(), h + 200);
    QCOMPARE(memo2->y(), h + 200 - 208);
    QVERIFY(!memo2->isHidden());
    Form_R6127->toggleVisibilityAction()->trigger();
    QCOMPARE(Form_R6127->height(), h);
    QVERIFY(memo2->isHidden());

    // Memo only: the window keeps its size.
    auto* memo3 = new QWidget(Form_R8096);
    Form_R8096->setDebugMemo(memo3);
    const QSize size = Form_R8096->size();
    Form_R8096->toggleVisibilityAction()->trigger();
    QVERIFY(memo3->isHidden());
    QCOMPARE(Form_R8096->size(), size);
}

void TestDispatch::documentationLink()
{
    WindowsFixture f;
    Form_K23817->openDocumentation();
    openEntry(QStringLiteral("VLM3374"));
    // The supervision window was opened for VLM3374, so its link names that entry's document, not
    // the k22713.pdf given in its frame row.
    Form_K22713->openDocumentation();
    QCOMPARE(f.services.urls.size(), 2);
    QCOMPARE(f.services.urls.at(0).toString(), QLatin1String(DocumentationAddress) + QStringLiteral("/downloads/k23817.pdf"));
    QVERIFY(f.services.urls.at(1).toString().endsWith(QStringLiteral("/downloads/vlm3374.pdf")));
}

void TestDispatch::guardReportsAndContinuesOrEnds()
{
    RecordingServices s;
    int after = 0;
    // guard wraps the callable: a thrown exception is reported by message instead of escaping, so
    // the handler returns normally.
    auto handler = guard([&] {
        throw std::runtime_error("\"x\" is an invalid integer");
    });
    handler();
    ++after;
    QCOMPARE(s.exceptions, QStringList{QStringLiteral("\"x\" is an invalid integer")});
    QCOMPARE(s.endRequests, 0);
    // With continuing refused, the same failure also counts one request to end the application.
    s.continueAfterException = false;
    handler();
    QCOMPARE(s.endRequests, 1);
    QCOMPARE(after, 1);
}

namespace {
// Stands in for the start window: every answer is recognisably its own.
struct FakeStartWindow : StartWindowLink {
    QString port = QStringLiteral("ttyFAKE3");
    int ports = 0;
    int raised = 0;
    QString selectedPortName() const override { return port; }
    int portListCount() const override { return ports; }
    int centerLeft(int width) const override { return 1000 + width; }
    int centerTop(int height) const override { return 2000 + height; }
    void bringToFront() override { ++raised; }
};
} // namespace

// Exchanges, placement and closing work with whatever start window has registered.
void TestDispatch::coreReachesTheStartWindowThroughItsLink()
{
    RecordingServices s;
    // The port must exist in the recorded line, or the session could not open it.
    s.line.existingPorts.insert(QStringLiteral("ttyFAKE3"));
    // With no start window registered, the core answers null, zero ports and an empty port name.
    QCOMPARE(startWindowLink(), nullptr);
    QCOMPARE(portListCount(), 0);
    QCOMPARE(selectedPortName(), QString());
    FakeStartWindow start;
    registerStartWindow(&start);
    // The destructor unregisters the fake even when a failed check returns early, so later tests
    // never see a dangling link.
    struct Unregister {
        ~Unregister() { registerStartWindow(nullptr); }
    } unregister;

    { PortSession session; }
    QVERIFY(s.transcript.contains(QStringLiteral("port open ttyFAKE3")));

    QPushButton a, b;
    TModelWindow::enableByPortList({&a, &b});
    QVERIFY(!a.isEnabled() && !b.isEnabled());
    start.ports = 2;
    TModelWindow::enableByPortList({&a, &b});
    QVERIFY(a.isEnabled() && b.isEnabled());

    QDialog upgrade;
    upgrade.resize(300, 200);
    TModelWindow::openCentredOverStart(&upgrade);
    QCOMPARE(s.modals, QList<QDialog*>{&upgrade});
    // 1000 + 300 and 2000 + 200, straight from the fake's centring.
    QCOMPARE(upgrade.pos(), QPoint(1300, 2200));

    TModelWindow window("basic");
    window.show();
    // The "basic" row shows the start window on close, which here means one bringToFront call on
    // the link.
    window.close();
    QCOMPARE(start.raised, 1);
    showStartWindow();
    QCOMPARE(start.raised, 2);
}

// The core is the bottom layer: it is read, built and tested without any window.
void TestDispatch::coreIncludesNoWindow()
{
    // QFINDTESTDATA resolves the path relative to the test source and yields an empty string if it
    // is not found.
    const QString dir = QFINDTESTDATA("../src/core");
    QVERIFY(!dir.isEmpty());
    const QStringList files = QDir(dir).entryList({QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files);
    // Requiring more than ten files stops a wrong or near-empty directory from passing trivially.
    QVERIFY(files.size() > 10);
    // Only quoted includes at the start of a line are checked; angle-bracket library headers may
    // appear freely.
    const QRegularExpression include(QStringLiteral("^#include \"([^\"]+)\""), QRegularExpression::MultilineOption);
    for (const QString& name : files) {
        QFile f(QDir(dir).filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        for (auto it = include.globalMatch(text); it.hasNext();) {
            const QString header = it.next().captured(1);
            QVERIFY2(header.startsWith(QLatin1String("core/")), qPrintable(name + QStringLiteral(": ") + header));
        }
    }
}

void TestDispatch::reportBoxEndsOnlyOnAbort_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("continues");
    QTest::newRow("Esc") << "Esc" << true;
    QTest::newRow("close button") << "close" << true;
    QTest::newRow("OK") << "OK" << true;
    QTest::newRow("Abort") << "Abort" << false;
}

// The application's own report box, answered as a technician would.
void TestDispatch::reportBoxEndsOnlyOnAbort()
{
    QFETCH(QString, answer);
    QFETCH(bool, continues);
    // A real Services object shows a genuine message box, so the test must answer it from inside
    // the event loop.
    Services real;
    QString shown;
    bool timedOut = false;
    QElapsedTimer clock;
    clock.start();
    // reportException blocks in the box's own event loop, so a 5 ms timer polls for the active
    // modal box and answers it there.
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // After 10 seconds the timer gives up and closes any box with OK, so a missing box fails
        // the test instead of hanging it.
        if (clock.elapsed() > 10000) {
            timedOut = true;
            poll.stop();
            if (box)
                box->done(QMessageBox::Ok);
            return;
        }
        if (!box)
            return;
        // Stopping first ensures the box is answered exactly once.
        poll.stop();
        shown = box->text();
        if (answer == QLatin1String("Esc"))
            QTest::keyClick(box, Qt::Key_Escape);
        else if (answer == QLatin1String("close"))
            box->close();
        else if (answer == QLatin1String("OK"))
            box->button(QMessageBox::Ok)->click();
        else
            box->button(QMessageBox::Abort)->click();
    });
    poll.start();
    // True means carry on; only the Abort row expects false.
    const bool result = real.reportException(QStringLiteral("\"x\" is an invalid integer"));
    QVERIFY(!timedOut);
    QVERIFY(shown.startsWith(QStringLiteral("\"x\" is an invalid integer")));
    QCOMPARE(result, continues);
}

// A full application object is created because these tests show and activate real windows.
QTEST_MAIN(TestDispatch)
#include "test_dispatch.moc"
