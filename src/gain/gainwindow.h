#pragma once

#include "core/modelwindow.h"
#include "gain/gainpanel.h"

#include <memory>

// A window whose gain panel does the work: the routines and handlers every gain window
// has under the same name, passed on to its panel. The window creates the panel.
class TGainWindow : public TModelWindow {
    Q_OBJECT
public:
    TGainWindow(const char* frameRowName, QWidget* parent);
    ~TGainWindow() override;

    TGainPanel& panel() { return *m_panel; }

    void updateGainLabels() { m_panel->updateGainLabels(); }
    void hideGainSelectors() { m_panel->hideGainSelectors(); }
    bool validateGains() const { return m_panel->validateGains(); }

    void btn_read_GAIN_valuesClick() { m_panel->readDevice(); }
    void btn_write_GAIN_valuesClick() { m_panel->apply(); }
    void btn_save_GAIN_cfgClick() { m_panel->saveConfig(); }
    void btn_load_GAIN_cfgClick() { m_panel->loadConfig(); }

protected:
    std::unique_ptr<TGainPanel> m_panel;
};
