#ifndef TESTMODEENTRY_H
#define TESTMODEENTRY_H

#include <cstdint>

// The values this system uses for the regulator chips' test-mode entry. The
// device plug-ins send them and the adapter emulator's chip models accept
// them, so both sides take them from this one header (plain C++, no Qt).
namespace TestModeEntry {

// One test-register access: the command byte and the 16-bit register word.
struct RegisterAccess {
    uint8_t command;
    uint16_t word;
};

// Entry through test registers (KVR2730, KVR2745, KVR2760): two entry frames,
// then a read whose answer word must show every bit of the mask.
struct RegisterEntry {
    RegisterAccess first;
    RegisterAccess second;
    RegisterAccess check;
    uint16_t mask;
};

constexpr RegisterEntry registerEntry {
    {0xE4, 0xB8A5},
    {0xE4, 0xB95A},
    {0xE4, 0x3800},
    0x00A5,
};

// What a chip in test mode answers to the entry-check read: data[0] = 0x38,
// data[1] = 0xA5.
constexpr uint16_t registerEntryAnswer = 0x38A5;

// One LINSPI command inside a LIN diagnostic frame.
struct DiagnosticCommand {
    uint8_t address;    // row address, 0 to 15
    bool write;         // the write flag
    uint32_t value;     // 18 bits are sent
};

// Entry through LIN diagnostic frames (KVR2745_2): two entry commands, then a
// read of the check row whose answer must echo that row.
struct DiagnosticEntry {
    DiagnosticCommand first;
    DiagnosticCommand second;
    uint8_t checkRow;
};

constexpr DiagnosticEntry diagnosticEntry {
    {0x0E, true, 0x0A5A5},
    {0x0F, true, 0x15A5A},
    0x0E,
};

} // namespace TestModeEntry

#endif // TESTMODEENTRY_H
