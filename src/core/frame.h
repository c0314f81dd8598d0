#pragma once
// The conventions every window opened from the start window follows, one row per
// window: what Esc and Ctrl+Shift+F12 do, whether closing brings the start window to
// the front, and the document name of the documentation link. The window base acts on
// every column; the rest of a window's frame (help, upgrade and exchange buttons) is the
// window's own.

#include <QString>
#include <vector>

enum class EscKey { Closes, Nothing };
enum class Toggle {
    Nothing,             // no memo is shown by the shortcut
    MemoAndHeight,       // debug memo, window height switches between two values
    MemoHeightPosition,  // debug memo, height +/- 200, memo 208 pixels above the bottom
    MemoOnly,            // debug memo without resizing
    Own,                 // the window's own rule (device list, expert view, raw-data memo)
};

struct FrameRow {
    const char* window;
    EscKey esc;
    Toggle toggle;
    bool closeShowsStart;
    const char* document;  // empty: none; "by model" rows give the default document
};

const std::vector<FrameRow>& frameTable();
// The row of `window` ("K23817", "supervision", "basic", "firmware upgrade", ...); nullptr if none.
const FrameRow* frameRow(const QString& window);

// Maker's documentation address; the link is this + "/downloads/" + document name.
extern const char* const DocumentationAddress;
QString documentationLink(const QString& document);

// Left (or Top) of a window of size `size` centred over a start window at `startPos`
// with `startSize`; halves drop their remainder, a result below 0 becomes 50.
int centredCoordinate(int startPos, int startSize, int size);
