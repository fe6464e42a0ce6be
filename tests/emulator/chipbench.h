#ifndef CHIPBENCH_H
#define CHIPBENCH_H

#include "chips/chipfaults.h"
#include "chips/chipimage.h"
#include "linslave.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// A chip model built as the emulator builds it, on an image file in a
// temporary folder that the test can read back.
class ChipBench
{
public:
    // `imageText` is the file's content before the chip starts; `clock`
    // (milliseconds) times the KVR2745_2's answers.
    ChipBench(const QString &chipName, int alternator, const QString &imageText, const ChipFaults &faults = {},
              std::function<qint64()> clock = {});

    LinSlave &chip() { return *chip_; }
    QString imagePath() const;
    // The rows as the image file now holds them.
    ChipImage fileImage() const;

private:
    QTemporaryDir dir_;
    QString chipName_;
    std::unique_ptr<LinSlave> chip_;
};

#endif // CHIPBENCH_H
