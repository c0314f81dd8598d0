#pragma once
// The models the tool knows: the code a device answers to "sendID____", the device-list
// entry it selects, the firmware warning some editions carry, and which window each
// device-list entry opens.

#include <QString>
#include <QStringList>
#include <vector>

enum class Warning { None, W1, W2, W3, W4 };

struct ModelCode {
    const char* code;
    const char* entry;
    Warning warning;
};

// In comparison order.
const std::vector<ModelCode>& modelCodeTable();
// The row whose code equals `code` exactly (case included), or nullptr.
const ModelCode* findModelCode(const QString& code);
// The warning text, lines joined by CR LF.
QString warningText(Warning w);

enum class Opens {
    Basic,
    BasicWithDsp,
    SupervisionVLM3361,
    SupervisionVLM3374,
    SupervisionVLM3382,
    VLM3418,
    K21640,
    K23804,
    K23817,
    R5038,
    R6115,
    R6127,
    R6164,
    R8096,
    R8049,
    R8517,
    NotYetImplemented,
};

struct DeviceEntry {
    const char* entry;
    Opens opens;
};

// The device list in its order; the last entry is the empty one.
const std::vector<DeviceEntry>& deviceListTable();
QStringList deviceListEntries();
// The first table row with exactly this text, or nullptr.
const DeviceEntry* findDeviceEntry(const QString& entry);
