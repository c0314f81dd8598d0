#pragma once
// The gain devices whose levels travel as signed fields ("+06", "-40"): the R8049 with
// its 89-byte frame and the R6115 family (R6115, R6127, R6164) with its 67-byte frame.
// The device keeps its payload, answers "readGain__" with it in a "sendGain__" reply,
// and takes over and acknowledges a "setGain___" whose payload has its frame's length.
// Faults of the line come from the FramedDevice it is set up on.

#include "devicemodel.h"
#include "gaindevice.h"

#include <QByteArray>

class LevelGainDevice : public GainSettingsDevice {
public:
    enum Model { R8049, R6115 };
    LevelGainDevice(FramedDevice& device, Model model);

    // What a device holds after its factory reset: every level 0 dB, the limiter at
    // +6 dBu, the filters off, every switch and flag off (R8049: 77 characters; the
    // R6115 family: 55 characters, mode 1).
    static QByteArray initialPayload(Model model);
};
