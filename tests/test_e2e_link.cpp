// The real QSerialPort path against a scripted device on a pseudo-terminal. Timeouts are
// shortened (the device answers in real time), the 250 ms pause is taken out.
#include "core/exchange.h"
#include "ptydevice.h"
#include "unit_startup.h"
#include "windowsfixture.h"

#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

class TestE2ELink : public QObject {
    Q_OBJECT
private slots:
    void recognizedCodeOpensItsWindow();
    void silentDeviceIsNotRecognized();
    void splitReplyWithShortGapsIsAccepted();
    void unusablePortIsReportedAndFreed_data();
    void unusablePortIsReportedAndFreed();
    void typedNameResolvesUnderDev();
    void vanishingDeviceIsReported();
};

namespace {
// Members are built in declaration order, so the device exists before the terminal that serves it.
// The windows are attached in the constructor body after both exist, and are destroyed first, in
// reverse order.
struct PtyFixture {
    FramedDevice device;
    PtyDevice pty{&device};
    std::unique_ptr<WindowsFixture> windows;
    PtyFixture()
    {
        windows = std::make_unique<WindowsFixture>();
        windows->attach(pty, 25);  // 5000 ms becomes 200 ms
    }
};
} // namespace

void TestE2ELink::recognizedCodeOpensItsWindow()
{
    PtyFixture f;
    // The pseudo-terminal must have opened, or the click below would exercise nothing.
    QVERIFY(f.pty.ok());
    f.device.setModelCode("K23817____");
    // One click runs the whole identification through a real QSerialPort on the terminal.
    Form_startup->btn_check_for_device->click();
    QCOMPARE(f.windows->services.messages, QStringList());
    QCOMPARE(f.windows->services.modals.size(), 1);
    QCOMPARE(QString::fromLatin1(f.windows->services.modals.first()->metaObject()->className()),
             QStringLiteral("TForm_K23817"));
    QCOMPARE(Form_startup->lbl_devices->text(), QStringLiteral("K23817 [KVF-ZORVI]"));
    // Exactly one frame was sent, and it was the ID request.
    QCOMPARE(f.device.frames(), QList<QByteArray>{makeFrame("sendID____")});
}

void TestE2ELink::silentDeviceIsNotRecognized()
{
    PtyFixture f;
    f.device.setModelCode("K23817____");
    f.device.setFault(Fault::Silence);
    QElapsedTimer t;
    t.start();
    Form_startup->btn_check_for_device->click();
    QCOMPARE(f.windows->services.messages,
             QStringList{QStringLiteral("device not recognized. select manually. (CTRL + SHIFT + F12)")});
    QCOMPARE(Form_startup->lb_devices->currentRow(), -1);
    // Timeouts are scaled down by 25, so a silent device must be given up well within 3 s rather
    // than after the unscaled 5 s.
    QVERIFY(t.elapsed() < 3000);
}

void TestE2ELink::splitReplyWithShortGapsIsAccepted()
{
    // Four pieces 120 ms apart: the reply takes longer than the 200 ms timeout in all,
    // but no gap reaches it.
    PtyFixture f;
    f.device.setModelCode("R8517_____");
    f.device.setFault(Fault::Split, 120);
    Form_startup->btn_check_for_device->click();
    // The split reply of 'R8517_____' still arrives whole and is shown as 'R8517'.
    QCOMPARE(Form_startup->lbl_devices->text(), QStringLiteral("R8517"));
}

void TestE2ELink::unusablePortIsReportedAndFreed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // Every row must fail with the missing-file text, whatever the name points at.
    QTest::newRow("missing device") << "/dev/ttyDOESNOTEXIST" << "timeout (No such file or directory)";
    QTest::newRow("missing short name") << "ttyDOESNOTEXIST" << "timeout (No such file or directory)";
    QTest::newRow("ordinary file") << "@file" << "timeout (No such file or directory)";
    // Character devices that are no terminal are no serial port either.
    QTest::newRow("null device") << "/dev/null" << "timeout (No such file or directory)";
    QTest::newRow("zero device") << "/dev/zero" << "timeout (No such file or directory)";
    QTest::newRow("null device, short name") << "null" << "timeout (No such file or directory)";
    // A name that is not absolute is looked for under /dev only, never in the working folder.
    QTest::newRow("relative path missing under /dev") << "pts/ttyDOESNOTEXIST" << "timeout (No such file or directory)";
    QTest::newRow("terminal in the working folder") << "@here" << "timeout (No such file or directory)";
}

void TestE2ELink::unusablePortIsReportedAndFreed()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    PtyFixture f;
    QTemporaryFile file;
    QVERIFY(file.open());
    // This content must survive the attempt to open the file as a port; it is read back at the
    // end.
    file.write("keep");
    file.flush();
    if (name == QStringLiteral("@file"))
        name = file.fileName();
    // A link to the device's own terminal, in the working folder under a name /dev lacks.
    QTemporaryDir here;
    const QString oldWorkingFolder = QDir::currentPath();
    if (name == QStringLiteral("@here")) {
        QVERIFY(QFile::link(f.pty.path(), here.filePath(QStringLiteral("ttyHERE"))));
        QVERIFY(QDir::setCurrent(here.path()));
        name = QStringLiteral("./ttyHERE");
    }
    struct BackHome {
        QString path;
        // Restores the working folder whenever the function returns, including an early return
        // from a failing QVERIFY or QCOMPARE.
        ~BackHome() { QDir::setCurrent(path); }
    } backHome{oldWorkingFolder};
    Form_startup->cb_COM_ports->setEditText(name);
    // The typed name must reach the port selection unchanged.
    QCOMPARE(selectedPortName(), name);
    QString message;
    {
        // The inner scope destroys the session, which frees the port before the checks below.
        PortSession session;
        session->sendString(makeFrame("setGain___", "00"));
        if (!waitForAckAndPurge(session.port(), 5000))
            message = writeTimeoutText(session->lastErrorText());
    }
    QCOMPARE(message, text);
    // No frame reached the scripted device, so no row opened its terminal.
    QVERIFY(f.device.frames().isEmpty());
    QFile check(file.fileName());
    QVERIFY(check.open(QIODevice::ReadOnly));
    // The ordinary file still reads 'keep', so the frame was not written into it.
    QCOMPARE(check.readAll(), QByteArray("keep"));
}

void TestE2ELink::typedNameResolvesUnderDev()
{
    // "pts/N" is the device's terminal, /dev/pts/N, whatever the working folder holds.
    PtyFixture f;
    f.device.setModelCode("K23817____");
    QVERIFY(f.pty.path().startsWith(QStringLiteral("/dev/")));
    QTemporaryDir elsewhere;
    const QString oldWorkingFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    // mid(5) drops the five bytes '/dev/', leaving 'pts/N' as a relative name.
    Form_startup->cb_COM_ports->setEditText(f.pty.path().mid(5));
    Form_startup->btn_check_for_device->click();
    // The folder is restored before the checks, because a failing QCOMPARE returns from the
    // function at once.
    QDir::setCurrent(oldWorkingFolder);
    QCOMPARE(f.windows->services.messages, QStringList());
    QCOMPARE(Form_startup->lbl_devices->text(), QStringLiteral("K23817 [KVF-ZORVI]"));
    QCOMPARE(f.device.frames(), QList<QByteArray>{makeFrame("sendID____")});
}

void TestE2ELink::vanishingDeviceIsReported()
{
    PtyFixture f;
    f.device.on("readGain__", [](const QByteArray&) { return QByteArray(54, 'x'); });
    f.device.setFault(Fault::Vanish);
    int status = -1;
    {
        PortSession session;
        session->sendString(makeFrame("readGain__"));
        const QByteArray reply = session->recvString(54, 5000);
        session->purge();
        // A port error takes precedence over a short reply, and a vanishing device must produce
        // the port error.
        status = session->lastError() != 0 ? StatusPortError : reply.size() != 54 ? StatusLengthError : StatusOk;
    }
    QCOMPARE(status, int(StatusPortError));
}

QTEST_MAIN(TestE2ELink)
#include "test_e2e_link.moc"
