#include "bench.h"

#include <QApplication>
#include <cstdio>

std::vector<BenchEntry>& benchRegistry()
{
    static std::vector<BenchEntry> r;
    return r;
}

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const BenchEntry& e : benchRegistry()) {
        std::printf("== %s\n", e.name);
        std::fflush(stdout);
        e.run();
    }
    return 0;
}
