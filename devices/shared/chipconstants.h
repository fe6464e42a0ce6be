#ifndef CHIPCONSTANTS_H
#define CHIPCONSTANTS_H

#include <QStringList>
#include <QVector>

#include <cstdint>

// LIN checksum of a frame: over its data bytes (classic, LIN 1.x) or over its
// protected identifier and data bytes (enhanced, LIN 2.x).
enum class ChecksumModel { Classic, Enhanced };

// How the chip's EEPROM is reached once it is in test mode.
enum class EepromAccess {
    TestRegisters,     // LINSPI command frames on the alternator's own RX/TX identifiers
    DiagnosticFrames   // LINSPI commands inside master request / slave response frames
};

// How a chosen LIN configuration is kept.
enum class LinConfigKind {
    Lettered,          // an index, 0 for "A" and 1 for "B": the chip's CFG bit
    Named              // the configuration's name as offered, e.g. "VDAA"
};

// The protected identifiers one alternator's regulator listens and answers on.
struct AlternatorIds {
    uint8_t rx;        // the master publishes its data (commands) on it
    uint8_t tx;        // its header fetches the chip's answer
};

// Everything that tells one regulator chip from another. The shared device code
// reads these instead of asking which chip it serves. The chip's names, long
// name, description and device code are not here: they come from the plug-in's
// metadata file. When adding a chip, also add its metadata and resources
// (devices/README.md).
struct ChipConstants {
    const char *fileName;                // own plug-in file, without folder or suffix
    const char *designStep;              // the chip's only design step
    QVector<AlternatorIds> alternators;  // index 0 is alternator 1
    QStringList linConfigurations;       // offered for manual loading, in this order
    LinConfigKind linConfigKind;
    ChecksumModel checksum;              // of the frames passed through
    int rowBytes;                        // bytes per EEPROM row
    EepromAccess access;
};

#endif // CHIPCONSTANTS_H
