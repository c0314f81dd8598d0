// Signal-processor upgrade: the host's share of an upgrade and a verify of a 512-page
// image, run through the window as the technician starts them (memos, dump, progress and
// pending messages included) against a device on a pseudo-terminal that answers at once.
// The line needs hundreds of milliseconds per page at 19200 baud; the host must not add
// noticeably to that.

#include "bench.h"
#include "benchutil.h"

#include "dspdevice.h"
#include "hexbuilder.h"
#include "ptydevice.h"
#include "core/services.h"
#include "unit_startup.h"
#include "upgrade/unit_upgrade_DSP.h"
#include "windowset.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Real ports and real message handling; the pause after opening is left out, message
// boxes are recorded, the open dialog answers with the image file.
class DspBenchServices : public Services {
public:
    QString listSerialPorts() override { return portName; }
    void sleep(int) override {}
    void showMessage(const QString& text) override { messages << text; }
    void showError(const QString& text) override { messages << text; }
    QString openFileName(QWidget*, const QString&) override { return fileName; }
    QString portName;
    QString fileName;
    QStringList messages;
};

// CPU time of this thread: the host's own work, without the time it waits for the
// device thread and the kernel's pseudo-terminal buffers.
double threadCpuMs()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

void benchDspRuns()
{
    const int pages = 512;
    DspBenchServices services;
    Services::install(&services);
    DspDevice device(pages);
    PtyDevice pty(&device);
    if (!pty.ok()) {
        std::printf("  no pseudo-terminal available\n");
        Services::install(nullptr);
        return;
    }
    QTemporaryDir dir;
    QByteArray image;
    for (int i = 0; i < pages * 256; ++i)
        image.append(char((i * 7 + i / 256) & 0xFF));
    services.fileName = dir.filePath(QStringLiteral("dsp.hex"));
    writeBytes(services.fileName, dspImageFile(image));
    services.portName = pty.path();

    createAllWindows();
    TForm_upgrade_DSP* w = Form_upgrade_DSP;
    QElapsedTimer load;
    load.start();
    w->btn_DSP_load_HEX->click();
    const double loadMs = load.nsecsElapsed() / 1e6;

    std::vector<double> upgrade, verify, upgradeCpu, verifyCpu;
    QString upgradeResult;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        double cpu = threadCpuMs();
        w->btn_write_EEPROM->click();
        upgrade.push_back(t.nsecsElapsed() / 1e6);
        upgradeCpu.push_back(threadCpuMs() - cpu);
        const QStringList status = w->memo_DSP_status_messages->toPlainText().split(QLatin1Char('\n'));
        upgradeResult = status.mid(status.size() - 2).join(QLatin1String(" / "));
        t.restart();
        cpu = threadCpuMs();
        w->btn_verify_EEPROM->click();
        verify.push_back(t.nsecsElapsed() / 1e6);
        verifyCpu.push_back(threadCpuMs() - cpu);
        // "endProg___" is not answered after a verify: let the device take it first.
        while (device.programming())
            QThread::msleep(1);
    }
    const double um = medianOfMs(upgrade), vm = medianOfMs(verify);
    const double uc = medianOfMs(upgradeCpu), vc = medianOfMs(verifyCpu);
    // Per page: four times a 149-byte chunk frame and a 12-byte write request, one 15-byte
    // read request; back come eight acknowledges and the 515-byte page.
    const double lineUpgrade = lineMsPerPage(4 * (149 + 12) + 15, 4 * 2 + 515);
    const double lineVerify = lineMsPerPage(15, 515);
    std::printf("  load, check, convert and dump %d pages: %8.1f ms\n", pages, loadMs);
    const double ub = *std::min_element(upgrade.begin(), upgrade.end());
    const double vb = *std::min_element(verify.begin(), verify.end());
    const char* row = "  %-9s %4d pages, median of 5 %7.1f ms = %6.3f ms/page (target at most 1 ms/page), best %6.3f ms/page, "
                      "the window's thread on the CPU %6.3f ms/page | 19200 baud: %6.1f ms/page, %5.1f s\n";
    std::printf(row, "upgrade:", pages, um, um / pages, ub / pages, uc / pages, lineUpgrade, lineUpgrade * pages / 1000.0);
    std::printf(row, "verify:", pages, vm, vm / pages, vb / pages, vc / pages, lineVerify, lineVerify * pages / 1000.0);
    std::printf("  result: upgrade %s; verify %s\n", qPrintable(upgradeResult),
                qPrintable(services.messages.isEmpty() ? QStringLiteral("-") : services.messages.last()));
    destroyAllWindows();
    Services::install(nullptr);
}

BenchRegistrar dspRegistrar("signal-processor upgrade through its window over a pseudo-terminal (pause left out)",
                            benchDspRuns);

} // namespace
