// The signal processor's image file without a window: the form check and its codes,
// the conversion of the groups, the statistics and the dump.

#include "dspdevice.h"
#include "upgrade/dspimage.h"

#include <QtTest>

namespace {
// One page: 64 x 00, 64 x FF, 64 x 01, then 00 to 3F.
QByteArray samplePage()
{
    // Builds the 256 bytes of one page. dspImageFile turns it into 1824 bytes, the size that
    // checkCodes_data asserts.
    QByteArray p = QByteArray(64, '\x00') + QByteArray(64, '\xFF') + QByteArray(64, '\x01');
    for (int i = 0; i < 64; ++i)
        p.append(char(i));
    return p;
}

// Takes the array by value, so each call changes only its own copy and many rows can start from
// the same block.
QByteArray with(QByteArray bytes, qsizetype at, char c)
{
    bytes[at] = c;
    return bytes;
}
} // namespace

class TestDspImage : public QObject {
    Q_OBJECT
private slots:
    void checkCodes_data();
    void checkCodes();
    void checkTexts();
    void groupPositions_data();
    void groupPositions();
    void conversionInEitherCase();
    void statistics();
    void dump();
};

void TestDspImage::checkCodes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("code");
    // One page in file form is 32 lines of 57 bytes each, so every offset below is written as line
    // * 57 + column.
    const QByteArray block = dspImageFile(samplePage());
    QCOMPARE(block.size(), 1824);
    const qsizetype lastLine = 1824 - 57;

    QTest::newRow("one block") << block << 0;
    QByteArray lower = block;
    lower.replace(0, 4, "0xab").replace(7, 4, "0xcd").replace(14, 4, "0xef");
    QTest::newRow("lower-case digits a to f") << lower << 0;
    QTest::newRow("two blocks") << block + block << 0;
    // The codes match checkResultText: 1 line count, 2 '0', 3 'x', 4 ',', 5 blank, 6 CR, 7 LF, 8
    // hex digit, 9 pages. An empty file reports 1, not 9, although it holds no page.
    QTest::newRow("empty file holds no page") << QByteArray() << 1;
    // 56 bytes are one short of a whole 57-byte line, so the line count fails with 1.
    QTest::newRow("56 bytes") << block.left(56) << 1;
    // 31 whole lines pass the line count but are not a multiple of 32 lines, so the page count
    // fails with 9.
    QTest::newRow("31 good lines") << block.left(31 * 57) << 9;
    // Dropping the CR of all 32 lines leaves 1792 bytes. That is not a multiple of 57, so the
    // result is the line-count code 1 rather than the CR code 6.
    QTest::newRow("LF-only line ends") << QByteArray(block).replace("\r\n", "\n") << 1;
    QTest::newRow("'1' for '0'") << with(block, 57 + 7, '1') << 2;
    QTest::newRow("0X") << with(block, 3 * 57 + 14 + 1, 'X') << 3;
    // Column 12 lies five bytes into the second group, where the comma follows the group's blank.
    QTest::newRow("'.' for ','") << with(block, 12, '.') << 4;
    QTest::newRow("'_' for the blank before ','") << with(block, 4, '_') << 5;
    // Column 48 of the last line is the blank after the comma of its seventh group.
    QTest::newRow("'_' for the blank after ','") << with(block, lastLine + 48, '_') << 5;
    // In every line, column 55 holds CR and column 56 holds LF.
    QTest::newRow("LF for CR") << with(block, 55, '\n') << 6;
    QTest::newRow("CR for LF") << with(block, 20 * 57 + 56, '\r') << 7;
    QTest::newRow("'g' for a digit") << with(block, 2 * 57 + 3, 'g') << 8;
    // Column 53 is the eighth group's blank. A digit there is still reported as a missing blank,
    // 5, and not as a hex-digit fault.
    QTest::newRow("'0' in the last group's blank") << with(block, 53, '0') << 5;
    // The last failing byte decides, whatever its code.
    QTest::newRow("bad first byte, blank for the last LF") << with(with(block, 0, '#'), 1823, ' ') << 7;
    QTest::newRow("LF missing in line 1, bad first byte of the last line")
        << with(with(block, 56, ' '), lastLine, '#') << 2;
}

void TestDspImage::checkCodes()
{
    QFETCH(QByteArray, file);
    QFETCH(int, code);
    QCOMPARE(checkADAUHexFileFormat(file), code);
}

void TestDspImage::checkTexts()
{
    const QStringList expected{"check successful.",
                               "check failed: unexpected amount of bytes read (lines).",
                               "check failed: '0' expected and not found",
                               "check failed: 'x' expected and not found",
                               "check failed: ',' expected and not found",
                               "check failed: ' ' expected and not found",
                               "check failed: CR expected and not found",
                               "check failed: LF expected and not found",
                               "check failed: HEX-digit expected but not found",
                               "check failed: unexpected amount of bytes read (pages).",
                               "check failed: unknown error"};
    // Codes 0 to 10 each have their own text, and 10 is the catch-all.
    for (int code = 0; code <= 10; ++code)
        QCOMPARE(checkResultText(code), expected.at(code));
    // The size limit in the text is 4096 pages of 1824 bytes: 4096 * 1824 = 7471104.
    QCOMPARE(fileTooLargeText(), QStringLiteral("check failed: file larger than 4096 pages (7471104 bytes); nothing was read."));
}

void TestDspImage::groupPositions_data()
{
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("value");
    QTest::newRow("upper case") << QByteArray("0xAB") << 0 << 0xAB;
    QTest::newRow("lower case") << QByteArray("0xcd") << 0 << 0xCD;
    QTest::newRow("lower case e and f") << QByteArray("0xfe") << 0 << 0xFE;
    QTest::newRow("digits") << QByteArray("0x70") << 0 << 0x70;
    // Positions count from 1 within the four bytes: 1 for '0', 2 for 'x', 3 and 4 for the digits.
    // A good group reports 0.
    QTest::newRow("no leading 0") << QByteArray("1xAB") << 1 << -1;
    QTest::newRow("no x") << QByteArray("0yAB") << 2 << -1;
    QTest::newRow("first digit") << QByteArray("0xG1") << 3 << -1;
    QTest::newRow("second digit") << QByteArray("0x1G") << 4 << -1;
    QTest::newRow("a sign") << QByteArray("0x-1") << 3 << -1;
    QTest::newRow("a blank") << QByteArray("0x 1") << 3 << -1;
}

void TestDspImage::groupPositions()
{
    QFETCH(QByteArray, group);
    QFETCH(int, position);
    QFETCH(int, value);
    QCOMPARE(hexGroupErrorPosition(group.constData()), position);
    // A value of -1 marks a bad group, and hexGroupValue is then not checked.
    if (value >= 0)
        QCOMPARE(int(hexGroupValue(group.constData())), value);
}

void TestDspImage::conversionInEitherCase()
{
    QByteArray file = dspImageFile(samplePage());
    file.replace(0, 4, "0xab");
    file.replace(7, 4, "0xC4");
    file.replace(14, 4, "0xef");
    const DspConversion c = convertDspFile(file);
    QVERIFY(c.ok());
    QByteArray expected = samplePage();
    expected[0] = char(0xAB);
    expected[1] = char(0xC4);
    expected[2] = char(0xEF);
    QCOMPARE(c.image, expected);

    // A group that does not convert stops the conversion with its position.
    file.replace(57 + 7 * 3, 4, "0x5z");
    const DspConversion bad = convertDspFile(file);
    QCOMPARE(bad.error, QStringLiteral("Val() error at pos:    4"));
    QCOMPARE(bad.image.size(), 11);
}

void TestDspImage::statistics()
{
    // 32 lines of 8 bytes give 256 data bytes, one whole page with nothing left over. In the
    // second case, 36 lines give 288 bytes: 288 / 256 is one page with 32 bytes left over.
    QCOMPARE(dspFileStatistics(1824),
             (QStringList{"file size:             1824 bytes", "calc. lines:           32 lines",
                          "EEPROM data:           256 bytes", "EEPROM pages:          1 pages",
                          "EEPROM last page:      0 bytes"}));
    // Not a whole page: the numbers of a file the statistics still describe.
    QCOMPARE(dspFileStatistics(57 * 36),
             (QStringList{"file size:             2052 bytes", "calc. lines:           36 lines",
                          "EEPROM data:           288 bytes", "EEPROM pages:          1 pages",
                          "EEPROM last page:      32 bytes"}));
    // 300 pages: every number reads differently in hexadecimal.
    QCOMPARE(dspFileStatistics(300 * 1824),
             (QStringList{"file size:             547200 bytes", "calc. lines:           9600 lines",
                          "EEPROM data:           76800 bytes", "EEPROM pages:          300 pages",
                          "EEPROM last page:      0 bytes"}));
}

void TestDspImage::dump()
{
    // The column labels 00 to 0F line up with the two-digit bytes of each row, which follow the
    // five-digit address and ' | '.
    QCOMPARE(dumpHeader(), QStringLiteral("        00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"));
    QCOMPARE(dumpSeparator(), QStringLiteral("      +------------------------------------------------"));
    QByteArray bytes;
    // The values i * 8 + 1 run 01, 09, ... F9 over 32 bytes, which fill exactly two rows of 16.
    for (int i = 0; i < 32; ++i)
        bytes.append(char(i * 8 + 1));
    // The address argument labels the first row and each following row adds 0x10. Addresses print
    // as five upper-case hex digits.
    QCOMPARE(dumpRows(bytes, 0x120),
             (QStringList{"00120 | 01 09 11 19 21 29 31 39 41 49 51 59 61 69 71 79",
                          "00130 | 81 89 91 99 A1 A9 B1 B9 C1 C9 D1 D9 E1 E9 F1 F9"}));
    // 0xFFFF0 uses all five address digits.
    QCOMPARE(dumpRows(QByteArray(16, '\xEE'), 0xFFFF0),
             QStringList{"FFFF0 | EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE"});
}

QTEST_MAIN(TestDspImage)
#include "test_dspimage.moc"
