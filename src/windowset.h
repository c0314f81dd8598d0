#pragma once
// Every window of the program exists from start to end: created once, in a fixed order,
// the start window first (its port list is filled before any other window is made).

#include <QStringList>

#include <functional>

// `afterStartWindow` runs once the start window exists and before any other window is
// made (the program shows the start window there).
void createAllWindows(const std::function<void()>& afterStartWindow = {});
// Class names in the order the last createAllWindows() made them.
QStringList windowCreationOrder();
void destroyAllWindows();
