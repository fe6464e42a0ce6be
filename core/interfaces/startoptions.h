#ifndef STARTOPTIONS_H
#define STARTOPTIONS_H

#include <QString>

#include <cstdint>

// Where log lines go.
enum LogMode : int32_t {
    None = 0,
    FileAndConsole = 1,
    Console = 2,
    File = 3
};

// The start options of a program run, filled once from the command line and
// shared by pointer with the pages, the console runner and every device plug-in.
// Device plug-ins read `offline` and `orvAccess` across the plug-in boundary:
// keep the field order.
struct StartOptions {
    uint8_t offline = 0;
    uint8_t orvAccess = 0;
    uint8_t quickRunEeprom = 0;
    uint8_t quickRunLin = 0;
    int32_t logMode = None;
    QString commProfile;
    QString commChannel;
    int32_t alternatorNumber = 1;
    QString linConfig;
    QString device;
    QString deviceStep;
    QString linVersion;
    uint8_t getDeviceNames = 0;
    uint8_t getDeviceSteps = 0;
    uint8_t getCommProfiles = 0;
    uint8_t getCommChannels = 0;
    uint8_t testInterfacePage = 0;
    uint8_t eepromVerify = 0;
    QString linSequence;
    QString file;
};

#endif // STARTOPTIONS_H
