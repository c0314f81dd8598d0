// Signed level fields of the R8049 and R6115 frames, without a window: which three
// characters a reply may carry for a level, and what they select.
#include "gain/gainengine.h"
#include "gain/r6115family.h"
#include "gain/unit_R8049.h"

#include <QtTest>

class TestLevelGainFrame : public QObject {
    Q_OBJECT
private slots:
    void frameLengths();
    void limiterField_data();
    void limiterField();
    void levelsWrittenAsSignedFields();
};

void TestLevelGainFrame::frameLengths()
{
    QCOMPARE(r8049Panel().frame.length(), 89);
    QCOMPARE(r6115FamilyPanel(QStringLiteral("K21640"), {}).frame.length(), 67);
}

void TestLevelGainFrame::limiterField_data()
{
    // The limiter's list: "6", "0", "-3", "-6", "-9"; the field is the last level of the
    // R6115 frame (offsets 59..61).
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<int>("index");  // -1: no selection, conversion error
    QTest::newRow("+06") << QByteArray("+06") << 0;
    QTest::newRow("+00") << QByteArray("+00") << 1;
    QTest::newRow("-00") << QByteArray("-00") << 1;
    QTest::newRow("-03") << QByteArray("-03") << 2;
    QTest::newRow("-09") << QByteArray("-09") << 4;
    QTest::newRow("-02 names no step") << QByteArray("-02") << -1;
    QTest::newRow("+99 names no step") << QByteArray("+99") << -1;
    QTest::newRow("no sign") << QByteArray("006") << -1;
    QTest::newRow("hexadecimal") << QByteArray("$06") << -1;
    QTest::newRow("leading blank") << QByteArray(" +6") << -1;
    QTest::newRow("blank after sign") << QByteArray("+ 6") << -1;
    QTest::newRow("trailing blank") << QByteArray("+6 ") << -1;
    QTest::newRow("letters") << QByteArray("+0x") << -1;
}

void TestLevelGainFrame::limiterField()
{
    QFETCH(QByteArray, field);
    QFETCH(int, index);
    const TGainPanelDesc d = r6115FamilyPanel(QStringLiteral("K21640"), {});
    QByteArray reply = "\x02sendGain__+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+06,0,0\x03";
    reply.replace(59, 3, field);
    GainValues current = d.initialValues();
    current.stages[12] = 3;  // a selection the reply must not keep
    const GainReplyResult r = readGainReply(d, reply, current);
    QCOMPARE(r.values.stages.at(12), index);
    QCOMPARE(r.status, index < 0 ? 4 : 0);
    // The other levels are taken over all the same: "+00" on the 41-step and dim lists.
    QCOMPARE(r.values.stages.mid(0, 3), (QVector<int>{20, 0, 20}));
}

void TestLevelGainFrame::levelsWrittenAsSignedFields()
{
    const TGainPanelDesc d = r8049Panel();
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
