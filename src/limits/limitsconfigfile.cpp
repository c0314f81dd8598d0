/*
 * Saves and loads the supervision limits file. The field order is taken from
 * Supervision::payloadLayout with the high-byte fields left out, so save and check always agree on
 * which value belongs to which up-down. Loading checks, in this order, the item count, each value
 * against its up-down's Min..Max, and then the orderings. Only then is the full payload-layout
 * code array rebuilt, with each supply current split back into a low byte and a high byte.
 */
#include "limits/limitsconfigfile.h"

#include "core/textfile.h"

#include "core/convert.h"
#include "limits/supervisionrules.h"

const QString TLimitsConfigFile::OutOfRangeText = QStringLiteral("error: value(s) out of range");
const QString TLimitsConfigFile::OutOfSequenceText = QStringLiteral("error: value(s) out of sequence");

QString TLimitsConfigFile::countErrorText(int count, int expected)
{
    return QStringLiteral("error: file data count is %1, should be %2.").arg(count).arg(expected);
}

int TLimitsConfigFile::valueCount(int variant)
{
    const int n = Supervision::codeCount(variant);
    // For example, VLM3374's 34 payload fields give 32 file values; an unknown variant's 0 stays 0
    // and does not become -2.
    return n == 0 ? 0 : n - 2;  // the two high-byte fields stay out of the file
}

QStringList TLimitsConfigFile::fileOrder(int variant)
{
    QStringList names;
    const QVector<Supervision::LimitField>& layout = Supervision::payloadLayout(variant);
    // The LowByte entry keeps the supply current's name, so the file stores the whole position
    // once instead of as two bytes.
    for (const Supervision::LimitField& f : layout)
        if (f.part != Supervision::FieldPart::HighByte)
            names << f.upDown;
    return names;
}

QByteArray TLimitsConfigFile::save(int variant, const TLimitStore& store)
{
    QByteArray line;
    for (const QString& name : fileOrder(variant))
        line.append(QByteArray::number(store.position(name))).append(',');
    // Files travel between technicians' machines; keep the line break they have always had.
    line.append("\r\n");
    return line;
}

QStringList TLimitsConfigFile::splitItems(const QString& text)
{
    return configFileItems(text.toUtf8());
}

bool TLimitsConfigFile::inSequence(int variant, const QVector<int>& v)
{
    // The same orders the arrow rules keep.
    if (valueCount(variant) == 0 || v.size() < valueCount(variant))
        return false;
    // A voltage set is the four file values starting at b; a pair is the two starting at b.
    auto voltageSet = [&v](int b) { return voltageInOrder(v.at(b), v.at(b + 1), v.at(b + 2), v.at(b + 3)); };
    auto pair = [&v](int b) { return pairInOrder(v.at(b), v.at(b + 1)); };
    // File positions 0-1 are the temperature pair and 2-5 are the PSU voltage set.
    if (!pair(0) || !voltageSet(2))
        return false;
    int supply = 6;
    // Output counts come from the layout: 12 for VLM3361 and 8 otherwise. VLM3382 overrides this
    // with 6, after checking its 24 output voltages at positions 6-29, which moves the supply pair
    // to position 30.
    int outputs = variant == Supervision::VLM3361 ? 12 : 8;
    if (variant == Supervision::VLM3382) {
        for (int k = 0; k < 6; ++k)
            if (!voltageSet(6 + 4 * k))
                return false;
        supply = 30;
        outputs = 6;
    }
    if (!pair(supply))
        return false;
    // For example, VLM3374 checks the output pairs at 8, 10, ..., 22; the delay values after them
    // are not tested here.
    for (int k = 0; k < outputs; ++k)
        if (!pair(supply + 2 + 2 * k))
            return false;
    return true;
}

TLimitsConfigFile::Outcome TLimitsConfigFile::check(int variant, const QString& text, const TLimitStore& store)
{
    Outcome out;
    const QStringList items = splitItems(text);
    out.items = int(items.size());
    const int values = valueCount(variant);
    // VLM3374 needs 33 items. An unknown variant always fails here, and its message names 1 as the
    // expected count.
    if (values == 0 || out.items != values + 1) {
        out.result = Result::CountError;
        out.memoLine = countErrorText(out.items, values + 1);
        return out;
    }
    // Every item is converted before the range result counts, so a bad item is always
    // reported as such.
    const QStringList names = fileOrder(variant);
    QVector<int> v(values, 0);
    bool inRange = true;
    for (int i = 0; i < values; ++i) {
        v[i] = strToInt(items.at(i));
        // Limits are looked up by file-order name, so a supply current is compared as its whole
        // value.
        if (v[i] < store.minimum(names.at(i)) || v[i] > store.maximum(names.at(i)))
            inRange = false;
    }
    if (!inRange) {
        out.result = Result::RangeError;
        out.memoLine = OutOfRangeText;
        return out;
    }
    if (!inSequence(variant, v)) {
        out.result = Result::SequenceError;
        out.memoLine = OutOfSequenceText;
        return out;
    }
    // Back into the payload layout: the supply currents split into their two bytes.
    const QVector<Supervision::LimitField>& layout = Supervision::payloadLayout(variant);
    out.codes.resize(layout.size());
    int fileIndex = 0;
    // Keeps each supply current's whole value under its name. The layout puts both high-byte
    // fields last, so the LowByte case has always filled this in before the HighByte case reads
    // it.
    QMap<QString, int> whole;
    for (int i = 0; i < layout.size(); ++i) {
        const Supervision::LimitField& f = layout.at(i);
        switch (f.part) {
        case Supervision::FieldPart::Whole:
            out.codes[i] = v.at(fileIndex++);
            break;
        case Supervision::FieldPart::LowByte:
            whole[f.upDown] = v.at(fileIndex);
            // For example, 300 gives low byte 44 (2Ch) here and high byte 1 below.
            out.codes[i] = v.at(fileIndex++) & 0xFF;
            break;
        case Supervision::FieldPart::HighByte:
            out.codes[i] = (whole.value(f.upDown) & 0xFF00) >> 8;
            break;
        }
    }
    out.result = Result::Accepted;
    return out;
}
