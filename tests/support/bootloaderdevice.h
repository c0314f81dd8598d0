#pragma once
// A device with the serial boot loader: "FlashDownL" is acknowledged and switches the
// line to the boot loader's raw byte protocol until "X". Its flash behaves like real
// flash: erasing sets a page to 0xFF, programming can only clear bits, so a page
// programmed without being erased keeps the old firmware's zeros.
//
// Faults are injected per command letter and occurrence, so that a test can make, for
// example, the third "E" go unanswered.

#include "devicemodel.h"

#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <mutex>

class BootLoaderDevice : public FramedDevice {
public:
    enum class BootFault {
        None,
        Silence,      // no answer at all
        WrongAnswer,  // CR becomes "?", a sum is off by one
        Short,        // the answer's last byte is missing
        Vanish,       // the device disappears instead of answering
        IgnoreErase,  // "E" answers CR but leaves the page as it was
        CorruptRead,  // "U" sends a page with one bit flipped (and a matching sum)
    };

    BootLoaderDevice();

    // Identification: first byte (unused), signature, page size and flash size in words.
    quint8 firstByte = 'S';
    quint32 signature = 0x1E9705;  // ATmega1284P
    quint8 pageWords = 128;
    quint16 flashWords = 0xF000;
    // When set, answered to "I" instead of the fields above (any length).
    QByteArray identAnswer;
    // False: "FlashDownL" is ignored (no acknowledge, no boot loader).
    bool acknowledgesEntry = true;

    // `occurrence` counts from 0 for each letter; -1 means every occurrence.
    void injectFault(char command, int occurrence, BootFault fault);
    void clearFaults();

    QByteArray flash() const;
    void setFlash(const QByteArray& content);  // up to 0x20000 bytes from address 0
    // Commands as the boot loader understood them: "I", "A $EF80", "E", "D", "P", "R", "U", "X", "? 41".
    QStringList commands() const;
    void clearCommands();
    bool inBootLoader() const;
    int count(char command) const;

private:
    Chunks raw(const QByteArray& bytes);
    void command(quint8 c, Chunks& out);
    void finish(char letter, QByteArray answer, Chunks& out);
    BootFault faultFor(char letter);
    int pageBytes() const { return 2 * int(pageWords); }

    enum class State { Command, AddressLow, AddressHigh, Data };

    mutable std::recursive_mutex m_lock;
    QByteArray m_flash;
    QByteArray m_page;   // the "D" buffer
    QByteArray m_read;   // the "R" buffer
    State m_state = State::Command;
    quint8 m_low = 0;
    int m_address = 0;   // word address
    bool m_inBoot = false;
    QMap<char, int> m_counts;
    QMap<QPair<char, int>, BootFault> m_faults;
    QStringList m_commands;
};
