// The R8096 window: its command, reply and file units on their own, the level selector's
// rules, then the window against a scripted device (virtual time), and once over a
// pseudo-terminal.

#include "bytes.h"
#include "core/convert.h"
#include "gain/gainwidgets.h"
#include "limits/r8096limits.h"
#include "limits/unit_help_R8096.h"
#include "limits/unit_r8096.h"
#include "payloadrig.h"
#include "upgrade/unit_upgrade_DSP.h"
#include "upgrade/unit_upgrade_atmega.h"
#include "ptydevice.h"
#include "windowsfixture.h"

#include <QFile>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The command payload as the device checks it.
const char* const CommandShape = "[+-][0-9]{2},[01],[0-3]";

// Every helper and test reaches the window only through this global, so they all act on whatever
// object it points to at the moment of the call.
TForm_R8096* w()
{
    return Form_R8096;
}

// Splits the debug memo's plain text with memoTextLines, so the logged exchange can be compared
// line by line against a list.
QStringList memoLines()
{
    return memoTextLines(w()->memo_debug->toPlainText());
}

// Selected level entry, sync and mode as the window shows them.
QStringList shown()
{
    // Sync and mode are given as their index numbers, so all three values compare as one string
    // list against tables such as Initial.
    return {w()->ListBox_OutputLevel->selectedText(), QString::number(w()->rg_SYNC->itemIndex()),
            QString::number(w()->rg_GPI_functionality->itemIndex())};
}

// A fresh window is checked against this: level entry "0", the first sync entry and the first mode
// entry.
const QStringList Initial{"0", "0", "0"};

// Binds PayloadRig to this device: the command pattern, the payload the scripted device starts
// with, the file suffix, and a probe that is true while either device button is enabled.
struct Rig : PayloadRig {
    // With the default list, the read test expects COM3 to be the port opened; createdState passes
    // an empty list to see both device buttons start disabled.
    explicit Rig(const QString& ports = QStringLiteral("COM1,COM3"))
        : PayloadRig(QString::fromLatin1(CommandShape), "+13,1,1", QStringLiteral("set.R8096"),
                     [] { return w()->BCBtn_readDevice->isEnabled() || w()->BCBtn_writeDevice->isEnabled(); }, ports)
    {
    }
};

// One press inside the triangle opens the list and the next one closes it, so each call toggles
// the selector; selectorOpensAndPicks depends on that.
void openSelector()
{
    QTest::mousePress(w()->Shape_OutputLevel, Qt::LeftButton, {}, QPoint(10, 30));
}

// Picks by exact text and clicks the entry's centre, so the choice goes through the same mouse
// path a user takes instead of setItemIndex.
void pickLevel(const QString& text)
{
    const QList<QListWidgetItem*> items = w()->ListBox_OutputLevel->findItems(text, Qt::MatchExactly);
    // A failing QVERIFY only returns from this helper; the calling test then goes on, and its own
    // checks report the failure.
    QVERIFY(items.size() == 1);
    // Without scrolling, an entry outside the visible part would have its rectangle outside the
    // viewport, and the click would miss it.
    w()->ListBox_OutputLevel->scrollToItem(items.first());
    const QRect r = w()->ListBox_OutputLevel->visualItemRect(items.first());
    QTest::mouseClick(w()->ListBox_OutputLevel->viewport(), Qt::LeftButton, {}, r.center());
}

// Open means a green shape with the list shown; closed means a yellow shape with the list hidden.
// Any other mix aborts the run, since every later comparison would mean nothing.
bool selectorOpen()
{
    const bool green = w()->Shape_OutputLevel->brushColor() == QColor(0, 128, 0);
    const bool yellow = w()->Shape_OutputLevel->brushColor() == QColor(255, 255, 0);
    const bool listShown = w()->ListBox_OutputLevel->isVisibleTo(w());
    // green == yellow catches a colour that is neither of the two, when both flags are false.
    if (green != listShown || green == yellow)
        qFatal("selector half open");
    return green;
}

} // namespace

// QtTest runs the private slots in declaration order, and each _data slot supplies the rows for
// the slot of the same name.
class TestR8096 : public QObject {
    Q_OBJECT
private slots:
    void levelEntries();
    void commandFields_data();
    void commandFields();
    void replyBytes_data();
    void replyBytes();
    void replyFixedBytes_data();
    void replyFixedBytes();
    void fileCheck_data();
    void fileCheck();

    // From here on each test builds a Rig and drives the window; the slots above call the R8096
    // functions directly.
    void createdState_data();
    void createdState();
    void scrollsOnlyWhenTooSmall();
    void keys();
    void selectorOpensAndPicks();
    void selectorCloses_data();
    void selectorCloses();
    void read_data();
    void read();
    void readFailures_data();
    void readFailures();
    void apply_data();
    void apply();
    void saveAndLoad();
    void savedFilesAtRangeEnds_data();
    void savedFilesAtRangeEnds();
    void keysReachClickHandlers_data();
    void keysReachClickHandlers();
    void fileButtonsCloseSelector_data();
    void fileButtonsCloseSelector();
    void levelAloneChanges();
    void loadRefused_data();
    void loadRefused();
    void unreadableAndUnwritableFiles();
    void endToEnd();
};

void TestR8096::levelEntries()
{
    // The entries run from "20" down to "-20" in steps of one, so index i names level 20 - i. The
    // tests below rely on that: index 27 is "-7", 4 is "16" and 15 is "5".
    const QStringList e = R8096::levelEntries();
    QCOMPARE(e.size(), 41);
    QCOMPARE(e.first(), QStringLiteral("20"));
    QCOMPARE(e.at(19), QStringLiteral("1"));
    QCOMPARE(e.at(20), QStringLiteral("0"));
    QCOMPARE(e.at(21), QStringLiteral("-1"));
    QCOMPARE(e.last(), QStringLiteral("-20"));
}

void TestR8096::commandFields_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<int>("sync");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("frame");
    // The payload is a signed level padded to two digits, the sync index and the mode index. "-7"
    // with sync 1 and mode 2 becomes "-07,1,2", and zero is written "+00".
    QTest::newRow("-7, AES, MODE 3") << "-7" << 1 << 2 << QByteArray("\x02setLimits:-07,1,2\x03");
    QTest::newRow("20") << "20" << 0 << 3 << QByteArray("\x02setLimits:+20,0,3\x03");
    QTest::newRow("5") << "5" << 1 << 0 << QByteArray("\x02setLimits:+05,1,0\x03");
    QTest::newRow("0") << "0" << 0 << 1 << QByteArray("\x02setLimits:+00,0,1\x03");
    QTest::newRow("-20") << "-20" << 1 << 3 << QByteArray("\x02setLimits:-20,1,3\x03");
}

void TestR8096::commandFields()
{
    QFETCH(QString, level);
    QFETCH(int, sync);
    QFETCH(int, mode);
    QFETCH(QByteArray, frame);
    // The size check fixes the frame at 1 + 10 + 7 + 1 bytes, which is STX, "setLimits:", the
    // payload and ETX, whatever the level.
    const QByteArray built = R8096::buildCommand(level, sync, mode);
    QCOMPARE(built, frame);
    QCOMPARE(built.size(), 19);
}

void TestR8096::replyBytes_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QList<int>>("values");
    // An accepted reply has a sign, two digits, sync 0 or 1 and mode 0 to 3. "-00" decodes as 0,
    // and "-39" decodes as -39 even though no list entry names it.
    QTest::newRow("+12, AES, MODE 4") << QByteArray("+12,1,3") << true << QList<int>{12, 1, 3};
    QTest::newRow("-00") << QByteArray("-00,0,2") << true << QList<int>{0, 0, 2};
    QTest::newRow("-39") << QByteArray("-39,1,1") << true << QList<int>{-39, 1, 1};
    QTest::newRow("+20, MODE 1") << QByteArray("+20,1,0") << true << QList<int>{20, 1, 0};
    // "+40" already fails the shape check while "-39" passes it. Levels from 21 to 39 are refused
    // only later, by the range check that readFailures shows with "+25".
    QTest::newRow("+40") << QByteArray("+40,0,0") << false << QList<int>();
    QTest::newRow("no sign") << QByteArray("012,0,0") << false << QList<int>();
    QTest::newRow("letter in the level") << QByteArray("+1A,0,0") << false << QList<int>();
    QTest::newRow("blank for the sign") << QByteArray(" 12,0,0") << false << QList<int>();
    QTest::newRow("sync 2") << QByteArray("+05,2,0") << false << QList<int>();
    QTest::newRow("mode 4") << QByteArray("+05,0,4") << false << QList<int>();
    QTest::newRow("separator") << QByteArray("+05;0,1") << false << QList<int>();
    QTest::newRow("separator before the mode") << QByteArray("+05,0;1") << false << QList<int>();
}

void TestR8096::replyBytes()
{
    QFETCH(QByteArray, payload);
    QFETCH(bool, ok);
    QFETCH(QList<int>, values);
    // Each row keeps the payload at 7 bytes, so the reply is always 1 + 11 + 7 + 1 = 20 bytes, and
    // only the content, never the length, decides the outcome.
    const QByteArray reply = "\x02sendLimits:" + payload + "\x03";
    QCOMPARE(reply.size(), 20);
    QCOMPARE(R8096::replyShapeOk(reply), ok);
    if (ok) {
        // decodeReply is exercised only on replies the shape check accepts.
        const R8096::Values v = R8096::decodeReply(reply);
        QCOMPARE((QList<int>{v.level, v.sync, v.mode}), values);
    }
}

void TestR8096::replyFixedBytes_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("ok");
    // In this reply, offset 0 is STX, 1 to 10 spell the word, 11 is the colon, 15 and 17 are the
    // commas and 19 is ETX. The row labels count bytes from 1.
    const QByteArray good("\x02sendLimits:+12,1,3\x03");
    QTest::newRow("as sent") << good << true;
    // STX, every letter of the word, its colon, each separator and ETX, one at a time.
    for (const auto& [at, reply] : nearMisses(good, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 17, 19}))
        QTest::addRow("byte %d a near miss", at + 1) << reply << false;
}

void TestR8096::replyFixedBytes()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, ok);
    // Only the shape check is used here: a reply altered in any fixed byte must be refused even
    // though its payload is valid.
    QCOMPARE(R8096::replyShapeOk(reply), ok);
}

void TestR8096::fileCheck_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");  // "" accepted, "!" conversion error
    QTest::addColumn<QList<int>>("values");
    // A file holds the three values as plain decimals, each followed by a comma, with an optional
    // CRLF. Unlike a reply it needs neither sign nor padding, as the "-7" row shows.
    QTest::newRow("+12,0,3") << QByteArray("+12,0,3,\r\n") << QString() << QList<int>{12, 0, 3};
    QTest::newRow("-7,1,2 without sign padding") << QByteArray("-7,1,2,\r\n") << QString() << QList<int>{-7, 1, 2};
    // With no line break at the end, the file is still accepted.
    QTest::newRow("-20 and 20 bounds") << QByteArray("-20,1,1,") << QString() << QList<int>{-20, 1, 1};
    // 30 and 41 are numbers, but they lie outside -20..20, so the file is refused as invalid
    // rather than failing to convert.
    QTest::newRow("level 30 names no entry") << QByteArray("30,0,0,\r\n") << "file invalid" << QList<int>();
    QTest::newRow("level 41") << QByteArray("41,0,0,\r\n") << "file invalid" << QList<int>();
    QTest::newRow("sync 2") << QByteArray("5,2,0,\r\n") << "file invalid" << QList<int>();
    QTest::newRow("mode 4") << QByteArray("5,0,4,\r\n") << "file invalid" << QList<int>();
    QTest::newRow("sync -1") << QByteArray("5,-1,0,\r\n") << "file invalid" << QList<int>();
    QTest::newRow("mode -1") << QByteArray("5,0,-1,\r\n") << "file invalid" << QList<int>();
    // The trailing comma counts as part of the format: without it, or with a fourth value, the
    // outcome is "count invalid".
    QTest::newRow("no last comma") << QByteArray("+12,0,3\r\n") << "count invalid" << QList<int>();
    QTest::newRow("one more value") << QByteArray("+12,0,3,1,\r\n") << "count invalid" << QList<int>();
    // The sync field holds the letter O, not a zero, so conversion throws out of checkFile instead
    // of returning an outcome.
    QTest::newRow("letter") << QByteArray("+12,O,3,\r\n") << "!" << QList<int>();
}

void TestR8096::fileCheck()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(QList<int>, values);
    // Conversion errors leave checkFile as ConvertError, so those rows check only the throw.
    if (message == QLatin1String("!")) {
        QVERIFY_THROWS_EXCEPTION(ConvertError, R8096::checkFile(content));
        return;
    }
    const R8096::FileOutcome o = R8096::checkFile(content);
    QCOMPARE(o.message(), message);
    // The result is Accepted exactly when the message is empty, so no accepted file carries a
    // message and no refusal is silent.
    QCOMPARE(o.result == R8096::FileOutcome::Accepted, message.isEmpty());
    if (message.isEmpty())
        QCOMPARE((QList<int>{o.values.level, o.values.sync, o.values.mode}), values);
}

void TestR8096::createdState_data()
{
    QTest::addColumn<QString>("ports");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("ports listed") << "COM1,COM3" << true;
    QTest::newRow("no port listed") << "" << false;
}

// Pins the fresh window: its sizes, titles, entries and hidden memo. It then works through the
// help, documentation and upgrade buttons.
void TestR8096::createdState()
{
    QFETCH(QString, ports);
    QFETCH(bool, enabled);
    Rig rig(ports);
    QCOMPARE(w()->BCBtn_readDevice->isEnabled(), enabled);
    QCOMPARE(w()->BCBtn_writeDevice->isEnabled(), enabled);
    QCOMPARE(w()->Label_OutputLevel->text(), QStringLiteral("0dB"));
    QCOMPARE(shown(), Initial);
    QVERIFY(!selectorOpen());
    QCOMPARE(w()->ListBox_OutputLevel->count(), 41);
    QCOMPARE(w()->ListBox_OutputLevel->geometry(), QRect(8, 8, 74, 624));
    // Entry 40 is the last one, "-20".
    QCOMPARE(w()->ListBox_OutputLevel->item(40)->sizeHint().height(), 15);
    QCOMPARE(w()->Shape_OutputLevel->size(), QSize(60, 60));
    QCOMPARE(w()->Label_OutputLevel->font().pixelSize(), 16);
    QVERIFY(w()->Label_OutputLevel->font().bold());
    QCOMPARE(w()->size(), QSize(1076, 640));
    QCOMPARE(w()->windowTitle(), QStringLiteral("R8096 CARD-PLAYER"));
    QCOMPARE(w()->rg_SYNC->items(), (QStringList{"48 kHz - Intern", "AES - extern"}));
    QCOMPARE(w()->rg_GPI_functionality->items().at(3), QStringLiteral("MODE 4 (GPI 1-3 FADERSTART AND REPEAT TRACK 1-3)"));
    QCOMPARE(w()->memo_debug->geometry(), QRect(88, 504, 976, 128));

    // Ctrl+Shift+F12 shows and hides the memo; the window keeps its size.
    QVERIFY(!w()->memo_debug->isVisibleTo(w()));
    w()->toggleVisibilityAction()->trigger();
    QVERIFY(w()->memo_debug->isVisibleTo(w()));
    QCOMPARE(w()->size(), QSize(1076, 640));
    w()->toggleVisibilityAction()->trigger();
    QVERIFY(!w()->memo_debug->isVisibleTo(w()));

    w()->move(64, 48);
    w()->BCButton2->click();
    // The fixture records modal dialogs in the order they are shown; at the end the two upgrade
    // buttons add ATMega and then DSP after the help.
    QCOMPARE(rig.fx.services.modals, QList<QDialog*>{Form_help_R8096});
    QCOMPARE(Form_help_R8096->pos(), QPoint(64, 48));
    QCOMPARE(Form_help_R8096->size(), QSize(627, 336));
    QCOMPARE(Form_help_R8096->windowTitle(), QStringLiteral("R8096 - SD Card Player help"));
    const QString indent(16, QLatin1Char(' '));
    const QStringList expectedHelp{
        "Configuration of the device R8096:",
        "",
        "Output gain parameter:",
        "Click symbol triangle (yellow) , set Gain parameter (list box).",
        "",
        "Frame Sync:",
        "Choose between internal 48kHz or external AES source.",
        "",
        "Functionality:",
        "MODE 1: GPI disabled; Device will always loop all tracks on SD card",
        "MODE 2: GPI 1: FADERSTART (while GPI 1 is closed, track 1 will play once)",
        indent + "GPI 2: start track 1, if not already playing anything",
        indent + "GPI 3: stop track 1",
        indent + "GPI 4: FADERSTART (while GPI 4 is closed, all tracks will be played once)",
        "MODE 3: GPI 1: start track 1, if not already playing anything",
        indent + "GPI 2: start track 2, if not already playing anything",
        indent + "GPI 3: start track 3, if not already playing anything",
        "MODE 4: GPI 1: FADERSTART (while GPI 1 is closed, track 1 will loop continuously)",
        indent + "GPI 2: FADERSTART (while GPI 2 is closed, track 2 will loop continuously)",
        indent + "GPI 3: FADERSTART (while GPI 3 is closed, track 3 will loop continuously)",
        "",
        "Click apply ! Parameters are executed and saved.",
        "",
    };
    QCOMPARE(expectedHelp.size(), 23);
    QCOMPARE(Form_help_R8096->memo_help->toPlainText().split(QLatin1Char('\n')), expectedHelp);
    QVERIFY(Form_help_R8096->memo_help->isReadOnly());
    QCOMPARE(Form_help_R8096->memo_help->frameShape(), QFrame::NoFrame);

    w()->BCBtn_show_documentation->click();
    QCOMPARE(rig.fx.services.urls.size(), 1);
    // Only the tail of the opened address is compared.
    QVERIFY(rig.fx.services.urls.first().toString().endsWith(QLatin1String("/downloads/r8096.pdf")));
    w()->BCButton3->click();
    w()->BCButton4->click();
    QCOMPARE(rig.fx.services.modals, (QList<QDialog*>{Form_help_R8096, Form_upgrade_ATMega, Form_upgrade_DSP}));
}

void TestR8096::scrollsOnlyWhenTooSmall()
{
    Rig rig;
    w()->show();
    const auto bars = [] {
        return QList<bool>{w()->ScrollBox->horizontalScrollBar()->isVisibleTo(w()),
                           w()->ScrollBox->verticalScrollBar()->isVisibleTo(w())};
    };
    // Events are processed after each change so that the layout and the scroll bars' visibility
    // are up to date before the check.
    QCoreApplication::processEvents();
    QCOMPARE(bars(), (QList<bool>{false, false}));
    QCOMPARE(w()->ScrollBox->viewport()->size(), QSize(1076, 640));
    // Showing the memo must not bring a scroll bar at full size; it fits inside the 1076 by 640
    // contents.
    w()->toggleVisibilityAction()->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(bars(), (QList<bool>{false, false}));
    // At 500 px high the contents no longer fit, so only the vertical bar is required.
    w()->resize(1076, 500);
    QCoreApplication::processEvents();
    QCOMPARE(bars()[1], true);
    w()->resize(1076, 640);
    QCoreApplication::processEvents();
    QCOMPARE(bars(), (QList<bool>{false, false}));
    // Hides the memo again and hides the window, undoing what this test changed.
    w()->toggleVisibilityAction()->trigger();
    w()->hide();
}

void TestR8096::keys()
{
    // The two keys work also while the level list has the focus; Ctrl+Shift+F12 leaves the
    // window's size alone, Esc closes through the close event, which brings the start
    // window back.
    Rig rig;
    Form_startup->hide();
    w()->show();
    // Key clicks only take effect in an active window; qWaitForWindowActive fails the test if
    // activation never comes.
    QApplication::setActiveWindow(w());
    QVERIFY(QTest::qWaitForWindowActive(w()));
    openSelector();
    w()->ListBox_OutputLevel->setFocus();
    const QSize size = w()->size();
    // The key goes to the focused list, so the shortcut has to work from inside the list as well.
    QTest::keyClick(w()->ListBox_OutputLevel, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(w()->memo_debug->isVisibleTo(w()));
    QCOMPARE(w()->size(), size);
    QTest::keyClick(w()->ListBox_OutputLevel, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!w()->memo_debug->isVisibleTo(w()));
    QCOMPARE(w()->size(), size);
    QTest::keyClick(w()->ListBox_OutputLevel, Qt::Key_Escape);
    QVERIFY(!w()->isVisible());
    QVERIFY(Form_startup->isVisible());
    // Closing the window leaves the values untouched.
    QCOMPARE(shown(), Initial);
}

void TestR8096::selectorOpensAndPicks()
{
    Rig rig;
    w()->show();
    openSelector();
    QVERIFY(selectorOpen());
    QCOMPARE(w()->Label_OutputLevel->text(), QStringLiteral("0dB"));
    // Closing without a pick is the label's first update.
    openSelector();
    QVERIFY(!selectorOpen());
    QCOMPARE(w()->Label_OutputLevel->text(), QStringLiteral("0dBu"));
    openSelector();
    QVERIFY(selectorOpen());
    // A pick changes the label at once but leaves the list open; only the triangle or another
    // control closes it.
    pickLevel(QStringLiteral("-7"));
    QCOMPARE(w()->Label_OutputLevel->text(), QStringLiteral("-7dBu"));
    QVERIFY(selectorOpen());
    pickLevel(QStringLiteral("14"));
    QCOMPARE(w()->Label_OutputLevel->text(), QStringLiteral("14dBu"));
    // The triangle closes what it opened.
    openSelector();
    QVERIFY(!selectorOpen());
    QCOMPARE(w()->Label_OutputLevel->text(), QStringLiteral("14dBu"));
    QCOMPARE(shown(), (QStringList{"14", "0", "0"}));
    // A list without a selection shows "--".
    w()->ListBox_OutputLevel->setItemIndex(-1);
    w()->hideOutputLevelSelector();
    QCOMPARE(w()->Label_OutputLevel->text(), QStringLiteral("--"));
    w()->hide();
}

void TestR8096::selectorCloses_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("closes");
    QTest::newRow("window background") << "background" << true;
    QTest::newRow("memo") << "memo" << true;
    QTest::newRow("sync group frame") << "sync frame" << true;
    // Clicking the sync entry that is already chosen changes no value but still closes the list.
    QTest::newRow("sync entry already chosen") << "sync chosen" << true;
    QTest::newRow("mode entry not chosen") << "mode other" << true;
    QTest::newRow("heading label") << "heading" << false;
    QTest::newRow("level label") << "level label" << false;
}

void TestR8096::selectorCloses()
{
    QFETCH(QString, where);
    QFETCH(bool, closes);
    Rig rig;
    w()->show();
    w()->toggleVisibilityAction()->trigger();  // the memo must be there to be pressed
    openSelector();
    // Picking "-7" first gives values that must survive the close, whatever closes it.
    pickLevel(QStringLiteral("-7"));
    QVERIFY(selectorOpen());

    if (where == QLatin1String("background"))
        QTest::mousePress(w()->ScrollBoxContents, Qt::LeftButton, {}, QPoint(300, 420));
    else if (where == QLatin1String("memo"))
        QTest::mousePress(w()->memo_debug->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    else if (where == QLatin1String("sync frame"))
        QTest::mousePress(w()->rg_SYNC, Qt::LeftButton, {}, QPoint(w()->rg_SYNC->width() - 4, w()->rg_SYNC->height() - 4));
    else if (where == QLatin1String("sync chosen"))
        QTest::mouseClick(w()->rg_SYNC->button(0), Qt::LeftButton, {}, QPoint(6, 6));
    else if (where == QLatin1String("mode other"))
        QTest::mouseClick(w()->rg_GPI_functionality->button(2), Qt::LeftButton, {}, QPoint(6, 6));
    else if (where == QLatin1String("heading"))
        QTest::mousePress(w()->Label1, Qt::LeftButton, {}, QPoint(5, 5));
    else
        QTest::mousePress(w()->Label_OutputLevel, Qt::LeftButton, {}, QPoint(5, 5));

    // Whatever was pressed, the level and sync stay as they were; only the click on the third mode
    // entry changes the mode, to 2.
    QCOMPARE(selectorOpen(), !closes);
    QCOMPARE(w()->Label_OutputLevel->text(), QStringLiteral("-7dBu"));
    QCOMPARE(w()->ListBox_OutputLevel->selectedText(), QStringLiteral("-7"));
    QCOMPARE(w()->rg_SYNC->itemIndex(), 0);
    QCOMPARE(w()->rg_GPI_functionality->itemIndex(), where == QLatin1String("mode other") ? 2 : 0);
    w()->hide();
}

void TestR8096::read_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("label");
    QTest::newRow("+12, AES, MODE 4") << QByteArray("+12,1,3") << QStringList{"12", "1", "3"} << "12dBu";
    // "-00" shows as entry "0" and label "0dBu"; the label is built from the decoded number, not
    // from the raw text.
    QTest::newRow("-00") << QByteArray("-00,1,2") << QStringList{"0", "1", "2"} << "0dBu";
    QTest::newRow("-19, MODE 2") << QByteArray("-19,0,1") << QStringList{"-19", "0", "1"} << "-19dBu";
    QTest::newRow("+20, MODE 1") << QByteArray("+20,1,0") << QStringList{"20", "1", "0"} << "20dBu";
    QTest::newRow("-20, MODE 4") << QByteArray("-20,0,3") << QStringList{"-20", "0", "3"} << "-20dBu";
}

void TestR8096::read()
{
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, values);
    QFETCH(QString, label);
    Rig rig;
    w()->Shape_OutputLevelMouseDown();
    rig.dev.setPayload(payload);
    w()->BCBtn_readDevice->click();
    QCOMPARE(rig.fx.services.messages, QStringList{"okay"});
    QCOMPARE(shown(), values);
    QCOMPARE(w()->Label_OutputLevel->text(), label);
    QVERIFY(!selectorOpen());
    const QString reply = QStringLiteral("\x02sendLimits:") + QString::fromLatin1(payload) + QStringLiteral("\x03");
    // The memo logs the sent frame, the 20-byte reply, the 18 bytes from offset 1 (the reply
    // without STX and ETX) and the first three payload characters, which are the level text.
    QCOMPARE(memoLines(),
             (QStringList{"sending:_\x02readLimits\x03_", "rcvd:___(20)_" + reply + "_", "copied:_(18)_" + reply.mid(1, 18) + "_",
                          "tmpvalString:_(3)_" + QString::fromLatin1(payload.left(3)) + "_"}));
    QCOMPARE(rig.buttonsDuringExchange, QList<bool>{false});
    QVERIFY(w()->BCBtn_readDevice->isEnabled() && w()->BCBtn_writeDevice->isEnabled());
    const QStringList& t = rig.fx.services.transcript;
    // The message is shown before the port is closed and freed, and the 250 ms wait comes between
    // opening and configuring the port.
    QCOMPARE(t.mid(t.indexOf("port create")),
             (QStringList{"port create", "port open COM3", "sleep 250", "port config 19200 8N0 0 0", "port purge",
                          "port send <STX>readLimits<ETX>", "port purge", "message okay", "port close", "port free"}));
}

void TestR8096::readFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("memo");
    const QString sending = QStringLiteral("sending:_\x02readLimits\x03_");
    // No reply gives a length error, and the memo shows a received length of 0.
    QTest::newRow("silent") << "silent" << QByteArray() << "request failed (length error)"
                            << QStringList{sending, "rcvd:___(0)__"};
    // The port's own error text appears in the message.
    QTest::newRow("port error") << "port error" << QByteArray() << "request failed (No such file or directory)"
                                << QStringList{sending, "rcvd:___(0)__"};
    // Shape failures log only the received line; nothing is copied or parsed.
    QTest::newRow("+40") << "" << QByteArray("+40,1,3") << "request failed (format error)"
                         << QStringList{sending, "rcvd:___(20)_\x02sendLimits:+40,1,3\x03_"};
    QTest::newRow("sync 2") << "" << QByteArray("+05,2,3") << "request failed (format error)"
                            << QStringList{sending, "rcvd:___(20)_\x02sendLimits:+05,2,3\x03_"};
    // Passes every test of form but names no entry: nothing of it is applied.
    QTest::newRow("+25") << "" << QByteArray("+25,1,3") << "request failed (data range error)"
                         << QStringList{sending, "rcvd:___(20)_\x02sendLimits:+25,1,3\x03_", "copied:_(18)_sendLimits:+25,1,3_",
                                        "tmpvalString:_(3)_+25_"};
}

void TestR8096::readFailures()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, payload);
    QFETCH(QString, message);
    QFETCH(QStringList, memo);
    Rig rig;
    // Index 27 is "-7", a value that must survive every failed read.
    w()->ListBox_OutputLevel->setItemIndex(27);
    rig.arrangeRead(kind, payload);
    const qint64 start = rig.fx.services.clock.now;
    w()->BCBtn_readDevice->click();
    QCOMPARE(rig.fx.services.messages, QStringList{message});
    QCOMPARE(shown(), (QStringList{"-7", "0", "0"}));
    QCOMPARE(w()->Label_OutputLevel->text(), QStringLiteral("-7dBu"));
    QCOMPARE(memoLines(), memo);
    QVERIFY(w()->BCBtn_readDevice->isEnabled() && w()->BCBtn_writeDevice->isEnabled());
    // Each port object created is freed again, on the failure paths too.
    QCOMPARE(rig.fx.services.line.created, rig.fx.services.line.freed);
    if (kind == QLatin1String("silent")) {
        QVERIFY(rig.fx.services.transcript.contains(QStringLiteral("port timeout 5000")));
        // A silent device costs the 250 ms wait plus the 5000 ms timeout on the fixture's clock.
        QCOMPARE(rig.fx.services.clock.now - start, qint64(250 + 5000));
    }
}

void TestR8096::apply_data()
{
    QTest::addColumn<int>("mode");  // 0 acknowledged, 1 silent, 2 port unusable
    QTest::addColumn<QString>("message");
    QTest::newRow("acknowledged") << 0 << "okay";
    QTest::newRow("silent") << 1 << "timeout (OK)";
    QTest::newRow("port unusable") << 2 << "timeout (No such file or directory)";
}

void TestR8096::apply()
{
    QFETCH(int, mode);
    QFETCH(QString, message);
    Rig rig;
    rig.arrangeWrite(mode);
    // "-7", AES and the third mode make the payload "-07,1,2".
    w()->ListBox_OutputLevel->setItemIndex(27);
    w()->rg_SYNC->setItemIndex(1);
    w()->rg_GPI_functionality->setItemIndex(2);
    w()->Shape_OutputLevelMouseDown();
    const qint64 start = rig.fx.services.clock.now;
    w()->BCBtn_writeDevice->click();
    QVERIFY(!selectorOpen());
    QCOMPARE(rig.fx.services.messages, QStringList{message});
    // A write logs only the frame it sent; no reply line follows.
    QCOMPARE(memoLines(), QStringList{"sending:_\x02setLimits:-07,1,2\x03_"});
    QVERIFY(w()->BCBtn_readDevice->isEnabled() && w()->BCBtn_writeDevice->isEnabled());
    // The message is shown while the port object is still open.
    const QStringList& t = rig.fx.services.transcript;
    QCOMPARE(t.mid(t.indexOf("message " + message)).last(), QStringLiteral("port free"));
    // After the message come "port close" and "port free" when the port was opened, or only "port
    // free" when it was unusable.
    QCOMPARE(t.mid(t.indexOf("message " + message)).size(), mode == 2 ? 2 : 3);
    if (mode == 0) {
        QCOMPARE(rig.dev.payload(), QByteArray("-07,1,2"));
        QCOMPARE(rig.buttonsDuringExchange, QList<bool>{false});
    }
    if (mode == 1)
        QCOMPARE(rig.fx.services.clock.now - start, qint64(250 + 5000));
}

void TestR8096::saveAndLoad()
{
    Rig rig;
    const QString first = rig.dir.filePath(QStringLiteral("initial.R8096"));
    const QString second = rig.dir.filePath(QStringLiteral("changed.R8096"));
    // The save answers are used in order: a path, a cancel, then a second path.
    rig.fx.services.saveAnswers << first << QString() << second;
    w()->BCBtn_saveFile->click();
    w()->ListBox_OutputLevel->setItemIndex(27);
    w()->rg_SYNC->setItemIndex(1);
    w()->rg_GPI_functionality->setItemIndex(2);
    w()->BCBtn_saveFile->click();  // cancelled
    w()->BCBtn_saveFile->click();
    QFile a(first);
    QVERIFY(a.open(QIODevice::ReadOnly));
    // Saved files sign and pad the level like the command, even though loading also accepts
    // unpadded values.
    QCOMPARE(a.readAll(), QByteArray("+00,0,0,\r\n"));
    QFile b(second);
    QVERIFY(b.open(QIODevice::ReadOnly));
    QCOMPARE(b.readAll(), QByteArray("-07,1,2,\r\n"));

    w()->Shape_OutputLevelMouseDown();
    rig.fx.services.openAnswers << rig.file("+12,0,3,\r\n");
    w()->BCbtn_loadFile->click();
    QVERIFY(!selectorOpen());
    // A successful load shows no message.
    QVERIFY(rig.fx.services.messages.isEmpty());
    QCOMPARE(shown(), (QStringList{"12", "0", "3"}));
    QCOMPARE(w()->Label_OutputLevel->text(), QStringLiteral("12dBu"));
    rig.fx.services.openAnswers << first;
    w()->BCbtn_loadFile->click();
    QCOMPARE(shown(), Initial);
    // Five dialogs were opened, three saves (one cancelled) and two loads, and each used the same
    // filter.
    QCOMPARE(rig.fx.services.dialogFilters, QStringList(5, QStringLiteral("TARVIK-config|*.R8096")));
}

void TestR8096::savedFilesAtRangeEnds_data()
{
    QTest::addColumn<int>("levelIndex");
    QTest::addColumn<int>("sync");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("values");
    // Indices 0 and 40 are the ends of the list; index 15 is "5", saved as "+05".
    QTest::newRow("20, AES, MODE 4") << 0 << 1 << 3 << QByteArray("+20,1,3,\r\n") << QStringList{"20", "1", "3"};
    QTest::newRow("-20, intern, MODE 1") << 40 << 0 << 0 << QByteArray("-20,0,0,\r\n") << QStringList{"-20", "0", "0"};
    QTest::newRow("5, AES, MODE 2") << 15 << 1 << 1 << QByteArray("+05,1,1,\r\n") << QStringList{"5", "1", "1"};
}

void TestR8096::savedFilesAtRangeEnds()
{
    // What SAVE writes loads again, the ends of every range included.
    QFETCH(int, levelIndex);
    QFETCH(int, sync);
    QFETCH(int, mode);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, values);
    Rig rig;
    w()->ListBox_OutputLevel->setItemIndex(levelIndex);
    w()->rg_SYNC->setItemIndex(sync);
    w()->rg_GPI_functionality->setItemIndex(mode);
    QCOMPARE(shown(), values);
    QCOMPARE(rig.save(w()->BCBtn_saveFile, QStringLiteral("ends.R8096")), file);

    // Every value is changed before loading: sync is flipped and mode moved by two modulo 4 (3 →
    // 1, 0 → 2), so the load has to restore each of them.
    w()->ListBox_OutputLevel->setItemIndex(27);
    w()->rg_SYNC->setItemIndex(1 - sync);
    w()->rg_GPI_functionality->setItemIndex((mode + 2) % 4);
    rig.fx.services.openAnswers << rig.dir.filePath(QStringLiteral("ends.R8096"));
    w()->BCbtn_loadFile->click();
    QVERIFY(rig.fx.services.messages.isEmpty());
    QCOMPARE(shown(), values);
    QCOMPARE(w()->Label_OutputLevel->text(), values.first() + QStringLiteral("dBu"));
}

void TestR8096::keysReachClickHandlers_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("label");
    QTest::newRow("sync group, Down") << "sync" << int(Qt::Key_Down) << true << QStringList{"-7", "1", "0"} << "-7dBu";
    // Up on the first mode entry is expected to wrap to the last, index 3.
    QTest::newRow("mode group, Up round the top") << "mode" << int(Qt::Key_Up) << true << QStringList{"-7", "0", "3"}
                                                  << "-7dBu";
    QTest::newRow("mode group, Right") << "mode" << int(Qt::Key_Right) << true << QStringList{"-7", "0", "1"} << "-7dBu";
    // Down in the list moves from index 27 to 28, from "-7" to "-8".
    QTest::newRow("level list, Down") << "list" << int(Qt::Key_Down) << false << QStringList{"-8", "0", "0"} << "-8dBu";
}

void TestR8096::keysReachClickHandlers()
{
    // A change by keys has the effect of a click: a radio group closes the level list,
    // the list updates the label and stays open.
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(bool, closes);
    QFETCH(QStringList, values);
    QFETCH(QString, label);
    Rig rig;
    w()->show();
    QApplication::setActiveWindow(w());
    QVERIFY(QTest::qWaitForWindowActive(w()));
    openSelector();
    pickLevel(QStringLiteral("-7"));
    QVERIFY(selectorOpen());
    QWidget* target = w()->ListBox_OutputLevel;
    if (control == QLatin1String("sync"))
        target = w()->rg_SYNC->button(0);
    else if (control == QLatin1String("mode"))
        target = w()->rg_GPI_functionality->button(0);
    // Key clicks go to the focused widget, so the focus decides which control's handler runs.
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(shown(), values);
    QCOMPARE(selectorOpen(), !closes);
    QCOMPARE(w()->Label_OutputLevel->text(), label);
    w()->hide();
}

void TestR8096::fileButtonsCloseSelector_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("SAVE CONFIG FILE, dialog cancelled") << true;
    QTest::newRow("LOAD CONFIG FILE, dialog cancelled") << false;
}

void TestR8096::fileButtonsCloseSelector()
{
    // The file buttons close the list before their dialog, whatever the dialog's answer.
    QFETCH(bool, save);
    Rig rig;
    w()->show();
    openSelector();
    pickLevel(QStringLiteral("-7"));
    QVERIFY(selectorOpen());
    if (save) {
        rig.fx.services.saveAnswers << QString();
        w()->BCBtn_saveFile->click();
    } else {
        rig.fx.services.openAnswers << QString();
        w()->BCbtn_loadFile->click();
    }
    QVERIFY(!selectorOpen());
    QCOMPARE(w()->Label_OutputLevel->text(), QStringLiteral("-7dBu"));
    QCOMPARE(shown(), (QStringList{"-7", "0", "0"}));
    // Exactly one dialog was opened, with the file filter.
    QCOMPARE(rig.fx.services.dialogFilters, QStringList{"TARVIK-config|*.R8096"});
    w()->hide();
}

void TestR8096::levelAloneChanges()
{
    // A read or a load that leaves sync and mode as they are still shows its level.
    Rig rig;
    // The window is set to "-7", AES and the third mode, then the list is closed to update the
    // label.
    w()->rg_SYNC->setItemIndex(1);
    w()->rg_GPI_functionality->setItemIndex(2);
    w()->ListBox_OutputLevel->setItemIndex(27);
    w()->hideOutputLevelSelector();
    QCOMPARE(w()->Label_OutputLevel->text(), QStringLiteral("-7dBu"));

    // The loaded file keeps sync and mode as they are and changes only the level.
    rig.fx.services.openAnswers << rig.file("+12,1,2,\r\n");
    w()->BCbtn_loadFile->click();
    QCOMPARE(shown(), (QStringList{"12", "1", "2"}));
    QCOMPARE(w()->Label_OutputLevel->text(), QStringLiteral("12dBu"));

    // The read likewise keeps sync and mode and changes only the level.
    rig.dev.setPayload("-03,1,2");
    w()->BCBtn_readDevice->click();
    QCOMPARE(rig.fx.services.messages, QStringList{"okay"});
    QCOMPARE(shown(), (QStringList{"-3", "1", "2"}));
    QCOMPARE(w()->Label_OutputLevel->text(), QStringLiteral("-3dBu"));
}

void TestR8096::loadRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("level 30 names no entry") << QByteArray("30,1,1,\r\n") << "file invalid";
    QTest::newRow("level 41") << QByteArray("41,0,0,\r\n") << "file invalid";
    QTest::newRow("no last comma") << QByteArray("+12,0,3\r\n") << "count invalid";
    // An empty message marks content whose conversion throws; then no message box appears at all.
    QTest::newRow("not a number") << QByteArray("+12,0,three,\r\n") << QString();
}

void TestR8096::loadRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    Rig rig;
    // "-7" is set first, as the value every refused load must leave in place.
    w()->ListBox_OutputLevel->setItemIndex(27);
    rig.fx.services.openAnswers << rig.file(content);
    w()->BCbtn_loadFile->click();
    QCOMPARE(shown(), (QStringList{"-7", "0", "0"}));
    QCOMPARE(rig.fx.services.messages, message.isEmpty() ? QStringList() : QStringList{message});
    // A conversion failure reaches the fixture's exceptions list instead of a message box.
    QCOMPARE(rig.fx.services.exceptions.size(), message.isEmpty() ? 1 : 0);
}

void TestR8096::unreadableAndUnwritableFiles()
{
    // A file that cannot be read or written ends in the application's error box; nothing
    // is applied, nothing reported as done.
    Rig rig;
    w()->ListBox_OutputLevel->setItemIndex(27);
    // The file is never created, so reading it fails.
    rig.fx.services.openAnswers << rig.dir.filePath(QStringLiteral("missing.R8096"));
    w()->BCbtn_loadFile->click();
    QCOMPARE(rig.fx.services.exceptions.size(), 1);
    QVERIFY(rig.fx.services.exceptions.last().contains(QLatin1String("missing.R8096")));
    QCOMPARE(shown(), (QStringList{"-7", "0", "0"}));

    // The folder does not exist, so the save cannot write.
    const QString unwritable = rig.dir.filePath(QStringLiteral("no-such-folder/a.R8096"));
    rig.fx.services.saveAnswers << unwritable;
    w()->BCBtn_saveFile->click();
    QCOMPARE(rig.fx.services.exceptions.size(), 2);
    QVERIFY(rig.fx.services.exceptions.last().contains(QLatin1String("a.R8096")));
    QVERIFY(!QFile::exists(unwritable));
    QVERIFY(rig.fx.services.messages.isEmpty());
}

void TestR8096::endToEnd()
{
    // Here the scripted device sits behind a pseudo-terminal and a plain WindowsFixture is
    // attached to it, with no Rig, so the real port path is used.
    FramedDevice device;
    PayloadDevice dev(device, QString::fromLatin1(CommandShape), "-11,1,3");
    PtyDevice pty(&device);
    QVERIFY(pty.ok());
    WindowsFixture fx;
    fx.attach(pty);
    w()->BCBtn_readDevice->click();
    QCOMPARE(shown(), (QStringList{"-11", "1", "3"}));
    // Index 4 is "16". The write sends it with the sync and mode just read, giving "+16,1,3".
    w()->ListBox_OutputLevel->setItemIndex(4);
    w()->BCBtn_writeDevice->click();
    QCOMPARE(fx.services.messages, (QStringList{"okay", "okay"}));
    QCOMPARE(dev.payload(), QByteArray("+16,1,3"));
}

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestR8096)
#include "test_r8096.moc"
