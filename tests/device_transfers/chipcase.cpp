#include "chipcase.h"

namespace {

const QString kLowVoltage = QStringLiteral("Programming voltage too low.\n[Condition VBA > 30V required.]");
const QString kBusyTimeout = QStringLiteral("Wait for busy=0 timeout.");

} // namespace

ChipCase kvr2730Case()
{
    return {"pluginKVR2730", "KVR2730", 16, true, false, false, kLowVoltage, kBusyTimeout};
}

ChipCase kvr2745Case()
{
    return {"pluginKVR2745", "KVR2745", 16, true, false, false, kLowVoltage, kBusyTimeout};
}

// The row write fails on the answer's low-voltage flag, but this chip's ready
// wait has no traffic and no message: the verification of the unwritten row
// is what ends the transfer.
ChipCase kvr2745_2Case()
{
    return {"pluginKVR2745_2", "KVR2745_2", 18, false, true, true,
            "EEPROM verification error (found at address #1)",
            "EEPROM write error (failed at row/byte: 1/0, 1/1, 1/2)"};
}

ChipCase kvr2760Case()
{
    return {"pluginKVR2760", "KVR2760", 16, true, false, true, kLowVoltage, kBusyTimeout};
}
