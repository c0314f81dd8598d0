#include "bench.h"

#include "application.h"
#include "core/services.h"
#include "unit_startup.h"
#include "windowset.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>

std::vector<BenchEntry>& benchRegistry()
{
    static std::vector<BenchEntry> r;
    return r;
}

namespace {

// Ends the process as soon as the window has painted for the first time.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        return false;
    }
};

int startupChild(int argc, char** argv, bool tool)
{
    FirstPaint fp;
    if (tool) {
        prefetchSerialPorts();
        TarvikApplication app(argc, argv);
        createAllWindows();
        Form_startup->installEventFilter(&fp);
        Form_startup->show();
        const int rc = app.exec();
        destroyAllWindows();
        return rc;
    }
    QApplication app(argc, argv);
    QWidget w;
    w.resize(482, 537);
    w.installEventFilter(&fp);
    w.show();
    return app.exec();
}

double medianMs(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double timeChild(const QString& self, const QString& mode)
{
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(self, {QStringLiteral("--startup-child"), mode});
    p.waitForFinished(30000);
    return double(t.nsecsElapsed()) / 1e6;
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
    if (argc >= 3 && std::strcmp(argv[1], "--startup-child") == 0)
        return startupChild(argc, argv, std::strcmp(argv[2], "tool") == 0);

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
