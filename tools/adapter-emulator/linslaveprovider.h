#ifndef LINSLAVEPROVIDER_H
#define LINSLAVEPROVIDER_H

#include "linslave.h"

#include <QCommandLineOption>
#include <QList>

#include <memory>
#include <vector>

class QCommandLineParser;

// Builds one kind of LIN slave from the emulator's command line. Each provider
// brings its own options; the emulator asks the providers in order and takes
// the first one whose options were given.
class LinSlaveProvider
{
public:
    virtual ~LinSlaveProvider() = default;

    virtual QList<QCommandLineOption> options() const = 0;
    virtual bool isSelected(const QCommandLineParser &parser) const = 0;
    // Null, with a message in `error`, when the options are unusable.
    virtual std::unique_ptr<LinSlave> create(const QCommandLineParser &parser, QString &error) const = 0;

    // Every provider; the slaves they build keep time with `clock`. A new
    // kind of slave (a chip model) adds its provider here, before the scripted
    // slave, which stays last: it also plays the silent bus when no slave is
    // asked for.
    static std::vector<std::unique_ptr<LinSlaveProvider>> all(const SlaveClock &clock = {});
};

#endif // LINSLAVEPROVIDER_H
