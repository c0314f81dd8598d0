// The R5038 window: its command, reply and file units on their own, then the window
// against a scripted device (virtual time), and once over a pseudo-terminal.

#include "bytes.h"
#include "core/convert.h"
#include "core/trackbarupdown.h"
#include "limits/r5038limits.h"
#include "limits/unit_r5038.h"
#include "payloadrig.h"
#include "upgrade/unit_upgrade_DSP.h"
#include "upgrade/unit_upgrade_atmega.h"
#include "ptydevice.h"
#include "windowsfixture.h"

#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The command payload as the device checks it.
const char* const CommandShape = "[0-3][0-9A-F],[0-3][0-9A-F],[0-2],[0-2]";

// Each call reads the global anew, so it names whichever R5038 window the current Rig or fixture
// has attached.
TForm_R5038* w()
{
    return Form_R5038;
}

// The memo text as separate lines, as split by memoTextLines.
QStringList memoLines()
{
    return memoTextLines(w()->memo_debug->toPlainText());
}

// attack, release, priority, generator as the window shows them.
QList<int> shown()
{
    // The order is that of R5038::Settings and of Initial, so the lists compare directly.
    return {w()->BCTrackbar_Attack->value(), w()->BCTrackbar_Release->value(), w()->rg_Priority->itemIndex(),
            w()->rg_Generator->itemIndex()};
}

// The values a newly created window shows; attack and release 50 go out as hexadecimal 32, as in
// the "initial" command row.
const QList<int> Initial{50, 50, 0, 1};

// A PayloadRig for R5038: replies must match CommandShape, the device starts with payload
// "2D,1E,1,2", and the lambda reports whether either device button is enabled; read and apply
// expect it to have been false during the exchange.
struct Rig : PayloadRig {
    explicit Rig(const QString& ports = QStringLiteral("COM1,COM3"))
        : PayloadRig(QString::fromLatin1(CommandShape), "2D,1E,1,2", QStringLiteral("set.R5038"),
                     [] { return w()->BCBtn_readDevice->isEnabled() || w()->BCBtn_writeDevice->isEnabled(); }, ports)
    {
    }
};

// Builds Settings field by field from the four values in the order shown() uses.
R5038::Settings settings(int attack, int release, int priority, int generator)
{
    R5038::Settings s;
    s.attack = attack;
    s.release = release;
    s.priority = priority;
    s.generator = generator;
    return s;
}

// The reverse of settings(), so decoded and loaded values compare as lists.
QList<int> list(const R5038::Settings& s)
{
    return {s.attack, s.release, s.priority, s.generator};
}

} // namespace

class TestR5038 : public QObject {
    Q_OBJECT
private slots:
    void commandFields_data();
    void commandFields();
    void serviceFrames();
    void replyBytes_data();
    void replyBytes();
    void fileCheck_data();
    void fileCheck();

    void createdState_data();
    void createdState();
    void scrollsOnlyWhenTooSmall();
    void keys();
    void read_data();
    void read();
    void readFailures_data();
    void readFailures();
    void apply_data();
    void apply();
    void spinEditors_data();
    void spinEditors();
    void savedFiles_data();
    void savedFiles();
    void radioGroupsByKeys_data();
    void radioGroupsByKeys();
    void loadRefused_data();
    void loadRefused();
    void unreadableAndUnwritableFiles();
    void serviceButtons();
    void endToEnd();
};

void TestR5038::commandFields_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QByteArray>("frame");
    // Attack and release are written as two upper-case hexadecimal digits: 50 as 32, 60 as 3C, 17
    // as 11, and 0 and 1 as 00 and 01.
    QTest::newRow("initial") << Initial << QByteArray("\x02setLimits:32,32,0,1\x03");
    QTest::newRow("distinct") << QList<int>{60, 17, 2, 0} << QByteArray("\x02setLimits:3C,11,2,0\x03");
    QTest::newRow("attack 0") << QList<int>{0, 1, 1, 2} << QByteArray("\x02setLimits:00,01,1,2\x03");
}

void TestR5038::commandFields()
{
    QFETCH(QList<int>, values);
    QFETCH(QByteArray, frame);
    const QByteArray built = R5038::buildCommand(settings(values[0], values[1], values[2], values[3]));
    QCOMPARE(built, frame);
    // STX, "setLimits:" (10), "XX,XX,X,X" (9) and ETX give 21 bytes for every value set.
    QCOMPARE(built.size(), 21);
}

void TestR5038::serviceFrames()
{
    // ON is padded with an underscore, so all four service frames are the same length.
    QCOMPARE(R5038::serviceFrame(R5038::Service::In1On), QByteArray("\x02setIn1_ON_\x03"));
    QCOMPARE(R5038::serviceFrame(R5038::Service::In1Off), QByteArray("\x02setIn1_OFF\x03"));
    QCOMPARE(R5038::serviceFrame(R5038::Service::In2On), QByteArray("\x02setIn2_ON_\x03"));
    QCOMPARE(R5038::serviceFrame(R5038::Service::In2Off), QByteArray("\x02setIn2_OFF\x03"));
}

void TestR5038::replyBytes_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QList<int>>("values");
    // 3F is accepted and decoded as 63 although the slider stops at 60; the first digit may be 0
    // to 3, so 40 fails for attack and release alike.
    QTest::newRow("distinct, 3F and 00") << QByteArray("\x02sendLimits:3F,00,2,0\x03") << true << QList<int>{63, 0, 2, 0};
    // Hexadecimal digits are accepted in either case: 3c is 60 and 1d is 29.
    QTest::newRow("lower case 3c, 1d") << QByteArray("\x02sendLimits:3c,1d,1,2\x03") << true << QList<int>{60, 29, 1, 2};
    QTest::newRow("attack 40") << QByteArray("\x02sendLimits:40,01,0,0\x03") << false << QList<int>();
    QTest::newRow("release G0") << QByteArray("\x02sendLimits:01,0G,0,0\x03") << false << QList<int>();
    QTest::newRow("release 40") << QByteArray("\x02sendLimits:01,40,0,0\x03") << false << QList<int>();
    QTest::newRow("attack 3G") << QByteArray("\x02sendLimits:3G,01,0,0\x03") << false << QList<int>();
    QTest::newRow("attack with a sign") << QByteArray("\x02sendLimits:+1,01,0,0\x03") << false << QList<int>();
    QTest::newRow("priority 3") << QByteArray("\x02sendLimits:01,02,3,0\x03") << false << QList<int>();
    QTest::newRow("generator 3") << QByteArray("\x02sendLimits:01,02,0,3\x03") << false << QList<int>();
    QTest::newRow("separator") << QByteArray("\x02sendLimits:01,02;0,1\x03") << false << QList<int>();
    QTest::newRow("separator after the attack") << QByteArray("\x02sendLimits:01;02,0,1\x03") << false << QList<int>();
    QTest::newRow("separator before the generator") << QByteArray("\x02sendLimits:01,02,0;1\x03") << false << QList<int>();
    // The word is matched case-sensitively.
    QTest::newRow("word case") << QByteArray("\x02sendlimits:01,02,0,1\x03") << false << QList<int>();
    QTest::newRow("no ETX") << QByteArray("\x02sendLimits:01,02,0,1X") << false << QList<int>();
    QTest::newRow("priority 0, lower-case f and e") << QByteArray("\x02sendLimits:2f,3e,0,2\x03") << true << QList<int>{47, 62, 0, 2};
    // STX, every letter of the word, its colon, each separator and ETX, one at a time.
    for (const auto& [at, reply] : nearMisses("\x02sendLimits:3C,1D,1,2\x03", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 17, 19, 21}))
        QTest::addRow("byte %d a near miss", at + 1) << reply << false << QList<int>();
}

void TestR5038::replyBytes()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, ok);
    QFETCH(QList<int>, values);
    QCOMPARE(R5038::replyShapeOk(reply), ok);
    // Values are decoded only for replies whose shape was accepted.
    if (ok)
        QCOMPARE(list(R5038::decodeReply(reply)), values);
}

void TestR5038::fileCheck_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");  // "" accepted, "!" conversion error
    QTest::addColumn<QList<int>>("values");
    // Files hold decimal values, each followed by a comma, then CRLF; attack may be 0 to 60 and
    // release 1 to 60, as on the sliders.
    QTest::newRow("60,1,2,0") << QByteArray("60,1,2,0,\r\n") << QString() << QList<int>{60, 1, 2, 0};
    QTest::newRow("1,60,1,2") << QByteArray("1,60,1,2,\r\n") << QString() << QList<int>{1, 60, 1, 2};
    QTest::newRow("attack 0 loads") << QByteArray("0,10,1,2,\r\n") << QString() << QList<int>{0, 10, 1, 2};
    QTest::newRow("release 61") << QByteArray("50,61,0,1,\r\n") << "file invalid" << QList<int>();
    // Without the last comma, or with a fifth value, the count is rejected.
    QTest::newRow("no last comma") << QByteArray("50,50,0,1\r\n") << "count invalid" << QList<int>();
    QTest::newRow("one more value") << QByteArray("50,50,0,1,0,\r\n") << "count invalid" << QList<int>();
    QTest::newRow("attack 61") << QByteArray("61,50,0,1,\r\n") << "file invalid" << QList<int>();
    QTest::newRow("release 0") << QByteArray("50,0,0,1,\r\n") << "file invalid" << QList<int>();
    QTest::newRow("attack -1") << QByteArray("-1,50,0,1,\r\n") << "file invalid" << QList<int>();
    QTest::newRow("priority 3") << QByteArray("50,50,3,1,\r\n") << "file invalid" << QList<int>();
    QTest::newRow("generator 3") << QByteArray("50,50,0,3,\r\n") << "file invalid" << QList<int>();
    QTest::newRow("priority -1") << QByteArray("50,50,-1,1,\r\n") << "file invalid" << QList<int>();
    QTest::newRow("generator -1") << QByteArray("50,50,0,-1,\r\n") << "file invalid" << QList<int>();
    // The letter O in place of a zero makes checkFile throw ConvertError rather than return an
    // outcome.
    QTest::newRow("letter") << QByteArray("50,5O,0,1,\r\n") << "!" << QList<int>();
}

void TestR5038::fileCheck()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(QList<int>, values);
    // Rows marked "!" expect the throw and stop there.
    if (message == QLatin1String("!")) {
        QVERIFY_THROWS_EXCEPTION(ConvertError, R5038::checkFile(content));
        return;
    }
    const R5038::FileOutcome o = R5038::checkFile(content);
    QCOMPARE(o.message(), message);
    // The outcome is Accepted exactly when no message is expected.
    QCOMPARE(o.result == R5038::FileOutcome::Accepted, message.isEmpty());
    if (message.isEmpty())
        QCOMPARE(list(o.settings), values);
}

void TestR5038::createdState_data()
{
    QTest::addColumn<QString>("ports");
    QTest::addColumn<bool>("enabled");
    // With an empty port list both device buttons start disabled.
    QTest::newRow("ports listed") << "COM1,COM3" << true;
    QTest::newRow("no port listed") << "" << false;
}

void TestR5038::createdState()
{
    QFETCH(QString, ports);
    QFETCH(bool, enabled);
    Rig rig(ports);
    QCOMPARE(shown(), Initial);
    QCOMPARE(w()->BCBtn_readDevice->isEnabled(), enabled);
    QCOMPARE(w()->BCBtn_writeDevice->isEnabled(), enabled);
    // A later refresh of the port list changes nothing.
    rig.fx.services.portList = QStringLiteral("COM7");
    Form_startup->fetchComPorts();
    QCOMPARE(w()->BCBtn_readDevice->isEnabled(), enabled);
    // With the memo hidden the window is 1074 by 356.
    QCOMPARE(w()->height(), 356);
    QCOMPARE(w()->width(), 1074);
    QCOMPARE(w()->windowTitle(), QStringLiteral("R5038 - WCLK - GENERATOR / DISTRIBUTOR"));
    QCOMPARE(w()->rg_Priority->items(),
             (QStringList{"IN1 - IN2", "IN1 - INTERNAL GENERATOR", "IN1 - IN2 - INTERNAL GENERATOR"}));
    QCOMPARE(w()->rg_Generator->items(), (QStringList{"44.1 kHz", "48 kHz", "96 kHz"}));
    QCOMPARE(w()->BCTrackbar_Attack->minimum(), 0);
    QCOMPARE(w()->BCTrackbar_Release->minimum(), 1);
    QCOMPARE(w()->BCTrackbar_Release->maximum(), 60);
    // The four service buttons are hidden from the start and labelled with their own object names.
    for (QPushButton* b : {w()->btn_test_IN_1_ON, w()->btn_test_IN_1_OFF, w()->btn_test_IN_2_ON, w()->btn_test_IN_2_OFF}) {
        QVERIFY(!b->isVisibleTo(w()));
        QCOMPARE(b->text(), b->objectName());
    }
    QVERIFY(!w()->memo_debug->isVisibleTo(w()));
    QCOMPARE(w()->memo_debug->geometry(), QRect(8, 352, 1056, 200));

    w()->BCButton2->click();  // HELP does nothing
    QVERIFY(rig.fx.services.modals.isEmpty());
    QVERIFY(rig.fx.services.urls.isEmpty());
    // The documentation button opens exactly one URL, the R5038 PDF.
    w()->btn_open_docu->click();
    QCOMPARE(rig.fx.services.urls.size(), 1);
    QVERIFY(rig.fx.services.urls.first().toString().endsWith(QLatin1String("/downloads/r5038.pdf")));
    // BCButton3 and BCButton4 open the ATMega and DSP upgrade dialogs modally, in that order.
    w()->BCButton3->click();
    w()->BCButton4->click();
    QCOMPARE(rig.fx.services.modals, (QList<QDialog*>{Form_upgrade_ATMega, Form_upgrade_DSP}));

    // Showing the memo grows the window and its scroll contents to 562, 10 pixels below the memo's
    // bottom edge at 352 + 200; hiding it brings back 356, with contents 352 tall.
    w()->toggleVisibilityAction()->trigger();
    QVERIFY(w()->memo_debug->isVisibleTo(w()));
    QCOMPARE(w()->height(), 562);
    QCOMPARE(w()->ScrollBoxContents->height(), 562);
    w()->toggleVisibilityAction()->trigger();
    QVERIFY(!w()->memo_debug->isVisibleTo(w()));
    QCOMPARE(w()->height(), 356);
    QCOMPARE(w()->ScrollBoxContents->height(), 352);
}

void TestR5038::scrollsOnlyWhenTooSmall()
{
    Rig rig;
    // Scroll bars only get real visibility on a shown window, and processEvents lets the layout
    // settle before each check.
    w()->show();
    const auto bars = [] {
        return QList<bool>{w()->ScrollBox->horizontalScrollBar()->isVisibleTo(w()),
                           w()->ScrollBox->verticalScrollBar()->isVisibleTo(w())};
    };
    QCoreApplication::processEvents();
    QCOMPARE(bars(), (QList<bool>{false, false}));
    QCOMPARE(w()->ScrollBox->viewport()->size(), QSize(1074, 356));
    // The memo below the settings fits the taller window as well.
    w()->toggleVisibilityAction()->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(bars(), (QList<bool>{false, false}));
    QCOMPARE(w()->ScrollBox->viewport()->size(), QSize(1074, 562));
    w()->toggleVisibilityAction()->trigger();
    // Narrower than its content: the content scrolls sideways only.
    w()->resize(900, 356);
    QCoreApplication::processEvents();
    QCOMPARE(bars()[0], true);
    w()->resize(1074, 200);
    QCoreApplication::processEvents();
    QCOMPARE(bars()[1], true);
    w()->resize(1074, 356);
    QCoreApplication::processEvents();
    QCOMPARE(bars(), (QList<bool>{false, false}));
    // Hiding leaves no visible window for the next test.
    w()->hide();
}

void TestR5038::keys()
{
    // The two keys work wherever the focus is, also in a spin control's editor; Esc closes
    // through the close event, which brings the start window back.
    Rig rig;
    // The start window is hidden first, so its return after Esc can be seen.
    Form_startup->hide();
    w()->show();
    QApplication::setActiveWindow(w());
    QVERIFY(QTest::qWaitForWindowActive(w()));
    // The focus sits in the release spin control's editor to show that Ctrl+Shift+F12 toggles the
    // memo from there too.
    QLineEdit* editor = w()->BCTrackbar_Release->editor();
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(w()->memo_debug->isVisibleTo(w()));
    QCOMPARE(w()->height(), 562);
    QTest::keyClick(editor, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!w()->memo_debug->isVisibleTo(w()));
    QCOMPARE(w()->height(), 356);
    // Esc hides the window and brings back the start window, and no value changes.
    QTest::keyClick(editor, Qt::Key_Escape);
    QVERIFY(!w()->isVisible());
    QVERIFY(Form_startup->isVisible());
    QCOMPARE(shown(), Initial);
}

void TestR5038::read_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QList<int>>("values");
    // The window clamps what it reads: attack 3F (63) shows as 60, release 00 as 1, and 3B as 59.
    QTest::newRow("attack 3F shows 60, release 00 shows 1") << QByteArray("3F,00,2,0") << QList<int>{60, 1, 2, 0};
    QTest::newRow("lower case") << QByteArray("3c,1d,1,2") << QList<int>{60, 29, 1, 2};
    QTest::newRow("attack 0") << QByteArray("00,3B,2,2") << QList<int>{0, 59, 2, 2};
}

void TestR5038::read()
{
    QFETCH(QByteArray, payload);
    QFETCH(QList<int>, values);
    Rig rig;
    rig.dev.setPayload(payload);
    w()->BCBtn_readDevice->click();
    QCOMPARE(rig.fx.services.messages, QStringList{"okay"});
    QCOMPARE(shown(), values);
    // The expected reply is rebuilt from the payload; "copied" holds its 20 bytes between STX and
    // ETX, out of 22 received.
    const QString reply = QStringLiteral("\x02sendLimits:") + QString::fromLatin1(payload) + QStringLiteral("\x03");
    QCOMPARE(memoLines(), (QStringList{"sending:_\x02readLimits\x03_", "rcvd:___(22)_" + reply + "_",
                                       "copied:_(20)_" + reply.mid(1, 20) + "_"}));
    // Both buttons were disabled during the exchange and are enabled again after it.
    QCOMPARE(rig.buttonsDuringExchange, QList<bool>{false});
    QVERIFY(w()->BCBtn_readDevice->isEnabled() && w()->BCBtn_writeDevice->isEnabled());
    const QStringList& t = rig.fx.services.transcript;
    // From port creation on, the message is shown after the second purge and before the port is
    // closed and freed.
    QCOMPARE(t.mid(t.indexOf("port create")),
             (QStringList{"port create", "port open COM3", "sleep 250", "port config 19200 8N0 0 0", "port purge",
                          "port send <STX>readLimits<ETX>", "port purge", "message okay", "port close", "port free"}));
}

void TestR5038::readFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("message");
    // Silence ends in a length error, an unusable port in the system's error text, and any
    // malformed payload in a format error, including one byte too long through its trailing comma.
    QTest::newRow("silent") << "silent" << QByteArray() << "request failed (length error)";
    QTest::newRow("port error") << "port error" << QByteArray() << "request failed (No such file or directory)";
    QTest::newRow("attack 40") << "" << QByteArray("40,01,0,0") << "request failed (format error)";
    QTest::newRow("priority 3") << "" << QByteArray("01,02,3,0") << "request failed (format error)";
    QTest::newRow("one byte long") << "" << QByteArray("01,02,0,0,") << "request failed (format error)";
}

void TestR5038::readFailures()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, payload);
    QFETCH(QString, message);
    Rig rig;
    rig.arrangeRead(kind, payload);
    // The virtual clock is read first, so the time a failed read spends can be measured.
    const qint64 start = rig.fx.services.clock.now;
    w()->BCBtn_readDevice->click();
    QCOMPARE(rig.fx.services.messages, QStringList{message});
    QCOMPARE(shown(), Initial);
    QCOMPARE(memoLines(), QStringList{"sending:_\x02readLimits\x03_"});
    QVERIFY(w()->BCBtn_readDevice->isEnabled() && w()->BCBtn_writeDevice->isEnabled());
    // Every port object created is freed, even when the read fails.
    QCOMPARE(rig.fx.services.line.created, rig.fx.services.line.freed);
    if (kind == QLatin1String("silent")) {
        QVERIFY(rig.fx.services.transcript.contains(QStringLiteral("port timeout 5000")));
        // A silent device costs the 250 ms sleep plus the 5000 ms timeout, in virtual time.
        QCOMPARE(rig.fx.services.clock.now - start, qint64(250 + 5000));
    }
}

void TestR5038::apply_data()
{
    QTest::addColumn<int>("mode");  // 0 acknowledged, 1 silent, 2 port unusable
    QTest::addColumn<QString>("message");
    QTest::newRow("acknowledged") << 0 << "okay";
    // A write that gets no acknowledgement reports a timeout with the port status text in
    // parentheses.
    QTest::newRow("silent") << 1 << "timeout (OK)";
    QTest::newRow("port unusable") << 2 << "timeout (No such file or directory)";
}

void TestR5038::apply()
{
    QFETCH(int, mode);
    QFETCH(QString, message);
    Rig rig;
    rig.arrangeWrite(mode);
    const qint64 start = rig.fx.services.clock.now;
    w()->BCBtn_writeDevice->click();
    QCOMPARE(rig.fx.services.messages, QStringList{message});
    QCOMPARE(memoLines(), QStringList{"sending:_\x02setLimits:32,32,0,1\x03_"});
    QCOMPARE(shown(), Initial);
    QVERIFY(w()->BCBtn_readDevice->isEnabled() && w()->BCBtn_writeDevice->isEnabled());
    // The message is shown while the port object is still open.
    const QStringList& t = rig.fx.services.transcript;
    // After the message only the port's close and free follow, or only its free when the port was
    // unusable, giving 3 or 2 entries.
    QCOMPARE(t.mid(t.indexOf("message " + message)).last(), QStringLiteral("port free"));
    QCOMPARE(t.mid(t.indexOf("message " + message)).size(), mode == 2 ? 2 : 3);
    if (mode == 0) {
        // Only an acknowledged write leaves the device holding the window's values, 50 and 50 as
        // 32.
        QCOMPARE(rig.dev.payload(), QByteArray("32,32,0,1"));
        QCOMPARE(rig.buttonsDuringExchange, QList<bool>{false});
    }
    if (mode == 1)
        QCOMPARE(rig.fx.services.clock.now - start, qint64(250 + 5000));
}

// How a spin control is stepped after typing; Q_DECLARE_METATYPE lets it serve as a test data
// column.
enum class SpinStep { None, UpArrow, DownArrow, UpKey, PageDownKey };
Q_DECLARE_METATYPE(SpinStep)

void TestR5038::spinEditors_data()
{
    QTest::addColumn<QString>("attackTyped");
    QTest::addColumn<SpinStep>("attackStep");
    QTest::addColumn<QString>("releaseTyped");
    QTest::addColumn<SpinStep>("releaseStep");
    QTest::addColumn<QByteArray>("payload");
    // Up adds one to the typed value: 45 becomes 46 (2E) and 9 becomes 10 (0A).
    QTest::newRow("typed, then Up key / up arrow")
        << "45" << SpinStep::UpKey << "9" << SpinStep::UpArrow << QByteArray("2E,0A,0,1");
    // Down gives 44 (2C), and PageDown takes 19 to 9 (09).
    QTest::newRow("typed, then down arrow / PageDown")
        << "45" << SpinStep::DownArrow << "19" << SpinStep::PageDownKey << QByteArray("2C,09,0,1");
    // Without a step, APPLY alone confirms the typed 33 (21) and 9.
    QTest::newRow("typed, then APPLY") << "33" << SpinStep::None << "9" << SpinStep::None << QByteArray("21,09,0,1");
}

// Typed text counts the moment the technician steps or presses APPLY, with real keys and
// clicks: the arrows step from it, and the button that takes the focus confirms it.
void TestR5038::spinEditors()
{
    QFETCH(QString, attackTyped);
    QFETCH(SpinStep, attackStep);
    QFETCH(QString, releaseTyped);
    QFETCH(SpinStep, releaseStep);
    QFETCH(QByteArray, payload);
    Rig rig;
    rig.arrangeWrite(0);
    Form_startup->hide();
    w()->show();
    QApplication::setActiveWindow(w());
    QVERIFY(QTest::qWaitForWindowActive(w()));
    // selectAll makes the typed text replace what the editor showed.
    const auto typeAndStep = [](TTrackbarUpdown* spin, const QString& typed, SpinStep step) {
        spin->editor()->setFocus();
        spin->editor()->selectAll();
        QTest::keyClicks(spin->editor(), typed);
        switch (step) {
        case SpinStep::None: break;
        case SpinStep::UpArrow: QTest::mouseClick(spin->upArrow(), Qt::LeftButton); break;
        case SpinStep::DownArrow: QTest::mouseClick(spin->downArrow(), Qt::LeftButton); break;
        case SpinStep::UpKey: QTest::keyClick(spin->editor(), Qt::Key_Up); break;
        case SpinStep::PageDownKey: QTest::keyClick(spin->editor(), Qt::Key_PageDown); break;
        }
        // The focus stays in the editor after a step, as in a spin box.
        QCOMPARE(QApplication::focusWidget(), spin->editor());
    };
    typeAndStep(w()->BCTrackbar_Attack, attackTyped, attackStep);
    typeAndStep(w()->BCTrackbar_Release, releaseTyped, releaseStep);
    // A real mouse click moves the focus to the button, and that focus change confirms the typed
    // text before the write.
    QTest::mouseClick(w()->BCBtn_writeDevice, Qt::LeftButton);
    QCOMPARE(rig.fx.services.messages, QStringList{"okay"});
    QCOMPARE(rig.dev.payload(), payload);
    w()->hide();
}

void TestR5038::savedFiles_data()
{
    // Attack and release go out in hexadecimal and into the file in decimal.
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");  // of loading the saved file again; "" loads
    QTest::newRow("initial") << Initial << QByteArray("32,32,0,1") << QByteArray("50,50,0,1,\r\n") << QString();
    QTest::newRow("upper ends") << QList<int>{60, 60, 2, 2} << QByteArray("3C,3C,2,2") << QByteArray("60,60,2,2,\r\n")
                                << QString();
    QTest::newRow("lowest the file takes") << QList<int>{1, 1, 0, 0} << QByteArray("01,01,0,0")
                                           << QByteArray("1,1,0,0,\r\n") << QString();
    QTest::newRow("42, 17") << QList<int>{42, 17, 1, 0} << QByteArray("2A,11,1,0") << QByteArray("42,17,1,0,\r\n")
                            << QString();
    // The control allows attack 0 and SAVE writes it, so a file with it loads again.
    QTest::newRow("attack 0") << QList<int>{0, 7, 2, 0} << QByteArray("00,07,2,0") << QByteArray("0,7,2,0,\r\n")
                              << QString();
}

void TestR5038::savedFiles()
{
    QFETCH(QList<int>, values);
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    Rig rig;
    // setSettings puts the values straight into the window, which the write then sends in
    // hexadecimal and SAVE stores in decimal.
    w()->setSettings(settings(values[0], values[1], values[2], values[3]));
    QCOMPARE(shown(), values);
    w()->BCBtn_writeDevice->click();
    QCOMPARE(rig.dev.payload(), payload);
    QCOMPARE(rig.save(w()->BCBtn_saveFile, QStringLiteral("saved.R5038")), file);

    // The other values differ in every field, priority and generator stepping by one modulo 3, so
    // a load that changes nothing is noticed.
    const QList<int> other{33, 44, (values[2] + 1) % 3, (values[3] + 1) % 3};
    w()->setSettings(settings(other[0], other[1], other[2], other[3]));
    // The queued path answers the open dialog the load button shows.
    rig.fx.services.openAnswers << rig.dir.filePath(QStringLiteral("saved.R5038"));
    w()->BCbtn_loadFile->click();
    // A successful load adds no message to the "okay" of the earlier write.
    QCOMPARE(rig.fx.services.messages, message.isEmpty() ? QStringList{"okay"} : (QStringList{"okay", message}));
    QCOMPARE(shown(), message.isEmpty() ? values : other);
    // The save and the open dialog were both given the same filter.
    QCOMPARE(rig.fx.services.dialogFilters, (QStringList{"TARVIK-config|*.R5038", "TARVIK-config|*.R5038"}));
}

void TestR5038::radioGroupsByKeys_data()
{
    QTest::addColumn<bool>("priority");  // else the generator group
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QByteArray>("payload");
    // Down moves priority from 0 to 1, Up wraps from 0 to 2, and Right and Left move the generator
    // from 1 to 2 and 0.
    QTest::newRow("priority Down") << true << int(Qt::Key_Down) << QList<int>{50, 50, 1, 1} << QByteArray("32,32,1,1");
    QTest::newRow("priority Up, round the top") << true << int(Qt::Key_Up) << QList<int>{50, 50, 2, 1}
                                                << QByteArray("32,32,2,1");
    QTest::newRow("generator Right") << false << int(Qt::Key_Right) << QList<int>{50, 50, 0, 2} << QByteArray("32,32,0,2");
    QTest::newRow("generator Left") << false << int(Qt::Key_Left) << QList<int>{50, 50, 0, 0} << QByteArray("32,32,0,0");
}

void TestR5038::radioGroupsByKeys()
{
    // An arrow key chooses a line as a click on it does: APPLY sends it.
    QFETCH(bool, priority);
    QFETCH(int, key);
    QFETCH(QList<int>, values);
    QFETCH(QByteArray, payload);
    Rig rig;
    w()->show();
    QApplication::setActiveWindow(w());
    QVERIFY(QTest::qWaitForWindowActive(w()));
    TRadioGroup* group = priority ? w()->rg_Priority : w()->rg_Generator;
    // The key goes to the group's checked button, which gets the focus first.
    QRadioButton* line = group->button(group->itemIndex());
    line->setFocus();
    QTest::keyClick(line, Qt::Key(key));
    QCOMPARE(shown(), values);
    w()->BCBtn_writeDevice->click();
    QCOMPARE(rig.dev.payload(), payload);
    w()->hide();
}

void TestR5038::loadRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("no last comma") << QByteArray("50,50,0,1\r\n") << "count invalid";
    QTest::newRow("release 0") << QByteArray("0,0,0,0,\r\n") << "file invalid";
    // A value that is not a number shows no message but records one exception, and the window
    // stays as it was.
    QTest::newRow("not a number") << QByteArray("20,x,0,0,\r\n") << QString();
}

void TestR5038::loadRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    Rig rig;
    // The open dialog answers with the path of a file holding this content.
    rig.fx.services.openAnswers << rig.file(content);
    w()->BCbtn_loadFile->click();
    QCOMPARE(shown(), Initial);
    QCOMPARE(rig.fx.services.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(rig.fx.services.exceptions.size(), message.isEmpty() ? 1 : 0);
}

void TestR5038::unreadableAndUnwritableFiles()
{
    // A file that cannot be read or written ends in the application's error box; nothing
    // is applied, nothing reported as done.
    Rig rig;
    // Loading a file that does not exist records an exception naming it.
    rig.fx.services.openAnswers << rig.dir.filePath(QStringLiteral("missing.R5038"));
    w()->BCbtn_loadFile->click();
    QCOMPARE(rig.fx.services.exceptions.size(), 1);
    QVERIFY(rig.fx.services.exceptions.last().contains(QLatin1String("missing.R5038")));
    QCOMPARE(shown(), Initial);

    // Saving into a folder that does not exist fails, records a second exception and creates no
    // file.
    const QString unwritable = rig.dir.filePath(QStringLiteral("no-such-folder/a.R5038"));
    rig.fx.services.saveAnswers << unwritable;
    w()->BCBtn_saveFile->click();
    QCOMPARE(rig.fx.services.exceptions.size(), 2);
    QVERIFY(rig.fx.services.exceptions.last().contains(QLatin1String("a.R5038")));
    QVERIFY(!QFile::exists(unwritable));
    QVERIFY(rig.fx.services.messages.isEmpty());
}

void TestR5038::serviceButtons()
{
    Rig rig;
    // Each service button sends its frame on a port object of its own and waits for no reply.
    w()->btn_test_IN_1_OFF->click();
    w()->btn_test_IN_1_ON->click();
    w()->btn_test_IN_2_OFF->click();
    w()->btn_test_IN_2_ON->click();
    QCOMPARE(rig.device.frames(), (QList<QByteArray>{"\x02setIn1_OFF\x03", "\x02setIn1_ON_\x03", "\x02setIn2_OFF\x03",
                                                     "\x02setIn2_ON_\x03"}));
    QCOMPARE(memoLines(), (QStringList{"sending:_\x02setIn1_OFF\x03_", "sending:_\x02setIn1_ON_\x03_",
                                       "sending:_\x02setIn2_OFF\x03_", "sending:_\x02setIn2_ON_\x03_"}));
    QVERIFY(rig.fx.services.messages.isEmpty());
    const QStringList& t = rig.fx.services.transcript;
    // The first nine entries show one exchange going straight from send to close and free, then
    // the next one starting.
    QCOMPARE(t.mid(t.indexOf("port create"), 9),
             (QStringList{"port create", "port open COM3", "sleep 250", "port config 19200 8N0 0 0", "port purge",
                          "port send <STX>setIn1_OFF<ETX>", "port close", "port free", "port create"}));
    // Four exchanges, four port objects freed.
    QCOMPARE(rig.fx.services.line.freed, 4);
}

void TestR5038::endToEnd()
{
    // The same window through a real pseudo-terminal: the device starts with "2a,3B,1,0", which
    // reads as 42, 59, 1, 0.
    FramedDevice device;
    PayloadDevice dev(device, QString::fromLatin1(CommandShape), "2a,3B,1,0");
    PtyDevice pty(&device);
    QVERIFY(pty.ok());
    WindowsFixture fx;
    // The fixture is attached to the pseudo-terminal here, not to a Rig's scripted device.
    fx.attach(pty);
    w()->BCBtn_readDevice->click();
    w()->rg_Generator->setItemIndex(2);
    w()->BCBtn_writeDevice->click();
    QCOMPARE(fx.services.messages, (QStringList{"okay", "okay"}));
    QCOMPARE(shown(), (QList<int>{42, 59, 1, 2}));
    // Only the generator changed, and attack goes back out in upper case as 2A.
    QCOMPARE(dev.payload(), QByteArray("2A,3B,1,2"));
}

QTEST_MAIN(TestR5038)
#include "test_r5038.moc"
