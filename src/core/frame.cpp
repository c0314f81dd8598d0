#include "core/frame.h"

const char* const DocumentationAddress = "https://www.tarvik.example";

const std::vector<FrameRow>& frameTable()
{
    using E = EscKey;
    using T = Toggle;
    using H = Help;
    using D = DspButton;
    using F = FollowsPortList;
    using X = DisableDuringExchange;
    static const std::vector<FrameRow> table = {
        {"K23817", E::Closes, T::Nothing, true, H::AtCorner, "k23817.pdf", true, D::Yes, F::Yes, X::No},
        {"K23804", E::Closes, T::Nothing, true, H::AtCorner, "k23804.pdf", true, D::Yes, F::Yes, X::Yes},
        {"K21640", E::Closes, T::MemoAndHeight, true, H::AtCorner, "k21640.pdf", true, D::Yes, F::No, X::No},
        {"R8049", E::Closes, T::MemoAndHeight, true, H::AtCorner, "r8049.pdf", true, D::Yes, F::No, X::No},
        {"R6115", E::Closes, T::MemoHeightPosition, true, H::AtCorner, "r6115.pdf", true, D::Yes, F::No, X::No},
        {"R6127", E::Closes, T::MemoHeightPosition, false, H::AtCorner, "r6127.pdf", true, D::Yes, F::No, X::No},
        {"R6164", E::Closes, T::MemoHeightPosition, false, H::AtCorner, "r6164_REVC.pdf", true, D::Yes, F::No, X::No},
        {"supervision", E::Closes, T::MemoAndHeight, true, H::AtCorner, "k22713.pdf", true, D::NoButton, F::Yes, X::Yes},
        {"VLM3418", E::Nothing, T::Nothing, true, H::AtCorner, "vlm3418.pdf", true, D::Hidden, F::No, X::Yes},
        {"R5038", E::Closes, T::MemoAndHeight, true, H::ButtonWithoutOperation, "r5038.pdf", true, D::Yes, F::Yes, X::Yes},
        {"R8096", E::Closes, T::MemoOnly, true, H::AtCorner, "r8096.pdf", true, D::Yes, F::Yes, X::Yes},
        {"R8517", E::Closes, T::MemoAndHeight, true, H::AtCorner, "r8517.pdf", true, D::NoButton, F::Yes, X::Yes},
        {"R4451", E::Nothing, T::MemoAndHeight, true, H::None, "", false, D::NoButton, F::No, X::Yes},
        {"K20586", E::Nothing, T::Nothing, true, H::None, "K20586.pdf", false, D::NoButton, F::Own, X::Own},
        {"basic", E::Closes, T::Nothing, true, H::None, "", true, D::WhenEnabled, F::NotApplicable, X::NotApplicable},
        {"firmware upgrade", E::Closes, T::Own, true, H::CentredOverStart, "", false, D::NotApplicable, F::Own, X::Yes},
        {"signal-processor upgrade", E::Closes, T::Own, true, H::CentredOverStart, "", false, D::NotApplicable, F::Own, X::Yes},
        {"start", E::Nothing, T::Own, false, H::None, "", false, D::NoButton, F::Own, X::Yes},
    };
    return table;
}

const FrameRow* frameRow(const QString& window)
{
    for (const FrameRow& r : frameTable())
        if (window == QLatin1String(r.window))
            return &r;
    return nullptr;
}

QString documentationLink(const QString& document)
{
    return QLatin1String(DocumentationAddress) + QStringLiteral("/downloads/") + document;
}

int centredCoordinate(int startPos, int startSize, int size)
{
    const int v = startPos + startSize / 2 - size / 2;
    return v < 0 ? 50 : v;
}
