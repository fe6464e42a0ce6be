#ifndef EMULATORCONFIG_H
#define EMULATORCONFIG_H

#include "adapteridentity.h"
#include "errorinjection.h"
#include "latebytes.h"
#include "linslave.h"

#include <QString>

#include <memory>

// Everything one emulator run is made of, as its command line gave it.
struct EmulatorConfig {
    QString socketPath;
    QString tracePath;               // empty: no trace
    AdapterIdentity identity;
    ErrorInjection errors;
    LateBytes lateBytes;
    std::unique_ptr<LinSlave> slave;
};

#endif // EMULATORCONFIG_H
