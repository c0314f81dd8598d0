/*
 * Keeps each window's frame conventions in one static table, finds a row by its window name, and
 * builds documentation links and centred window coordinates from plain values.
 */
#include "core/frame.h"

const char* const DocumentationAddress = "https://www.tarvik.example";

const std::vector<FrameRow>& frameTable()
{
    using E = EscKey;
    using T = Toggle;
    // Built once on the first call and kept for the program's life, so the row pointers that
    // frameRow returns stay valid.
    static const std::vector<FrameRow> table = {
        {"K23817", E::Closes, T::Nothing, true, "k23817.pdf"},
        {"K23804", E::Closes, T::Nothing, true, "k23804.pdf"},
        {"K21640", E::Closes, T::MemoAndHeight, true, "k21640.pdf"},
        {"R8049", E::Closes, T::MemoAndHeight, true, "r8049.pdf"},
        {"R6115", E::Closes, T::MemoHeightPosition, true, "r6115.pdf"},
        {"R6127", E::Closes, T::MemoHeightPosition, false, "r6127.pdf"},
        {"R6164", E::Closes, T::MemoHeightPosition, false, "r6164_REVC.pdf"},
        {"supervision", E::Closes, T::MemoAndHeight, true, "k22713.pdf"},
        {"VLM3418", E::Nothing, T::Nothing, true, "vlm3418.pdf"},
        {"R5038", E::Closes, T::MemoAndHeight, true, "r5038.pdf"},
        {"R8096", E::Closes, T::MemoOnly, true, "r8096.pdf"},
        {"R8517", E::Closes, T::MemoAndHeight, true, "r8517.pdf"},
        {"R4451", E::Nothing, T::MemoAndHeight, true, ""},
        {"K20586", E::Nothing, T::Nothing, true, "K20586.pdf"},
        {"basic", E::Closes, T::Nothing, true, ""},
        {"firmware upgrade", E::Closes, T::Own, true, ""},
        {"signal-processor upgrade", E::Closes, T::Own, true, ""},
        {"start", E::Nothing, T::Own, false, ""},
    };
    return table;
}

const FrameRow* frameRow(const QString& window)
{
    // A linear scan with an exact, case-sensitive name match; the first matching row wins.
    for (const FrameRow& r : frameTable())
        if (window == QLatin1String(r.window))
            return &r;
    return nullptr;
}

QString documentationLink(const QString& document)
{
    // For example "r8049.pdf" gives the address followed by "/downloads/r8049.pdf"; an empty name
    // gives a link ending in "/downloads/".
    return QLatin1String(DocumentationAddress) + QStringLiteral("/downloads/") + document;
}

int centredCoordinate(int startPos, int startSize, int size)
{
    // For example startPos 100, startSize 601 and size 300 give 100 + 300 - 150 = 250; startPos 0,
    // startSize 200 and size 500 give -150, which becomes 50.
    const int v = startPos + startSize / 2 - size / 2;
    return v < 0 ? 50 : v;
}
