#ifndef EEPROMKVR2745_H
#define EEPROMKVR2745_H

#include "chips/eepromkvr2730.h"

// EEPROM access of the KVR2745: the chip speaks exactly the KVR2730's protocol.
class EepromKvr2745 : public EepromKvr2730
{
public:
    using EepromKvr2730::EepromKvr2730;
};

#endif // EEPROMKVR2745_H
