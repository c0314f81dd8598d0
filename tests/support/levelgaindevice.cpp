#include "levelgaindevice.h"

QByteArray LevelGainDevice::initialPayload(Model model)
{
    // Twelve levels and the limiter, each a sign and two digits with its comma.
    QByteArray p = "+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+00,+06,";
    if (model == R8049)
        return p + "3,3,0,0,0,0,0,0,0,0,0,0,0";  // two filters, the switch, ten flags
    return p + "0,0";                            // mode, flag
}

LevelGainDevice::LevelGainDevice(FramedDevice& device, Model model)
    : GainSettingsDevice(device, initialPayload(model), model == R8049 ? 77 : 55)
{
}
