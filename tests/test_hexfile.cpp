// The Intel HEX reader and the statistics of an image.

#include "hexbuilder.h"
#include "recorder.h"
#include "upgrade/hexfile.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QtTest>

#include <vector>

#include <sys/stat.h>

namespace {
// Each record is followed by end, the last one included, so every file below ends in its line end
// unless a row appends more.
QByteArray lines(const QList<QByteArray>& l, const QByteArray& end = "\r\n")
{
    QByteArray out;
    for (const QByteArray& s : l)
        out += s + end;
    return out;
}

// Builds the error text, which names the file by its base name and gives the line number in
// decimal, with CR separating the parts.
QString located(const char* what, int line)
{
    return QString::fromLatin1(what) + QStringLiteral("\rFile :\rfw.hex\rLine : ") + QString::number(line);
}

// Each int becomes one byte; the payloads here all stay within 0 to 255.
QByteArray d(std::initializer_list<int> bytes)
{
    QByteArray b;
    for (int x : bytes)
        b.append(char(x));
    return b;
}
} // namespace

// Every test writes into m_dir, and each file is named fw.hex, so the expected error texts name
// that file.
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
    void longLineWithoutLineEnd();
    void textInMemoryReadsLikeAFile();
    void realToolFilesLoadWithTheirStatistics_data();
    void realToolFilesLoadWithTheirStatistics();
    void noSingleBitFlipLoadsADifferentImage();
    void statisticsExample();
    void statisticsCountsEmptyPages_data();
    void statisticsCountsEmptyPages();
    void statisticsOfAFullImageStayInsideTheBuffer();

private:
    QTemporaryDir m_dir;
    QString path() const { return m_dir.filePath(QStringLiteral("fw.hex")); }
};

// Fails each test early if the temporary directory could not be created.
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

    // Sixteen bytes at 0x0100 end at 0x110, the count most rows expect: the result is one past the
    // highest byte written.
    const QByteArray data16 = hexRecord(0, 0x0100, QByteArray(16, 'a'));
    const QByteArray eof = hexEndRecord();

    // An empty file yields 0 and an incomplete read, reported as an unexpected end of file without
    // a file name or line.
    QTest::newRow("empty file") << QByteArray() << 0 << false << QStringList{"unexpected end of file!"};
    QTest::newRow("only a line end") << QByteArray("\r\n") << 0 << false << QStringList{"unexpected end of file!"};
    QTest::newRow("data and end") << lines({data16, eof}) << 0x110 << true << QStringList();
    QTest::newRow("LF line ends") << lines({data16, eof}, "\n") << 0x110 << true << QStringList();
    QTest::newRow("CR line ends") << lines({data16, eof}, "\r") << 0x110 << true << QStringList();
    QTest::newRow("no line end after the end record") << data16 + "\r\n" + eof << 0x110 << true << QStringList();
    QTest::newRow("lower-case digits") << lines({data16.toLower(), eof.toLower()}) << 0x110 << true << QStringList();
    // Every letter digit a to f in lower case, in the address, the data and the checksum:
    // 03 + AB + C0 + 00 + AB + CD + EF = 3D5, so the checksum is 2B.
    QTest::newRow("lower-case a to f everywhere") << lines({":03abc000abcdef2b", eof}) << 0xABC3 << true
                                                  << QStringList();
    // The longest record a count of two digits can announce.
    QTest::newRow("255 data bytes on one line")
        << lines({hexRecord(0, 0x0100, QByteArray(255, 'q')), eof}) << 0x1FF << true << QStringList();
    // A missing end record keeps the data read so far, 0x110, but the read counts as incomplete.
    QTest::newRow("no end record: data kept, read incomplete")
        << lines({data16}) << 0x110 << false << QStringList{"unexpected end of file!"};
    // The result is the highest end address of all records, not that of the last one, so the
    // record at 0 ending at 2 leaves it at 0x110.
    QTest::newRow("highest end address, not the last")
        << lines({data16, hexRecord(0, 0x0000, d({1, 2})), eof}) << 0x110 << true << QStringList();
    // An empty data record still sets the result to its address, 0x400.
    QTest::newRow("byte count 0 yields its start address")
        << lines({hexRecord(0, 0x0400, QByteArray()), eof}) << 0x400 << true << QStringList();
    QTest::newRow("type 04 refused with file and line")
        << lines({data16, hexRecord(4, 0, d({0, 1})), eof}) << -1 << false
        << QStringList{located("Error in Hex-File!", 2)};
    QList<QByteArray> eleven;
    for (int i = 0; i < 11; ++i)
        eleven << hexRecord(0, 0x10 * i, d({i}));
    QTest::newRow("line numbers count in decimal")
        << lines(eleven + QList<QByteArray>{hexRecord(4, 0, d({0, 1})), eof}) << -1 << false
        << QStringList{QStringLiteral("Error in Hex-File!\rFile :\rfw.hex\rLine : 12")};
    QTest::newRow("type 05 refused")
        << lines({hexRecord(5, 0, d({0, 0, 0, 0})), eof}) << -1 << false
        << QStringList{located("Error in Hex-File!", 1)};
    // A type 03 record is accepted and has no effect on the image or the count.
    QTest::newRow("type 03 read and ignored")
        << lines({hexRecord(3, 0, d({0x12, 0x34, 0x56, 0x78})), data16, eof}) << 0x110 << true << QStringList();
    QByteArray bad = data16;
    // Flipping the last checksum digit between 0 and 1 means the sum can no longer close.
    bad[bad.size() - 1] = bad.at(bad.size() - 1) == '0' ? '1' : '0';
    QTest::newRow("checksum error names file and line, empty lines counted")
        << QByteArray("\r\n\n\r") + lines({bad, eof}) << -1 << false << QStringList{located("checksum error!", 4)};
    // A line that is no sound record fails the load: skipped, it would drop its record
    // from an image that still counts as complete.
    QTest::newRow("empty lines between records")
        << lines({data16, "", hexRecord(0, 0x0000, d({1, 2})), "", eof}) << 0x110 << true << QStringList();
    QTest::newRow("blank before the colon")
        << QByteArray(" ") + lines({data16, eof}) << -1 << false << QStringList{located("Error in Hex-File!", 1)};
    // A UTF-8 byte-order mark counts as text before the colon.
    QTest::newRow("byte-order mark before the first record")
        << QByteArray("\xEF\xBB\xBF") + lines({data16, eof}) << -1 << false
        << QStringList{located("Error in Hex-File!", 1)};
    QTest::newRow("damaged colon")
        << lines({hexRecord(0, 0, d({1})), ";" + data16.mid(1), eof}) << -1 << false
        << QStringList{located("Error in Hex-File!", 2)};
    QTest::newRow("comment line") << lines({data16, "# build 7", eof}) << -1 << false
                                  << QStringList{located("Error in Hex-File!", 2)};
    QTest::newRow("blank after the checksum")
        << lines({hexRecord(0, 0, d({1})), hexRecord(0, 0x10, d({2})), data16 + " ", eof}) << -1 << false
        << QStringList{located("Error in Hex-File!", 3)};
    // Text right after a checksum, even a whole second record, fails the line.
    QTest::newRow("two records on one line") << lines({data16 + eof}) << -1 << false
                                             << QStringList{located("Error in Hex-File!", 1)};
    // An end record must carry no bytes, and the data record after it is never reached.
    QTest::newRow("end record with a byte count")
        << lines({data16, hexRecord(1, 0, d({0x00})), hexRecord(0, 0x200, d({5}))}) << -1 << false
        << QStringList{located("Error in Hex-File!", 2)};
    // Empty lines and stray line ends after the end record are accepted.
    QTest::newRow("empty lines after the end record")
        << lines({data16, eof, "", ""}) + "\n\r" << 0x110 << true << QStringList();
    QTest::newRow("text after the end record")
        << lines({data16, eof, "", "garbage"}) << -1 << false << QStringList{located("Error in Hex-File!", 4)};
    QTest::newRow("record after the end record")
        << lines({data16, eof, hexRecord(0, 0x300, d({9}))}) << -1 << false
        << QStringList{located("Error in Hex-File!", 3)};
    QTest::newRow("blank line after the end record") << lines({data16, eof, " "}) << -1 << false
                                                     << QStringList{located("Error in Hex-File!", 3)};
    QTest::newRow("non-hex character in a field")
        << lines({data16, ":10020000zz", eof}) << 0x110 << false << QStringList{"Error in Hex-File!"};
    QTest::newRow("field with no character left")
        << lines({data16, ":00000001"}) << 0x110 << false << QStringList{"Error in Hex-File!"};
    // 01 + 00 + 00 + 00 + FA = FB; a checksum cut to its one digit "5" still closes the sum.
    QTest::newRow("field cut short converts the characters present")
        << lines({":01000000FA5", eof}) << 1 << true << QStringList();
    // Segment 0x2000 sets the base to 0x20000, so a record at 0x20001 starts above the 128 KiB
    // image and overflows, while the earlier 0x110 stays.
    QTest::newRow("record starting above 0x20000")
        << lines({data16, hexRecord(2, 0, d({0x20, 0x00})), hexRecord(0, 0x0001, d({1})), eof}) << 0x110 << false
        << QStringList{located("Buffer overflow!", 3)};
    // Base 0x10000 + 0xFFF0 + 16 bytes ends at 0x20000, one past the last byte of the image, which
    // is allowed.
    QTest::newRow("record ending exactly at 0x1FFFF")
        << lines({hexRecord(2, 0, d({0x10, 0x00})), hexRecord(0, 0xFFF0, QByteArray(16, 'z')), eof}) << 0x20000
        << true << QStringList();
    // 0x10000 + 0xFFF8 + 16 = 0x20008, which runs past the image.
    QTest::newRow("record running past 0x1FFFF")
        << lines({data16, hexRecord(2, 0, d({0x10, 0x00})), hexRecord(0, 0xFFF8, QByteArray(16, 'z')), eof})
        << 0x110 << false << QStringList{located("Buffer overflow!", 3)};
    // An empty record's end equals its start, 0x20000, and that passes the same end check.
    QTest::newRow("empty record at 0x20000 passes the address check")
        << lines({hexRecord(2, 0, d({0x20, 0x00})), hexRecord(0, 0x0000, QByteArray()), eof}) << 0x20000 << true
        << QStringList();
    // Start 0x20001 lies past the image even with no bytes. No data came before it, so the result
    // is 0.
    QTest::newRow("empty record at 0x20001 is above the image")
        << lines({hexRecord(2, 0, d({0x20, 0x00})), hexRecord(0, 0x0001, QByteArray()), eof}) << 0 << false
        << QStringList{located("Buffer overflow!", 2)};
}

void TestHexFile::reader()
{
    QFETCH(QByteArray, text);
    QFETCH(int, result);
    QFETCH(bool, complete);
    QFETCH(QStringList, errors);
    RecordingServices services;
    // Each row writes its text to fw.hex, then reads it twice into the same buffer.
    QVERIFY(writeBytes(path(), text));
    std::vector<quint8> buffer(FlashBufferSize, 0);
    const HexLoadResult r = readHexImage(path(), buffer.data());
    QCOMPARE(r.byteCount, result);
    QCOMPARE(r.complete, complete);
    QCOMPARE(services.errors, errors);
    // loadHexFile must return the same count as readHexImage's byteCount.
    QCOMPARE(loadHexFile(path(), buffer.data()), result);
}

void TestHexFile::storesBytesWhereTheRecordsSay_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("address");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("plain") << lines({hexRecord(0, 0x1234, d({1, 2, 3})), hexEndRecord()}) << 0x1234 << d({1, 2, 3});
    // The segment value 0x1000 times 16 gives a base of 0x10000, to which the address 0x0010 is
    // added.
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
    // Room past the image's end shows a byte stored at 0x20000 or beyond.
    std::vector<quint8> buffer(FlashBufferSize + 16, 0);
    // With base 0x10000 + 0xFFFE, bytes 1 and 2 land at 0x1FFFE and 0x1FFFF; byte 3 would reach
    // 0x20000 and causes the overflow instead.
    QVERIFY(writeBytes(path(), lines({hexRecord(2, 0, d({0x10, 0x00})), hexRecord(0, 0xFFFE, d({1, 2, 3, 4})),
                                      hexEndRecord()})));
    QCOMPARE(loadHexFile(path(), buffer.data()), 0);  // the record never completed
    QCOMPARE(buffer[0x1FFFE], quint8(1));
    QCOMPARE(buffer[0x1FFFF], quint8(2));
    // The 16 bytes past the image stay 0, so nothing was written beyond it.
    QCOMPARE(std::count(buffer.begin() + FlashBufferSize, buffer.end(), quint8(0)), 16L);
    QCOMPARE(services.errors, QStringList{located("Buffer overflow!", 2)});
}

void TestHexFile::missingAndEmptyFilesLeaveThePreviousImage()
{
    RecordingServices services;
    // 0x42 differs from both 0 and the erase value 0xFF, so any change to the buffer would show.
    std::vector<quint8> buffer(FlashBufferSize, 0x42);
    const QString missing = m_dir.filePath(QStringLiteral("nothere.hex"));
    QCOMPARE(loadHexFile(missing, buffer.data()), -1);
    QVERIFY(writeBytes(path(), QByteArray()));
    // The empty file is read and yields 0, but neither it nor the missing file erases the buffer.
    QCOMPARE(loadHexFile(path(), buffer.data()), 0);
    QCOMPARE(services.errors,
             (QStringList{QStringLiteral("File ") + missing + QStringLiteral(" not found!"), "unexpected end of file!"}));
    QCOMPARE(std::count(buffer.begin(), buffer.end(), quint8(0x42)), long(FlashBufferSize));

    // A device or a pipe behind the name counts as no file: an empty device would read as an
    // empty file, an endless one or a pipe without a writer would hold the window forever.
    services.errors.clear();
    const QString endless = m_dir.filePath(QStringLiteral("endless.hex"));
    // This name is a link to an endless character device.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), endless));
    const QString pipe = m_dir.filePath(QStringLiteral("pipe.hex"));
    // A named pipe that no process writes to.
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QStringList expected;
    // Each of these names fails with the not-found message and leaves the 0x42 bytes untouched.
    for (const QString& name : {QStringLiteral("/dev/null"), endless, pipe}) {
        QCOMPARE(loadHexFile(name, buffer.data()), -1);
        expected << QStringLiteral("File ") + name + QStringLiteral(" not found!");
    }
    QCOMPARE(services.errors, expected);
    QCOMPARE(std::count(buffer.begin(), buffer.end(), quint8(0x42)), long(FlashBufferSize));
}

void TestHexFile::longLineWithoutLineEnd()
{
    // Text far beyond the longest record after a sound record is refused like any text
    // after a checksum, and the line counts as one.
    RecordingServices services;
    std::vector<quint8> buffer(FlashBufferSize, 0);
    // One data record is followed by 200000 Z characters on the same line, then the end record on
    // the next line.
    QVERIFY(writeBytes(path(), hexRecord(0, 0, d({7})) + QByteArray(200000, 'Z') + "\n" + hexEndRecord()));
    const HexLoadResult r = readHexImage(path(), buffer.data());
    QCOMPARE(r.byteCount, -1);
    QVERIFY(!r.complete);
    QCOMPARE(services.errors, QStringList{located("Error in Hex-File!", 1)});
}

void TestHexFile::textInMemoryReadsLikeAFile()
{
    RecordingServices services;
    std::vector<quint8> buffer(FlashBufferSize, 0);
    // readHexText reads text already in memory. The path only supplies the file name for messages,
    // which show mem.hex without its directory.
    const HexLoadResult r = readHexText(lines({hexRecord(0, 0x0020, d({0x11, 0x22})), hexEndRecord()}),
                                        QStringLiteral("/x/mem.hex"), buffer.data());
    QCOMPARE(r.byteCount, 0x22);
    QVERIFY(r.complete);
    QCOMPARE(buffer[0x20], quint8(0x11));
    QCOMPARE(buffer[0x21], quint8(0x22));
    // The byte just below the record is 0xFF, so the in-memory read erases the buffer too.
    QCOMPARE(buffer[0x1F], quint8(0xFF));
    // A line without a colon fails with -1, while empty text yields 0 and the end-of-file message.
    QCOMPARE(readHexText("x\n", QStringLiteral("/x/mem.hex"), buffer.data()).byteCount, -1);
    QCOMPARE(readHexText(QByteArray(), QStringLiteral("/x/mem.hex"), buffer.data()).byteCount, 0);
    QCOMPARE(services.errors, (QStringList{QStringLiteral("Error in Hex-File!\rFile :\rmem.hex\rLine : 1"),
                                           QStringLiteral("unexpected end of file!")}));
}

// Files written by a compiler's tool chain and by a HEX conversion tool; their statistics
// and image digests were worked out apart from this program.
void TestHexFile::realToolFilesLoadWithTheirStatistics_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<bool>("crlf");
    QTest::addColumn<QStringList>("stats");
    QTest::addColumn<QByteArray>("sha1");
    // 182 bytes is $0000B6, and 182 / 128 + 1 gives 2 pages.
    const QStringList blink{"page size:           128", "byte count HEX:  $0000B6", "byte count DEZ:      182",
                            "page count:            2", "empty page count:      0"};
    QTest::newRow("small program") << "blink_atmega324p.hex" << QByteArray() << false << blink
                                   << QByteArray("938d9b33dcd38ecfc3bc978829a73941716776ed");
    QTest::newRow("small program, CR LF line ends") << "blink_atmega324p.hex" << QByteArray() << true << blink
                                                    << QByteArray("938d9b33dcd38ecfc3bc978829a73941716776ed");
    // 92432 / 128 + 1 gives 723 pages.
    QTest::newRow("90 KiB with a segment record at 64 KiB")
        << "table_atmega1284p.hex" << QByteArray() << false
        << QStringList{"page size:           128", "byte count HEX:  $016910", "byte count DEZ:    92432",
                       "page count:          723", "empty page count:      0"}
        << QByteArray("28872dce6bd28ff4868f23a6d1aea641d3470a22");
    QTest::newRow("segment and start records, data up to the top")
        << "mirror_segments.hex" << QByteArray() << false
        << QStringList{"page size:           128", "byte count HEX:  $01FFB6", "byte count DEZ:   130998",
                       "page count:         1024", "empty page count:   1020"}
        << QByteArray("e3e13bb6dc209661d4742ef2324c7e0c84761a8d");
    QTest::newRow("byte-order mark before a real file")
        << "blink_atmega324p.hex" << QByteArray("\xEF\xBB\xBF") << false
        << QStringList{"Error in Hex-File!\rFile :\rfw.hex\rLine : 1"} << QByteArray();
}

void TestHexFile::realToolFilesLoadWithTheirStatistics()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, prefix);
    QFETCH(bool, crlf);
    QFETCH(QStringList, stats);
    QFETCH(QByteArray, sha1);
    // QFINDTESTDATA locates the fixture file.
    QFile source(QFINDTESTDATA(QStringLiteral("fixtures/") + file));
    QVERIFY(source.open(QIODevice::ReadOnly));
    // The prefix goes in front of the file's text; otherwise the fixture is used as read.
    QByteArray text = prefix + source.readAll();
    // Every LF becomes CR LF, and the load must still give the same statistics and digest.
    if (crlf)
        text.replace("\n", "\r\n");
    QVERIFY(writeBytes(path(), text));
    RecordingServices services;
    std::vector<quint8> buffer(FlashBufferSize, 0);
    const HexLoadResult r = readHexImage(path(), buffer.data());
    // An empty digest marks a row that must fail, and in that case stats holds the expected error
    // boxes.
    if (sha1.isEmpty()) {
        QCOMPARE(r.byteCount, -1);
        QVERIFY(!r.complete);
        QCOMPARE(services.errors, stats);
        return;
    }
    QCOMPARE(services.errors, QStringList());
    QVERIFY(r.complete);
    QCOMPARE(hexStatistics(buffer.data(), r.byteCount), stats);
    // The digest covers the image from address 0 up to byteCount, erased gaps included.
    const QByteArray image(reinterpret_cast<const char*>(buffer.data()), r.byteCount);
    QCOMPARE(QCryptographicHash::hash(image, QCryptographicHash::Sha1).toHex(), sha1);
}

// One flipped bit anywhere in a real file either fails the load or leaves the image as it
// was (a letter digit changing case, a line end turning into another line end).
void TestHexFile::noSingleBitFlipLoadsADifferentImage()
{
    QFile source(QFINDTESTDATA("fixtures/blink_atmega324p.hex"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray text = source.readAll();
    RecordingServices services;
    std::vector<quint8> reference(FlashBufferSize, 0);
    // The unchanged file gives the reference image of 0xB6 bytes.
    const HexLoadResult ref = readHexText(text, QStringLiteral("fw.hex"), reference.data());
    QVERIFY(ref.complete);
    QCOMPARE(ref.byteCount, 0xB6);
    std::vector<quint8> buffer(FlashBufferSize, 0);
    int loaded = 0;
    int refused = 0;
    for (int i = 0; i < text.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            QByteArray damaged = text;
            // Flips one bit, going through each of the eight bits of each byte in turn.
            damaged[i] = char(damaged.at(i) ^ (1 << bit));
            const HexLoadResult r = readHexText(damaged, QStringLiteral("fw.hex"), buffer.data());
            // Incomplete loads and loads with a count of 0 or less count as refused.
            if (!r.complete || r.byteCount <= 0) {
                ++refused;
                continue;
            }
            ++loaded;
            // A load that succeeds must give the reference count and the same full buffer, erased
            // parts included.
            if (r.byteCount != ref.byteCount || buffer != reference)
                QFAIL(qPrintable(QStringLiteral("bit %1 of byte %2 loads a different image").arg(bit).arg(i)));
        }
    }
    QCOMPARE(loaded + refused, text.size() * 8);
    // More than seven of every eight flips must be refused.
    QVERIFY(refused > text.size() * 7);  // almost every flip is refused outright
}

void TestHexFile::statisticsExample()
{
    std::vector<quint8> buffer(FlashBufferSize, 0xFF);
    // 0x1234 = 4660 data bytes of 0, and 4660 / 128 + 1 gives 37 pages. Every counted page has
    // data at its first byte, so none is empty.
    std::fill(buffer.begin(), buffer.begin() + 0x1234, quint8(0));
    QCOMPARE(hexStatistics(buffer.data(), 0x1234),
             (QStringList{"page size:           128", "byte count HEX:  $001234", "byte count DEZ:     4660",
                          "page count:           37", "empty page count:      0"}));
}

void TestHexFile::statisticsCountsEmptyPages_data()
{
    // The page count is byteCount / 128 + 1 whatever the remainder, so 0x180 = 384 gives 4 pages.
    QTest::addColumn<int>("byteCount");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("empty");
    QTest::addColumn<int>("erasedBytes");
    // Data at byte 1 (page 0) and byte 0xFF (end of page 1); the examination of a page
    // stops at its first byte that holds data.
    QTest::newRow("four pages, two erased") << 0x180 << 4 << 2 << 1 + 127 + 128 + 128;
    // 0x100 = 256 gives 3 pages. Page 2, all erased, is the one empty page and adds 128 erased
    // bytes.
    QTest::newRow("multiple of 128 counts the page at the byte count") << 0x100 << 3 << 1 << 1 + 127 + 128;
}

void TestHexFile::statisticsCountsEmptyPages()
{
    QFETCH(int, byteCount);
    QFETCH(int, pages);
    QFETCH(int, empty);
    QFETCH(int, erasedBytes);
    std::vector<quint8> buffer(FlashBufferSize, 0xFF);
    // Byte 1 ends the examination of page 0 after one erased byte, and byte 0xFF ends that of page
    // 1 after 127.
    buffer[1] = 0;
    buffer[0xFF] = 0;
    int erased = 0;
    // The callback runs once for each erased byte the examination passes over.
    const QStringList s = hexStatistics(buffer.data(), byteCount, [&] { ++erased; });
    // The number is right-justified to seven characters after the label.
    QCOMPARE(s.at(3), QStringLiteral("page count:      ") + QString::number(pages).rightJustified(7));
    QCOMPARE(s.at(4), QStringLiteral("empty page count:") + QString::number(empty).rightJustified(7));
    QCOMPARE(erased, erasedBytes);
}

void TestHexFile::statisticsOfAFullImageStayInsideTheBuffer()
{
    // Exactly 128 KiB: the last page of the count begins past the buffer and is never read
    // (the sanitizer build would catch the read).
    std::vector<quint8> buffer(FlashBufferSize, 0x00);
    // 131072 / 128 + 1 gives 1025 pages. The 1024 pages inside the buffer all have 0 at their
    // first byte, so the one empty page is the 1025th, which is counted without being read.
    const QStringList s = hexStatistics(buffer.data(), FlashBufferSize);
    QCOMPARE(s.at(1), QStringLiteral("byte count HEX:  $020000"));
    QCOMPARE(s.at(2), QStringLiteral("byte count DEZ:   131072"));
    QCOMPARE(s.at(3), QStringLiteral("page count:         1025"));
    QCOMPARE(s.at(4), QStringLiteral("empty page count:      1"));
}

QTEST_GUILESS_MAIN(TestHexFile)
#include "test_hexfile.moc"
