/*
 * Serves a DeviceModel on a pseudo-terminal. The constructor opens a raw master/slave pair and, on
 * success, starts a thread that polls the master, hands every chunk it reads to the model and
 * writes back the model's answer chunks, each after its delay. The thread runs until the
 * destructor or vanish() sets m_stop, or until an answer chunk asks the device to vanish, in which
 * case it closes both ends itself. The destructor and vanish() both join the thread before they
 * close anything.
 */
#include "ptydevice.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PtyDevice::PtyDevice(DeviceModel* model) : m_model(model)
{
    char name[256] = {};
    struct termios raw {};
    // cfmakeraw sets raw mode from the start, with no echo, line editing or CR/NL translation, so
    // bytes pass through unchanged in both directions.
    cfmakeraw(&raw);
    if (openpty(&m_master, &m_slave, name, &raw, nullptr) != 0) {
        // On failure both descriptors are -1, so ok() reports false and no thread is started.
        m_master = m_slave = -1;
        return;
    }
    // The slave side stays open here too: without it the master reads EIO whenever the
    // host has its end closed between operations.
    m_path = QString::fromLocal8Bit(name);
    // Started last, because run() reads m_master from the new thread.
    m_thread = std::thread([this] { run(); });
}

PtyDevice::~PtyDevice()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
}

// Same teardown as the destructor, but the descriptors are reset to -1, so the later destructor
// closes nothing twice and ok() turns false.
void PtyDevice::vanish()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
    if (m_slave >= 0)
        ::close(m_slave);
    m_slave = -1;
}

void PtyDevice::run()
{
    char buf[4096];
    while (!m_stop) {
        struct pollfd p {m_master, POLLIN, 0};
        // The 5 ms timeout lets the loop notice m_stop quickly even while the host sends nothing.
        const int r = ::poll(&p, 1, 5);
        if (r <= 0 || !(p.revents & POLLIN))
            continue;
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n <= 0)
            continue;
        const Chunks answer = m_model->receive(QByteArray(buf, int(n)));
        for (const Chunk& c : answer) {
            if (c.delayMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(c.delayMs));
            if (c.vanish) {
                // Hang up: close both ends so the host sees the device disappear.
                ::close(m_master);
                ::close(m_slave);
                m_master = m_slave = -1;
                return;
            }
            const char* data = c.bytes.constData();
            qint64 left = c.bytes.size();
            // Loops until the whole chunk is out: a partial write advances data, EAGAIN and EINTR
            // retry, and any other error drops the rest of this chunk while later chunks are still
            // sent.
            while (left > 0) {
                const ssize_t w = ::write(m_master, data, size_t(left));
                if (w < 0) {
                    if (errno == EAGAIN || errno == EINTR)
                        continue;
                    break;
                }
                data += w;
                left -= w;
            }
        }
    }
}
