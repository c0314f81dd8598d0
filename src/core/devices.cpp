/*
 * Two fixed tables, each built on first call as a function-local static. The first maps the
 * 10-character code a device sends to a device-list text and a Warning. The second maps each
 * device-list text to the window it opens. Every entry text in the model-code table also appears
 * in the device list, which is how an identified device selects its row there. Lookups scan
 * linearly and return pointers into the static vectors, which stay valid for the rest of the
 * program. warningText turns a Warning into the message shown before an upgrade.
 */
#include "core/devices.h"

const std::vector<ModelCode>& modelCodeTable()
{
    // Every code here is 10 characters, padded with '_' where shorter. Several codes share one
    // entry: three give VLM3395 and two give VLM3374, differing only in Warning. So the warning
    // follows the code the device reports, not the list entry.
    static const std::vector<ModelCode> table = {
        {"K23817____", "K23817 [KVF-ZORVI]", Warning::None},
        {"K23804____", "K23804 [KVF-PELTA]", Warning::None},
        {"H5870_____", "H5870 [Radio-QWN]", Warning::None},
        {"R7345_____", "R7345 [MOD QELB]", Warning::None},
        {"VLM3395___", "VLM3395", Warning::W1},
        {"VLM3395_V2", "VLM3395", Warning::W2},
        {"VLM3395_p_", "VLM3395", Warning::W3},
        {"R4451_____", "R4451", Warning::None},
        {"R6231_____", "R6231", Warning::None},
        {"R7356_____", "R7356", Warning::None},
        {"K20571____", "K20571", Warning::None},
        {"VLM3382___", "VLM3382", Warning::None},
        {"R5038_____", "R5038", Warning::None},
        {"R8096_____", "R8096", Warning::None},
        {"PD4203____", "PD4203", Warning::None},
        {"R6164_REVB", "R6164_REVB", Warning::None},
        {"R6164_REVC", "R6164_REVC_OSTRA", Warning::None},
        {"K22759-RCU", "K22759-RCU", Warning::None},
        {"VLM3361___", "VLM3361", Warning::None},
        {"VLM3374___", "VLM3374", Warning::None},
        {"VLM3374_p_", "VLM3374", Warning::W4},
        {"R8517_____", "R8517", Warning::None},
        {"R6102_____", "R6102", Warning::None},
        {"R6170_____", "R6170", Warning::None},
        {"R4476_____", "R4476", Warning::None},
        {"K20586____", "K20586", Warning::None},
        {"K21640____", "K21640", Warning::None},
        {"R8049_____", "R8049", Warning::None},
        {"R6115_____", "R6115", Warning::None},
        {"R6127_____", "R6127", Warning::None},
        {"VLM3418___", "VLM3418", Warning::None},
    };
    return table;
}

const ModelCode* findModelCode(const QString& code)
{
    // The comparison is exact and case-sensitive. No two codes repeat, so the first match is the
    // only one.
    for (const ModelCode& m : modelCodeTable())
        if (code == QLatin1String(m.code))
            return &m;
    return nullptr;
}

QString warningText(Warning w)
{
    // The closing line shared by every warning, appended last in each case.
    static const QString lost =
        QStringLiteral("Wird ein falsches HEX-file verwendet, ist das Gerät mit dieser Software nicht mehr erreichbar.");
    QStringList lines;
    switch (w) {
    case Warning::None:
        // None returns an empty string directly rather than joining an empty list.
        return QString();
    case Warning::W1:
        lines << QStringLiteral("ACHTUNG: Dieses ist eines von drei Geräten welche nur mit einem speziellen HEX-file "
                                "(20MHz takt!) updated werden können, oder zum Umrüsten eingeschickt werden müssen.")
              << QStringLiteral("VLM3395-5V   SNR.: 19-0633") << QStringLiteral("VLM3395-24V SNR.: 19-0634")
              << QStringLiteral("VLM3395-24V SNR.: 19-0646") << lost;
        break;
    case Warning::W2:
        lines << QStringLiteral("ACHTUNG: Dieses Gerät ist noch mit einem ATMega324pb bestückt, bitte auch im Display "
                                "prüfen ob unten links KEIN Text sichtbar ist.")
              << QString() << lost;
        break;
    case Warning::W3:
        lines << QStringLiteral("ACHTUNG: Dieses ist eines von sieben (stand 17.11.2021) Geräten welche mit einem "
                                "ATMega324p bestückt sind, bitte auch im Display prüfen ob unten links der Text "
                                "'324p' geschrieben steht.")
              << QStringLiteral("VLM3395-12V SNR.: 21-0522") << QStringLiteral("VLM3395-12V SNR.: 20-0026")
              << QStringLiteral("VLM3395-24V SNR.: 20-0020") << QStringLiteral("VLM3395-12V SNR.: 21-0290")
              << QStringLiteral("VLM3395-24V SNR.: 21-0291") << QStringLiteral("VLM3395-12V SNR.: 20-0028")
              << QStringLiteral("VLM3395-12V SNR.: 20-0045") << lost;
        break;
    case Warning::W4:
        lines << QStringLiteral("ACHTUNG: Dieses ist ein (stand 04.11.2021) Gerät welches mit einem ATMega324p "
                                "bestückt ist, bitte auch im Display prüfen ob unten links der Text '324p' "
                                "geschrieben steht.")
              << QStringLiteral("VLM3374-12V/200W-4 SNR.: 20-05xx") << lost;
        break;
    }
    // For W4, with three lines, this yields two CR LF separators and no trailing one.
    return lines.join(QStringLiteral("\r\n"));
}

const std::vector<DeviceEntry>& deviceListTable()
{
    // Rows are in display order, and the empty text is last, mapped to NotYetImplemented.
    // findDeviceEntry with an empty string therefore returns that row rather than nullptr.
    static const std::vector<DeviceEntry> table = {
        {"PD4203", Opens::Basic},
        {"H5870 [Radio-QWN]", Opens::BasicWithDsp},
        {"VLM3361", Opens::SupervisionVLM3361},
        {"VLM3374", Opens::SupervisionVLM3374},
        {"VLM3382", Opens::SupervisionVLM3382},
        {"VLM3395", Opens::Basic},
        {"VLM3418", Opens::VLM3418},
        {"K20571", Opens::Basic},
        {"K20586", Opens::Basic},
        {"K21640", Opens::K21640},
        {"K22759-RCU", Opens::Basic},
        {"K23804 [KVF-PELTA]", Opens::K23804},
        {"K23817 [KVF-ZORVI]", Opens::K23817},
        {"R4451", Opens::Basic},
        {"R4476", Opens::Basic},
        {"R5038", Opens::R5038},
        {"R6102", Opens::BasicWithDsp},
        {"R6115", Opens::R6115},
        {"R6127", Opens::R6127},
        {"R6164_REVB", Opens::BasicWithDsp},
        {"R6164_REVC_OSTRA", Opens::R6164},
        {"R6170", Opens::BasicWithDsp},
        {"R6231", Opens::BasicWithDsp},
        {"R7345 [MOD QELB]", Opens::BasicWithDsp},
        {"R7356", Opens::BasicWithDsp},
        {"R8096", Opens::R8096},
        {"R8049", Opens::R8049},
        {"R8517", Opens::R8517},
        {"", Opens::NotYetImplemented},
    };
    return table;
}

QStringList deviceListEntries()
{
    QStringList l;
    for (const DeviceEntry& e : deviceListTable())
        l << QString::fromUtf8(e.entry);
    return l;
}

const DeviceEntry* findDeviceEntry(const QString& entry)
{
    // Each row's text is converted anew for every comparison; with 29 rows the scan stays short.
    for (const DeviceEntry& e : deviceListTable())
        if (entry == QString::fromUtf8(e.entry))
            return &e;
    return nullptr;
}
