#pragma once
// The R8517 configuration file: one line of 195 items separated by "," (none after the
// last), ending in CR LF: the 192 command bytes (kind, I/O, state, byte), the PULSE mask
// as four hexadecimal digits, the pulse index and the pass-through flag. A load hands
// its values back only when the count, the form of every item and every range passed.

#include "midi/midiblocks.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TMidiConfigFile {
public:
    static constexpr int ItemCount = 195;
    static constexpr int CommandItems = 192;

    // Item of byte `byte` (0 status, 1 and 2 data) of a command.
    static int itemOf(int kind, int io, int state, int byte) { return kind * 96 + io * 6 + state * 3 + byte; }

    static QByteArray save(const TMidiTable& table, const TMidiSettings& settings);

    enum class Result { Accepted, CountError, Corrupted, OutOfRange };
    struct Outcome {
        Result result = Result::CountError;
        QString memoLine;  // the debug-memo line of a refusal
        TMidiTable table{};
        TMidiSettings settings;
    };
    // `items`: the file's text split at "," only (the last item keeps the line break).
    static Outcome check(const QStringList& items);
};
