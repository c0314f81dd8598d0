/*
 * Pure rules over a TGainPanelDesc: step lists, frame length, command payloads, reply parsing, and
 * building and checking the configuration file. Values travel as GainValues snapshots of list
 * indices and flag values. wireValue encodes one frame field and buildGainPayload joins those
 * fields with commas. readGainReply checks length and framing before it takes over any field.
 * replyTakeOverOrder gives the order in which a window applies the result. checkGainFile checks
 * every file item before `out` is written.
 */
#include "gain/gainengine.h"

#include "core/convert.h"
#include "core/exchange.h"

// 41 entries, "20" down to "-20"; initial is index 20, the entry "0".
TGainStepList TGainStepList::gain41()
{
    TGainStepList l;
    for (int v = 20; v >= -20; --v)
        l.entries << QString::number(v);
    l.initial = 20;
    return l;
}

// 21 entries, "0" down to "-20"; index 0 is "0".
TGainStepList TGainStepList::limiter21()
{
    TGainStepList l;
    for (int v = 0; v >= -20; --v)
        l.entries << QString::number(v);
    l.initial = 0;
    return l;
}

// Example: fields stage, stage, flag in Index2 form give 2+2+1 plus 2 commas = 7, so the frame is
// 1+10+7+1 = 19 bytes.
int TGainFrame::length() const
{
    int payload = 0;
    for (const GainValueRef& f : fields)
        payload += (f.kind == GainValueRef::Stage ? stageWidth() : 1);
    if (!fields.isEmpty())
        payload += int(fields.size()) - 1;
    return 1 + 10 + payload + 1;
}

GainValues TGainPanelDesc::initialValues() const
{
    GainValues v;
    for (const TGainStageDef& s : stages)
        v.stages << s.steps.initial;
    for (const TGainFlagDef& f : flags)
        v.flags << f.initial;
    return v;
}

// value(i, -1) turns a missing value into -1, so a short vector fails. Check flags and unvalidated
// radio groups are not tested.
bool gainValuesValid(const TGainPanelDesc& d, const GainValues& v)
{
    for (int i = 0; i < d.stages.size(); ++i) {
        const int x = v.stages.value(i, -1);
        if (x < 0 || x > d.stages.at(i).steps.lastIndex())
            return false;
    }
    for (int i = 0; i < d.flags.size(); ++i) {
        const TGainFlagDef& f = d.flags.at(i);
        if (f.kind != TGainFlagDef::Radio || !f.validated)
            continue;
        const int x = v.flags.value(i, -1);
        if (x < 0 || x >= f.entryCount)
            return false;
    }
    return true;
}

// Index2 sends the index as two digits (5 becomes "05"). Signed sends the selected entry's text
// through formatSignedValue. A check flag sends "1" for any nonzero value, and a radio group sends
// its index. at() is used throughout, so the values must already be valid.
static QByteArray wireValue(const TGainPanelDesc& d, const GainValueRef& ref, const GainValues& v)
{
    if (ref.kind == GainValueRef::Stage) {
        const int index = v.stages.at(ref.index);
        if (d.frame.stageForm == WireForm::Index2)
            return QByteArray::number(index).rightJustified(2, '0');
        return formatSignedValue(d.stages.at(ref.index).steps.entries.at(index)).toLatin1();
    }
    const TGainFlagDef& f = d.flags.at(ref.index);
    const int x = v.flags.at(ref.index);
    if (f.kind == TGainFlagDef::Check)
        return x ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
    return QByteArray::number(x);
}

// A comma goes between fields, never after the last one.
QByteArray buildGainPayload(const TGainPanelDesc& d, const GainValues& v)
{
    QByteArray p;
    for (int i = 0; i < d.frame.fields.size(); ++i) {
        if (i > 0)
            p.append(',');
        p.append(wireValue(d, d.frame.fields.at(i), v));
    }
    return p;
}

QByteArray buildGainCommand(const TGainPanelDesc& d, const GainValues& v)
{
    return makeFrame(GainWords::Set, buildGainPayload(d, v));
}

// Two decimal digits, nothing else: blanks, signs and letters do not convert.
static bool twoDigits(const QByteArray& t, int& value)
{
    if (t.size() != 2)
        return false;
    for (char c : t)
        if (c < '0' || c > '9')
            return false;
    // Example: "07" gives 7.
    value = (t[0] - '0') * 10 + (t[1] - '0');
    return true;
}

// A sign and two decimal digits ("+06", "-40"); blanks, "$" and letters do not convert.
static bool signedLevel(const QByteArray& t, int& value)
{
    if (t.size() != 3 || (t[0] != '+' && t[0] != '-'))
        return false;
    // The sign is checked here and the digits by twoDigits, so "+6" or "+ 6" fail.
    if (!twoDigits(t.mid(1), value))
        return false;
    if (t[0] == '-')
        value = -value;
    return true;
}

// Example for the 19-byte frame above: fields start at 11, 14 and 17, commas must be at 13 and 16,
// and ETX at 18.
GainReplyResult readGainReply(const TGainPanelDesc& d, const QByteArray& reply, const GainValues& current)
{
    GainReplyResult r;
    r.values = current;
    const int n = d.frame.length();
    if (reply.size() != n) {
        r.status = StatusLengthError;
        return r;
    }
    // Framing, word and every separator first: a reply that fails here changes nothing.
    bool format = reply.at(0) == Proto::STX && reply.mid(1, 10) == GainWords::Reply && reply.at(n - 1) == Proto::ETX;
    QVector<int> starts;
    int pos = 11;
    // starts records where each field begins, for the second pass.
    for (int i = 0; format && i < d.frame.fields.size(); ++i) {
        starts << pos;
        pos += d.frame.fields.at(i).kind == GainValueRef::Stage ? d.frame.stageWidth() : 1;
        if (i + 1 < d.frame.fields.size()) {
            if (reply.at(pos) != ',')
                format = false;
            ++pos;
        }
    }
    if (!format) {
        r.status = StatusFormatError;
        return r;
    }

    // From here the status can only become a conversion error. A failing field does not stop the
    // fields after it from being taken over.
    r.status = StatusOk;
    for (int i = 0; i < d.frame.fields.size(); ++i) {
        const GainValueRef& ref = d.frame.fields.at(i);
        if (ref.kind == GainValueRef::Stage) {
            const TGainStepList& steps = d.stages.at(ref.index).steps;
            const QByteArray field = reply.mid(starts.at(i), d.frame.stageWidth());
            int value = 0;
            const bool converts =
                d.frame.stageForm == WireForm::Index2 ? twoDigits(field, value) : signedLevel(field, value);
            // A checked-only field can raise status 4, but it never touches the values.
            if (ref.checkOnly) {
                if (!converts)
                    r.status = StatusConversionError;
                continue;
            }
            int& target = r.values.stages[ref.index];
            if (d.frame.stageForm == WireForm::Index2) {
                // An index beyond the list is refused like a field that does not convert:
                // the stage shows "--" and the other fields are still taken over.
                if (converts && value <= steps.lastIndex()) {
                    target = value;
                } else {
                    target = -1;
                    r.status = StatusConversionError;
                }
            } else {
                // A level that names no entry of its list is refused like one that does not
                // convert: keeping the old entry would show, and later write back, a value
                // the device does not hold.
                target = converts ? findListItem(steps.entries, QString::number(value), -1) : -1;
                if (target < 0)
                    r.status = StatusConversionError;
            }
            // A derived stage takes derive(target), or -1 when its source field failed. The
            // derived value is not range-checked here.
            for (int j = 0; j < d.stages.size(); ++j) {
                const TGainStageDef& derived = d.stages.at(j);
                if (derived.derivedFrom == ref.index && derived.derive)
                    r.values.stages[j] = target < 0 ? -1 : derived.derive(target);
            }
        } else {
            // Flag fields never change the status. For a check box, '1' gives 1 and anything else
            // 0. For a radio group, a digit below entryCount is taken and anything else falls back
            // to 0, not -1.
            const TGainFlagDef& f = d.flags.at(ref.index);
            const char c = reply.at(starts.at(i));
            if (f.kind == TGainFlagDef::Check) {
                r.values.flags[ref.index] = c == '1' ? 1 : 0;
            } else {
                const int digit = c - '0';
                r.values.flags[ref.index] = (c >= '0' && c <= '9' && digit < f.entryCount) ? digit : 0;
            }
        }
    }
    return r;
}

QVector<GainValueRef> replyTakeOverOrder(const TGainPanelDesc& d)
{
    QVector<GainValueRef> order;
    // Checked-only fields are skipped. Each stage is followed by every stage whose derivedFrom
    // names it, whether or not derive is set.
    for (const GainValueRef& ref : d.frame.fields) {
        if (ref.checkOnly)
            continue;
        order << ref;
        if (ref.kind != GainValueRef::Stage)
            continue;
        for (int j = 0; j < d.stages.size(); ++j)
            if (d.stages.at(j).derivedFrom == ref.index)
                order << GainValueRef::stage(j);
    }
    return order;
}

QByteArray buildGainFile(const TGainPanelDesc& d, const GainValues& v)
{
    QByteArray line;
    // Each value, the last one included, is followed by a comma. Example: values 15 and 1 give
    // "15,1,\r\n".
    for (const GainValueRef& ref : d.file.order) {
        if (ref.kind == GainValueRef::Stage)
            line.append(QByteArray::number(v.stages.at(ref.index)));
        else
            line.append(QByteArray::number(v.flags.at(ref.index)));
        line.append(',');
    }
    line.append("\r\n");
    return line;
}


QString checkGainFile(const TGainPanelDesc& d, const QStringList& items, const GainValues& current,
                      GainValues& out, const GainFileTrace& trace)
{
    // The item count is checked before any item, and fails with the file's own message.
    if (items.size() != d.file.itemCount())
        return d.file.countMessage;
    GainValues v = current;
    bool ok = true;
    // The trace is called with -1 once before the first check.
    if (trace)
        trace(-1, ok, QString());
    for (int i = 0; i < d.file.order.size(); ++i) {
        const GainValueRef& ref = d.file.order.at(i);
        const QString& item = items.at(i);
        const bool number = ref.kind == GainValueRef::Stage || d.flags.at(ref.index).kind == TGainFlagDef::Radio;
        if (number) {
            // Converted even after an earlier check failed: an item that is no number
            // always ends the load through the conversion error.
            const int x = strToInt(item);
            // For a radio group with 3 entries the accepted range is 0..2.
            const int last = ref.kind == GainValueRef::Stage ? d.stages.at(ref.index).steps.lastIndex()
                                                             : d.flags.at(ref.index).entryCount - 1;
            // Once ok is false it stays false. Later items still change v, but v is then dropped
            // and `out` stays untouched.
            if (x < 0 || x > last)
                ok = false;
            else if (ref.kind == GainValueRef::Stage)
                v.stages[ref.index] = x;
            else
                v.flags[ref.index] = x;
        } else if (ok) {
            if (item == QLatin1String("1"))
                v.flags[ref.index] = 1;
            else if (item == QLatin1String("0"))
                v.flags[ref.index] = 0;
            else
                ok = false;
        }
        if (trace)
            trace(i, ok, item);
    }
    if (!ok)
        return QStringLiteral("file invalid");
    out = v;
    return QString();
}

// Every match overwrites the result, so with duplicates the last index wins. With no match,
// `current` is returned unchanged.
int findListItem(const QStringList& entries, const QString& text, int current)
{
    int result = current;
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i) == text)
            result = i;
    return result;
}
