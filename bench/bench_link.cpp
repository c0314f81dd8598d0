// Host time of one framed request/reply exchange against a device that answers at once,
// with the mandated 250 ms pause taken out: what remains is our own overhead.
#include "bench.h"
#include "core/exchange.h"
#include "core/services.h"
#include "devicemodel.h"
#include "ptydevice.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Only the pause is replaced; every other Services member keeps the base class's behaviour, so the
// run goes through the same port handling the tool uses.
class NoPauseServices : public Services {
public:
    void sleep(int) override {}
};
} // namespace

static void runExchangeBench()
{
    FramedDevice device;
    // The reply is built with the same framing the device uses, and its size sets how many bytes
    // recvString waits for, so the read ends on the last byte and not on the 5000 ms timeout.
    const QByteArray reply = FramedDevice::frame("sendGain__" + QByteArray(42, '0'));
    device.on("readGain__", [reply](const QByteArray&) { return reply; });
    PtyDevice pty(&device);
    NoPauseServices services;
    Services::install(&services);

    const int runs = 300;
    std::vector<double> ms;
    int failures = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        {
            // The port lives in its own scope inside the timed block, so freeing it counts in each
            // run's time.
            SerialPort port(createQtSerialTransport());
            port.open(pty.path());
            // This calls the empty override, so the pause's place in the sequence is kept while
            // costing nothing.
            services.sleep(250);
            port.configure();
            port.purge();
            port.sendString(makeFrame("readGain__"));
            const QByteArray r = port.recvString(int(reply.size()), 5000);
            port.purge();
            if (r != reply)
                ++failures;
        }
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    Services::install(nullptr);
    // With 300 runs the median is index 150 and p90 is index 270 of the sorted times.
    std::sort(ms.begin(), ms.end());
    std::printf("framed exchange (open, configure, purge, send, %d-byte reply, free), pause taken out: "
                "median %.3f ms, p90 %.3f ms over %d runs, %d failed (target: median at most 2 ms)\n",
                int(reply.size()), ms[ms.size() / 2], ms[ms.size() * 9 / 10], runs, failures);
}

static BenchRegistrar r("serial exchange", runExchangeBench);
