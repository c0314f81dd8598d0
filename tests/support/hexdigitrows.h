#pragma once
// Rows for a data-driven test of a hexadecimal field reader: the first and last character
// of each run 0-9, A-F and a-f with its digit value, and the characters just outside the
// runs (value -1), which a reader must refuse. Columns: "digit" (char) and "value" (int).

#include <QtTest>

inline void addHexDigitCharacterRows()
{
    QTest::addColumn<char>("digit");
    QTest::addColumn<int>("value");
    QTest::newRow("0") << '0' << 0;
    QTest::newRow("9") << '9' << 9;
    QTest::newRow("A") << 'A' << 10;
    QTest::newRow("F") << 'F' << 15;
    QTest::newRow("a") << 'a' << 10;
    QTest::newRow("f") << 'f' << 15;
    QTest::newRow("/ before 0") << '/' << -1;
    QTest::newRow(": after 9") << ':' << -1;
    QTest::newRow("@ before A") << '@' << -1;
    QTest::newRow("G after F") << 'G' << -1;
    QTest::newRow("` before a") << '`' << -1;
    QTest::newRow("g after f") << 'g' << -1;
    QTest::newRow("blank") << ' ' << -1;
}
