#ifndef CHIPFACTORY_H
#define CHIPFACTORY_H

#include "recordedwaits.h"

#include <interfaces/ieeprom.h>
#include <protocol/linchecksum.h>

#include <QString>

#include <memory>

class ICommunication;

namespace ChipFactory {

// The EEPROM access object of a chip (KVR2730, KVR2745, KVR2760 or KVR2745_2,
// by name) at alternator index 0 or 1, created from the plug-in's identifier
// lists as a load does. KVR2745_2 gets its node address as the load gives it:
// 0x46, or 0x47 at alternator 2. With `waits`, waits are recorded there
// instead of spent.
std::unique_ptr<IEEPROM> create(const QString &chip, int alternator, ICommunication *profile,
                                WaitLog **waits = nullptr);

// The checksum model of the chip's answers: enhanced for KVR2760, classic for
// the others (KVR2745_2's diagnostic frames included).
ChecksumModel checksumOf(const QString &chip);

} // namespace ChipFactory

#endif // CHIPFACTORY_H
