#pragma once
// What the other windows need of the start window, without knowing it: the port every
// exchange uses, whether the port list has entries, where to centre a window over it, and
// bringing it to the front. The start window registers itself when it is created.

#include <QString>

class StartWindowLink {
public:
    virtual ~StartWindowLink() = default;

    // The selected port-list entry, or the typed text when no entry is selected.
    virtual QString selectedPortName() const = 0;
    virtual int portListCount() const = 0;
    // Left and Top of a window of this width (height) centred over the start window.
    virtual int centerLeft(int width) const = 0;
    virtual int centerTop(int height) const = 0;
    // The start window is visible all the time: showing it only brings it to the front.
    virtual void bringToFront() = 0;
};

// Makes `link` the start window (not owned); nullptr when it goes away.
void registerStartWindow(StartWindowLink* link);
// The registered start window, or nullptr.
StartWindowLink* startWindowLink();
