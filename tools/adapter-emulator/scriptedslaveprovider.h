#ifndef SCRIPTEDSLAVEPROVIDER_H
#define SCRIPTEDSLAVEPROVIDER_H

#include "linslaveprovider.h"

// The scripted slave from "--respond PID=HEX" options, one per protected
// identifier (both in hexadecimal, e.g. "--respond E9=3312000070").
class ScriptedSlaveProvider : public LinSlaveProvider
{
public:
    QList<QCommandLineOption> options() const override;
    // Always: with no --respond it is a slave that never answers.
    bool isSelected(const QCommandLineParser &parser) const override;
    std::unique_ptr<LinSlave> create(const QCommandLineParser &parser, QString &error) const override;
};

#endif // SCRIPTEDSLAVEPROVIDER_H
