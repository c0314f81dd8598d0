// The VLM3418 window: its command, reply and file units on their own, then the window
// against a scripted device (virtual time), and once over a pseudo-terminal.

#include "core/convert.h"
#include "core/exchange.h"
#include "limits/unit_help_VLM3418.h"
#include "limits/unit_vlm3418.h"
#include "limits/vlm3418limits.h"
#include "hexdigitrows.h"
#include "payloadrig.h"
#include "upgrade/unit_upgrade_atmega.h"
#include "ptydevice.h"
#include "windowsfixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

// The command payload as the device checks it: two temperatures of four hexadecimal
// digits, ten delays of two, all upper case.
const char* const CommandShape = "[0-9A-F]{4},[0-9A-F]{4}(,[0-9A-F]{2}){10}";
// The window's created values in device form. Temperatures are sent in tenths, so 01C2 = 450 is 45
// °C and 0190 = 400 is 40 °C. Delays are plain hexadecimal, so 0A is 10 s.
const QByteArray InitialPayload = "01C2,0190,01,02,03,04,05,05,07,08,09,0A";

// Every helper and test reaches the window through this global, which the fixture creates anew for
// each test.
TForm_VLM3418* w()
{
    return Form_VLM3418;
}

QStringList memoLines()
{
    return memoTextLines(w()->memo_debug->toPlainText());
}

// The texts in one fixed order: ALARM, OKAY, then OUT 1 to OUT 10. This is the payload order, so
// OUT n sits at index n + 1.
QStringList edits()
{
    QStringList s;
    for (QLineEdit* e : {w()->editBoxTempALARM, w()->editBoxTempOKAY, w()->editBoxOUT01Delay, w()->editBoxOUT02Delay,
                         w()->editBoxOUT03Delay, w()->editBoxOUT04Delay, w()->editBoxOUT05Delay, w()->editBoxOUT06Delay,
                         w()->editBoxOUT07Delay, w()->editBoxOUT08Delay, w()->editBoxOUT09Delay, w()->editBoxOUT10Delay})
        s << e->text();
    return s;
}

// Positions in the same order as edits(), so the two lists can be compared index by index.
QList<int> positions()
{
    QList<int> p;
    for (UpDown* u : {w()->upDownTempALARM, w()->upDownTempOKAY, w()->upDownOUT01Delay, w()->upDownOUT02Delay,
                      w()->upDownOUT03Delay, w()->upDownOUT04Delay, w()->upDownOUT05Delay, w()->upDownOUT06Delay,
                      w()->upDownOUT07Delay, w()->upDownOUT08Delay, w()->upDownOUT09Delay, w()->upDownOUT10Delay})
        p << u->position();
    return p;
}

// Temperatures are shown with " °C" and delays with "s". OUT 6 is created at 5, the same as OUT 5.
const QStringList InitialEdits{"45 \u00B0C", "40 \u00B0C", "1s", "2s", "3s", "4s", "5s", "5s", "7s", "8s", "9s", "10s"};
const QList<int> InitialPositions{45, 40, 1, 2, 3, 4, 5, 5, 7, 8, 9, 10};

// The rig's device checks commands against CommandShape and starts with the payload given here.
// 0258 = 600 and 0212 = 530, so it reads as 60 °C and 53 °C, followed by delays 12 down to 3.
struct Rig : PayloadRig {
    // The predicate is sampled during an exchange and stored in buttonsDuringExchange. It is false
    // only while both exchange buttons are disabled. With the default port list the exchanges open
    // COM3.
    explicit Rig(const QString& ports = QStringLiteral("COM1,COM3"))
        : PayloadRig(QString::fromLatin1(CommandShape), "0258,0212,0C,0B,0A,09,08,07,06,05,04,03", QStringLiteral("set.VLM3418"),
                     [] { return w()->btn_read_LIMIT_values->isEnabled() || w()->btn_write_LIMIT_values->isEnabled(); }, ports)
    {
    }
};

// Runs the reply parser with a logger that gathers every line. The status goes out through the
// parameter, and the gathered lines are returned.
QStringList collect(const QByteArray& payload, ReplyStatus& status, QVector<int>& values)
{
    QStringList log;
    status = Vlm3418::parsePayload(payload, [&log](const QString& l) { log << l; }, values);
    return log;
}

} // namespace

class TestVlm3418 : public QObject {
    Q_OBJECT
private slots:
    void commandFields_data();
    void commandFields();
    void replyFields_data();
    void replyFields();
    void replyDigitCharacters_data();
    void replyDigitCharacters();
    void fileCheck_data();
    void fileCheck();
    void saveTest_data();
    void saveTest();

    void createdState();
    void captionsAndPlaces();
    void shortcutsDoNothing();
    void arrows_data();
    void arrows();
    void delayArrows_data();
    void delayArrows();
    void read();
    void readFailures_data();
    void readFailures();
    void readFixedBytes_data();
    void readFixedBytes();
    void apply_data();
    void apply();
    void exchangesWithoutAPort();
    void deviceSetBreakingOrder();
    void saveAndLoad();
    void savedFileLoadsAgain_data();
    void savedFileLoadsAgain();
    void loadRefused_data();
    void loadRefused();
    void unreadableAndUnwritableFiles();
    void endToEnd();
};

// Each row pairs window positions with the exact frame they must produce. Temperatures go out as
// tenths in four digits, delays in two, all upper case.
void TestVlm3418::commandFields_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("initial set") << InitialPositions << QByteArray("\x02setLimits:01C2,0190,01,02,03,04,05,05,07,08,09,0A\x03");
    // 99 becomes 990 = 03DE, 41 becomes 410 = 019A, and 60 becomes 3C.
    QTest::newRow("every field distinct")
        << QList<int>{99, 41, 60, 59, 16, 15, 12, 11, 6, 3, 2, 1}
        << QByteArray("\x02setLimits:03DE,019A,3C,3B,10,0F,0C,0B,06,03,02,01\x03");
}

void TestVlm3418::commandFields()
{
    QFETCH(QList<int>, values);
    QFETCH(QByteArray, frame);
    const QByteArray built = Vlm3418::buildCommand(QVector<int>(values.begin(), values.end()));
    QCOMPARE(built, frame);
    // 51 bytes: STX, the 10 characters of "setLimits:", a 39-character payload and ETX. The
    // payload is 4 + 1 + 4 digits and separators for the temperatures plus 10 × 3 for the delays.
    QCOMPARE(built.size(), 51);
}

// The status column is 0 for a taken reply, 5 for the out-of-range rows and 3 for the rows with a
// wrong character.
void TestVlm3418::replyFields_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("status");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QStringList>("log");
    // The log shows the raw temperature in tenths, while the value list holds whole degrees by
    // integer division: 01C7 = 455 becomes 45, and 01A4 = 420 becomes 42.
    const QStringList all{"index temp: 0 // value: 455", "index temp: 1 // value: 420",  "index delay: 0 // value: 1",
                          "index delay: 1 // value: 2",  "index delay: 2 // value: 3",  "index delay: 3 // value: 60",
                          "index delay: 4 // value: 5",  "index delay: 5 // value: 6",  "index delay: 6 // value: 7",
                          "index delay: 7 // value: 8",  "index delay: 8 // value: 9",  "index delay: 9 // value: 10"};
    QTest::newRow("distinct fields, 01C7 is 45, 3C is 60, lower case")
        << QByteArray("01C7,01A4,01,02,03,3C,05,06,07,08,09,0a") << 0 << QList<int>{45, 42, 1, 2, 3, 60, 5, 6, 7, 8, 9, 10} << all;
    QTest::newRow("03DE is 99, 0190 is 40")
        << QByteArray("0190,03DE,3C,01,01,01,01,01,01,01,01,02") << 0 << QList<int>{40, 99, 60, 1, 1, 1, 1, 1, 1, 1, 1, 2}
        << QStringList{"index temp: 0 // value: 400", "index temp: 1 // value: 990", "index delay: 0 // value: 60",
                       "index delay: 1 // value: 1",  "index delay: 2 // value: 1",  "index delay: 3 // value: 1",
                       "index delay: 4 // value: 1",  "index delay: 5 // value: 1",  "index delay: 6 // value: 1",
                       "index delay: 7 // value: 1",  "index delay: 8 // value: 1",  "index delay: 9 // value: 2"};
    // 03DF = 991 is above 990. The parser stops after logging that field, and the values stay as
    // they were.
    QTest::newRow("03DF stops at the first field")
        << QByteArray("03DF,01A4,01,02,03,3C,05,06,07,08,09,0a") << 5 << QList<int>() << QStringList{"index temp: 0 // value: 991"};
    // 018F = 399 is below 400, so parsing stops at the second temperature.
    QTest::newRow("OKAY below 400")
        << QByteArray("01C7,018F,01,02,03,3C,05,06,07,08,09,0a") << 5 << QList<int>()
        << QStringList{"index temp: 0 // value: 455", "index temp: 1 // value: 399"};
    // Only the fifth line of all contains "value: 3", so the replacement turns that one line into
    // the logged delay 00 and leaves the rest as they are.
    QTest::newRow("delay 00") << QByteArray("01C7,01A4,01,02,00,3C,05,06,07,08,09,0a") << 5 << QList<int>() << all.mid(0, 5).replaceInStrings("value: 3", "value: 0");
    // 3D = 61 is above 60. Every earlier field is logged, then the last one fails.
    QTest::newRow("delay 3d is 61")
        << QByteArray("01C7,01A4,01,02,03,3C,05,06,07,08,09,3d") << 5 << QList<int>()
        << all.mid(0, 11) + QStringList{"index delay: 9 // value: 61"};
    // A general hexadecimal conversion would take these; the fields are exactly digits.
    QTest::newRow("blank in a temperature") << QByteArray(" 1C7,01A4,01,02,03,3C,05,06,07,08,09,0a") << 3 << QList<int>() << QStringList();
    QTest::newRow("sign in a temperature") << QByteArray("+1C7,01A4,01,02,03,3C,05,06,07,08,09,0a") << 3 << QList<int>() << QStringList();
    QTest::newRow("0x in a temperature") << QByteArray("0x1C,01A4,01,02,03,3C,05,06,07,08,09,0a") << 3 << QList<int>() << QStringList();
    // The rows from here on expect no log line at all, so the whole shape is checked before any
    // field is converted.
    QTest::newRow("separator after OKAY") << QByteArray("01C7,01A4;01,02,03,3C,05,06,07,08,09,0a") << 3 << QList<int>() << QStringList();
    QTest::newRow("separator after ALARM") << QByteArray("01C7.01A4,01,02,03,3C,05,06,07,08,09,0a") << 3 << QList<int>() << QStringList();
    QTest::newRow("separator before OUT 10") << QByteArray("01C7,01A4,01,02,03,3C,05,06,07,08,09 0a") << 3 << QList<int>() << QStringList();
    QTest::newRow("letter in OKAY") << QByteArray("01C7,01G4,01,02,03,3C,05,06,07,08,09,0a") << 3 << QList<int>() << QStringList();
    QTest::newRow("letter in the last delay") << QByteArray("01C7,01A4,01,02,03,3C,05,06,07,08,09,0g") << 3 << QList<int>() << QStringList();
}

void TestVlm3418::replyFields()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, status);
    QFETCH(QList<int>, values);
    QFETCH(QStringList, log);
    // A one-element vector holding 7 serves as a sentinel. A refused reply must leave it
    // untouched, and a taken reply replaces it with twelve values.
    QVector<int> got{7};
    ReplyStatus s = StatusOk;
    QCOMPARE(collect(payload, s, got), log);
    QCOMPARE(int(s), status);
    QCOMPARE(got, status == 0 ? QVector<int>(values.begin(), values.end()) : QVector<int>{7});
}

// Each digit position of the payload (temperatures at 1-4 and 6-9, OUT n at 11 + 3(n - 1)
// and the character after it) against the characters just inside and outside the runs
// 0-9, A-F, a-f. A digit taken gives the field's new value, or the range error where that
// value leaves 400..990 or 1..60; any other character is a format error.
void TestVlm3418::replyDigitCharacters_data()
{
    // The rows give a character and its digit value. A negative value marks a character that is
    // not a hexadecimal digit.
    addHexDigitCharacterRows();
}

void TestVlm3418::replyDigitCharacters()
{
    QFETCH(char, digit);
    QFETCH(int, value);
    // Mid-range fields: 0200 = 512 gives 51, 01F5 = 501 gives 50, and the delays 1A to 24 are 26
    // to 36. A single changed digit can land inside or outside a range.
    const QByteArray base = "0200,01F5,1A,1B,1C,1D,1E,20,21,22,23,24";
    const QList<int> baseValues{51, 50, 26, 27, 28, 29, 30, 32, 33, 34, 35, 36};
    struct Field {
        int start;
        int width;
        int min;
        int max;
    };
    // Start offsets are 0-based, and the bounds are in the units the device sends: tenths of a
    // degree for the two temperatures and seconds for the delays.
    QList<Field> fields{{0, 4, 400, 990}, {5, 4, 400, 990}};
    // OUT n starts at 10 + 3(n - 1): OUT 1 at 10, OUT 10 at 37.
    for (int n = 1; n <= 10; ++n)
        fields << Field{10 + 3 * (n - 1), 2, 1, 60};
    for (int f = 0; f < fields.size(); ++f)
        for (int k = 0; k < fields[f].width; ++k) {
            QByteArray payload = base;
            // Exactly one character of a copy of the base is changed, so any failure names one
            // field and one digit.
            payload[fields[f].start + k] = digit;
            QVector<int> got{7};
            ReplyStatus status = StatusOk;
            collect(payload, status, got);
            const QString where = QStringLiteral("field %1 digit %2: ").arg(f).arg(k + 1) + QString::fromLatin1(payload);
            // A non-digit must give the format error and leave the sentinel.
            if (value < 0) {
                QVERIFY2(status == StatusFormatError, qPrintable(where));
                QCOMPARE(got, QVector<int>{7});
                continue;
            }
            // The field as the device would mean it. toInt with base 16 also reads lower case,
            // matching the parser's acceptance of a to f.
            const int received = payload.mid(fields[f].start, fields[f].width).toInt(nullptr, 16);
            if (received < fields[f].min || received > fields[f].max) {
                QVERIFY2(status == StatusRangeError, qPrintable(where));
                continue;
            }
            QList<int> expected = baseValues;
            // Temperatures are kept in whole degrees. For example, field 0 with its third digit
            // set to A reads 02A0 = 672, which is within range and gives 67.
            expected[f] = f < 2 ? received / 10 : received;
            QVERIFY2(status == StatusOk, qPrintable(where));
            QCOMPARE(got, QVector<int>(expected.begin(), expected.end()));
        }
}

void TestVlm3418::fileCheck_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("result");  // -1: conversion error
    QTest::addColumn<int>("items");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QString>("memo");
    using O = Vlm3418::FileOutcome;
    // items counts the comma-separated pieces, and the piece after the last comma counts as well.
    // Twelve values with a trailing comma therefore give 13.
    QTest::newRow("initial set") << QByteArray("45,40,1,2,3,4,5,5,7,8,9,10,\r\n") << int(O::Accepted) << 13 << InitialPositions << QString();
    QTest::newRow("temperatures at 99 and 40")
        << QByteArray("99,40,2,3,4,5,6,7,8,9,10,11,\r\n") << int(O::Accepted) << 13
        << QList<int>{99, 40, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << QString();
    // Loading accepts ALARM below OKAY, and text after the last comma is ignored.
    QTest::newRow("distinct, ALARM 50 below OKAY 60, bounds")
        << QByteArray("50,60,60,1,11,12,13,14,15,16,17,18,notes") << int(O::Accepted) << 13
        << QList<int>{50, 60, 60, 1, 11, 12, 13, 14, 15, 16, 17, 18} << QString();
    // Without the trailing comma only 12 pieces exist, and the count check refuses the file before
    // the values are looked at.
    QTest::newRow("no last comma") << QByteArray("45,40,1,2,3,4,5,5,7,8,9,10\r\n") << int(O::CountInvalid) << 12 << QList<int>()
                                   << QStringLiteral("file invalid (count: 12)");
    QTest::newRow("one value more") << QByteArray("45,40,1,2,3,4,5,5,7,8,9,10,11,\r\n") << int(O::CountInvalid) << 14 << QList<int>()
                                    << QStringLiteral("file invalid (count: 14)");
    QTest::newRow("ALARM 39") << QByteArray("39,38,1,2,3,4,5,5,7,8,9,10,\r\n") << int(O::DataInvalid) << 13 << QList<int>()
                              << QStringLiteral("file invalid (data invalid)");
    QTest::newRow("OKAY 100") << QByteArray("45,100,1,2,3,4,5,5,7,8,9,10,\r\n") << int(O::DataInvalid) << 13 << QList<int>()
                              << QStringLiteral("file invalid (data invalid)");
    QTest::newRow("delay 0") << QByteArray("45,40,1,2,3,4,5,5,7,8,9,0,\r\n") << int(O::DataInvalid) << 13 << QList<int>()
                             << QStringLiteral("file invalid (data invalid)");
    QTest::newRow("delay 61") << QByteArray("45,40,61,2,3,4,5,5,7,8,9,10,\r\n") << int(O::DataInvalid) << 13 << QList<int>()
                              << QStringLiteral("file invalid (data invalid)");
    // 39 would be out of range, but the letter throws first, so every piece is converted before
    // any range check.
    QTest::newRow("letter after a value out of range")
        << QByteArray("39,40,1,2,3,4,5,5,7,8,9,1x,\r\n") << -1 << 13 << QList<int>() << QString();
}

void TestVlm3418::fileCheck()
{
    QFETCH(QByteArray, content);
    QFETCH(int, result);
    QFETCH(int, items);
    QFETCH(QList<int>, values);
    QFETCH(QString, memo);
    if (result < 0) {
        // A piece that is not a number leaves checkFile by exception instead of by an outcome.
        QVERIFY_THROWS_EXCEPTION(ConvertError, Vlm3418::checkFile(content));
        return;
    }
    const Vlm3418::FileOutcome o = Vlm3418::checkFile(content);
    QCOMPARE(int(o.result), result);
    QCOMPARE(o.items, items);
    QCOMPARE(o.values, QVector<int>(values.begin(), values.end()));
    // The memo line is empty for an accepted file.
    QCOMPARE(o.memoLine(), memo);
}

void TestVlm3418::saveTest_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<bool>("valid");
    QTest::newRow("initial") << InitialPositions << true;
    QTest::newRow("ALARM 70 above OKAY 65") << QList<int>{70, 65, 60, 1, 2, 3, 4, 5, 6, 7, 8, 9} << true;
    QTest::newRow("ALARM 99, OKAY 40, delays at 1 and 60") << QList<int>{99, 40, 1, 60, 1, 60, 1, 60, 1, 60, 1, 60} << true;
    QTest::newRow("ALARM 99 above OKAY 98") << QList<int>{99, 98, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << true;
    QTest::newRow("ALARM 41 above OKAY 40") << QList<int>{41, 40, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << true;
    // Saving needs ALARM strictly above OKAY. Equal values are refused, while 41 over 40 passes.
    QTest::newRow("ALARM equal OKAY") << QList<int>{50, 50, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << false;
    QTest::newRow("ALARM below OKAY") << QList<int>{40, 45, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << false;
    // The bounds are 40..99 for both temperatures and 1..60 for each delay.
    QTest::newRow("ALARM 100") << QList<int>{100, 45, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << false;
    QTest::newRow("OKAY 39") << QList<int>{45, 39, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << false;
    QTest::newRow("last delay 0") << QList<int>{45, 40, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0} << false;
    QTest::newRow("first delay 61") << QList<int>{45, 40, 61, 2, 3, 4, 5, 6, 7, 8, 9, 10} << false;
}

void TestVlm3418::saveTest()
{
    QFETCH(QList<int>, values);
    QFETCH(bool, valid);
    QCOMPARE(Vlm3418::limitSetValid(QVector<int>(values.begin(), values.end())), valid);
}

void TestVlm3418::createdState()
{
    // No port listed: the buttons are enabled all the same.
    Rig rig{QString()};
    QCOMPARE(edits(), InitialEdits);
    QCOMPARE(positions(), InitialPositions);
    // The window is 276 high while the memo starts at y 296, so the memo lies below the initial
    // bottom edge.
    QCOMPARE(w()->height(), 276);
    QCOMPARE(w()->width(), 1017);
    QCOMPARE(w()->memo_debug->geometry(), QRect(8, 296, 1000, 168));
    QVERIFY(w()->memo_debug->isVisibleTo(w()));
    QCOMPARE(w()->pnl_comm_buttons->frameShape(), QFrame::NoFrame);
    QVERIFY(w()->btn_read_LIMIT_values->isEnabled());
    QVERIFY(w()->btn_write_LIMIT_values->isEnabled());
    // The window offers neither an exit action nor a visibility toggle.
    QVERIFY(!w()->exitFormAction());
    QVERIFY(!w()->toggleVisibilityAction());
    QCOMPARE(w()->windowTitle(), QStringLiteral("VLM3418"));
    QCOMPARE(w()->minimumSize(), QSize(0, 0));
    // Sizeable: the technician enlarges the window down to the memo.
    QCOMPARE(w()->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QVERIFY(!w()->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));

    w()->move(120, 90);
    w()->btn_help->click();
    // modals records every dialog opened modally, in order.
    QCOMPARE(rig.fx.services.modals, QList<QDialog*>{Form_help_VLM3418});
    // The help dialog opens at the window's own top-left corner.
    QCOMPARE(Form_help_VLM3418->pos(), QPoint(120, 90));
    QCOMPARE(Form_help_VLM3418->windowTitle(), QStringLiteral("VLM3418 help"));
    QCOMPARE(Form_help_VLM3418->size(), QSize(703, 301));
    QVERIFY(Form_help_VLM3418->memo_help->isReadOnly());
    QCOMPARE(Form_help_VLM3418->memo_help->frameShape(), QFrame::NoFrame);
    QCOMPARE(Form_help_VLM3418->memo_help->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(Form_help_VLM3418->memo_help->toPlainText().split(QLatin1Char('\n')),
             (QStringList{
                 "",
                 "The VLM3418 device offers 10 XLR 4pin DC outputs; each can be switched OFF individually via a GPI pin "
                 "of a DSUB25 connector.",
                 "Additionally, on startup, each output will be staggered (individually configurable from 1 to 60 "
                 "seconds) to ease inrush load on the built in PSUs.",
                 "PSU and temperature alarms are displayed at the front of the VLM3418 device and via DSUB25 pins.",
                 "Temperature alarm values can be configured between 40\u00B0C and 99\u00B0C.",
                 "",
                 "XLR 4pin:",
                 "1 V+",
                 "2 V+",
                 "3 GND",
                 "4 GND",
                 "",
                 "DSUB25",
                 "1-10    GPI; disable output 1-10",
                 "11, 12  PSU alarm (closed: OKAY, open: FAIL)",
                 "13, 24  TEMP alarm (closed: OKAY, open: FAIL)",
                 "14-23  GPO; output active 1-10",
                 "25        GND",
             }));

    w()->btn_doku->click();
    QCOMPARE(rig.fx.services.urls.size(), 1);
    QVERIFY(rig.fx.services.urls.first().toString().endsWith(QLatin1String("/downloads/vlm3418.pdf")));
    // The firmware window centred over the start window, not over this one.
    Form_startup->move(700, 400);
    w()->btn_upgrade_ATMega->click();
    QCOMPARE(rig.fx.services.modals, (QList<QDialog*>{Form_help_VLM3418, Form_upgrade_ATMega}));
    // Centred over the start window: its position plus half of its size, minus half of the
    // firmware window's size.
    QCOMPARE(Form_upgrade_ATMega->pos(), QPoint(700 + Form_startup->width() / 2 - Form_upgrade_ATMega->width() / 2,
                                                400 + Form_startup->height() / 2 - Form_upgrade_ATMega->height() / 2));
}

void TestVlm3418::captionsAndPlaces()
{
    Rig rig;
    // The button row, left to right.
    const QList<QPushButton*> row{w()->btn_load_LIMIT_cfg, w()->btn_save_LIMIT_cfg, w()->btn_read_LIMIT_values,
                                  w()->btn_write_LIMIT_values, w()->btn_help, w()->btn_doku, w()->btn_upgrade_ATMega};
    const QStringList captions{"LOAD CONFIG FILE", "SAVE CONFIG FILE", "READ DEVICE", "APPLY",
                               "HELP", "DEVICE DOKUMET", "UPGRADE FIRMWARE"};
    // Buttons stand in the order of the list, all on the button panel, each further right than the
    // one before.
    for (int i = 0; i < row.size(); ++i) {
        QCOMPARE(row.at(i)->text(), captions.at(i));
        QCOMPARE(row.at(i)->parentWidget(), static_cast<QWidget*>(w()->pnl_comm_buttons));
        if (i > 0)
            QVERIFY(row.at(i)->x() > row.at(i - 1)->x());
        // Each caption must be narrower than its button, so no caption is clipped.
        QVERIFY2(row.at(i)->fontMetrics().horizontalAdvance(captions.at(i)) < row.at(i)->width(), qPrintable(captions.at(i)));
    }
    // No signal-processor upgrade in this window.
    for (QPushButton* b : w()->findChildren<QPushButton*>())
        QVERIFY(b->text() != QLatin1String("UPGRADE DSP") || !b->isVisibleTo(w()));

    // Every label in full, above (delays) or left of (temperatures) its edit.
    struct Placed {
        const char* text;
        QLineEdit* edit;
        bool above;
    };
    // Thirteen labels. Both temperatures and each delay carry a label, and "Temperature:" is a
    // heading over the ALARM edit.
    const QList<Placed> labels{
        {"ALARM:", w()->editBoxTempALARM, false},        {"MAX. TEMP.:", w()->editBoxTempOKAY, false},
        {"OUT 1 DELAY:", w()->editBoxOUT01Delay, true},  {"OUT 2 DELAY:", w()->editBoxOUT02Delay, true},
        {"OUT 3 DELAY:", w()->editBoxOUT03Delay, true},  {"OUT 4 DELAY:", w()->editBoxOUT04Delay, true},
        {"OUT 5 DELAY:", w()->editBoxOUT05Delay, true},  {"OUT 6 DELAY:", w()->editBoxOUT06Delay, true},
        {"OUT 7 DELAY:", w()->editBoxOUT07Delay, true},  {"OUT 8 DELAY:", w()->editBoxOUT08Delay, true},
        {"OUT 9 DELAY:", w()->editBoxOUT09Delay, true},  {"OUT 10 DELAY:", w()->editBoxOUT10Delay, true},
        {"Temperature:", w()->editBoxTempALARM, true},
    };
    const QList<QLabel*> all = w()->findChildren<QLabel*>();
    // An exact count, so any added label breaks the test until it is listed here.
    QCOMPARE(all.size(), labels.size());
    for (const Placed& p : labels) {
        QLabel* found = nullptr;
        for (QLabel* l : all)
            if (l->text() == QLatin1String(p.text))
                found = l;
        QVERIFY2(found, p.text);
        // The whole text must fit inside the label's contents rectangle.
        QVERIFY2(found->fontMetrics().horizontalAdvance(found->text()) <= found->contentsRect().width(), p.text);
        if (p.above) {
            QVERIFY2(found->geometry().bottom() < p.edit->y(), p.text);
            QCOMPARE(found->x(), p.edit->x());
        } else {
            QVERIFY2(found->geometry().right() < p.edit->x(), p.text);
            // Side labels are aligned within 3 pixels of the centre of their edit.
            QVERIFY2(qAbs(found->geometry().center().y() - p.edit->geometry().center().y()) <= 3, p.text);
        }
    }
    // Temperatures at the left; OUT 1..5 in the upper row, OUT 6..10 below, left to right.
    const QList<QLineEdit*> upper{w()->editBoxOUT01Delay, w()->editBoxOUT02Delay, w()->editBoxOUT03Delay,
                                  w()->editBoxOUT04Delay, w()->editBoxOUT05Delay};
    const QList<QLineEdit*> lower{w()->editBoxOUT06Delay, w()->editBoxOUT07Delay, w()->editBoxOUT08Delay,
                                  w()->editBoxOUT09Delay, w()->editBoxOUT10Delay};
    QVERIFY(w()->editBoxTempOKAY->y() > w()->editBoxTempALARM->y());
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(upper.at(i)->y(), upper.at(0)->y());
        QCOMPARE(lower.at(i)->y(), lower.at(0)->y());
        QCOMPARE(lower.at(i)->x(), upper.at(i)->x());
        // Every delay edit lies right of the temperature column, past the ALARM up-down.
        QVERIFY(upper.at(i)->x() > w()->upDownTempALARM->geometry().right());
        if (i > 0)
            QVERIFY(upper.at(i)->x() > upper.at(i - 1)->x());
    }
    QVERIFY(lower.at(0)->y() > upper.at(0)->y());
    // Each up-down right of its disabled edit; everything above the window's initial edge.
    const QList<QLineEdit*> edits{w()->editBoxTempALARM, w()->editBoxTempOKAY, w()->editBoxOUT01Delay, w()->editBoxOUT02Delay,
                                  w()->editBoxOUT03Delay, w()->editBoxOUT04Delay, w()->editBoxOUT05Delay, w()->editBoxOUT06Delay,
                                  w()->editBoxOUT07Delay, w()->editBoxOUT08Delay, w()->editBoxOUT09Delay, w()->editBoxOUT10Delay};
    const QList<UpDown*> ups{w()->upDownTempALARM, w()->upDownTempOKAY, w()->upDownOUT01Delay, w()->upDownOUT02Delay,
                             w()->upDownOUT03Delay, w()->upDownOUT04Delay, w()->upDownOUT05Delay, w()->upDownOUT06Delay,
                             w()->upDownOUT07Delay, w()->upDownOUT08Delay, w()->upDownOUT09Delay, w()->upDownOUT10Delay};
    for (int i = 0; i < edits.size(); ++i) {
        QVERIFY(!edits.at(i)->isEnabled());
        // The up-down touches its edit: QRect::right() is the last pixel inside, so the up-down
        // starts one pixel further.
        QCOMPARE(ups.at(i)->x(), edits.at(i)->geometry().right() + 1);
        QCOMPARE(ups.at(i)->y(), edits.at(i)->y());
        // Every up-down ends above the window's created height of 276.
        QVERIFY(ups.at(i)->geometry().bottom() < 276);
    }
    // Ranges of the up-downs, and the temperatures bound to their edits.
    for (int i = 0; i < ups.size(); ++i) {
        // The temperatures run from 40 to 99, the delays from 1 to 60, and only the temperature
        // up-downs are bound to their edits.
        QCOMPARE(ups.at(i)->min(), i < 2 ? 40 : 1);
        QCOMPARE(ups.at(i)->max(), i < 2 ? 99 : 60);
        QCOMPARE(ups.at(i)->boundToEdit(), i < 2);
    }
}

void TestVlm3418::shortcutsDoNothing()
{
    Rig rig;
    w()->show();
    QApplication::setActiveWindow(w());
    // Key clicks only reach an active window, so the test waits for activation first.
    QVERIFY(QTest::qWaitForWindowActive(w()));
    // Neither key may hide the window, resize it or move the memo.
    QTest::keyClick(w(), Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(w(), Qt::Key_Escape);
    QVERIFY(w()->isVisible());
    QCOMPARE(w()->height(), 276);
    QVERIFY(w()->memo_debug->isVisible());
    QCOMPARE(w()->memo_debug->geometry(), QRect(8, 296, 1000, 168));
    // Hidden again so that later tests start from a hidden window.
    w()->hide();
}

void TestVlm3418::arrows_data()
{
    QTest::addColumn<int>("alarm");
    QTest::addColumn<int>("okay");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("alarmAfter");
    QTest::addColumn<int>("okayAfter");
    QTest::addColumn<bool>("message");
    // A message means the move was undone: ALARM 41 down to 40 would equal OKAY 40, so it steps
    // back to 41.
    QTest::newRow("ALARM down onto OKAY") << 41 << 40 << "alarm" << false << 41 << 40 << true;
    QTest::newRow("OKAY up onto ALARM") << 41 << 40 << "okay" << true << 41 << 40 << true;
    // 44 stays below ALARM 45, so the move stands without a message.
    QTest::newRow("OKAY up to ALARM - 1") << 45 << 43 << "okay" << true << 45 << 44 << false;
    QTest::newRow("OKAY up once more") << 45 << 44 << "okay" << true << 45 << 44 << true;
    QTest::newRow("ALARM down, room left") << 47 << 44 << "alarm" << false << 46 << 44 << false;
    // At a bound the arrow changes nothing and no order check fails, so no message appears.
    QTest::newRow("ALARM up at Max 99") << 99 << 44 << "alarm" << true << 99 << 44 << false;
    QTest::newRow("OKAY down at Min 40") << 52 << 40 << "okay" << false << 52 << 40 << false;
    // A device set breaking the order: the control stays at its bound, the rule moves on.
    QTest::newRow("ALARM down at Min 40 with OKAY 45") << 40 << 45 << "alarm" << false << 41 << 45 << true;
    // OKAY stays at 99, still not below ALARM 60, and the undo step lowers it to 98. The
    // correction steps back whether or not the arrow moved.
    QTest::newRow("OKAY up at Max 99 with ALARM 60") << 60 << 99 << "okay" << true << 60 << 98 << true;
}

void TestVlm3418::arrows()
{
    QFETCH(int, alarm);
    QFETCH(int, okay);
    QFETCH(QString, control);
    QFETCH(bool, up);
    QFETCH(int, alarmAfter);
    QFETCH(int, okayAfter);
    QFETCH(bool, message);
    Rig rig;
    w()->upDownTempALARM->setPosition(alarm);
    w()->upDownTempOKAY->setPosition(okay);
    UpDown* u = control == QLatin1String("alarm") ? w()->upDownTempALARM : w()->upDownTempOKAY;
    (up ? u->upArrow() : u->downArrow())->click();
    QCOMPARE(w()->upDownTempALARM->position(), alarmAfter);
    QCOMPARE(w()->upDownTempOKAY->position(), okayAfter);
    // The order message is the only memo line, and it appears only on a refused step.
    QCOMPARE(memoLines(), message ? QStringList{"OKAY-value needs to be lower than ALARM-value."} : QStringList());
    // Only the clicked limit's text is rewritten.
    const QLineEdit* clicked = u == w()->upDownTempALARM ? w()->editBoxTempALARM : w()->editBoxTempOKAY;
    const QLineEdit* other = u == w()->upDownTempALARM ? w()->editBoxTempOKAY : w()->editBoxTempALARM;
    QCOMPARE(clicked->text(), QStringLiteral("%1 \u00B0C").arg(u->position()));
    // The other edit still shows its created text even though setPosition moved its up-down, so
    // setPosition alone does not rewrite a text.
    QCOMPARE(other->text(), u == w()->upDownTempALARM ? QStringLiteral("40 \u00B0C") : QStringLiteral("45 \u00B0C"));
}

void TestVlm3418::delayArrows_data()
{
    QTest::addColumn<int>("output");  // 1..10
    QTest::addColumn<int>("start");   // position set beforehand, 0: as created
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("text");
    QTest::newRow("OUT 1 up") << 1 << 0 << true << 2 << "2s";
    QTest::newRow("OUT 2 down") << 2 << 0 << false << 1 << "1s";
    QTest::newRow("OUT 3 up") << 3 << 0 << true << 4 << "4s";
    QTest::newRow("OUT 4 down") << 4 << 0 << false << 3 << "3s";
    QTest::newRow("OUT 5 up") << 5 << 0 << true << 6 << "6s";
    // OUT 6 is created at 5, so one step down gives 4.
    QTest::newRow("OUT 6 down") << 6 << 0 << false << 4 << "4s";
    QTest::newRow("OUT 7 up") << 7 << 0 << true << 8 << "8s";
    QTest::newRow("OUT 8 down") << 8 << 0 << false << 7 << "7s";
    QTest::newRow("OUT 9 up") << 9 << 0 << true << 10 << "10s";
    QTest::newRow("OUT 10 down") << 10 << 0 << false << 9 << "9s";
    // At a bound the position stays and the handler still writes the text.
    QTest::newRow("OUT 4 down at Min 1") << 4 << 1 << false << 1 << "1s";
    QTest::newRow("OUT 7 up at Max 60") << 7 << 60 << true << 60 << "60s";
    // At the top bound the position stays at 60, and the text "60s" is written anyway.
    QTest::newRow("OUT 10 up at Max 60") << 10 << 60 << true << 60 << "60s";
}

void TestVlm3418::delayArrows()
{
    QFETCH(int, output);
    QFETCH(int, start);
    QFETCH(bool, up);
    QFETCH(int, after);
    QFETCH(QString, text);
    Rig rig;
    UpDown* const ups[] = {w()->upDownOUT01Delay, w()->upDownOUT02Delay, w()->upDownOUT03Delay, w()->upDownOUT04Delay,
                           w()->upDownOUT05Delay, w()->upDownOUT06Delay, w()->upDownOUT07Delay, w()->upDownOUT08Delay,
                           w()->upDownOUT09Delay, w()->upDownOUT10Delay};
    UpDown* u = ups[output - 1];
    // A start of 0 keeps the position as created.
    if (start)
        u->setPosition(start);
    (up ? u->upArrow() : u->downArrow())->click();

    QList<int> p = InitialPositions;
    // Index output + 1, because the two temperatures come first: OUT 1 is at index 2.
    p[output + 1] = after;
    QCOMPARE(positions(), p);
    // Only the clicked delay's own text changes; the delays are independent.
    QStringList e = InitialEdits;
    e[output + 1] = text;
    QCOMPARE(edits(), e);
    QVERIFY(memoLines().isEmpty());
}

void TestVlm3418::read()
{
    Rig rig;
    // Delays independent of each other: each arrow writes its own text and stops at 1..60.
    w()->upDownOUT03Delay->setPosition(1);
    // At a bound the arrow leaves the position and still writes the text.
    w()->upDownOUT03Delay->downArrow()->click();
    w()->upDownOUT09Delay->setPosition(60);
    w()->upDownOUT09Delay->upArrow()->click();
    QCOMPARE(w()->upDownOUT03Delay->position(), 1);
    QCOMPARE(w()->editBoxOUT03Delay->text(), QStringLiteral("1s"));
    QCOMPARE(w()->upDownOUT09Delay->position(), 60);
    QCOMPARE(w()->editBoxOUT09Delay->text(), QStringLiteral("60s"));
    QCOMPARE(w()->editBoxOUT06Delay->text(), QStringLiteral("5s"));
    QVERIFY(memoLines().isEmpty());

    // The last field is lower case, and the reply is still taken.
    rig.dev.setPayload("01C7,01A4,01,02,03,3C,05,06,07,08,09,0a");
    w()->btn_read_LIMIT_values->click();

    // 52 bytes: STX, the 11 characters of "sendLimits:", the 39-character payload and ETX.
    const QString reply = QStringLiteral("\x02sendLimits:01C7,01A4,01,02,03,3C,05,06,07,08,09,0a\x03");
    // The memo traces the exchange in order: the raw buffer with the port status, the received
    // frame, the 39 payload bytes copied out, each field in device units, then "okay".
    QCOMPARE(memoLines(),
             (QStringList{"error?(OK), buffer(52):_" + reply + "_", "received(52):_" + reply + "_",
                          "copied(39):_01C7,01A4,01,02,03,3C,05,06,07,08,09,0a_", "index temp: 0 // value: 455",
                          "index temp: 1 // value: 420", "index delay: 0 // value: 1", "index delay: 1 // value: 2",
                          "index delay: 2 // value: 3", "index delay: 3 // value: 60", "index delay: 4 // value: 5",
                          "index delay: 5 // value: 6", "index delay: 6 // value: 7", "index delay: 7 // value: 8",
                          "index delay: 8 // value: 9", "index delay: 9 // value: 10", "okay"}));
    // Temperatures in whole degrees (455 gives 45, 420 gives 42) and the delays as sent, with 3C
    // giving 60.
    QCOMPARE(positions(), (QList<int>{45, 42, 1, 2, 3, 60, 5, 6, 7, 8, 9, 10}));
    QCOMPARE(edits(), (QStringList{"45 \u00B0C", "42 \u00B0C", "1s", "2s", "3s", "60s", "5s", "6s", "7s", "8s", "9s", "10s"}));
    QCOMPARE(rig.device.frames(), QList<QByteArray>{"\x02readLimits\x03"});
    // During the exchange both buttons were disabled.
    QCOMPARE(rig.buttonsDuringExchange, QList<bool>{false});
    QVERIFY(w()->btn_read_LIMIT_values->isEnabled() && w()->btn_write_LIMIT_values->isEnabled());
    QVERIFY(rig.fx.services.messages.isEmpty());
    const QStringList& t = rig.fx.services.transcript;
    // Only the tail from "port create" onwards is compared. The port is opened and then, after a
    // 250 ms pause, configured. It is purged before and after the send, then closed and freed.
    QCOMPARE(t.mid(t.indexOf("port create")),
             (QStringList{"port create", "port open COM3", "sleep 250", "port config 19200 8N0 0 0", "port purge",
                          "port send <STX>readLimits<ETX>", "port purge", "port close", "port free"}));
}

void TestVlm3418::readFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("memo");
    // A timed-out read leaves an empty buffer, shown between the two underscores.
    const QString timedOut = QStringLiteral("error?(Operation timed out), buffer(0):__");
    QTest::newRow("silent") << "silent" << QStringList{timedOut, "request failed (length error)"};
    // A short reply fails the same way as silence: a timeout and then the length error.
    QTest::newRow("short") << "short" << QStringList{timedOut, "request failed (length error)"};
    QTest::newRow("port error") << "port error"
                                << QStringList{"error?(No such file or directory), buffer(0):__",
                                               "error(No such file or directory), buffer(0):__",
                                               "request failed (No such file or directory)"};
    // The reply word is compared case-sensitively. "SendLimits" is refused right after the raw
    // buffer, before any "received" line.
    QTest::newRow("word case") << "word case"
                               << QStringList{"error?(OK), buffer(52):_\x02SendLimits:01C7,01A4,01,02,03,3C,05,06,07,08,09,0A\x03_",
                                              "request failed (format error)"};
    QTest::newRow("blank in a field")
        << "blank"
        << QStringList{"error?(OK), buffer(52):_\x02sendLimits: 1C7,01A4,01,02,03,3C,05,06,07,08,09,0A\x03_",
                       "received(52):_\x02sendLimits: 1C7,01A4,01,02,03,3C,05,06,07,08,09,0A\x03_",
                       "copied(39):_ 1C7,01A4,01,02,03,3C,05,06,07,08,09,0A_", "request failed (format error)"};
    // Parsing stops at 03DF = 991, the first field, and nothing is applied.
    QTest::newRow("03DF with the rest valid")
        << "range"
        << QStringList{"error?(OK), buffer(52):_\x02sendLimits:03DF,01A4,01,02,03,3C,05,06,07,08,09,0A\x03_",
                       "received(52):_\x02sendLimits:03DF,01A4,01,02,03,3C,05,06,07,08,09,0A\x03_",
                       "copied(39):_03DF,01A4,01,02,03,3C,05,06,07,08,09,0A_", "index temp: 0 // value: 991",
                       "request failed (data range error)"};
    // Delay 00 is out of 1..60. Both temperatures are logged first, then the failing delay.
    QTest::newRow("delay 00")
        << "delay"
        << QStringList{"error?(OK), buffer(52):_\x02sendLimits:01C7,01A4,00,02,03,3C,05,06,07,08,09,0A\x03_",
                       "received(52):_\x02sendLimits:01C7,01A4,00,02,03,3C,05,06,07,08,09,0A\x03_",
                       "copied(39):_01C7,01A4,00,02,03,3C,05,06,07,08,09,0A_", "index temp: 0 // value: 455",
                       "index temp: 1 // value: 420", "index delay: 0 // value: 0", "request failed (data range error)"};
}

void TestVlm3418::readFailures()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, memo);
    Rig rig;
    // Each kind sets up one fault. The last branch serves the "delay" row.
    if (kind == QLatin1String("silent"))
        rig.device.setFault(Fault::Silence);
    else if (kind == QLatin1String("short"))
        rig.device.setFault(Fault::Short);
    else if (kind == QLatin1String("port error"))
        rig.fx.services.line.existingPorts.remove(QStringLiteral("COM3"));
    else if (kind == QLatin1String("word case"))
        rig.dev.setRawReplyContent("SendLimits:01C7,01A4,01,02,03,3C,05,06,07,08,09,0A");
    else if (kind == QLatin1String("blank"))
        rig.dev.setPayload(" 1C7,01A4,01,02,03,3C,05,06,07,08,09,0A");
    else if (kind == QLatin1String("range"))
        rig.dev.setPayload("03DF,01A4,01,02,03,3C,05,06,07,08,09,0A");
    else
        rig.dev.setPayload("01C7,01A4,00,02,03,3C,05,06,07,08,09,0A");
    // The fixture's clock is virtual, so the timeout below is measured without real waiting.
    const qint64 start = rig.fx.services.clock.now;

    w()->btn_read_LIMIT_values->click();

    QCOMPARE(memoLines(), memo);
    QCOMPARE(positions(), InitialPositions);
    QCOMPARE(edits(), InitialEdits);
    QVERIFY(rig.fx.services.messages.isEmpty());
    QVERIFY(w()->btn_read_LIMIT_values->isEnabled() && w()->btn_write_LIMIT_values->isEnabled());
    // Every port object created is freed again, even on failure.
    QCOMPARE(rig.fx.services.line.created, rig.fx.services.line.freed);
    if (kind == QLatin1String("silent")) {
        QVERIFY(rig.fx.services.transcript.contains(QStringLiteral("port timeout 5000")));
        // The 250 ms pause after opening plus the 5000 ms read timeout.
        QCOMPARE(rig.fx.services.clock.now - start, qint64(250 + 5000));
    }
}

// Every fixed byte of the 52-byte reply, wrong once: STX, each letter of "sendLimits:"
// (its case turned) and the ":", the eleven "," and ETX. Each ends in the format error in
// the memo, and the window keeps its values.
void TestVlm3418::readFixedBytes_data()
{
    QTest::addColumn<QList<int>>("bytes");      // 0-based byte positions in the reply
    QTest::addColumn<QByteArray>("wrong");      // the byte put at each position, in order
    QTest::newRow("STX") << QList<int>{0} << QByteArray("\x03");
    // Each letter of "sendLimits" with its case turned, and ":" replaced by ";", at bytes 1 to 11.
    QTest::newRow("reply word") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << QByteArray("SENDlIMITS;");
    // The payload starts at byte 12. ALARM takes 12 to 15 with its comma at 16, OKAY 17 to 20 with
    // a comma at 21, then each two-digit delay is followed by a comma every third byte, from 24 to
    // 48.
    QTest::newRow("separators") << QList<int>{16, 21, 24, 27, 30, 33, 36, 39, 42, 45, 48} << QByteArray(11, ';');
    QTest::newRow("ETX") << QList<int>{51} << QByteArray("\x02");
}

void TestVlm3418::readFixedBytes()
{
    QFETCH(QList<int>, bytes);
    QFETCH(QByteArray, wrong);
    Rig rig;
    const QByteArray good("\x02sendLimits:0258,0212,0C,0B,0A,09,08,07,06,05,04,03\x03");
    QCOMPARE(good.size(), 52);
    for (int i = 0; i < bytes.size(); ++i) {
        QByteArray reply = good;
        reply[bytes.at(i)] = wrong.at(i);
        // The handler is replaced for each position, so each click gets a reply with exactly one
        // wrong byte.
        rig.device.on("readLimits", [reply](const QByteArray&) { return reply; });
        w()->btn_read_LIMIT_values->click();
        QVERIFY2(memoLines().last() == QLatin1String("request failed (format error)"),
                 qPrintable(QStringLiteral("byte %1: ").arg(bytes.at(i)) + memoLines().last()));
        QCOMPARE(positions(), InitialPositions);
    }
    // The same reply with its bytes right is taken.
    rig.device.on("readLimits", [good](const QByteArray&) { return good; });
    w()->btn_read_LIMIT_values->click();
    QCOMPARE(memoLines().last(), QStringLiteral("okay"));
    // 0258 = 600 gives 60 and 0212 = 530 gives 53. The delays 0C down to 03 give 12 down to 3.
    QCOMPARE(positions(), (QList<int>{60, 53, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3}));
}

void TestVlm3418::apply_data()
{
    QTest::addColumn<int>("mode");  // 0 acknowledged, 1 silent, 2 wrong byte, 3 port unusable
    QTest::addColumn<QStringList>("tail");
    const QString frame = QStringLiteral("\x02setLimits:01C2,0190,01,02,03,04,05,05,07,08,09,0A\x03");
    // The first memo line holds the sent frame with its length. A taken command ends with the ACK
    // line and "okay".
    QTest::newRow("acknowledged") << 0 << QStringList{"ACK received: " + frame, "okay"};
    QTest::newRow("silent") << 1 << QStringList{"timeout --- " + frame, "timeout (OK)"};
    // A wrong acknowledge byte ends exactly like no reply: a timeout with the port status OK.
    QTest::newRow("wrong byte") << 2 << QStringList{"timeout --- " + frame, "timeout (OK)"};
    QTest::newRow("port unusable") << 3 << QStringList{"timeout --- " + frame, "timeout (No such file or directory)"};
}

void TestVlm3418::apply()
{
    QFETCH(int, mode);
    QFETCH(QStringList, tail);
    Rig rig;
    if (mode == 1)
        rig.dev.setAcceptCommands(false);
    else if (mode == 2)
        rig.device.setFault(Fault::WrongAck);
    else if (mode == 3)
        rig.fx.services.line.existingPorts.remove(QStringLiteral("COM3"));
    const qint64 start = rig.fx.services.clock.now;

    w()->btn_write_LIMIT_values->click();

    const QString frame = QStringLiteral("\x02setLimits:01C2,0190,01,02,03,04,05,05,07,08,09,0A\x03");
    // Every mode logs the 51-byte frame first, then the result lines.
    QCOMPARE(memoLines(), QStringList{"(51)_" + frame + "_"} + tail);
    QVERIFY(rig.fx.services.messages.isEmpty());
    QCOMPARE(positions(), InitialPositions);
    QVERIFY(w()->btn_read_LIMIT_values->isEnabled() && w()->btn_write_LIMIT_values->isEnabled());
    QCOMPARE(rig.fx.services.line.created, rig.fx.services.line.freed);
    if (mode == 0) {
        // An acknowledged command leaves the device holding the window's created values.
        QCOMPARE(rig.dev.payload(), InitialPayload);
        QCOMPARE(rig.buttonsDuringExchange, QList<bool>{false});
    }
    // A silent device costs the 250 ms pause plus the 5000 ms timeout in virtual time.
    if (mode == 1)
        QCOMPARE(rig.fx.services.clock.now - start, qint64(250 + 5000));
}

void TestVlm3418::exchangesWithoutAPort()
{
    // No port listed: both buttons are enabled; an exchange fails on the port, frees its
    // port object and leaves both buttons enabled again.
    Rig rig{QString()};
    w()->btn_read_LIMIT_values->click();
    w()->btn_write_LIMIT_values->click();
    const QString frame = QStringLiteral("\x02setLimits:01C2,0190,01,02,03,04,05,05,07,08,09,0A\x03");
    QCOMPARE(memoLines(), (QStringList{"error?(No such file or directory), buffer(0):__",
                                       "error(No such file or directory), buffer(0):__",
                                       "request failed (No such file or directory)", "(51)_" + frame + "_",
                                       "timeout --- " + frame, "timeout (No such file or directory)"}));
    // One port object per click, and both are freed.
    QCOMPARE(rig.fx.services.line.created, 2);
    QCOMPARE(rig.fx.services.line.freed, 2);
    QVERIFY(w()->btn_read_LIMIT_values->isEnabled() && w()->btn_write_LIMIT_values->isEnabled());
    QCOMPARE(positions(), InitialPositions);
    QVERIFY(rig.fx.services.messages.isEmpty());
    QVERIFY(rig.fx.services.exceptions.isEmpty());
}

void TestVlm3418::deviceSetBreakingOrder()
{
    // ALARM 40 below OKAY 45 is applied as it comes; APPLY sends it, SAVE refuses it.
    Rig rig;
    // 0190 = 400 gives ALARM 40 and 01C2 = 450 gives OKAY 45. Reading does not enforce the order.
    rig.dev.setPayload("0190,01C2,3C,3B,3A,39,38,37,36,35,34,33");
    w()->btn_read_LIMIT_values->click();
    QCOMPARE(memoLines().last(), QStringLiteral("okay"));
    QCOMPARE(positions(), (QList<int>{40, 45, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51}));
    QCOMPARE(edits().mid(0, 3), (QStringList{"40 \u00B0C", "45 \u00B0C", "60s"}));

    w()->btn_save_LIMIT_cfg->click();
    QCOMPARE(rig.fx.services.messages, QStringList{"invalid value(s)"});
    // The refusal comes before any save dialog opens, so no filter was recorded.
    QVERIFY(rig.fx.services.dialogFilters.isEmpty());

    // The payload is cleared so that the comparison below shows what APPLY itself sent.
    rig.dev.setPayload("");
    w()->btn_write_LIMIT_values->click();
    // APPLY sends the set unchanged even though ALARM is below OKAY.
    QCOMPARE(rig.dev.payload(), QByteArray("0190,01C2,3C,3B,3A,39,38,37,36,35,34,33"));
    QCOMPARE(memoLines().last(), QStringLiteral("okay"));
}

void TestVlm3418::saveAndLoad()
{
    Rig rig;
    const QString path = rig.dir.filePath(QStringLiteral("a.VLM3418"));
    // An empty answer stands for a cancelled dialog.
    rig.fx.services.openAnswers << QString();
    w()->btn_load_LIMIT_cfg->click();  // cancelled
    QCOMPARE(positions(), InitialPositions);
    QVERIFY(memoLines().isEmpty());
    // The first save is cancelled, and the second one writes to path.
    rig.fx.services.saveAnswers << QString() << path;
    w()->btn_save_LIMIT_cfg->click();  // cancelled
    QVERIFY(!QFile::exists(path));
    w()->btn_save_LIMIT_cfg->click();
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file holds each value followed by a comma, then CR LF.
    QCOMPARE(f.readAll(), QByteArray("45,40,1,2,3,4,5,5,7,8,9,10,\r\n"));
    // One filter per dialog opened so far: the cancelled load, the cancelled save and the save.
    QCOMPARE(rig.fx.services.dialogFilters,
             (QStringList{"TARVIK-config|*.VLM3418", "TARVIK-config|*.VLM3418", "TARVIK-config|*.VLM3418"}));
    QVERIFY(rig.fx.services.messages.isEmpty());

    // ALARM 50 under OKAY 60 loads; saving it afterwards is refused.
    rig.fx.services.openAnswers << rig.file("50,60,60,1,11,12,13,14,15,16,17,18,\r\n");
    w()->btn_load_LIMIT_cfg->click();
    QCOMPARE(positions(), (QList<int>{50, 60, 60, 1, 11, 12, 13, 14, 15, 16, 17, 18}));
    QCOMPARE(edits(), (QStringList{"50 \u00B0C", "60 \u00B0C", "60s", "1s", "11s", "12s", "13s", "14s", "15s", "16s", "17s", "18s"}));
    QVERIFY(memoLines().isEmpty());
    w()->btn_save_LIMIT_cfg->click();
    // Loading ALARM below OKAY succeeds, but saving it is refused with one message.
    QCOMPARE(rig.fx.services.messages, QStringList{"invalid value(s)"});

    // ALARM 70 over OKAY 65 saves.
    rig.fx.services.openAnswers << rig.file("70,65,2,3,4,5,6,7,8,9,10,11,\r\n");
    w()->btn_load_LIMIT_cfg->click();
    rig.fx.services.saveAnswers << path;
    w()->btn_save_LIMIT_cfg->click();
    QFile g(path);
    QVERIFY(g.open(QIODevice::ReadOnly));
    QCOMPARE(g.readAll(), QByteArray("70,65,2,3,4,5,6,7,8,9,10,11,\r\n"));
    // Still only the one earlier message, so the second save passed without a refusal.
    QCOMPARE(rig.fx.services.messages, QStringList{"invalid value(s)"});
}

// What SAVE writes, byte for byte, and that the file loads again: the initial set and the
// ends of the ranges that SAVE accepts.
void TestVlm3418::savedFileLoadsAgain_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("initial set") << InitialPositions << QByteArray("45,40,1,2,3,4,5,5,7,8,9,10,\r\n");
    QTest::newRow("upper ends") << QList<int>{99, 98, 60, 59, 58, 57, 56, 55, 54, 53, 52, 60}
                                << QByteArray("99,98,60,59,58,57,56,55,54,53,52,60,\r\n");
    QTest::newRow("lower ends") << QList<int>{41, 40, 1, 12, 13, 14, 15, 16, 17, 18, 19, 1}
                                << QByteArray("41,40,1,12,13,14,15,16,17,18,19,1,\r\n");
    QTest::newRow("widest") << QList<int>{99, 40, 1, 60, 1, 60, 1, 60, 1, 60, 1, 60}
                            << QByteArray("99,40,1,60,1,60,1,60,1,60,1,60,\r\n");
}

void TestVlm3418::savedFileLoadsAgain()
{
    QFETCH(QList<int>, values);
    QFETCH(QByteArray, file);
    Rig rig;
    // Sets positions and texts directly, without arrows or a device.
    w()->applyLimitValues(QVector<int>(values.begin(), values.end()));
    const QStringList shown = edits();
    // Saves through the button and returns the bytes written.
    QCOMPARE(rig.save(w()->btn_save_LIMIT_cfg, QStringLiteral("ends.VLM3418")), file);

    // Different values first, so the load has to change every field to pass.
    w()->applyLimitValues({70, 65, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39});
    rig.fx.services.openAnswers << rig.dir.filePath(QStringLiteral("ends.VLM3418"));
    w()->btn_load_LIMIT_cfg->click();
    // Loading the saved file restores both the positions and the shown texts.
    QCOMPARE(positions(), values);
    QCOMPARE(edits(), shown);
    QVERIFY(rig.fx.services.messages.isEmpty());
    QVERIFY(memoLines().isEmpty());
}

void TestVlm3418::loadRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<bool>("exception");
    QTest::newRow("no last comma") << QByteArray("45,40,1,2,3,4,5,5,7,8,9,10\r\n") << "file invalid (count: 12)" << false;
    QTest::newRow("ALARM 39") << QByteArray("39,38,1,2,3,4,5,5,7,8,9,10,\r\n") << "file invalid (data invalid)" << false;
    QTest::newRow("delay 0") << QByteArray("45,40,1,2,3,4,0,5,7,8,9,10,\r\n") << "file invalid (data invalid)" << false;
    // A piece that is not a number throws. It ends in the error box instead of the "file invalid"
    // message and memo line.
    QTest::newRow("not a number") << QByteArray("45,40,1,2,3,4,5,5,7,8,9,ten,\r\n") << QString() << true;
}

void TestVlm3418::loadRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, memo);
    QFETCH(bool, exception);
    Rig rig;
    rig.fx.services.openAnswers << rig.file(content);
    w()->btn_load_LIMIT_cfg->click();
    QCOMPARE(positions(), InitialPositions);
    QCOMPARE(edits(), InitialEdits);
    QCOMPARE(rig.fx.services.messages, exception ? QStringList() : QStringList{"file invalid"});
    QCOMPARE(memoLines(), exception ? QStringList() : QStringList{memo});
    // Exactly one exception for the unconvertible file, and none for the files that were refused
    // by check.
    QCOMPARE(rig.fx.services.exceptions.size(), exception ? 1 : 0);
}

void TestVlm3418::unreadableAndUnwritableFiles()
{
    // A file that cannot be read or written ends in the application's error box; nothing
    // is applied, nothing reported as done.
    Rig rig;
    rig.fx.services.openAnswers << rig.dir.filePath(QStringLiteral("missing.VLM3418"));
    w()->btn_load_LIMIT_cfg->click();
    QCOMPARE(rig.fx.services.exceptions.size(), 1);
    QVERIFY(rig.fx.services.exceptions.last().contains(QLatin1String("missing.VLM3418")));
    QCOMPARE(positions(), InitialPositions);
    QCOMPARE(edits(), InitialEdits);

    // The folder does not exist, so the file cannot be opened for writing.
    const QString unwritable = rig.dir.filePath(QStringLiteral("no-such-folder/a.VLM3418"));
    rig.fx.services.saveAnswers << unwritable;
    w()->btn_save_LIMIT_cfg->click();
    // Each failure adds one exception, and its text names the file.
    QCOMPARE(rig.fx.services.exceptions.size(), 2);
    QVERIFY(rig.fx.services.exceptions.last().contains(QLatin1String("a.VLM3418")));
    QVERIFY(!QFile::exists(unwritable));
    QVERIFY(rig.fx.services.messages.isEmpty());
    QVERIFY(memoLines().isEmpty());
}

void TestVlm3418::endToEnd()
{
    // The device checks commands against CommandShape and answers over a real pseudo-terminal,
    // with no virtual time.
    FramedDevice device;
    // 0316 = 790 gives 79 °C, 02EE = 750 gives 75 °C, and 1e = 30 s.
    PayloadDevice dev(device, QString::fromLatin1(CommandShape), "0316,02EE,3C,01,02,03,04,05,06,07,08,1e");
    PtyDevice pty(&device);
    QVERIFY(pty.ok());
    WindowsFixture fx;
    fx.attach(pty);

    w()->btn_read_LIMIT_values->click();
    QCOMPARE(memoLines().last(), QStringLiteral("okay"));
    // Temperatures in whole degrees and delays as sent.
    QCOMPARE(positions(), (QList<int>{79, 75, 60, 1, 2, 3, 4, 5, 6, 7, 8, 30}));

    // OUT 2 goes from 1 to 2 s.
    w()->upDownOUT02Delay->upArrow()->click();
    w()->btn_write_LIMIT_values->click();
    QCOMPARE(memoLines().last(), QStringLiteral("okay"));
    // The device now holds the new OUT 2. The last field comes back as "1E", because commands are
    // built in upper case even when the reply had "1e".
    QCOMPARE(dev.payload(), QByteArray("0316,02EE,3C,02,02,03,04,05,06,07,08,1E"));
    // Exactly two frames reached the device: the read and the write.
    QCOMPARE(device.frames(), (QList<QByteArray>{"\x02readLimits\x03", "\x02setLimits:0316,02EE,3C,02,02,03,04,05,06,07,08,1E\x03"}));
}

QTEST_MAIN(TestVlm3418)
#include "test_vlm3418.moc"
