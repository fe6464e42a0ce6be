/*
 * Builds a chip model the way the emulator does. The image text goes into a file in the bench's
 * temporary folder, the named variant gives the row count and row width of the ChipImage loaded
 * from it, and the variant's access kind picks the model class. fileImage loads the same file
 * again with the same variant.
 */
#include "chipbench.h"

#include "chips/chipvariant.h"
#include "chips/diagnosticchip.h"
#include "chips/testregisterchip.h"

#include <QFile>

ChipBench::ChipBench(const QString &chipName, int alternator, const QString &imageText, const ChipFaults &faults,
                     std::function<qint64()> clock)
    : chipName_(chipName)
{
    QFile file(imagePath());
    if (file.open(QIODevice::WriteOnly))
        file.write(imageText.toUtf8());
    file.close();
    const ChipVariant *variant = ChipVariant::byName(chipName);
    ChipImage image(variant->rowCount, variant->rowBits);
    QString error;
    // The error text of load is not checked here.
    image.load(imagePath(), error);
    // Only models with diagnostic-frame access are given the clock; for the others it is dropped.
    if (variant->access == ChipVariant::DiagnosticFrames)
        chip_ = std::make_unique<DiagnosticChip>(*variant, alternator, image, faults, std::move(clock));
    else
        chip_ = std::make_unique<TestRegisterChip>(*variant, alternator, image, faults);
}

QString ChipBench::imagePath() const
{
    return dir_.filePath(QStringLiteral("image.txt"));
}

ChipImage ChipBench::fileImage() const
{
    const ChipVariant *variant = ChipVariant::byName(chipName_);
    ChipImage image(variant->rowCount, variant->rowBits);
    QString error;
    image.load(imagePath(), error);
    return image;
}
