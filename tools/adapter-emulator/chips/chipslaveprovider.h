#ifndef CHIPSLAVEPROVIDER_H
#define CHIPSLAVEPROVIDER_H

#include "chipfaults.h"
#include "linslaveprovider.h"

struct ChipVariant;

// Builds a chip model from "--chip NAME --alternator N --image FILE" and the
// fault options; selected whenever "--chip" is given.
class ChipSlaveProvider : public LinSlaveProvider
{
public:
    // The chips keep time with `clock`.
    explicit ChipSlaveProvider(SlaveClock clock = {});

    QList<QCommandLineOption> options() const override;
    bool isSelected(const QCommandLineParser &parser) const override;
    std::unique_ptr<LinSlave> create(const QCommandLineParser &parser, QString &error) const override;

    // The fault options of a parser that knows this provider's options.
    static bool readFaults(const QCommandLineParser &parser, ChipFaults &faults, QString &error);

private:
    static bool readChip(const QCommandLineParser &parser, const ChipVariant *&variant, int &alternator,
                         QString &error);
    static bool readRow(const QCommandLineParser &parser, const QString &option, int &row, QString &error);
    static bool readDrop(const QCommandLineParser &parser, ChipFaults &faults, QString &error);

    SlaveClock clock_;
};

#endif // CHIPSLAVEPROVIDER_H
