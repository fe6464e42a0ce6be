#ifndef EXITCODE_H
#define EXITCODE_H

#include <cstdint>

// The console program's result: its exit code, also written to standard error.
enum class ExitCode : int32_t {
    Ok = 0,
    MissingOption = 1,  // a required option is empty
    SetupFailed = 2,    // device, profile or channel could not be set up
    StepNotFound = 3,   // the design step is not one of the device's
    NotLoadable = 4,    // description, dump file or sequence cannot be read
    WriteFailed = 5,
    ReadFailed = 6,
    BatchEmpty = 7      // the LIN sequence yields no batch row
};

#endif // EXITCODE_H
