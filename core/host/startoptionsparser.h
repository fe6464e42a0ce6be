#ifndef STARTOPTIONSPARSER_H
#define STARTOPTIONSPARSER_H

#include "interfaces/startoptions.h"

#include <QStringList>

// Builds a new record from the program's full argument list (program path included).
// Never fails and prints nothing; the caller owns the record.
StartOptions *parseStartOptions(const QStringList &arguments);

#endif // STARTOPTIONSPARSER_H
