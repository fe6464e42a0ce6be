#ifndef TESTMODEENTRY_H
#define TESTMODEENTRY_H

#include <QtGlobal>

// The test-mode entry values this system uses for its chips: the emulated
// chips take them, and the device plug-ins send the same values.
namespace TestModeEntry {

// KVR2730, KVR2745, KVR2760: two register writes and a register read, all
// with command byte 0xE4.
constexpr quint8 commandByte = 0xE4;
constexpr quint16 firstWord = 0xB8A5;     // writes 0xA5 into register 0x38
constexpr quint16 secondWord = 0xB95A;    // writes 0x5A into register 0x39
constexpr quint16 checkWord = 0x3800;     // reads register 0x38
constexpr quint8 checkRegister = 0x38;
constexpr quint8 checkValue = 0xA5;       // what the read shows in test mode
constexpr quint8 refusedValue = 0x00;     // what it shows after a refused entry

// KVR2745_2: two row writes, then a read of the check row, which echoes it.
constexpr quint8 firstAddress = 0x0E;
constexpr quint32 firstValue = 0x0A5A5;
constexpr quint8 secondAddress = 0x0F;
constexpr quint32 secondValue = 0x15A5A;
constexpr quint8 checkRow = 0x0E;

} // namespace TestModeEntry

#endif // TESTMODEENTRY_H
