// The signal processor's page frames and replies without a window: the chunk checksum,
// the page-data and page-read frames, and the page-read reply reader.

#include "upgrade/dspprotocol.h"

#include <QtTest>

namespace {
// STX, the 512 digits, the raw checksum byte, ETX.
QByteArray reply(const QByteArray& digits, quint8 checksum, char first = '\x02', char last = '\x03')
{
    // A reply frame is 1 + 512 + 1 + 1 = 515 bytes. The first and last arguments let a row replace
    // STX and ETX.
    return QByteArray(1, first) + digits + QByteArray(1, char(checksum)) + QByteArray(1, last);
}

// 512 zero digits with `pair` in place of byte `index`.
QByteArray zerosWith(int index, const QByteArray& pair)
{
    // Byte index n maps to digit positions 2 * n and 2 * n + 1.
    QByteArray d(512, '0');
    d.replace(2 * index, 2, pair);
    return d;
}
} // namespace

class TestDspProtocol : public QObject {
    Q_OBJECT
private slots:
    void chunkChecksums_data();
    void chunkChecksums();
    void pageDataPayloads();
    void framesRefuseWhatTheirFieldsCannotCarry();
    void pageReplies_data();
    void pageReplies();
    void streamComparison();
};

void TestDspProtocol::chunkChecksums_data()
{
    QTest::addColumn<QByteArray>("chunk");
    QTest::addColumn<int>("checksum");
    QByteArray ramp;
    for (int i = 0; i < 64; ++i)
        ramp.append(char(i));
    // Each expected checksum is the byte sum negated modulo 256. For example, 64 x FF sums to
    // 0x3FC0, whose low byte is C0, and 0x100 - 0xC0 = 0x40. The ramp sums to 2016 = 0x7E0, which
    // gives 0x20.
    QTest::newRow("64 x 00") << QByteArray(64, '\x00') << 0x00;
    QTest::newRow("64 x FF") << QByteArray(64, '\xFF') << 0x40;
    QTest::newRow("64 x 01") << QByteArray(64, '\x01') << 0xC0;
    QTest::newRow("00 to 3F") << ramp << 0x20;
    QTest::newRow("a single 01") << QByteArray(63, '\x00') + QByteArray(1, '\x01') << 0xFF;
}

void TestDspProtocol::chunkChecksums()
{
    QFETCH(QByteArray, chunk);
    QFETCH(int, checksum);
    QCOMPARE(int(chunkChecksum(chunk)), checksum);
}

void TestDspProtocol::pageDataPayloads()
{
    // A payload is 'pageData:_', the page as three hex digits, the chunk digit, 128 hex digits for
    // the 64 bytes and the two-digit checksum, separated by commas: 10 + 3 + 1 + 1 + 1 + 128 + 1 +
    // 2 = 147.
    const QByteArray ones = pageDataPayload(0x00A, 2, QByteArray(64, '\x01'));
    QCOMPARE(ones, QByteArray("pageData:_00A,2,") + QByteArray("01").repeated(64) + ",C0");
    QCOMPARE(ones.size(), 147);

    QByteArray mixed;
    for (int i = 0; i < 16; ++i)
        mixed.append("\xA5\x5A\x0F\xF0", 4);
    QCOMPARE(pageDataPayload(0xFFF, 3, mixed),
             QByteArray("pageData:_FFF,3,") + QByteArray("A55A0FF0").repeated(16) + ",20");
    QCOMPARE(pageDataPayload(0x123, 0, QByteArray(64, '\xFF')),
             QByteArray("pageData:_123,0,") + QByteArray("FF").repeated(64) + ",40");

    // A read frame is STX, 'pageRead__', the page as three upper-case hex digits, then ETX, with
    // no checksum.
    QCOMPARE(pageReadFrame(0), QByteArray("\x02pageRead__000\x03"));
    QCOMPARE(pageReadFrame(0x2B7), QByteArray("\x02pageRead__2B7\x03"));
    QCOMPARE(pageReadFrame(4095), QByteArray("\x02pageRead__FFF\x03"));
}

void TestDspProtocol::framesRefuseWhatTheirFieldsCannotCarry()
{
    // Page 4096 would need a fourth digit and change every frame's length.
    QVERIFY(pageDataPayload(0x1000, 0, QByteArray(64, '\x00')).isEmpty());
    // Only page 0 to 0xFFF, chunk 0 to 3 and exactly 64 bytes are accepted. Anything else yields
    // an empty array.
    QVERIFY(pageDataPayload(-1, 0, QByteArray(64, '\x00')).isEmpty());
    QVERIFY(pageDataPayload(0, 4, QByteArray(64, '\x00')).isEmpty());
    QVERIFY(pageDataPayload(0, -1, QByteArray(64, '\x00')).isEmpty());
    QVERIFY(pageDataPayload(0, 0, QByteArray(63, '\x00')).isEmpty());
    QVERIFY(pageDataPayload(0, 0, QByteArray(65, '\x00')).isEmpty());
    QVERIFY(pageReadFrame(0x1000).isEmpty());
    QVERIFY(pageReadFrame(-1).isEmpty());
}

void TestDspProtocol::pageReplies_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QStringList>("valErrors");
    const QByteArray zeros(512, '0');
    QByteArray a5(256, '\0');
    a5[0] = char(0xA5);

    // Each row's checksum byte makes all 515 bytes sum to a multiple of 256. STX 02, the 512 '0'
    // digits (0x6000) and ETX 03 sum to 0x6005, and adding 0xFB reaches 0x6100.
    QTest::newRow("all zero") << reply(zeros, 0xFB) << 0 << QByteArray(256, '\0') << QStringList();
    QTest::newRow("A5 first") << reply(zerosWith(0, "A5"), 0xE5) << 0 << a5 << QStringList();
    // Digits may be in either case, and 'A5' and 'a5' both give A5. Their checksums differ by 0x20
    // because 'A' and 'a' do.
    QTest::newRow("a5 first, lower case") << reply(zerosWith(0, "a5"), 0xC5) << 0 << a5 << QStringList();
    QByteArray fe(256, '\0');
    fe[255] = char(0xFE);
    QTest::newRow("fe last, lower case") << reply(zerosWith(255, "fe"), 0x90) << 0 << fe << QStringList();
    // Status 2 covers both a wrong checksum and a wrong length.
    QTest::newRow("checksum off by one") << reply(zeros, 0xFC) << 2 << QByteArray() << QStringList();
    QTest::newRow("one byte short") << reply(zeros, 0xFB).left(514) << 2 << QByteArray() << QStringList();
    QTest::newRow("nothing came") << QByteArray() << 2 << QByteArray() << QStringList();
    // A bad STX is a format fault, 3, even though its checksum balances: 'X' plus ETX is 0x5B,
    // which 0xA5 cancels.
    QTest::newRow("no STX") << reply(zeros, 0xA5, 'X') << 3 << QByteArray() << QStringList();
    QTest::newRow("no ETX") << reply(zeros, 0xFA, '\x02', '\x04') << 3 << QByteArray() << QStringList();
    // Swapping the last two bytes keeps both the sum and the length, so only the ETX check catches
    // it.
    QTest::newRow("ETX before the checksum") << reply(zeros, 0x03, '\x02', '\xFB') << 3 << QByteArray()
                                             << QStringList();
    // A pair that is no number leaves its line and the page unread.
    QTest::newRow("G1 in byte 5") << reply(zerosWith(5, "G1"), 0xE3) << 3 << QByteArray()
                                  << QStringList{"Val() error at pos: 3 in byte 5"};
    // Positions follow the group numbering, 3 for the first digit and 4 for the second, and each
    // message names the byte index.
    QTest::newRow("-1 in byte 7") << reply(zerosWith(7, "-1"), 0xFD) << 3 << QByteArray()
                                  << QStringList{"Val() error at pos: 3 in byte 7"};
    QTest::newRow("1G in byte 255") << reply(zerosWith(255, "1G"), 0xE3) << 3 << QByteArray()
                                    << QStringList{"Val() error at pos: 4 in byte 255"};
}

void TestDspProtocol::pageReplies()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(QByteArray, page);
    QFETCH(QStringList, valErrors);
    // Status 2 is the only one for which replyChecksumOk is false in these rows.
    QCOMPARE(replyChecksumOk(bytes), status != 2);
    // Every failing row expects an empty page.
    const PageReply r = readPageReply(bytes);
    QCOMPARE(r.status, status);
    QCOMPARE(r.page, page);
    QCOMPARE(r.valErrors, valErrors);
}

void TestDspProtocol::streamComparison()
{
    QVERIFY(streamsEqual(QByteArray("\x01\x02", 2), QByteArray("\x01\x02", 2)));
    QVERIFY(!streamsEqual(QByteArray("\x01\x02", 2), QByteArray("\x01\x03", 2)));
    // Streams of different length are unequal, even when one is a prefix of the other.
    QVERIFY(!streamsEqual(QByteArray("\x01\x02", 2), QByteArray("\x01", 1)));
    QVERIFY(streamsEqual(QByteArray(), QByteArray()));
}

QTEST_MAIN(TestDspProtocol)
#include "test_dspprotocol.moc"
