// Signed level fields of the R8049 and R6115 frames, without a window: which three
// characters a reply may carry for a level, and what they select.
#include "gain/gainengine.h"
#include "gain/r6115family.h"
#include "gain/unit_R8049.h"

#include <QtTest>

class TestLevelGainFrame : public QObject {
    Q_OBJECT
private slots:
    // Lengths include the framing. The frame read below is 11 bytes of lead-in, thirteen 4-byte
    // level fields, "0,0" and ETX: 11 + 52 + 3 + 1 = 67.
    void frameLengths();
    void levelField_data();
    void levelField();
    void levelsWrittenAsSignedFields();
};

void TestLevelGainFrame::frameLengths()
{
    QCOMPARE(r8049Panel().frame.length(), 89);
    QCOMPARE(r6115FamilyPanel(QStringLiteral("K21640"), {}).frame.length(), 67);
}

void TestLevelGainFrame::levelField_data()
{
    // One level field of the R6115 frame (stage n at offsets 11 + 4(n-1)), the others
    // "+00" and the limiter "+06". The lists: stage 1 "20" .. "-20", stage 2 (dim) "0",
    // "-2" .. "-40", stage 13 (limiter) "6", "0", "-3", "-6", "-9".
    QTest::addColumn<int>("stage");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<int>("index");  // -1: no selection, conversion error
    // The limiter list is "6", "0", "-3", "-6", "-9", so "+06" is index 0 and "-09" is index 4.
    // "-00" reads as the same step as "+00".
    QTest::newRow("limiter +06") << 13 << QByteArray("+06") << 0;
    QTest::newRow("limiter +00") << 13 << QByteArray("+00") << 1;
    QTest::newRow("limiter -00") << 13 << QByteArray("-00") << 1;
    QTest::newRow("limiter -03") << 13 << QByteArray("-03") << 2;
    QTest::newRow("limiter -09") << 13 << QByteArray("-09") << 4;
    QTest::newRow("limiter -02 names no step") << 13 << QByteArray("-02") << -1;
    QTest::newRow("limiter +99 names no step") << 13 << QByteArray("+99") << -1;
    QTest::newRow("limiter +07 above the first step") << 13 << QByteArray("+07") << -1;
    QTest::newRow("limiter -10 below the last step") << 13 << QByteArray("-10") << -1;
    // The sign is required. A digit, a blank or "$" in the first place is a conversion error, and
    // so is any blank or letter among the digits.
    QTest::newRow("limiter no sign") << 13 << QByteArray("006") << -1;
    QTest::newRow("limiter blank for the sign") << 13 << QByteArray(" 06") << -1;
    QTest::newRow("limiter hexadecimal") << 13 << QByteArray("$06") << -1;
    QTest::newRow("limiter leading blank") << 13 << QByteArray(" +6") << -1;
    QTest::newRow("limiter blank after sign") << 13 << QByteArray("+ 6") << -1;
    QTest::newRow("limiter trailing blank") << 13 << QByteArray("+6 ") << -1;
    QTest::newRow("limiter letters") << 13 << QByteArray("+0x") << -1;
    // On the 41-step list the index is 20 minus the level, so "-11" gives 31, and any level beyond
    // ±20 names no step.
    QTest::newRow("gain +20 first step") << 1 << QByteArray("+20") << 0;
    QTest::newRow("gain -20 last step") << 1 << QByteArray("-20") << 40;
    QTest::newRow("gain +21 above") << 1 << QByteArray("+21") << -1;
    QTest::newRow("gain -21 below") << 1 << QByteArray("-21") << -1;
    QTest::newRow("gain -11") << 1 << QByteArray("-11") << 31;
    QTest::newRow("gain blank for the sign") << 1 << QByteArray(" 05") << -1;
    QTest::newRow("gain blank for the sign of 0") << 1 << QByteArray(" 00") << -1;
    // The dim list falls in 2 dB steps from 0 to -40, so the index is minus half the level: "-38"
    // gives 19. An odd level such as "-41" falls between steps.
    QTest::newRow("dim +00 first step") << 2 << QByteArray("+00") << 0;
    QTest::newRow("dim -40 last step") << 2 << QByteArray("-40") << 20;
    QTest::newRow("dim +02 above") << 2 << QByteArray("+02") << -1;
    QTest::newRow("dim -42 below") << 2 << QByteArray("-42") << -1;
    QTest::newRow("dim -41 between steps") << 2 << QByteArray("-41") << -1;
    QTest::newRow("dim -38") << 2 << QByteArray("-38") << 19;
    QTest::newRow("dim blank for the sign") << 2 << QByteArray(" 00") << -1;
}

void TestLevelGainFrame::levelField()
{
    QFETCH(int, stage);
    QFETCH(QByteArray, field);
    QFETCH(int, index);
    const TGainPanelDesc d = r6115FamilyPanel(QStringLiteral("K21640"), {});
    // STX plus "sendGain__" is 11 bytes, so stage n's three characters start at 11 + 4(n-1). Stage
    // 13, the limiter, starts at 59.
    QByteArray reply = "\x02sendGain__+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+06,0,0\x03";
    reply.replace(11 + 4 * (stage - 1), 3, field);
    GainValues current = d.initialValues();
    // Pre-set to 3 so that a rejected field shows as -1 rather than as the old selection left in
    // place.
    current.stages[stage - 1] = 3;  // a selection the reply must not keep
    const GainReplyResult r = readGainReply(d, reply, current);
    // Status 4 means a field names no step, 0 means every field was taken. The values are checked
    // in both cases.
    QCOMPARE(r.status, index < 0 ? 4 : 0);
    // The other levels are taken over all the same: "+00" on the 41-step and dim lists,
    // "+06" on the limiter.
    QVector<int> expected{20, 0, 20, 20, 20, 20, 20, 20, 20, 0, 20, 20, 0};
    // Only the stage under test differs, holding -1 where its field was rejected.
    expected[stage - 1] = index;
    QCOMPARE(r.values.stages, expected);
}

void TestLevelGainFrame::levelsWrittenAsSignedFields()
{
    // The payload carries no framing, so stage n starts at 4(n-1) and the limiter, stage 13,
    // starts at 48.
    const TGainPanelDesc d = r8049Panel();
    // Each level is written as a sign and two digits with a leading zero. Index 29 on the 41-step
    // list is 20 - 29 = -9, written "-09". Index 20 on the dim list is -40, and index 4 on the
    // limiter list is -9.
    GainValues v = d.initialValues();
    v.stages[0] = 0;    // "20"
    v.stages[1] = 20;   // "-40"
    v.stages[2] = 29;   // "-9"
    v.stages[12] = 4;   // "-9"
    const QByteArray payload = buildGainPayload(d, v);
    QCOMPARE(payload.left(12), QByteArray("+20,-40,-09,"));
    QCOMPARE(payload.mid(48, 4), QByteArray("-09,"));
}

QTEST_MAIN(TestLevelGainFrame)
#include "test_levelgainframe.moc"
