// The supervision window's device exchange and configuration file, driven through its
// buttons against the scripted device (and once over a pseudo-terminal).

#include "core/updown.h"
#include "limits/limitsconfigfile.h"
#include "limits/limitsframe.h"
#include "limits/unit_k22713.h"
#include "limitsdevice.h"
#include "ptydevice.h"
#include "unit_startup.h"
#include "windowsfixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>

namespace {

// Runs the set-up for the given model number (1 runs setupVLM3382, 2 runs setupVLM3361, any other
// value setupVLM3374), then refreshes the limit edits so they show the new positions.
void setUp(int variant)
{
    if (variant == 1)
        Form_K22713->setupVLM3382();
    else if (variant == 2)
        Form_K22713->setupVLM3361();
    else
        Form_K22713->setupVLM3374();
    Form_K22713->updateLimitEdits();
}

QStringList memoLines()
{
    // The memo is where the window reports each exchange and load, so tests compare its lines
    // exactly or by their starts.
    return memoTextLines(Form_K22713->memo_debug->toPlainText());
}

// Every position and every edit text of the window.
QMap<QString, QString> snapshot()
{
    // Keyed by object name, with up-down positions written first and edit texts second. Comparing
    // two snapshots therefore catches any change to any position or edit text. An edit sharing an
    // up-down's name would overwrite that entry.
    QMap<QString, QString> s;
    for (UpDown* u : Form_K22713->findChildren<UpDown*>())
        s[u->objectName()] = QString::number(u->position());
    for (QLineEdit* e : Form_K22713->findChildren<QLineEdit*>())
        s[e->objectName()] = e->text();
    return s;
}

// Aborts the whole run on an unknown name instead of returning null, so a mistyped name cannot
// make a check pass by testing nothing.
UpDown* upDown(const QString& name)
{
    UpDown* u = Form_K22713->findChild<UpDown*>(name);
    if (!u)
        qFatal("no up-down %s", qPrintable(name));
    return u;
}

QString editText(const QString& name)
{
    // Same lookup as upDown, for line edits; an unknown name is fatal rather than yielding an
    // empty text.
    QLineEdit* e = Form_K22713->findChild<QLineEdit*>(name);
    if (!e)
        qFatal("no edit %s", qPrintable(name));
    return e->text();
}

// A device set whose codes are 100 + field, with the supply currents 500 and 300.
QVector<int> distinctCodes(int variant)
{
    // Field counts per model: 52, 46 and 34. These match the lengths of payloadFields for variants
    // 1, 2 and 3.
    const int n = variant == 1 ? 52 : variant == 2 ? 46 : 34;
    // Index of the supply ALARM low byte: 6 common fields plus 24 output voltages gives 30 for
    // VLM3382. The other models place it straight after the common six.
    const int low = variant == 1 ? 30 : 6;
    QVector<int> c(n);
    // Field i gets code 100 + i, so field 0 holds 100 and field 5 holds 105. The supply fields are
    // overwritten below.
    for (int i = 0; i < n; ++i)
        c[i] = 100 + i;
    // Low bytes F4h and 2Ch with high bytes 01h in the last two fields give 01F4h = 500 for ALARM
    // and 012Ch = 300 for OKAY.
    c[low] = 0xF4;
    c[low + 1] = 0x2C;
    c[n - 2] = 0x01;
    c[n - 1] = 0x01;
    return c;
}

// Bundles the window fixture, the scripted device and the limits responder for one model. Members
// are built in declaration order, so device exists before limits is constructed from it.
struct Rig {
    WindowsFixture fx;
    FramedDevice device;
    LimitsDevice limits;
    // One entry per frame the scripted device receives: true if either button was enabled at that
    // moment.
    QList<bool> buttonsDuringExchange;

    explicit Rig(int variant) : limits(device, variant)
    {
        // Routes the fixture's serial line to this scripted device before any button is clicked.
        fx.services.line.device = &device;
        limits.onFrame = [this] {
            buttonsDuringExchange << (Form_K22713->btn_read_device->isEnabled() || Form_K22713->btn_write_device->isEnabled());
        };
        // Set-up runs last, after the device is hooked up and the frame callback is installed.
        setUp(variant);
    }
    // True only when both exchange buttons are enabled again.
    bool buttonsEnabled() const { return Form_K22713->btn_read_device->isEnabled() && Form_K22713->btn_write_device->isEnabled(); }
};

} // namespace

class TestK22713Exchange : public QObject {
    Q_OBJECT
private slots:
    void everyCarriedLimitIsAnUpDown();
    void fieldMaps_data();
    void fieldMaps();
    void readAppliesDeviceSet_data();
    void readAppliesDeviceSet();
    void readFailureChangesNothing_data();
    void readFailureChangesNothing();
    void deviceValuesTakenAsTheyStand();
    void firstApplySendsModelDefaults_data();
    void firstApplySendsModelDefaults();
    void applySendsWindowSet_data();
    void applySendsWindowSet();
    void applyWithoutAcknowledge_data();
    void applyWithoutAcknowledge();
    void loadFile_data();
    void loadFile();
    void saveThenLoad_data();
    void saveThenLoad();
    void rangeEndsSaveAndLoad_data();
    void rangeEndsSaveAndLoad();
    void saveFailures();
    void silentDeviceWaitsFiveSeconds();
    void endToEndOverPseudoTerminal();
};

// For each of the three models, every field of the payload layout must name an up-down that exists
// in the window; the failure message prints the missing name.
void TestK22713Exchange::everyCarriedLimitIsAnUpDown()
{
    WindowsFixture fx;
    for (int v = 1; v <= 3; ++v)
        for (const Supervision::LimitField& f : Supervision::payloadLayout(v))
            QVERIFY2(Form_K22713->findChild<UpDown*>(f.upDown), qPrintable(f.upDown));
}

namespace {

// The up-down of each payload field of a model ("upDown" left out; the supply current's
// two fields each as " low" and " high").
QStringList payloadFields(int variant)
{
    // Fields 0 to 5, the same in the three models.
    const QStringList common{"TempALARM",      "TempOKAY",        "VoltageALARM_high",
                             "VoltageOKAY_high", "VoltageOKAY_low", "VoltageALARM_low"};
    // VLM3382 continues with six output voltages of four limits each, the supply's low bytes, six
    // output current pairs, six delays, and finally the supply's high bytes: 52 fields in all.
    if (variant == 1)
        return common + QStringList{
            "VoltageOUT_1_ALARM_high", "VoltageOUT_1_OKAY_high", "VoltageOUT_1_OKAY_low",
            "VoltageOUT_1_ALARM_low", "VoltageOUT_2_ALARM_high", "VoltageOUT_2_OKAY_high",
            "VoltageOUT_2_OKAY_low", "VoltageOUT_2_ALARM_low", "VoltageOUT_3_ALARM_high",
            "VoltageOUT_3_OKAY_high", "VoltageOUT_3_OKAY_low", "VoltageOUT_3_ALARM_low",
            "VoltageOUT_4_ALARM_high", "VoltageOUT_4_OKAY_high", "VoltageOUT_4_OKAY_low",
            "VoltageOUT_4_ALARM_low", "VoltageOUT_5_ALARM_high", "VoltageOUT_5_OKAY_high",
            "VoltageOUT_5_OKAY_low", "VoltageOUT_5_ALARM_low", "VoltageOUT_6_ALARM_high",
            "VoltageOUT_6_OKAY_high", "VoltageOUT_6_OKAY_low", "VoltageOUT_6_ALARM_low", "PSU1CurrentALARM low",
            "PSU1CurrentOKAY low", "OUT01CurrentALARM", "OUT01CurrentOKAY", "OUT02CurrentALARM",
            "OUT02CurrentOKAY", "OUT03CurrentALARM", "OUT03CurrentOKAY", "OUT04CurrentALARM", "OUT04CurrentOKAY",
            "OUT05CurrentALARM", "OUT05CurrentOKAY", "OUT06CurrentALARM", "OUT06CurrentOKAY", "OUT01Delay",
            "OUT02Delay", "OUT03Delay", "OUT04Delay", "OUT05Delay", "OUT06Delay", "PSU1CurrentALARM high",
            "PSU1CurrentOKAY high"};
    // VLM3361 and VLM3374 go on alike: the supply's low bytes, then outputs 1 to 8's currents.
    const QStringList supplyAndEight = common + QStringList{
        "PSU1CurrentALARM low", "PSU1CurrentOKAY low", "OUT01CurrentALARM", "OUT01CurrentOKAY",
        "OUT02CurrentALARM",    "OUT02CurrentOKAY",    "OUT03CurrentALARM", "OUT03CurrentOKAY",
        "OUT04CurrentALARM",    "OUT04CurrentOKAY",    "OUT05CurrentALARM", "OUT05CurrentOKAY",
        "OUT06CurrentALARM",    "OUT06CurrentOKAY",    "OUT07CurrentALARM", "OUT07CurrentOKAY",
        "OUT08CurrentALARM",    "OUT08CurrentOKAY"};
    // VLM3361 adds outputs 9 to 12's currents and twelve delays before the supply's high bytes: 46
    // fields.
    if (variant == 2)
        return supplyAndEight + QStringList{
            "OUT09CurrentALARM", "OUT09CurrentOKAY", "OUT10CurrentALARM", "OUT10CurrentOKAY", "OUT11CurrentALARM",
            "OUT11CurrentOKAY", "OUT12CurrentALARM", "OUT12CurrentOKAY", "OUT01Delay", "OUT02Delay", "OUT03Delay",
            "OUT04Delay", "OUT05Delay", "OUT06Delay", "OUT07Delay", "OUT08Delay", "OUT09Delay", "OUT10Delay",
            "OUT11Delay", "OUT12Delay", "PSU1CurrentALARM high", "PSU1CurrentOKAY high"};
    // VLM3374 stops at eight outputs: eight delays, then the supply's high bytes, 34 fields in
    // all.
    if (variant == 3)
        return supplyAndEight + QStringList{"OUT01Delay", "OUT02Delay", "OUT03Delay", "OUT04Delay", "OUT05Delay",
                                            "OUT06Delay", "OUT07Delay", "OUT08Delay", "PSU1CurrentALARM high",
                                            "PSU1CurrentOKAY high"};
    // Any other model number yields no fields.
    return {};
}

} // namespace

void TestK22713Exchange::fieldMaps_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QStringList>("fields");  // up-down of each payload field ("upDown" left out)
    // Each row pairs a model number with its field list in payload order.
    QTest::newRow("VLM3382") << 1 << payloadFields(1);
    QTest::newRow("VLM3361") << 2 << payloadFields(2);
    QTest::newRow("VLM3374") << 3 << payloadFields(3);
}

// Which limit travels in which field, for APPLY, READ and SAVE: every field carries a code
// no other field carries, so two swapped limits show.
void TestK22713Exchange::fieldMaps()
{
    QFETCH(int, variant);
    QFETCH(QStringList, fields);
    Rig rig(variant);
    // The supply up-downs hold whole values; their low and high bytes travel in two separate
    // fields.
    const QString alarm = QStringLiteral("upDownPSU1CurrentALARM");
    const QString okay = QStringLiteral("upDownPSU1CurrentOKAY");

    // APPLY: field i of a whole limit holds 10h + i; the supply currents are 3A5h and 2B6h.
    for (int i = 0; i < fields.size(); ++i)
        if (!fields[i].contains(QLatin1Char(' ')))
            upDown(QStringLiteral("upDown") + fields[i])->setPosition(0x10 + i);
    // The loop above skips names containing a space, which are the supply byte fields. Those are
    // set here as whole values whose bytes differ from every 10h + i code.
    upDown(alarm)->setPosition(0x3A5);
    upDown(okay)->setPosition(0x2B6);
    // 3A5h splits into A5 low and 03 high, and 2B6h into B6 and 02. Each byte is written as two
    // upper-case hex digits.
    const QMap<QString, QByteArray> supplyBytes = {{"PSU1CurrentALARM low", "A5"}, {"PSU1CurrentALARM high", "03"},
                                                   {"PSU1CurrentOKAY low", "B6"}, {"PSU1CurrentOKAY high", "02"}};
    QList<QByteArray> sent;
    // Codes 10h + i run at most to 43h for 52 fields, so every one prints as two hex digits. For
    // example, i = 10 gives "1A".
    for (int i = 0; i < fields.size(); ++i)
        sent << supplyBytes.value(fields[i], QByteArray::number(0x10 + i, 16).toUpper());
    Form_K22713->btn_write_device->click();
    // One click sends exactly one frame.
    QCOMPARE(rig.device.frames().size(), 1);
    // The frame is STX, the setLimits: prefix, comma-joined fields and ETX.
    QCOMPARE(rig.device.frames().first(), QByteArray("\x02setLimits:") + sent.join(',') + QByteArray("\x03"));

    // SAVE: the same limits in the same order, the high bytes left out, the supply whole.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("map"));
    // The fixture's save dialog returns this path on the next save.
    rig.fx.services.saveAnswers.enqueue(path);
    Form_K22713->btn_Save_Config->click();
    QByteArray line;
    for (int i = 0; i < fields.size(); ++i) {
        // The file carries no high bytes; each supply value is written whole in its low byte's
        // place.
        if (fields[i].endsWith(QLatin1String(" high")))
            continue;
        // Whole decimal values: 3A5h is written as 933 and 2B6h as 694. Any other field writes 10h
        // + i in decimal, so field 0 is written as 16.
        const int v = fields[i] == QLatin1String("PSU1CurrentALARM low") ? 0x3A5
                      : fields[i] == QLatin1String("PSU1CurrentOKAY low") ? 0x2B6
                                                                          : 0x10 + i;
        line += QByteArray::number(v) + ',';
    }
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Every value is followed by a comma, the last one included, and the line ends with CRLF.
    QCOMPARE(saved.readAll(), line + "\r\n");

    // READ: field i of a whole limit holds 40h + i; the supply currents 1C7h and 0D8h.
    QVector<int> codes(fields.size());
    // Fresh codes 40h + i, so any value left over from the apply above would show as a mismatch.
    for (int i = 0; i < fields.size(); ++i)
        codes[i] = 0x40 + i;
    // Read back, these combine to 01C7h = 455 and 00D8h = 216.
    const QMap<QString, int> supplyRead = {{"PSU1CurrentALARM low", 0xC7}, {"PSU1CurrentALARM high", 0x01},
                                           {"PSU1CurrentOKAY low", 0xD8}, {"PSU1CurrentOKAY high", 0x00}};
    for (int i = 0; i < fields.size(); ++i)
        codes[i] = supplyRead.value(fields[i], codes[i]);
    // The scripted device answers the next read with these codes.
    rig.limits.setCodes(codes);
    Form_K22713->btn_read_device->click();
    QCOMPARE(memoLines().last(), QStringLiteral("okay"));
    for (int i = 0; i < fields.size(); ++i)
        if (!fields[i].contains(QLatin1Char(' ')))
            QVERIFY2(upDown(QStringLiteral("upDown") + fields[i])->position() == 0x40 + i, qPrintable(fields[i]));
    QCOMPARE(upDown(alarm)->position(), 0x1C7);
    QCOMPARE(upDown(okay)->position(), 0xD8);
}

void TestK22713Exchange::readAppliesDeviceSet_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("lastDelay");  // the model's last carried delay
    // The last delay field sits just before the two supply high bytes.
    QTest::newRow("VLM3382") << 1 << QStringLiteral("upDownOUT06Delay");
    QTest::newRow("VLM3361") << 2 << QStringLiteral("upDownOUT12Delay");
    QTest::newRow("VLM3374") << 3 << QStringLiteral("upDownOUT08Delay");
}

void TestK22713Exchange::readAppliesDeviceSet()
{
    QFETCH(int, variant);
    QFETCH(QString, lastDelay);
    Rig rig(variant);
    // Distinct codes mean any swapped field would land on the wrong up-down.
    const QVector<int> codes = distinctCodes(variant);
    rig.limits.setCodes(codes);
    const QMap<QString, QString> before = snapshot();

    Form_K22713->btn_read_device->click();

    const int n = codes.size();
    // Reply length is 12 + 3n. For VLM3374, n = 34 gives 114; these are the same lengths
    // readFailureChangesNothing_data uses for the three models.
    const int N = 12 + 3 * n;
    const QString reply = QString::fromLatin1(TLimitsFrame::reply(LimitsDevice::hexPayload(codes)));
    // Four memo lines: the raw buffer, the received text, the part copied from character 12 on,
    // and okay. Each text is framed by underscores.
    QCOMPARE(memoLines(), (QStringList{QStringLiteral("error?(OK), buffer(%1):_").arg(N) + reply + QLatin1Char('_'),
                                       QStringLiteral("received(%1):_").arg(N) + reply + QLatin1Char('_'),
                                       QStringLiteral("copied(%1):_").arg(N - 12) + reply.mid(12) + QLatin1Char('_'),
                                       QStringLiteral("okay")}));
    // A read sends only the readLimits request.
    QCOMPARE(rig.device.frames(), (QList<QByteArray>{QByteArray("\x02readLimits\x03")}));
    // A single entry means exactly one frame was sent, and both buttons were disabled when it
    // arrived.
    QCOMPARE(rig.buttonsDuringExchange, QList<bool>{false});
    QVERIFY(rig.buttonsEnabled());
    // Every line the exchange opened is freed again.
    QCOMPARE(rig.fx.services.line.created, rig.fx.services.line.freed);

    QCOMPARE(upDown(QStringLiteral("upDownTempALARM"))->position(), 100);
    // Code 100 shows as 70,0C and 101 as 70,5C, so one step is half a degree and a comma is the
    // decimal separator.
    QCOMPARE(editText(QStringLiteral("editBoxTempALARM")), QStringLiteral("70,0C"));
    QCOMPARE(editText(QStringLiteral("editBoxTempOKAY")), QStringLiteral("70,5C"));
    QCOMPARE(upDown(QStringLiteral("upDownVoltageALARM_low"))->position(), 105);
    // Field 5 holds code 105, shown as 10,5V: one step per tenth of a volt.
    QCOMPARE(editText(QStringLiteral("editBoxVoltageALARM_low")), QStringLiteral("10,5V"));
    QCOMPARE(upDown(Supervision::SupplyAlarm)->position(), 500);
    // Supply 500 shows as 50,0A, one step per tenth of an ampere.
    QCOMPARE(editText(QStringLiteral("editBoxPSU1CurrentALARM")), QStringLiteral("50,0A"));
    QCOMPARE(upDown(Supervision::SupplyOkay)->position(), 300);
    QCOMPARE(editText(QStringLiteral("editBoxPSU1CurrentOKAY")), QStringLiteral("30,0A"));
    // The last delay is third from the end, so its code is 100 + n - 3. For VLM3361, n = 46 gives
    // 143.
    QCOMPARE(upDown(lastDelay)->position(), 100 + n - 3);
    QCOMPARE(editText(QString(lastDelay).replace(QLatin1String("upDown"), QLatin1String("editBox"))),
             QStringLiteral("%1s").arg(100 + n - 3));
    // Not carried: coarse arrows, PSU 2, the shutdown delay, outputs beyond the model.
    for (const char* name : {"upDownPSU1CurrentALARMdec", "upDownPSU1CurrentOKAYdec", "upDownPSU2CurrentALARM",
                             "upDownShutdownDelay", "editBoxShutdownDelay"})
        QCOMPARE(snapshot().value(QLatin1String(name)), before.value(QLatin1String(name)));
    // Only VLM3382 carries output voltages, so the other models leave them untouched.
    if (variant != 1)
        QCOMPARE(snapshot().value(QStringLiteral("upDownVoltageOUT_1_ALARM_high")), before.value(QStringLiteral("upDownVoltageOUT_1_ALARM_high")));
    // VLM3374 carries eight outputs, so output 9 keeps its value.
    if (variant == 3)
        QCOMPARE(snapshot().value(QStringLiteral("upDownOUT09CurrentALARM")), before.value(QStringLiteral("upDownOUT09CurrentALARM")));
}

void TestK22713Exchange::readFailureChangesNothing_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("memo");
    for (int v = 1; v <= 3; ++v) {
        // Reply lengths 12 + 3n for n = 52, 46 and 34.
        const int N = v == 1 ? 168 : v == 2 ? 150 : 114;
        const QString m = Supervision::modelCode(v) + QLatin1Char(' ');
        // A timed-out receive reports an empty buffer between two underscores.
        const QString timedOut = QStringLiteral("error?(Operation timed out), buffer(0):__");
        QTest::newRow(qPrintable(m + QStringLiteral("silent")))
            << v << QStringLiteral("silent") << QStringList{timedOut, QStringLiteral("request failed (length error)")};
        QTest::newRow(qPrintable(m + QStringLiteral("short")))
            << v << QStringLiteral("short") << QStringList{timedOut, QStringLiteral("request failed (length error)")};
        // A reply with a wrongly cased prefix is refused right after the buffer line, before any
        // received line.
        QTest::newRow(qPrintable(m + QStringLiteral("word case")))
            << v << QStringLiteral("word case")
            << QStringList{QStringLiteral("error?(OK), buffer(%1):_").arg(N), QStringLiteral("request failed (format error)")};
        // A bad separator gets through the received and copied lines and is refused only when the
        // payload is parsed.
        QTest::newRow(qPrintable(m + QStringLiteral("separator")))
            << v << QStringLiteral("separator")
            << QStringList{QStringLiteral("error?(OK), buffer(%1):_").arg(N), QStringLiteral("received(%1):_").arg(N),
                           QStringLiteral("copied(%1):_").arg(N - 12), QStringLiteral("request failed (format error)")};
        // One field too many is refused straight after the buffer line.
        QTest::newRow(qPrintable(m + QStringLiteral("long")))
            << v << QStringLiteral("long")
            << QStringList{QStringLiteral("error?(OK), buffer(%1):_").arg(N), QStringLiteral("request failed (format error)")};
        // A missing port reports the system error twice, then names it in the failure line.
        QTest::newRow(qPrintable(m + QStringLiteral("port error")))
            << v << QStringLiteral("port error")
            << QStringList{QStringLiteral("error?(No such file or directory), buffer(0):__"),
                           QStringLiteral("error(No such file or directory), buffer(0):__"),
                           QStringLiteral("request failed (No such file or directory)")};
    }
}

void TestK22713Exchange::readFailureChangesNothing()
{
    QFETCH(int, variant);
    QFETCH(QString, kind);
    QFETCH(QStringList, memo);
    Rig rig(variant);
    rig.limits.setCodes(distinctCodes(variant));
    // The payload the scripted device would send unchanged; the faults below are built from it.
    const QByteArray good = rig.limits.payload();
    if (kind == QLatin1String("silent"))
        rig.device.setFault(Fault::Silence);
    else if (kind == QLatin1String("short"))
        rig.device.setFault(Fault::Short);
    else if (kind == QLatin1String("word case"))
        rig.limits.setRawReplyContent("SendLimits:" + good);
    else if (kind == QLatin1String("separator"))
        rig.limits.setRawPayload(QByteArray(good).replace(5, 1, "."));
    else if (kind == QLatin1String("long"))
        rig.limits.setRawPayload(good + ",00");
    else if (kind == QLatin1String("port error"))
        rig.fx.services.line.existingPorts.remove(QStringLiteral("COM3"));
    const QMap<QString, QString> before = snapshot();

    Form_K22713->btn_read_device->click();

    const QStringList lines = memoLines();
    // Line counts must match exactly; each line is then compared only by its start, as the
    // expected texts stop before the raw data.
    QCOMPARE(lines.size(), memo.size());
    for (int i = 0; i < memo.size(); ++i)
        QVERIFY2(lines.at(i).startsWith(memo.at(i)), qPrintable(lines.at(i)));
    // A failed read leaves every position and edit as it was.
    QCOMPARE(snapshot(), before);
    QVERIFY(rig.fx.services.messages.isEmpty());  // all of it in the memo
    QVERIFY(rig.buttonsEnabled());
    // Even on failure, every line opened is freed.
    QCOMPARE(rig.fx.services.line.created, rig.fx.services.line.freed);
}

void TestK22713Exchange::deviceValuesTakenAsTheyStand()
{
    // No range or order test on device values; the temperature pair (bound to its edits)
    // is brought into Min..Max when shown and sent back so; a high byte of 80h makes the
    // supply current negative.
    Rig rig(3);
    QVector<int> codes = distinctCodes(3);
    // Code 200 shows as 80,0C, but the bound up-down clamps to its Max of 120.
    codes[0] = 200;   // temperature ALARM above 120
    codes[1] = 0;
    // The voltage is not clamped: the up-down holds 255 and the edit shows 25,5V.
    codes[2] = 0xFF;  // PSU voltage 25,5V, above Max 140
    codes[6] = 0x10;
    // In VLM3374 the supply ALARM bytes are fields 6 and 32. 8010h = 32784 is read as the signed
    // 16-bit value -32752.
    codes[32] = 0x80;
    codes[8] = 5;    // OUT01 ALARM below OKAY
    // ALARM below OKAY is taken without any order test.
    codes[9] = 40;
    rig.limits.setCodes(codes);
    Form_K22713->btn_read_device->click();
    QCOMPARE(memoLines().last(), QStringLiteral("okay"));
    QCOMPARE(editText(QStringLiteral("editBoxTempALARM")), QStringLiteral("80,0C"));
    QCOMPARE(upDown(QStringLiteral("upDownTempALARM"))->position(), 120);
    QCOMPARE(editText(QStringLiteral("editBoxVoltageALARM_high")), QStringLiteral("25,5V"));
    QCOMPARE(upDown(QStringLiteral("upDownVoltageALARM_high"))->position(), 255);
    QCOMPARE(upDown(QStringLiteral("upDownOUT01CurrentALARM"))->position(), 5);
    QCOMPARE(upDown(Supervision::SupplyAlarm)->position(), -32752);

    // Writing back sends the clamped temperature 120, the voltage 255 unchanged and the supply
    // bytes 10h and 80h as they came.
    Form_K22713->btn_write_device->click();
    QCOMPARE(memoLines().last(), QStringLiteral("okay"));
    const QVector<int> back = rig.limits.codes();
    QCOMPARE(back.at(0), 120);
    QCOMPARE(back.at(2), 0xFF);
    QCOMPARE(back.at(6), 0x10);
    QCOMPARE(back.at(32), 0x80);
}

void TestK22713Exchange::firstApplySendsModelDefaults_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("VLM3382") << 1
                             << QByteArray("32,28,84,7E,72,6C,"
                                           "84,7E,72,6C,84,7E,72,6C,84,7E,72,6C,84,7E,72,6C,84,7E,72,6C,84,7E,72,6C,"
                                           "FA,C8,5A,4B,5A,4B,5A,4B,5A,4B,5A,4B,5A,4B,01,02,03,04,05,06,00,00");
    QTest::newRow("VLM3361") << 2
                             << QByteArray("32,28,84,7E,72,6C,FA,C8,"
                                           "55,50,55,50,55,50,55,50,55,50,55,50,55,50,55,50,55,50,55,50,55,50,55,50,"
                                           "01,02,03,04,01,02,03,04,01,02,03,04,00,00");
    QTest::newRow("VLM3374") << 3
                             << QByteArray("32,28,84,7E,72,6C,FA,C8,"
                                           "2D,28,2D,28,2D,28,2D,28,2D,28,2D,28,2D,28,2D,28,"
                                           "01,02,03,04,01,02,03,04,00,00");
}

// A window fresh from program start, set up for its model, sends the form values and the
// model's defaults exactly.
void TestK22713Exchange::firstApplySendsModelDefaults()
{
    QFETCH(int, variant);
    QFETCH(QByteArray, payload);
    Rig rig(variant);
    Form_K22713->btn_write_device->click();
    QCOMPARE(rig.device.frames(), QList<QByteArray>{QByteArray("\x02setLimits:") + payload + QByteArray("\x03")});
    QCOMPARE(memoLines().last(), QStringLiteral("okay"));
}

void TestK22713Exchange::applySendsWindowSet_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("lowField");
    QTest::addColumn<int>("highField");
    // Frame length is 11 + 3n: 167, 149 and 113 for n = 52, 46 and 34. The two field columns give
    // the supply ALARM's low and high byte positions, with OKAY one field after each.
    QTest::newRow("VLM3382") << 1 << 167 << 30 << 50;
    QTest::newRow("VLM3361") << 2 << 149 << 6 << 44;
    QTest::newRow("VLM3374") << 3 << 113 << 6 << 32;
}

void TestK22713Exchange::applySendsWindowSet()
{
    QFETCH(int, variant);
    QFETCH(int, length);
    QFETCH(int, lowField);
    QFETCH(int, highField);
    Rig rig(variant);
    // 500 = 01F4h, so the low byte field holds F4h and the high byte field 01h.
    upDown(Supervision::SupplyAlarm)->setPosition(500);
    upDown(QStringLiteral("upDownTempOKAY"))->setPosition(41);

    Form_K22713->btn_write_device->click();

    QCOMPARE(rig.device.frames().size(), 1);
    const QByteArray frame = rig.device.frames().first();
    QCOMPARE(frame.size(), length);
    const QString shown = QString::fromLatin1(frame);
    // Three memo lines: the length and the frame, the acknowledge echoing the frame, and okay.
    QCOMPARE(memoLines(), (QStringList{QStringLiteral("(%1)_").arg(length) + shown + QLatin1Char('_'),
                                       QStringLiteral("ACK received: ") + shown, QStringLiteral("okay")}));
    QCOMPARE(rig.buttonsDuringExchange, QList<bool>{false});
    QVERIFY(rig.buttonsEnabled());
    const QVector<int> stored = rig.limits.codes();
    // TempALARM keeps its set-up value 50, and the supply OKAY keeps 200, sent as low byte 200 and
    // high byte 0.
    QCOMPARE(stored.at(0), 50);
    QCOMPARE(stored.at(1), 41);
    QCOMPARE(stored.at(lowField), 0xF4);
    QCOMPARE(stored.at(highField), 0x01);
    QCOMPARE(stored.at(lowField + 1), 200);
    QCOMPARE(stored.at(highField + 1), 0);

    // What was sent reads back as the same set.
    Form_K22713->updateLimitEdits();
    const QMap<QString, QString> before = snapshot();
    Form_K22713->btn_read_device->click();
    QCOMPARE(memoLines().last(), QStringLiteral("okay"));
    // The device stored what was sent, so reading it back changes nothing in the window.
    QCOMPARE(snapshot(), before);
}

void TestK22713Exchange::applyWithoutAcknowledge_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("portText");
    QTest::newRow("silent") << int(Fault::Silence) << QStringLiteral("OK");
    QTest::newRow("wrong byte") << int(Fault::WrongAck) << QStringLiteral("OK");
    // A fault of -1 stands for the port-error case rather than a device fault.
    QTest::newRow("port error") << -1 << QStringLiteral("No such file or directory");
}

void TestK22713Exchange::applyWithoutAcknowledge()
{
    QFETCH(int, fault);
    QFETCH(QString, portText);
    Rig rig(2);
    if (fault < 0)
        rig.fx.services.line.existingPorts.remove(QStringLiteral("COM3"));
    else
        rig.device.setFault(Fault(fault));
    const QMap<QString, QString> before = snapshot();
    // The frame the window should send for VLM3361's starting set.
    const QByteArray frame = Supervision::buildCommand(2, supervisionModelStore(2));

    Form_K22713->btn_write_device->click();

    const QString shown = QString::fromLatin1(frame);
    // With no acknowledge, the memo shows the sent frame, a timeout echoing it, and the port's
    // status text. A wrong acknowledge byte reports the same as silence.
    QCOMPARE(memoLines(), (QStringList{QStringLiteral("(149)_") + shown + QLatin1Char('_'), QStringLiteral("timeout --- ") + shown,
                                       QStringLiteral("timeout (") + portText + QLatin1Char(')')}));
    // The window keeps its values when the device does not acknowledge.
    QCOMPARE(snapshot(), before);
    QVERIFY(rig.buttonsEnabled());
}

void TestK22713Exchange::loadFile_data()
{
    QTest::addColumn<int>("variant");
    // The other content values are written to the file as they stand.
    QTest::addColumn<QByteArray>("content");  // "<missing>": no such file; "<cancel>": dialog cancelled
    QTest::addColumn<QString>("memo");        // the line the load adds, if any
    QTest::addColumn<QString>("exception");   // the start of the reported exception, if any
    QTest::addColumn<bool>("applied");

    // Valid files: every carried value differs from the defaults and keeps the orders.
    auto valid = [](int v) {
        // Each value is derived from the model's starting positions.
        const TLimitMap s = supervisionModelStore(v);
        QByteArray f;
        for (const QString& n : TLimitsConfigFile::fileOrder(v)) {
            int p = s.position(n);
            // Delays step up by one, with 60 wrapping to 0 so they stay within 0..60. Temperatures
            // and currents step down by 3, everything else by 1, so the orders hold. TempALARM 50
            // becomes 47, shown as 43,5C.
            if (n.contains(QLatin1String("Delay")))
                p = p == 60 ? 0 : p + 1;
            else if (n.contains(QLatin1String("Temp")) || n.contains(QLatin1String("Current")))
                p -= 3;
            else
                p -= 1;
            f += QByteArray::number(p) + ',';
        }
        // Written like a save: a comma after each value and a closing CRLF.
        return f + "\r\n";
    };
    const QByteArray v3374 = valid(3);
    QTest::newRow("VLM3374 valid") << 3 << v3374 << QString() << QString() << true;
    QTest::newRow("VLM3382 valid") << 1 << valid(1) << QString() << QString() << true;
    // Text after the last comma is accepted and ignored.
    QTest::newRow("VLM3361 valid, notes after the last comma") << 2 << valid(2) + "notes\r\nmore" << QString() << QString() << true;
    // Reported counts are one above the values written: VLM3361's 44 values report as 45, and
    // VLM3374's 32 as 33.
    QTest::newRow("VLM3374 given a VLM3361 file") << 3 << valid(2) << QStringLiteral("error: file data count is 45, should be 33.")
                                                  << QString() << false;
    QTest::newRow("VLM3382 given a VLM3374 file") << 1 << v3374 << QStringLiteral("error: file data count is 33, should be 51.")
                                                  << QString() << false;
    // Dropping the closing comma and CRLF leaves the count at 32.
    QTest::newRow("VLM3374 without the final comma")
        << 3 << v3374.left(v3374.size() - 3) << QStringLiteral("error: file data count is 32, should be 33.") << QString() << false;
    // The first value is TempALARM, and 121 is one past its Max of 120.
    QTest::newRow("VLM3374 out of range") << 3 << QByteArray(v3374).replace(0, 2, "121")
                                          << QStringLiteral("error: value(s) out of range") << QString() << false;
    // 37 equals the file's TempOKAY (40 - 3), so ALARM is no longer above OKAY.
    QTest::newRow("VLM3374 out of sequence") << 3 << QByteArray(v3374).replace(0, 2, "37")
                                             << QStringLiteral("error: value(s) out of sequence") << QString() << false;
    // The last value's digit becomes x. This is reported as an exception starting with a quote,
    // with no memo line, even though the first value is also out of range.
    QTest::newRow("VLM3374 letter in a value, after a range error")
        << 3 << QByteArray(v3374).replace(v3374.size() - 4, 1, "x").replace(0, 2, "121") << QString()
        << QStringLiteral("\"") << false;
    QTest::newRow("VLM3374 file cannot be read") << 3 << QByteArray("<missing>") << QString() << QStringLiteral("could not read file")
                                                 << false;
    // A device path is refused as not a regular file.
    QTest::newRow("VLM3374 device chosen as the file") << 3 << QByteArray("<device>") << QString()
                                                      << QStringLiteral("could not read file /dev/null (not a regular file)") << false;
    // An empty dialog answer means cancelled: no memo line, no exception, nothing applied.
    QTest::newRow("VLM3374 dialog cancelled") << 3 << QByteArray("<cancel>") << QString() << QString() << false;
}

void TestK22713Exchange::loadFile()
{
    QFETCH(int, variant);
    QFETCH(QByteArray, content);
    QFETCH(QString, memo);
    QFETCH(QString, exception);
    QFETCH(bool, applied);
    Rig rig(variant);
    QTemporaryDir dir;
    // The file name ends in the model code, as the dialog filter expects.
    const QString path = dir.filePath(QStringLiteral("limits.") + Supervision::modelCode(variant));
    if (content == "<cancel>") {
        rig.fx.services.openAnswers.enqueue(QString());
    } else if (content == "<device>") {
        rig.fx.services.openAnswers.enqueue(QStringLiteral("/dev/null"));
    } else {
        rig.fx.services.openAnswers.enqueue(path);
        if (content != "<missing>") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
    }
    const QMap<QString, QString> before = snapshot();

    Form_K22713->btn_Load_Config->click();

    // Each load opens the dialog with one filter for the model's extension.
    QCOMPARE(rig.fx.services.dialogFilters, QStringList{QStringLiteral("TARVIK-config|*.") + Supervision::modelCode(variant)});
    QCOMPARE(memoLines(), memo.isEmpty() ? QStringList() : QStringList{memo});
    if (exception.isEmpty()) {
        QVERIFY(rig.fx.services.exceptions.isEmpty());
    } else {
        QCOMPARE(rig.fx.services.exceptions.size(), 1);
        QVERIFY2(rig.fx.services.exceptions.first().startsWith(exception), qPrintable(rig.fx.services.exceptions.first()));
    }
    // Every refused or cancelled load leaves the window unchanged.
    if (!applied) {
        QCOMPARE(snapshot(), before);
        return;
    }
    // Every value of the file is in its up-down and shown.
    const QList<QByteArray> items = content.split(',');
    const QStringList order = TLimitsConfigFile::fileOrder(variant);
    for (int i = 0; i < order.size(); ++i)
        QCOMPARE(upDown(order.at(i))->position(), items.at(i).toInt());
    QVERIFY(snapshot().value(QStringLiteral("editBoxTempALARM")) != before.value(QStringLiteral("editBoxTempALARM")));
    // TempALARM 47 from the file shows as 43,5C.
    QCOMPARE(editText(QStringLiteral("editBoxTempALARM")), QStringLiteral("43,5C"));
    // No serial line is created during the load.
    QVERIFY(rig.fx.services.line.created == 0);  // a load never talks to the device
}

void TestK22713Exchange::saveThenLoad_data()
{
    QTest::addColumn<int>("variant");
    QTest::newRow("VLM3382") << 1;
    QTest::newRow("VLM3361") << 2;
    QTest::newRow("VLM3374") << 3;
}

void TestK22713Exchange::saveThenLoad()
{
    QFETCH(int, variant);
    Rig rig(variant);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("set"));
    // Saves the supply ALARM at its Max and OUT01 delay at 0, so both ends of a range travel
    // through the file.
    const int supplyMax = upDown(Supervision::SupplyAlarm)->max();
    upDown(Supervision::SupplyAlarm)->setPosition(supplyMax);
    upDown(QStringLiteral("upDownOUT01Delay"))->setPosition(0);
    Form_K22713->updateLimitEdits();
    const QMap<QString, QString> saved = snapshot();

    rig.fx.services.saveAnswers.enqueue(path);
    Form_K22713->btn_Save_Config->click();
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray content = f.readAll();
    // One comma per value, the last one included.
    QCOMPARE(content.count(','), TLimitsConfigFile::valueCount(variant));
    QVERIFY(content.endsWith(",\r\n"));
    // The supply is written whole in decimal between two commas.
    QVERIFY(content.contains(',' + QByteArray::number(supplyMax) + ','));
    // A successful save writes nothing to the memo.
    QVERIFY(memoLines().isEmpty());

    // Change everything the file carries, then load it back.
    for (const QString& n : TLimitsConfigFile::fileOrder(variant))
        upDown(n)->setPosition(upDown(n)->position() - 1);
    Form_K22713->updateLimitEdits();
    rig.fx.services.openAnswers.enqueue(path);
    Form_K22713->btn_Load_Config->click();
    QVERIFY(memoLines().isEmpty());
    QCOMPARE(snapshot(), saved);

    // Device values outside the up-downs' bounds are saved as they are, and refused on load.
    QVector<int> codes = distinctCodes(variant);
    // 255 in VoltageALARM_high lies above the up-down's Max of 140.
    codes[2] = 0xFF;
    rig.limits.setCodes(codes);
    Form_K22713->btn_read_device->click();
    rig.fx.services.saveAnswers.enqueue(path);
    Form_K22713->btn_Save_Config->click();
    QFile g(path);
    QVERIFY(g.open(QIODevice::ReadOnly));
    // The device value is saved as read, without clamping.
    QVERIFY(g.readAll().split(',').at(2) == "255");
    const QMap<QString, QString> beforeLoad = snapshot();
    rig.fx.services.openAnswers.enqueue(path);
    Form_K22713->btn_Load_Config->click();
    // The file's own out-of-range value is refused, and the window stays as read.
    QCOMPARE(memoLines().last(), QStringLiteral("error: value(s) out of range"));
    QCOMPARE(snapshot(), beforeLoad);
}

namespace {

QList<QPoint> times(int n, QPoint range)
{
    // n copies of one Min..Max range; x holds Min and y holds Max.
    return QList<QPoint>(n, range);
}

// The up-downs of a model's file, in file order.
QStringList fileUpDowns(int variant)
{
    QStringList names;
    // The loop variable is a copy, so removing " low" leaves the payload list alone. For example,
    // "PSU1CurrentALARM low" becomes upDownPSU1CurrentALARM.
    for (QString f : payloadFields(variant))
        if (!f.endsWith(QLatin1String(" high")))
            names << QStringLiteral("upDown") + f.remove(QLatin1String(" low"));
    return names;
}

} // namespace

// The set a model's window starts with, and every value of its file at the ends of its
// range. The up-downs have the Min..Max of their form and set-up; the window saves each set
// in decimal and loads its own file back. One below Min or one above Max in any item of the
// file is refused as out of range.
void TestK22713Exchange::rangeEndsSaveAndLoad_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QList<QPoint>>("ranges");  // Min, Max of each value in file order
    QTest::addColumn<QByteArray>("initial");    // form values and the model's defaults
    QTest::addColumn<QByteArray>("low");        // the lowest values the orders allow
    QTest::addColumn<QByteArray>("high");       // the highest values the orders allow
    const QPoint temp(0, 120), volt(100, 140), delay(0, 60);
    // Four voltage limits must fall by at least one from ALARM_high through OKAY_high and OKAY_low
    // to ALARM_low.
    const QByteArray lowVolt = "103,102,101,100,", highVolt = "140,139,138,137,";
    // Ranges cover 2 temperatures, 28 voltages, 2 supply values, 12 output currents and 6 delays:
    // 50 items, the VLM3382 file count.
    QTest::newRow("VLM3382") << 1
                             << times(2, temp) + times(28, volt) + QList<QPoint>{{5, 750}, {5, 570}} + times(12, {5, 150}) +
                                    times(6, delay)
                             << "50,40,132,126,114,108," + QByteArray("132,126,114,108,").repeated(6) + "250,200," +
                                    QByteArray("90,75,").repeated(6) + "1,2,3,4,5,6,"
                             << "1,0," + lowVolt.repeated(7) + "6,5," + QByteArray("6,5,").repeated(6) + QByteArray("0,").repeated(6)
                             << "120,119," + highVolt.repeated(7) + "750,570," + QByteArray("150,149,").repeated(6) +
                                    QByteArray("60,").repeated(6);
    // 2 + 4 + 2 + 24 + 12 = 44 items for VLM3361.
    QTest::newRow("VLM3361") << 2
                             << times(2, temp) + times(4, volt) + QList<QPoint>{{5, 400}, {5, 350}} + times(24, {5, 90}) +
                                    times(12, delay)
                             << "50,40,132,126,114,108,250,200," + QByteArray("85,80,").repeated(12) + "1,2,3,4,1,2,3,4,1,2,3,4,"
                             << "1,0," + lowVolt + "6,5," + QByteArray("6,5,").repeated(12) + QByteArray("0,").repeated(12)
                             << "120,119," + highVolt + "400,350," + QByteArray("90,89,").repeated(12) + QByteArray("60,").repeated(12);
    // 2 + 4 + 4 + 14 + 8 = 32 items for VLM3374.
    QTest::newRow("VLM3374") << 3
                             << times(2, temp) + times(4, volt) + QList<QPoint>{{5, 300}, {5, 275}, {5, 50}, {5, 49}} +
                                    times(14, {5, 50}) + times(8, delay)
                             << "50,40,132,126,114,108,250,200," + QByteArray("45,40,").repeated(8) + "1,2,3,4,1,2,3,4,"
                             << "1,0," + lowVolt + "6,5," + QByteArray("6,5,").repeated(8) + QByteArray("0,").repeated(8)
                             << "120,119," + highVolt + "300,275," + QByteArray("50,49,").repeated(8) + QByteArray("60,").repeated(8);
}

void TestK22713Exchange::rangeEndsSaveAndLoad()
{
    QFETCH(int, variant);
    QFETCH(QList<QPoint>, ranges);
    QFETCH(QByteArray, initial);
    QFETCH(QByteArray, low);
    QFETCH(QByteArray, high);
    Rig rig(variant);
    const QStringList names = fileUpDowns(variant);
    // The range table must cover exactly the file's up-downs.
    QCOMPARE(names.size(), ranges.size());
    for (int i = 0; i < names.size(); ++i)
        QVERIFY2(QPoint(upDown(names[i])->min(), upDown(names[i])->max()) == ranges[i], qPrintable(names[i]));

    QTemporaryDir dir;
    // Only the first names.size() items are used, so the empty piece after the final comma is
    // ignored.
    auto setAll = [&names](const QByteArray& text) {
        const QList<QByteArray> items = text.split(',');
        for (int i = 0; i < names.size(); ++i)
            upDown(names[i])->setPosition(items[i].toInt());
        Form_K22713->updateLimitEdits();
    };
    // Clears the memo before each load, so the returned lines belong to this load alone.
    auto load = [&](const QByteArray& content) {
        const QString path = dir.filePath(QStringLiteral("load"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(path));
        f.close();
        rig.fx.services.openAnswers.enqueue(path);
        Form_K22713->memo_debug->clear();
        Form_K22713->btn_Load_Config->click();
        return memoLines();
    };

    // Each set saved byte for byte, then loaded back over another.
    for (const QByteArray& ends : {initial, low, high}) {
        // The starting set is saved as set-up left it; the low and high sets are applied first.
        if (ends != initial)
            setAll(ends);
        const QMap<QString, QString> saved = snapshot();
        const QString path = dir.filePath(QStringLiteral("ends"));
        rig.fx.services.saveAnswers.enqueue(path);
        Form_K22713->btn_Save_Config->click();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray content = f.readAll();
        // Compared byte for byte: decimal values, a comma after each, then CRLF.
        QCOMPARE(content, ends + "\r\n");
        // Loads over the opposite set, so a load that applied nothing would show.
        setAll(ends == low ? high : low);
        QCOMPARE(load(content), QStringList());
        QCOMPARE(snapshot(), saved);
    }

    // One step outside either end, item by item.
    const QMap<QString, QString> before = snapshot();
    for (int i = 0; i < ranges.size(); ++i)
        for (bool above : {false, true}) {
            QList<QByteArray> items = (above ? high : low).split(',');
            // One below Min from the low set, or one above Max from the high set; every other item
            // stays valid.
            items[i] = QByteArray::number(above ? ranges[i].y() + 1 : ranges[i].x() - 1);
            const QStringList memo = load(items.join(',') + "\r\n");
            QVERIFY2(memo == QStringList{QStringLiteral("error: value(s) out of range")},
                     qPrintable(names[i] + QLatin1Char(' ') + items[i] + QLatin1String(": ") + memo.join(QLatin1Char('|'))));
            // Every refused load leaves the window unchanged.
            QCOMPARE(snapshot(), before);
        }
}

void TestK22713Exchange::saveFailures()
{
    Rig rig(1);
    QTemporaryDir dir;
    // Cancelled: nothing written, nothing reported.
    rig.fx.services.saveAnswers.enqueue(QString());
    Form_K22713->btn_Save_Config->click();
    QVERIFY(rig.fx.services.exceptions.isEmpty());
    // A cancelled save writes no file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 0);

    // A failed write is reported: a missing directory, a directory in the file's place.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken")));
    rig.fx.services.saveAnswers.enqueue(dir.filePath(QStringLiteral("missing/dir/set")));
    rig.fx.services.saveAnswers.enqueue(dir.filePath(QStringLiteral("taken")));
    // Each save takes the next queued answer: first the missing directory, then the directory.
    Form_K22713->btn_Save_Config->click();
    Form_K22713->btn_Save_Config->click();
    QCOMPARE(rig.fx.services.exceptions.size(), 2);
    for (const QString& e : rig.fx.services.exceptions)
        QVERIFY2(e.startsWith(QStringLiteral("could not write file")), qPrintable(e));
    // The directory standing in the file's place survives the failed save.
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("taken"))).isDir());

    // A write that fails half-way leaves an existing file as it was. The process's file-size
    // limit stops the write after a few bytes, for root as for anyone else.
    const QString existing = dir.filePath(QStringLiteral("keep"));
    {
        QFile f(existing);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old,");
    }
    // Keeps the current limit so it can be put back.
    rlimit unlimited{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    rlimit small = unlimited;
    // 16 bytes keeps the four existing bytes but stops a full save part-way.
    small.rlim_cur = 16;
    // With SIGXFSZ ignored, exceeding the limit makes the write fail with an error instead of
    // ending the process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    rig.fx.services.saveAnswers.enqueue(existing);
    Form_K22713->btn_Save_Config->click();
    // Restored straight after the click, before any check. A failing QCOMPARE returns early and
    // would otherwise leave the limit in place for later tests.
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, previousHandler);
    QCOMPARE(rig.fx.services.exceptions.size(), 3);
    QVERIFY2(rig.fx.services.exceptions.last().startsWith(QStringLiteral("could not write file")),
             qPrintable(rig.fx.services.exceptions.last()));
    QFile f(existing);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("old,"));
    // The directory must hold only the original file afterwards.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep")});  // no half-written leftovers
}

void TestK22713Exchange::silentDeviceWaitsFiveSeconds()
{
    Rig rig(3);
    rig.device.setFault(Fault::Silence);
    // The virtual clock advances only as the exchange waits, so the wait is measured without real
    // delay.
    VirtualClock& clock = rig.fx.services.clock;
    qint64 start = clock.now;
    Form_K22713->btn_read_device->click();
    // A silent read advances the clock by exactly 5250 ms, and a write waits just as long below.
    QCOMPARE(clock.now - start, qint64(250 + 5000));
    QCOMPARE(memoLines().last(), QStringLiteral("request failed (length error)"));
    start = clock.now;
    Form_K22713->btn_write_device->click();
    QCOMPARE(clock.now - start, qint64(250 + 5000));
    // A write that gets no answer reports timeout with the port's OK status.
    QCOMPARE(memoLines().last(), QStringLiteral("timeout (OK)"));
}

void TestK22713Exchange::endToEndOverPseudoTerminal()
{
    // Through the real QSerialPort: read a VLM3361 set, change it, apply it.
    WindowsFixture fx;
    FramedDevice device;
    LimitsDevice limits(device, 2);
    // Serves the scripted device through a pseudo-terminal, so the window talks to it through a
    // real serial port.
    PtyDevice pty(&device);
    QVERIFY(pty.ok());
    fx.attach(pty, 25);  // a silent device costs 200 ms, not 5 s
    // Set-up runs after the line is attached.
    setUp(2);
    const QVector<int> codes = distinctCodes(2);
    limits.setCodes(codes);

    Form_K22713->btn_read_device->click();
    QCOMPARE(memoLines().last(), QStringLiteral("okay"));
    QCOMPARE(upDown(QStringLiteral("upDownTempALARM"))->position(), 100);
    QCOMPARE(upDown(Supervision::SupplyAlarm)->position(), 500);
    // 100 + 46 - 3 = 143, the last VLM3361 delay.
    QCOMPARE(upDown(QStringLiteral("upDownOUT12Delay"))->position(), 143);

    // 350 = 015Eh, so field 7 gets 5Eh and field 45 gets 01h. OUT01 delay is field 32, after 6
    // common fields, 2 supply bytes, 16 current fields for outputs 1 to 8 and 8 for outputs 9 to
    // 12.
    upDown(Supervision::SupplyOkay)->setPosition(350);
    upDown(QStringLiteral("upDownOUT01Delay"))->setPosition(0);
    Form_K22713->btn_write_device->click();
    QCOMPARE(memoLines().last(), QStringLiteral("okay"));
    QVector<int> expected = codes;
    expected[7] = 350 & 0xFF;
    expected[45] = 350 >> 8;
    expected[32] = 0;
    QCOMPARE(limits.codes(), expected);
    // Both buttons are enabled again after the real exchange.
    QVERIFY(Form_K22713->btn_read_device->isEnabled() && Form_K22713->btn_write_device->isEnabled());

    // A device that stays silent: the receive's own error shows first, nothing changes.
    device.setFault(Fault::Silence);
    const QMap<QString, QString> before = snapshot();
    Form_K22713->btn_read_device->click();
    const QStringList lines = memoLines();
    QCOMPARE(lines.last(), QStringLiteral("request failed (length error)"));
    // Over the real port, the line before the failure carries the port's own error text, not OK,
    // with an empty buffer.
    QVERIFY2(lines.at(lines.size() - 2).startsWith(QStringLiteral("error?(")) &&
                 lines.at(lines.size() - 2).endsWith(QStringLiteral("), buffer(0):__")) &&
                 !lines.at(lines.size() - 2).startsWith(QStringLiteral("error?(OK)")),
             qPrintable(lines.at(lines.size() - 2)));
    QCOMPARE(snapshot(), before);
    Form_K22713->btn_write_device->click();
    QCOMPARE(memoLines().last(), QStringLiteral("timeout (OK)"));
    // The failed write leaves the device's codes as they were.
    QCOMPARE(limits.codes(), expected);
}

// Runs the test class as the program's main.
QTEST_MAIN(TestK22713Exchange)
#include "test_k22713_exchange.moc"
