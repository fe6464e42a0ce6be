/*
 * Checks and unpacks one four-byte test-register frame; decode fills `command` only after the
 * check byte matches.
 */
#include "testregistercommand.h"

bool TestRegisterCommand::decode(const QByteArray &data, TestRegisterCommand &command)
{
    if (data.size() != 4)
        return false;
    const auto byte = [&data](int i) { return static_cast<quint8>(data.at(i)); };
    const quint16 word = static_cast<quint16>(byte(1) << 8 | byte(2));
    // Word bits 14-10 land in check-byte bits 7-3: word 0x8412 gives (0x108 & 0xF8) | 6 = 0x0E.
    if (byte(3) != (((word >> 7) & 0xF8) | 0x06))
        return false;
    command.commandByte = byte(0);
    command.word = word;
    return true;
}
