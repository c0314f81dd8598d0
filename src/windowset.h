#pragma once
// Every window of the program exists from start to end: created once, in a fixed order,
// the start window first (its port list is filled before any other window is made).

#include <QStringList>

void createAllWindows();
// Class names in the order the last createAllWindows() made them.
QStringList windowCreationOrder();
void destroyAllWindows();
