#include "bench.h"

#include "application.h"
#include "core/services.h"
#include "unit_startup.h"
#include "windowset.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

std::vector<BenchEntry>& benchRegistry()
{
    static std::vector<BenchEntry> r;
    return r;
}

namespace {

qint64 monotonicNs()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Sees the window's first paint; the window counts as shown once the events that paint
// it have been handled.
class PaintSeen : public QObject {
public:
    bool seen = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            seen = true;
        return false;
    }
};

// Shows `w` and returns once its first paint has been handled, then reports the time
// since the parent started this process and ends it.
[[noreturn]] void showAndReport(QWidget* w, qint64 spawnedAt)
{
    PaintSeen paint;
    w->installEventFilter(&paint);
    w->show();
    QElapsedTimer deadline;
    deadline.start();
    do
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    while (!paint.seen && deadline.elapsed() < 5000);
    std::printf("%.3f\n", double(monotonicNs() - spawnedAt) / 1e6);
    std::fflush(stdout);
    std::_Exit(paint.seen ? 0 : 1);
}

// Runs the event loop until it first has nothing left to do with `w` painted (the moment
// it would wait for the user), then reports the time since the parent started this
// process and ends it.
[[noreturn]] void runUntilIdleAndReport(QApplication& app, QWidget* w, PaintSeen& paint, qint64 spawnedAt)
{
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &app,
                     [&paint, spawnedAt] {
                         if (!paint.seen)
                             return;
                         std::printf("%.3f\n", double(monotonicNs() - spawnedAt) / 1e6);
                         std::fflush(stdout);
                         std::_Exit(0);
                     });
    QTimer::singleShot(5000, [] { std::_Exit(1); });
    if (!w->isVisible())
        w->show();
    app.exec();
    std::_Exit(1);
}

enum class Figure { Shown, Ready };

int startupChild(int argc, char** argv, bool tool, Figure figure, qint64 spawnedAt)
{
    PaintSeen paint;
    if (tool) {
        // Built and shown exactly as the program's entry does it.
        prefetchSerialPorts();
        TarvikApplication app(argc, argv);
        createAllWindows([spawnedAt, figure, &paint] {
            if (figure == Figure::Shown)
                showAndReport(Form_startup, spawnedAt);
            Form_startup->installEventFilter(&paint);
            Form_startup->show();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        runUntilIdleAndReport(app, Form_startup, paint, spawnedAt);
    }
    // The smallest window worth comparing with: one that shows a line of text, so both
    // sides pay for loading the system's fonts.
    QApplication app(argc, argv);
    QWidget w;
    w.resize(482, 537);
    QPushButton button(QStringLiteral("CONNECT DEVICE"), &w);
    button.setGeometry(160, 216, 150, 81);
    if (figure == Figure::Shown)
        showAndReport(&w, spawnedAt);
    w.installEventFilter(&paint);
    runUntilIdleAndReport(app, &w, paint, spawnedAt);
}

double medianMs(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double timeChild(const QString& self, const QString& mode, const QString& figure)
{
    QProcess p;
    p.start(self, {QStringLiteral("--startup-child"), mode, figure, QString::number(monotonicNs())});
    p.waitForFinished(30000);
    return p.readAllStandardOutput().trimmed().toDouble();
}

// The machine's load next to the figures: start-up times of separate processes move with it.
QString machineLoad()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    QString load = QStringLiteral("unknown");
    if (f.open(QIODevice::ReadOnly))
        load = QString::fromLatin1(f.readAll()).split(QLatin1Char(' ')).mid(0, 3).join(QLatin1Char(' '));
    return QStringLiteral("load average %1 (1, 5, 15 min) on %2 cores").arg(load).arg(QThread::idealThreadCount());
}

void startupBench(const QString& self)
{
    const int runs = 9;
    // Ready for input has no target: every window is built before the first input by design,
    // and the figure stays below what a technician notices.
    struct Row {
        const char* figure;
        const char* what;
        double target;  // at most this ratio to the minimal window; 0: no target
    };
    const Row rows[] = {
        {"shown", "process start to start window shown", 1.5},
        {"ready", "process start to ready for input (all 32 windows created, event loop idle)", 0.0},
    };
    std::printf("machine before: %s\n", qPrintable(machineLoad()));
    for (const Row& row : rows) {
        const QString figure = QLatin1String(row.figure);
        std::vector<double> tool, minimal;
        timeChild(self, QStringLiteral("minimal"), figure);  // warm the file cache
        for (int i = 0; i < runs; ++i) {
            minimal.push_back(timeChild(self, QStringLiteral("minimal"), figure));
            tool.push_back(timeChild(self, QStringLiteral("tool"), figure));
        }
        const double a = medianMs(tool), b = medianMs(minimal);
        std::printf("%s: tool %.1f ms, minimal Qt window %.1f ms, ratio %.2f", row.what, a, b, b > 0 ? a / b : 0.0);
        if (row.target > 0)
            std::printf(" (target at most %.1f)", row.target);
        std::printf("\n");
        std::fflush(stdout);
    }
    std::printf("machine after:  %s\n", qPrintable(machineLoad()));
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 5 && std::strcmp(argv[1], "--startup-child") == 0)
        return startupChild(argc, argv, std::strcmp(argv[2], "tool") == 0,
                            std::strcmp(argv[3], "ready") == 0 ? Figure::Ready : Figure::Shown, std::atoll(argv[4]));

    // --startup-only: just the two start-up figures, which take a few seconds.
    const bool startupOnly = argc >= 2 && std::strcmp(argv[1], "--startup-only") == 0;
    QApplication app(argc, argv);
    for (const BenchEntry& e : startupOnly ? std::vector<BenchEntry>() : benchRegistry()) {
        std::printf("== %s\n", e.name);
        std::fflush(stdout);
        e.run();
    }
    std::printf("== start-up\n");
    startupBench(QCoreApplication::applicationFilePath());
    return 0;
}
