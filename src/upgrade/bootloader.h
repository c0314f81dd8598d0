#pragma once
// The two boot-loader runs of the firmware upgrade: programming the image into the
// device's flash page by page, and reading every page back to compare. Both work on a
// port object the caller owns (opened, configured and purged), so that the caller frees
// it however a run ends; messages are shown while the port is still open.
//
// Once "FlashDownL" has been acknowledged the device sits in its boot loader, which
// speaks single command letters and raw bytes. Everything is checked before the first
// page is touched: the image must be loaded, the device's answer must describe a flash
// this host can serve, and the image must fit into it.

#include "core/serialport.h"

#include <QString>
#include <functional>

namespace BootLoader {
constexpr int EntryAckTimeoutMs = 2000;
constexpr int AnswerTimeoutMs = 1000;
constexpr int EntryPauseMs = 500;
constexpr int PageBufferSize = 256;      // so a page holds at most 128 words
constexpr quint8 CR = 0x0D;
} // namespace BootLoader

// Flash size and page size in 16-bit words, as the last accepted identification gave them.
struct FlashGeometry {
    qint32 flashWords = 61440;
    qint32 pageWords = 128;
};

// The image the window holds.
struct FlashImage {
    const quint8* data = nullptr;  // FlashBufferSize bytes
    qint32 byteCount = 0;          // one past the last data byte
    bool loaded = false;           // the last load of a HEX file succeeded completely
};

enum class RunEnd {
    NoImage,        // refused before anything was sent
    NoAck,          // the device did not enter its boot loader
    SerialError,    // no identification answer
    NotRecognized,  // unknown signature or a flash this host cannot serve; "X" sent (a failed send is shown)
    TooLarge,       // the image does not fit into the device's flash; "X" sent (a failed send is shown)
    Aborted,        // a page step failed; the device stays in its boot loader
    Done,           // every page handled and "X" sent
};

// Called after every page with the run's progress in percent, before pending window
// messages are let through.
using ProgressFn = std::function<void(int percent)>;

// Texts shown to the technician.
QString noImageText();
QString tooLargeText(qint32 byteCount, qint32 flashWords);
// "X" could not be sent at the end of a run or when a device or image was refused;
// `runName` is "programming" or "verification".
QString leaveFailedText(const QString& runName, const QString& portErrorText);

// True for the signatures of the microcontrollers the boot loader runs on.
bool acceptedSignature(quint32 signature);
// True when the host can serve a flash of this geometry: 1..128 words per page and a
// flash of one or more whole pages.
bool servableGeometry(qint32 flashWords, qint32 pageWords);
// Progress in percent after the page that ends at byte `end` of `total`, rounded to the
// nearest integer (halves to the even one).
int progressPercent(qint64 end, qint64 total);

// Writes the image into the device's flash. Shows "serial error", "Device not
// recognized.", the too-large text or the failure of a page step in a message box.
RunEnd programFlash(SerialPort& port, const FlashImage& image, FlashGeometry& geometry,
                    const ProgressFn& progress);

// Reads the flash back into `verifyBuffer` (FlashBufferSize bytes) and compares it with
// the image over the device's flash area; `memoLine` receives the result lines for the
// statistics memo, and the result is also shown in a message box.
RunEnd verifyFlash(SerialPort& port, const FlashImage& image, quint8* verifyBuffer, FlashGeometry& geometry,
                   const ProgressFn& progress, const std::function<void(const QString&)>& memoLine);
