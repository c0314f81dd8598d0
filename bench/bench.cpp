#include "bench.h"

#include "application.h"
#include "core/services.h"
#include "unit_startup.h"
#include "windowset.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QPushButton>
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

int startupChild(int argc, char** argv, bool tool, qint64 spawnedAt)
{
    if (tool) {
        // Built and shown exactly as the program's entry does it.
        prefetchSerialPorts();
        TarvikApplication app(argc, argv);
        createAllWindows([spawnedAt] { showAndReport(Form_startup, spawnedAt); });
        return 1;
    }
    // The smallest window worth comparing with: one that shows a line of text, so both
    // sides pay for loading the system's fonts.
    QApplication app(argc, argv);
    QWidget w;
    w.resize(482, 537);
    QPushButton button(QStringLiteral("CONNECT DEVICE"), &w);
    button.setGeometry(160, 216, 150, 81);
    showAndReport(&w, spawnedAt);
}

double medianMs(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double timeChild(const QString& self, const QString& mode)
{
    QProcess p;
    p.start(self, {QStringLiteral("--startup-child"), mode, QString::number(monotonicNs())});
    p.waitForFinished(30000);
    return p.readAllStandardOutput().trimmed().toDouble();
}

void startupBench(const QString& self)
{
    const int runs = 9;
    std::vector<double> tool, minimal;
    timeChild(self, QStringLiteral("minimal"));  // warm the file cache
    for (int i = 0; i < runs; ++i) {
        minimal.push_back(timeChild(self, QStringLiteral("minimal")));
        tool.push_back(timeChild(self, QStringLiteral("tool")));
    }
    const double a = medianMs(tool), b = medianMs(minimal);
    std::printf("process start to start window shown: tool %.1f ms, minimal Qt window %.1f ms, ratio %.2f "
                "(target at most 1.5)\n",
                a, b, b > 0 ? a / b : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 4 && std::strcmp(argv[1], "--startup-child") == 0)
        return startupChild(argc, argv, std::strcmp(argv[2], "tool") == 0, std::atoll(argv[3]));

    QApplication app(argc, argv);
    for (const BenchEntry& e : benchRegistry()) {
        std::printf("== %s\n", e.name);
        std::fflush(stdout);
        e.run();
    }
    std::printf("== start-up\n");
    startupBench(QCoreApplication::applicationFilePath());
    return 0;
}
