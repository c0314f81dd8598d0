#pragma once

#include "core/textfile.h"
// The gain panel engine's data side: a gain window described as data (stages with their
// step lists, flags, the "setGain___"/"sendGain__" frame, the configuration file) and
// the pure rules on it (frame building, reply reading, file text and its checks). The
// widget side, TGainPanel (gainpanel.h), runs the flows on a window's controls.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// The step texts of a stage, in list order, and the entry selected at creation (-1: none).
struct TGainStepList {
    QStringList entries;
    int initial = -1;

    int lastIndex() const { return int(entries.size()) - 1; }

    // "20", "19", ..., "0", ..., "-20"; initially "0" (index 20).
    static TGainStepList gain41();
    // "0", "-1", ..., "-20"; initially "0" (index 0).
    static TGainStepList limiter21();
};

// How a stage value travels in a frame.
enum class WireForm {
    Index2,  // list index as exactly two decimal digits ("00".."40")
    Signed,  // the selected entry's text as a signed field ("+05"); matched back by text
};

struct TGainStageDef {
    TGainStageDef() = default;
    TGainStageDef(QString n, TGainStepList s, QString suf, bool show = true)
        : name(std::move(n)), steps(std::move(s)), suffix(std::move(suf)), shown(show)
    {
    }

    QString name;        // shape, list and label carry this stage's own component names
    TGainStepList steps;
    QString suffix;      // "dB", "dBu"
    bool shown = true;   // hidden stages still travel in every frame and file
    // Label text: prefix + entry + suffix, or `noSelection` when the list has no entry.
    QString prefix;
    QString noSelection = QStringLiteral("--");
    // A stage whose value a reply does not carry itself but derives from another stage's
    // field: when stage `derivedFrom` is taken over with index i, this stage takes
    // derive(i); when that field fails, this stage loses its selection too.
    int derivedFrom = -1;
    std::function<int(int)> derive;
};

struct TGainFlagDef {
    enum Kind { Radio, Check };
    QString name;
    Kind kind = Radio;
    int entryCount = 2;  // radio groups: number of entries
    int initial = 0;     // radio: index; check box: 1 checked, 0 unchecked
    bool validated = true;  // radio groups: whether a missing selection refuses APPLY and SAVE
};

// One value of a window: a stage (its list index) or a flag (radio index, check 0/1).
struct GainValueRef {
    enum Kind { Stage, Flag };
    Kind kind = Stage;
    int index = 0;
    // A reply field that is converted only to detect a failure (status 4); its value is
    // not taken over. Commands and files carry the stage's value as usual.
    bool checkOnly = false;
    static GainValueRef stage(int i) { return {Stage, i, false}; }
    static GainValueRef flag(int i) { return {Flag, i, false}; }
    static GainValueRef checkedStage(int i) { return {Stage, i, true}; }
};

// The values of a window at one moment, as the engine moves them between controls,
// frames and files. The controls stay the only store: this is a snapshot.
struct GainValues {
    QVector<int> stages;  // list index, -1 = no selection
    QVector<int> flags;   // radio index (-1 = none) or check box 0/1
    bool operator==(const GainValues& o) const { return stages == o.stages && flags == o.flags; }
};

// Frame layout shared by "setGain___" and its reply "sendGain__": the fields in wire
// order, separated by ",".
struct TGainFrame {
    QVector<GainValueRef> fields;
    WireForm stageForm = WireForm::Index2;

    int stageWidth() const { return stageForm == WireForm::Index2 ? 2 : 3; }
    // STX + 10-character word + payload + ETX.
    int length() const;
};

struct TGainConfigFile {
    QVector<GainValueRef> order;                         // file order of the values
    QString countMessage = QStringLiteral("file invalid");  // wrong item count
    int itemCount() const { return int(order.size()) + 1; }
};

// A whole window, as data.
struct TGainPanelDesc {
    QString model;  // "K23817": dialog filter extension
    QVector<TGainStageDef> stages;
    QVector<TGainFlagDef> flags;
    TGainFrame frame;
    TGainConfigFile file;
    bool namesConversionError = false;  // status 4 reads "conversion error" (else "unknown error")
    int keyCount = 0;                   // key commands 1..keyCount ("sendKey___")

    GainValues initialValues() const;
    QString dialogFilter() const { return QStringLiteral("TARVIK-config|*.") + model; }
};

namespace GainWords {
inline const QByteArray Read = QByteArrayLiteral("readGain__");
inline const QByteArray Reply = QByteArrayLiteral("sendGain__");
inline const QByteArray Set = QByteArrayLiteral("setGain___");
inline const QByteArray Key = QByteArrayLiteral("sendKey___");
}

// Every list and every radio group has an entry within its range (check boxes never fail).
bool gainValuesValid(const TGainPanelDesc& d, const GainValues& v);

// The payload of "setGain___" (between the word and ETX); values must be valid.
QByteArray buildGainPayload(const TGainPanelDesc& d, const GainValues& v);
QByteArray buildGainCommand(const TGainPanelDesc& d, const GainValues& v);

// Reading a "sendGain__" reply of the frame's length. `status` is 2 (length), 3 (format),
// 4 (a stage field that does not convert, or converts to no entry of its list; signed
// levels are a sign and two decimal digits) or 0.
// With 2 or 3 `values` is `current` unchanged; with 0 or 4 it holds what was taken over.
struct GainReplyResult {
    int status = 0;
    GainValues values;
};
GainReplyResult readGainReply(const TGainPanelDesc& d, const QByteArray& reply, const GainValues& current);
// The order in which a read sets the controls: the reply's fields in wire order, fields
// that are only checked left out, each stage followed by the stages derived from it.
QVector<GainValueRef> replyTakeOverOrder(const TGainPanelDesc& d);

// The configuration file: every value in file order, each followed by ",", then CR LF.
QByteArray buildGainFile(const TGainPanelDesc& d, const GainValues& v);


// Trace of the checks of a file load: called once before the first check (value -1) and
// after the check of each value in file order (value 0, 1, ...) with the running result
// and the item just checked. A window that logs the checks writes one line per call.
using GainFileTrace = std::function<void(int value, bool ok, const QString& item)>;

// Checks the items in file order before anything changes. Returns an empty text and fills
// `out` (starting from `current`) when every check passes; otherwise the message to show.
// A stage or radio item that is no integer throws ConvertError, before anything is set
// (the trace then holds the calls up to the value before it).
QString checkGainFile(const TGainPanelDesc& d, const QStringList& items, const GainValues& current,
                      GainValues& out, const GainFileTrace& trace = {});

// Index of the last entry equal to `text`, or `current` when none is.
int findListItem(const QStringList& entries, const QString& text, int current);
