#pragma once
// A device that programs its signal processor's boot memory for the host: "startProg_"
// opens the programming mode, "chipErase_" sets the whole memory to 0xFF, "pageData:_"
// takes a 64-byte chunk (checked against its checksum), "pageWrite_" writes the chunks
// taken since the last write, "pageRead__" answers a page as 512 hexadecimal digits with
// a raw checksum byte, "endProg___" closes the mode. Everything is acknowledged with ACK.
//
// Faults are injected per command word and occurrence (counted from 0 for each word).

#include "devicemodel.h"

#include <QByteArray>
#include <QMap>
#include <QPair>
#include <functional>

class DspDevice : public FramedDevice {
public:
    enum class DspFault {
        None,
        Silence,        // no answer at all
        ChecksumOff,    // page-read reply whose checksum byte is one too high
        BadFraming,     // page-read reply that starts with "X" (checksum still adds up)
        NonHexPair,     // page-read reply with "G1" for the byte at `faultByte`
        SignedPair,     // page-read reply with "-1" for the byte at `faultByte`
    };

    explicit DspDevice(int pages = 4096);

    void injectFault(const QByteArray& word, int occurrence, DspFault fault, int faultByte = 0);

    QByteArray memory() const;
    void setMemory(const QByteArray& content);  // from address 0
    bool programming() const;
    int count(const QByteArray& word) const;

    // Runs for every frame the device takes, before it answers (host side state checks).
    std::function<void(const QByteArray& word)> onFrame;

    // The reply to "pageRead__" for these 256 bytes, as the device sends it.
    static QByteArray pageReply(const QByteArray& page);

private:
    QByteArray answer(const QByteArray& word, const QByteArray& payload);
    QPair<DspFault, int> faultFor(const QByteArray& word);

    struct Pending {
        int page;
        int chunk;
        QByteArray bytes;
    };

    mutable std::recursive_mutex m_lock;
    QByteArray m_memory;
    QList<Pending> m_pending;
    bool m_programming = false;
    QMap<QByteArray, int> m_counts;
    QMap<QPair<QByteArray, int>, QPair<DspFault, int>> m_faults;
};

// The text file of an image: 8 bytes a line as "0xAB , " (the last "0xAB ,"), CR LF.
QByteArray dspImageFile(const QByteArray& image);
