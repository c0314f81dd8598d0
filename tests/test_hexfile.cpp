// The Intel HEX reader and the statistics of an image.

#include "hexbuilder.h"
#include "recorder.h"
#include "upgrade/hexfile.h"

#include <QTemporaryDir>
#include <QtTest>

#include <vector>

namespace {
QByteArray lines(const QList<QByteArray>& l, const QByteArray& end = "\r\n")
{
    QByteArray out;
    for (const QByteArray& s : l)
        out += s + end;
    return out;
}

QString located(const char* what, int line)
{
    return QString::fromLatin1(what) + QStringLiteral("\rFile :\rfw.hex\rLine : ") + QString::number(line);
}

QByteArray d(std::initializer_list<int> bytes)
{
    QByteArray b;
    for (int x : bytes)
        b.append(char(x));
    return b;
}
} // namespace

class TestHexFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void reader_data();
    void reader();
    void storesBytesWhereTheRecordsSay_data();
    void storesBytesWhereTheRecordsSay();
    void overflowKeepsBytesBelowTheEnd();
    void missingAndEmptyFilesLeaveThePreviousImage();
    void endRecordStopsReading();
    void longLineWithoutLineEnd();
    void statisticsExample();
    void statisticsCountsEmptyPages_data();
    void statisticsCountsEmptyPages();
    void statisticsOfAFullImageStayInsideTheBuffer();

private:
    QTemporaryDir m_dir;
    QString path() const { return m_dir.filePath(QStringLiteral("fw.hex")); }
};

void TestHexFile::init()
{
    QVERIFY(m_dir.isValid());
}

// Every case: file text, result, whether the read was complete, the error boxes in order.
void TestHexFile::reader_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QStringList>("errors");

    const QByteArray data16 = hexRecord(0, 0x0100, QByteArray(16, 'a'));
    const QByteArray eof = hexEndRecord();

    QTest::newRow("empty file") << QByteArray() << 0 << false << QStringList{"unexpected end of file!"};
    QTest::newRow("only a line end") << QByteArray("\r\n") << 0 << false << QStringList{"unexpected end of file!"};
    QTest::newRow("data and end") << lines({data16, eof}) << 0x110 << true << QStringList();
    QTest::newRow("LF line ends") << lines({data16, eof}, "\n") << 0x110 << true << QStringList();
    QTest::newRow("CR line ends") << lines({data16, eof}, "\r") << 0x110 << true << QStringList();
    QTest::newRow("no line end after the end record") << data16 + "\r\n" + eof << 0x110 << true << QStringList();
    QTest::newRow("lower-case digits") << lines({data16.toLower(), eof.toLower()}) << 0x110 << true << QStringList();
    QTest::newRow("no end record: data kept, read incomplete")
        << lines({data16}) << 0x110 << false << QStringList{"unexpected end of file!"};
    QTest::newRow("highest end address, not the last")
        << lines({data16, hexRecord(0, 0x0000, d({1, 2})), eof}) << 0x110 << true << QStringList();
    QTest::newRow("byte count 0 yields its start address")
        << lines({hexRecord(0, 0x0400, QByteArray()), eof}) << 0x400 << true << QStringList();
    QTest::newRow("type 04 refused with file and line")
        << lines({data16, hexRecord(4, 0, d({0, 1})), eof}) << -1 << false
        << QStringList{located("Error in Hex-File!", 2)};
    QTest::newRow("type 05 refused")
        << lines({hexRecord(5, 0, d({0, 0, 0, 0})), eof}) << -1 << false
        << QStringList{located("Error in Hex-File!", 1)};
    QTest::newRow("type 03 read and ignored")
        << lines({hexRecord(3, 0, d({0x12, 0x34, 0x56, 0x78})), data16, eof}) << 0x110 << true << QStringList();
    QByteArray bad = data16;
    bad[bad.size() - 1] = bad.at(bad.size() - 1) == '0' ? '1' : '0';
    QTest::newRow("checksum error names file and line, empty lines counted")
        << QByteArray("\r\n  skipped\r\n;comment\r\n") + lines({bad, eof}) << -1 << false
        << QStringList{located("checksum error!", 4)};
    QTest::newRow("lines not starting with a colon skipped")
        << QByteArray(" ") + data16 + "\r\nx\r\n" + lines({eof}) << 0 << true << QStringList();
    QTest::newRow("non-hex character in a field")
        << lines({data16, ":10020000zz", eof}) << 0x110 << false << QStringList{"Error in Hex-File!"};
    QTest::newRow("field with no character left")
        << lines({data16, ":00000001"}) << 0x110 << false << QStringList{"Error in Hex-File!"};
    // 01 + 00 + 00 + 00 + FA = FB; a checksum cut to its one digit "5" still closes the sum.
    QTest::newRow("field cut short converts the characters present")
        << lines({":01000000FA5", eof}) << 1 << true << QStringList();
    QTest::newRow("record starting above 0x20000")
        << lines({data16, hexRecord(2, 0, d({0x20, 0x00})), hexRecord(0, 0x0001, d({1})), eof}) << 0x110 << false
        << QStringList{located("Buffer overflow!", 3)};
    QTest::newRow("record ending exactly at 0x1FFFF")
        << lines({hexRecord(2, 0, d({0x10, 0x00})), hexRecord(0, 0xFFF0, QByteArray(16, 'z')), eof}) << 0x20000
        << true << QStringList();
    QTest::newRow("record running past 0x1FFFF")
        << lines({data16, hexRecord(2, 0, d({0x10, 0x00})), hexRecord(0, 0xFFF8, QByteArray(16, 'z')), eof})
        << 0x110 << false << QStringList{located("Buffer overflow!", 3)};
    QTest::newRow("empty record at 0x20000 passes the address check")
        << lines({hexRecord(2, 0, d({0x20, 0x00})), hexRecord(0, 0x0000, QByteArray()), eof}) << 0x20000 << true
        << QStringList();
}

void TestHexFile::reader()
{
    QFETCH(QByteArray, text);
    QFETCH(int, result);
    QFETCH(bool, complete);
    QFETCH(QStringList, errors);
    RecordingServices services;
    QVERIFY(writeBytes(path(), text));
    std::vector<quint8> buffer(FlashBufferSize, 0);
    const HexLoadResult r = readHexImage(path(), buffer.data());
    QCOMPARE(r.byteCount, result);
    QCOMPARE(r.complete, complete);
    QCOMPARE(services.errors, errors);
    QCOMPARE(loadHexFile(path(), buffer.data()), result);
}

void TestHexFile::storesBytesWhereTheRecordsSay_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("address");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("plain") << lines({hexRecord(0, 0x1234, d({1, 2, 3})), hexEndRecord()}) << 0x1234 << d({1, 2, 3});
    QTest::newRow("segment 0x1000 and address 0x0010")
        << lines({hexRecord(2, 0, d({0x10, 0x00})), hexRecord(0, 0x0010, d({0xAB, 0xCD})), hexEndRecord()})
        << 0x10010 << d({0xAB, 0xCD});
    QTest::newRow("segment resets with every read")
        << lines({hexRecord(0, 0x0010, d({0x5A})), hexEndRecord()}) << 0x0010 << d({0x5A});
}

void TestHexFile::storesBytesWhereTheRecordsSay()
{
    QFETCH(QByteArray, text);
    QFETCH(int, address);
    QFETCH(QByteArray, bytes);
    RecordingServices services;
    std::vector<quint8> buffer(FlashBufferSize, 0);
    // A first read leaves a segment behind; the second file must not inherit it.
    QVERIFY(writeBytes(path(), lines({hexRecord(2, 0, d({0x10, 0x00})), hexEndRecord()})));
    QCOMPARE(loadHexFile(path(), buffer.data()), 0);
    QVERIFY(writeBytes(path(), text));
    QVERIFY(loadHexFile(path(), buffer.data()) > 0);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(buffer.data()) + address, int(bytes.size())), bytes);
    // Everything else is erased.
    int notErased = 0;
    for (quint8 b : buffer)
        notErased += b != 0xFF;
    QCOMPARE(notErased, int(bytes.size()));
}

void TestHexFile::overflowKeepsBytesBelowTheEnd()
{
    RecordingServices services;
    std::vector<quint8> buffer(FlashBufferSize, 0);
    QVERIFY(writeBytes(path(), lines({hexRecord(2, 0, d({0x10, 0x00})), hexRecord(0, 0xFFFE, d({1, 2, 3, 4})),
                                      hexEndRecord()})));
    QCOMPARE(loadHexFile(path(), buffer.data()), 0);  // the record never completed
    QCOMPARE(buffer[0x1FFFE], quint8(1));
    QCOMPARE(buffer[0x1FFFF], quint8(2));
    QCOMPARE(services.errors, QStringList{located("Buffer overflow!", 2)});
}

void TestHexFile::missingAndEmptyFilesLeaveThePreviousImage()
{
    RecordingServices services;
    std::vector<quint8> buffer(FlashBufferSize, 0x42);
    const QString missing = m_dir.filePath(QStringLiteral("nothere.hex"));
    QCOMPARE(loadHexFile(missing, buffer.data()), -1);
    QVERIFY(writeBytes(path(), QByteArray()));
    QCOMPARE(loadHexFile(path(), buffer.data()), 0);
    QCOMPARE(services.errors,
             (QStringList{QStringLiteral("File ") + missing + QStringLiteral(" not found!"), "unexpected end of file!"}));
    QCOMPARE(std::count(buffer.begin(), buffer.end(), quint8(0x42)), long(FlashBufferSize));
}

void TestHexFile::endRecordStopsReading()
{
    RecordingServices services;
    std::vector<quint8> buffer(FlashBufferSize, 0);
    QVERIFY(writeBytes(path(), lines({hexRecord(0, 0, d({7})), hexEndRecord(), "garbage", hexRecord(0, 0x100, d({9}))})));
    const HexLoadResult r = readHexImage(path(), buffer.data());
    QCOMPARE(r.byteCount, 1);
    QVERIFY(r.complete);
    QCOMPARE(buffer[0x100], quint8(0xFF));
    QVERIFY(services.errors.isEmpty());
}

void TestHexFile::longLineWithoutLineEnd()
{
    // Text far beyond the longest record after a sound record changes nothing.
    RecordingServices services;
    std::vector<quint8> buffer(FlashBufferSize, 0);
    QVERIFY(writeBytes(path(), hexRecord(0, 0, d({7})) + QByteArray(200000, 'Z') + "\n" + hexEndRecord()));
    const HexLoadResult r = readHexImage(path(), buffer.data());
    QCOMPARE(r.byteCount, 1);
    QVERIFY(r.complete);
}

void TestHexFile::statisticsExample()
{
    std::vector<quint8> buffer(FlashBufferSize, 0xFF);
    std::fill(buffer.begin(), buffer.begin() + 0x1234, quint8(0));
    QCOMPARE(hexStatistics(buffer.data(), 0x1234),
             (QStringList{"page size:           128", "byte count HEX:  $001234", "byte count DEZ:     4660",
                          "page count:           37", "empty page count:      0"}));
}

void TestHexFile::statisticsCountsEmptyPages_data()
{
    QTest::addColumn<int>("byteCount");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("empty");
    QTest::addColumn<int>("erasedBytes");
    // Data at byte 1 (page 0) and byte 0xFF (end of page 1); the examination of a page
    // stops at its first byte that holds data.
    QTest::newRow("four pages, two erased") << 0x180 << 4 << 2 << 1 + 127 + 128 + 128;
    QTest::newRow("multiple of 128 counts the page at the byte count") << 0x100 << 3 << 1 << 1 + 127 + 128;
}

void TestHexFile::statisticsCountsEmptyPages()
{
    QFETCH(int, byteCount);
    QFETCH(int, pages);
    QFETCH(int, empty);
    QFETCH(int, erasedBytes);
    std::vector<quint8> buffer(FlashBufferSize, 0xFF);
    buffer[1] = 0;
    buffer[0xFF] = 0;
    int erased = 0;
    const QStringList s = hexStatistics(buffer.data(), byteCount, [&] { ++erased; });
    QCOMPARE(s.at(3), QStringLiteral("page count:      ") + QString::number(pages).rightJustified(7));
    QCOMPARE(s.at(4), QStringLiteral("empty page count:") + QString::number(empty).rightJustified(7));
    QCOMPARE(erased, erasedBytes);
}

void TestHexFile::statisticsOfAFullImageStayInsideTheBuffer()
{
    // Exactly 128 KiB: the last page of the count begins past the buffer and is never read
    // (the sanitizer build would catch the read).
    std::vector<quint8> buffer(FlashBufferSize, 0x00);
    const QStringList s = hexStatistics(buffer.data(), FlashBufferSize);
    QCOMPARE(s.at(1), QStringLiteral("byte count HEX:  $020000"));
    QCOMPARE(s.at(2), QStringLiteral("byte count DEZ:   131072"));
    QCOMPARE(s.at(3), QStringLiteral("page count:         1025"));
    QCOMPARE(s.at(4), QStringLiteral("empty page count:      1"));
}

QTEST_GUILESS_MAIN(TestHexFile)
#include "test_hexfile.moc"
