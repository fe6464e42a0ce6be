#ifndef LOGCHILD_H
#define LOGCHILD_H

#include <QStringList>

// The logging tests watch the handlers from outside: the test program starts
// itself with "--child <scenario> ..." and this runs the scenario.
//   messages <handler> <log file or "">   one message of every kind
//   threads <log file>                    8 threads logging at once
//   fatal <handler> <log file or "">      a debug message, then a fatal one
//   setup <marker> <options...>           the programs' log set-up, then one message
//   default-path                          prints the default log file path
int runLogChild(const QStringList &arguments);

// The messages of the "messages" scenario: level tag and text.
struct ChildMessage {
    const char *tag;
    QString text;
};
QList<ChildMessage> childMessages();

constexpr int childThreads = 8;
constexpr int childLinesPerThread = 300;

#endif // LOGCHILD_H
