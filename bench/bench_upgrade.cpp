// Firmware upgrade: reading a full image, and the host's share of a boot-loader run.
// At 19200 baud the line carries 1920 bytes a second; the host must stay far below
// that, so that the line and not the program sets the pace of an upgrade.

#include "bench.h"
#include "benchutil.h"

#include "bootloaderdevice.h"
#include "hexbuilder.h"
#include "ptydevice.h"
#include "core/serialport.h"
#include "core/services.h"
#include "upgrade/bootloader.h"
#include "upgrade/hexfile.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The pauses the protocol mandates are left out: only the host's own time counts.
class NoPauseServices : public Services {
public:
    // Messages and errors are collected rather than shown, so a run never waits on a box and the
    // last one can be printed as the result.
    void sleep(int) override {}
    void showMessage(const QString& text) override { messages << text; }
    void showError(const QString& text) override { messages << text; }
    QStringList messages;
};

void benchLoad()
{
    NoPauseServices services;
    Services::install(&services);
    QTemporaryDir dir;
    const QString full = dir.filePath(QStringLiteral("full.hex"));
    const QString sparse = dir.filePath(QStringLiteral("sparse.hex"));
    // The full image fills the whole buffer with sample data. The sparse one is all 0xFF except a
    // single 0 in the last byte, which is the "all pages erased but the last" case.
    writeBytes(full, hexImage(sampleFirmware(FlashBufferSize), 0, false));
    QByteArray one(FlashBufferSize, char(0xFF));
    one[FlashBufferSize - 1] = 0;
    writeBytes(sparse, hexImage(one));
    std::vector<quint8> buffer(FlashBufferSize);

    for (const QString& file : {full, sparse}) {
        std::vector<double> times;
        qint32 count = 0;
        // Nine runs each; medianOfMs returns index 4 of the sorted times.
        for (int i = 0; i < 9; ++i) {
            QElapsedTimer t;
            t.start();
            count = loadHexFile(file, buffer.data());
            // The callback passes on to Services::get().processMessages, so any calls
            // hexStatistics makes to it count in the time.
            hexStatistics(buffer.data(), count, [] { Services::get().processMessages(); });
            times.push_back(t.nsecsElapsed() / 1e6);
        }
        std::printf("  %-44s %8.2f ms  (target < 100 ms; byte count %d)\n",
                    file == full ? "loadHexFile + statistics, 128 KiB of data:"
                                 : "same, all pages erased but the last:",
                    medianOfMs(times), count);
    }
    // A load of a valid image should report nothing, so anything collected is printed as
    // unexpected.
    if (!services.messages.isEmpty())
        std::printf("  unexpected messages: %s\n", qPrintable(services.messages.join(QLatin1String(" | "))));
    Services::install(nullptr);
}

void benchRuns()
{
    NoPauseServices services;
    Services::install(&services);
    // 0xF000 words are 0x1E000 bytes, and 128-word pages are 256 bytes each, so 0x1E000 / 256 =
    // 480 pages, the figure used for `pages` below.
    BootLoaderDevice device;  // 1E 97 05, 128-word pages, 0xF000 words: 480 pages
    PtyDevice pty(&device);
    if (!pty.ok()) {
        std::printf("  no pseudo-terminal available\n");
        Services::install(nullptr);
        return;
    }
    // Bytes past 0x1E000 stay 0xFF; only the first 0x1E000 bytes carry the sample firmware.
    std::vector<quint8> image(FlashBufferSize, 0xFF);
    const QByteArray firmware = sampleFirmware(0x1E000);
    std::copy(firmware.begin(), firmware.end(), image.begin());
    std::vector<quint8> verify(FlashBufferSize);
    const FlashImage flash{image.data(), 0x1E000, true};
    FlashGeometry geometry;

    // One port is opened, configured and purged once, then reused for all three program and verify
    // runs.
    std::unique_ptr<SerialPort> port = services.createPort();
    port->open(pty.path());
    port->configure();
    port->purge();

    const int pages = 480;
    std::vector<double> program, check;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        const RunEnd p = programFlash(*port, flash, geometry, {});
        program.push_back(t.nsecsElapsed() / 1e6);
        // "X" is not answered: let the device take it before the next entry request.
        while (device.inBootLoader())
            QThread::msleep(1);
        t.restart();
        const RunEnd v = verifyFlash(*port, flash, verify.data(), geometry, {}, {});
        check.push_back(t.nsecsElapsed() / 1e6);
        while (device.inBootLoader())
            QThread::msleep(1);
        // The failing run's times were already pushed, so the medians still include it.
        if (p != RunEnd::Done || v != RunEnd::Done) {
            std::printf("  run failed: %s\n", qPrintable(services.messages.join(QLatin1String(" | "))));
            break;
        }
    }
    const double pm = medianOfMs(program), vm = medianOfMs(check);
    // Program: 262 host bytes plus 4 device bytes is 266 bytes, and 266 × 10 × 1000 / 19200 ≈
    // 138.5 ms a page, or about 66.5 s for 480 pages. Verify: 5 + 259 = 264 bytes ≈ 137.5 ms a
    // page.
    const double lineProgram = lineMsPerPage(3 + 1 + 1 + 256 + 1, 1 + 1 + 1 + 1);
    const double lineVerify = lineMsPerPage(3 + 1 + 1, 1 + 1 + 256 + 1);
    std::printf("  %-10s %4d pages %9.1f ms = %6.3f ms/page (target < 1 ms/page) | 19200 baud: %6.1f ms/page, %5.1f s\n",
                "program:", pages, pm, pm / pages, lineProgram, lineProgram * pages / 1000.0);
    std::printf("  %-10s %4d pages %9.1f ms = %6.3f ms/page (target < 1 ms/page) | 19200 baud: %6.1f ms/page, %5.1f s\n",
                "verify:", pages, vm, vm / pages, lineVerify, lineVerify * pages / 1000.0);
    std::printf("  result: %s\n", qPrintable(services.messages.isEmpty() ? QStringLiteral("-") : services.messages.last()));
    // The port is released while the services that created it are still installed.
    port.reset();
    Services::install(nullptr);
}

// These registrars run during static initialisation and append to benchRegistry in this order,
// load before runs.
BenchRegistrar loadRegistrar("upgrade: HEX file and statistics", benchLoad);
BenchRegistrar runRegistrar("upgrade: boot-loader runs over a pseudo-terminal (pauses left out)", benchRuns);

} // namespace
