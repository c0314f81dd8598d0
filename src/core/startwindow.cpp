/*
 * Keeps the registered start window in a file-level pointer; the helpers answer empty text or zero
 * while none is registered.
 */
#include "core/startwindow.h"

#include "core/exchange.h"

namespace {
StartWindowLink* g_startWindow = nullptr;
}

void registerStartWindow(StartWindowLink* link)
{
    g_startWindow = link;
}

StartWindowLink* startWindowLink()
{
    return g_startWindow;
}

QString selectedPortName()
{
    return g_startWindow ? g_startWindow->selectedPortName() : QString();
}

int portListCount()
{
    return g_startWindow ? g_startWindow->portListCount() : 0;
}
