// Reading configuration files: only regular files, and only up to a size no configuration
// file comes near.

#include "core/textfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

class TestTextFile : public QObject {
    Q_OBJECT
private slots:
    void loadTextFile_data();
    void loadTextFile();

private:
    // Holds every file the rows name and lives as long as the test object, so the paths made in
    // loadTextFile_data still exist when loadTextFile runs.
    QTemporaryDir m_dir;
};

// Returns the path, or an empty string if the file could not be written whole; loadTextFile then
// fails its first check on the empty path.
static QString writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        return QString();
    return path;
}

void TestTextFile::loadTextFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("content");  // what a successful read gives
    QTest::addColumn<QString>("reason");      // the failure's reason; empty: the read succeeds

    QVERIFY(m_dir.isValid());
    const QString small = writeFile(m_dir.filePath(QStringLiteral("small.K23817")), "20,19,\r\n-3,\r\n");
    QTest::newRow("regular file") << small << QByteArray("20,19,\r\n-3,\r\n") << QString();
    const QString linked = m_dir.filePath(QStringLiteral("linked.K23817"));
    QVERIFY(QFile::link(small, linked));
    QTest::newRow("link to a regular file") << linked << QByteArray("20,19,\r\n-3,\r\n") << QString();
    // 1048576 bytes is 1 MiB: a file of exactly that size is read, and one more byte is refused.
    const QByteArray mebibyte(1048576, '7');
    QTest::newRow("exactly 1 MiB") << writeFile(m_dir.filePath(QStringLiteral("limit")), mebibyte) << mebibyte << QString();
    QTest::newRow("one byte more") << writeFile(m_dir.filePath(QStringLiteral("over")), mebibyte + ",")
                                   << QByteArray() << QStringLiteral("larger than 1048576 bytes");
    // No file is made under this name, so the reason is the system's text for a missing file.
    QTest::newRow("missing") << m_dir.filePath(QStringLiteral("gone")) << QByteArray()
                             << QStringLiteral("No such file or directory");

    // Each of these would read as an empty file, hold the window or read until memory ends.
    QTest::newRow("empty device") << QStringLiteral("/dev/null") << QByteArray() << QStringLiteral("not a regular file");
    const QString endless = m_dir.filePath(QStringLiteral("endless.K23817"));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), endless));
    QTest::newRow("link to an endless device") << endless << QByteArray() << QStringLiteral("not a regular file");
    const QString pipe = m_dir.filePath(QStringLiteral("pipe.K23817"));
    // mkfifo returns 0 on success; the pipe never gets a writer, so reading it would block.
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QTest::newRow("pipe without a writer") << pipe << QByteArray() << QStringLiteral("not a regular file");
}

void TestTextFile::loadTextFile()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QVERIFY(!path.isEmpty());
    // read starts with known bytes, so the failure rows can check that a refused read leaves the
    // caller's buffer untouched.
    QByteArray read("left alone");
    QString error;
    // The leading :: calls the free loadTextFile, not this test slot of the same name.
    const bool ok = ::loadTextFile(path, read, &error);
    if (reason.isEmpty()) {
        QVERIFY2(ok, qPrintable(error));
        QCOMPARE(read, content);
        return;
    }
    QVERIFY(!ok);
    // The error has a fixed form: the path, then the reason in parentheses.
    QCOMPARE(error, QStringLiteral("could not read file %1 (%2)").arg(path, reason));
    QCOMPARE(read, QByteArray("left alone"));
}

QTEST_GUILESS_MAIN(TestTextFile)
#include "test_textfile.moc"
