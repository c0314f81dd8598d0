/*
 * Forwards construction to TModelWindow; the defaulted destructor frees `m_panel`.
 */
#include "gain/gainwindow.h"

TGainWindow::TGainWindow(const char* frameRowName, QWidget* parent) : TModelWindow(frameRowName, parent) {}

TGainWindow::~TGainWindow() = default;
