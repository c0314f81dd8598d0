#pragma once
// TGainPanel runs the gain window flows on a window's controls: stage clicks, labels,
// validation, button enabling, READ DEVICE, APPLY, key commands, SAVE and LOAD. The
// window describes itself as data (TGainPanelDesc) and binds its controls; its handlers
// call the panel.

#include "gain/gainengine.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVector>
#include <functional>

class QCheckBox;
class QLabel;
class QWidget;
class SerialPort;
class TGainShape;
class TListBox;
class TRadioGroup;

// One stage: its shape (none for a list that no click opens), its step list and its value
// label.
struct TGainStage {
    TGainShape* shape = nullptr;
    TListBox* list = nullptr;
    QLabel* label = nullptr;
    QString prefix;
    QString suffix;
    QString noSelection;
};

// Where a window with a debug memo hooks its lines into the flows. Every hook is optional
// and only reports; the window decides the wording.
struct TGainMemoHooks {
    // Every reply as received (empty after a timeout), before any check.
    std::function<void(const QByteArray& received)> rawReply;
    // A reply that passed the format check, before its fields are taken over.
    std::function<void(const QByteArray& reply)> acceptedReply;
    // The APPLY frame, after the purge, right before it is sent.
    std::function<void(const QByteArray& frame)> commandFrame;
    // The APPLY frame as soon as it is built, before the exchange opens the port.
    std::function<void(const QByteArray& frame)> frameBuilt;
    // The values validateGains is about to check (APPLY and SAVE).
    std::function<void(const GainValues& values)> validation;
    // The checks of a file load, one call per check (see GainFileTrace).
    GainFileTrace fileCheck;
};

class TGainPanel {
public:
    TGainPanel(const TGainPanelDesc& desc, QWidget* window);

    const TGainPanelDesc& desc() const { return m_desc; }

    // Fills the list with the stage's steps and selects the initial entry. `shape` may be
    // null: a list that no click opens.
    void bindStage(int index, TGainShape* shape, TListBox* list, QLabel* label);
    void bindFlag(int index, TRadioGroup* group);
    void bindFlag(int index, QCheckBox* box);
    const TGainStage& stage(int index) const { return m_stages.at(index); }

    // The buttons that follow the port list, and a window's own addition to the rule
    // (called after the rule with "a port is listed").
    void setExchangeButtons(const QList<QWidget*>& buttons) { m_exchangeButtons = buttons; }
    void setEnableRule(std::function<void(bool portListed)> extra) { m_extraRule = std::move(extra); }
    // Whether a read whose reply passed the format check runs checkConnectButtonEnable.
    void setEnableAfterRead(bool on) { m_enableAfterRead = on; }
    // Whether READ DEVICE and APPLY are disabled while their exchange runs.
    void setDisableDuringExchange(bool on) { m_disableDuringExchange = on; }
    void setReadWriteButtons(QWidget* read, QWidget* write) { m_read = read; m_write = write; }
    void setMemoHooks(const TGainMemoHooks& hooks) { m_hooks = hooks; }
    // The colour behind the value labels, the window's own (set before binding stages).
    void setLabelBackground(const QColor& c) { m_labelBackground = c; }

    GainValues values() const;
    // Sets stages and flags in the given order (every stage and flag the order names).
    void setValues(const GainValues& v, const QVector<GainValueRef>& order);

    void stageClick(int index);
    void updateGainLabels();
    void hideGainSelectors();
    bool validateGains() const;
    void checkConnectButtonEnable();

    void readDevice();
    int waitForGainDataResponse(SerialPort& port, quint16 timeoutMs);
    void apply();
    void sendKey(int key);
    void saveConfig();
    void loadConfig();

private:
    void setReadWriteEnabled(bool on);

    TGainPanelDesc m_desc;
    QWidget* m_window;
    QVector<TGainStage> m_stages;
    QVector<TRadioGroup*> m_radios;
    QVector<QCheckBox*> m_checks;
    QList<QWidget*> m_exchangeButtons;
    std::function<void(bool)> m_extraRule;
    bool m_enableAfterRead = true;
    bool m_disableDuringExchange = false;
    QWidget* m_read = nullptr;
    QWidget* m_write = nullptr;
    TGainMemoHooks m_hooks;
    QColor m_labelBackground = Qt::white;
};
