#pragma once
// The supervision window's configuration file: one line of the model's codes in payload
// order (without the two high-byte fields; the supply current whole), each followed by
// ",". Loading checks the item count, converts every value, tests it against its up-down's
// present Min..Max, then the orderings, and hands back the payload-layout code array only
// when every check has passed.

#include "limits/limitsframe.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class TLimitsConfigFile {
public:
    // Values in the file of a model (50, 44, 32) and items after splitting at "," (51, 45, 33).
    static int valueCount(int variant);
    static int itemCount(int variant) { return valueCount(variant) + 1; }
    // The up-down of value i of the file.
    static QStringList fileOrder(int variant);

    // The file's content: the line and a line break.
    static QByteArray save(int variant, const TLimitStore& store);

    enum class Result { Accepted, CountError, RangeError, SequenceError };
    struct Outcome {
        Result result = Result::CountError;
        int items = 0;            // items the text gave
        QString memoLine;         // the debug-memo line of a refusal (empty when there is none)
        QVector<int> codes;       // payload layout, high bytes included (Accepted only)
    };
    // Checks a file's whole text. An item that is not an integer raises ConvertError,
    // before any range or order result is decided.
    static Outcome check(int variant, const QString& text, const TLimitStore& store);

    // Text split at "," only; the text after the last "," counts as one more item.
    static QStringList splitItems(const QString& text);
    // Strict orderings of the file's values (file order): temperature, PSU voltage set,
    // output voltage sets (VLM3382), supply current, output current pairs.
    static bool inSequence(int variant, const QVector<int>& values);

    static const QString OutOfRangeText;     // "error: value(s) out of range"
    static const QString OutOfSequenceText;  // "error: value(s) out of sequence"
    // "error: file data count is " + count + ", should be " + expected + "."
    static QString countErrorText(int count, int expected);
};
