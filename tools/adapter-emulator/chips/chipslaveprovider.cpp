/*
 * Turns the command line into a chip model. options() declares the chip, alternator, image and
 * fault options, and isSelected() picks this provider whenever --chip is set. create() checks the
 * chip name, alternator and image option, reads the fault options, loads the EEPROM image sized
 * for the variant, and builds a DiagnosticChip or a TestRegisterChip according to the variant's
 * access kind. Parsing stops at the first bad option and leaves its message in the error string.
 * Only the diagnostic chip receives the clock the provider was built with.
 */
#include "chipslaveprovider.h"

#include "chipimage.h"
#include "chipvariant.h"
#include "diagnosticchip.h"
#include "testregisterchip.h"

#include <QCommandLineParser>

namespace {

// Option names are kept without dashes; the error messages add the "--" themselves.
const QString chipOption = QStringLiteral("chip");
const QString alternatorOption = QStringLiteral("alternator");
const QString imageOption = QStringLiteral("image");
const QString refuseEntryOption = QStringLiteral("refuse-entry");
const QString lowVoltageEntryOption = QStringLiteral("low-voltage-entry");
const QString lowVoltageProgrammingOption = QStringLiteral("low-voltage-programming");
const QString neverReadyOption = QStringLiteral("never-ready");
const QString silentOption = QStringLiteral("silent");
const QString dropOption = QStringLiteral("drop-answers");
const QString wrongReadbackOption = QStringLiteral("wrong-readback");
const QString wrongAddressOption = QStringLiteral("wrong-address");
const QString statusFaultOption = QStringLiteral("status-fault");

} // namespace

ChipSlaveProvider::ChipSlaveProvider(SlaveClock clock)
    : clock_(std::move(clock))
{
}

// --alternator has the default "1", so parser.value() yields "1" when it is not given. The fault
// switches take no value, and the row faults and drop take one.
QList<QCommandLineOption> ChipSlaveProvider::options() const
{
    const QString row = QStringLiteral("ROW");
    return {
        { chipOption, QStringLiteral("Play the regulator chip NAME: %1.").arg(ChipVariant::names().join(", ")),
          QStringLiteral("NAME") },
        { alternatorOption, QStringLiteral("Answer the identifiers of alternator N, 1 or 2 (default 1)."),
          QStringLiteral("N"), QStringLiteral("1") },
        { imageOption, QStringLiteral("The chip's EEPROM rows, read at start and written after programming."),
          QStringLiteral("FILE") },
        { refuseEntryOption, QStringLiteral("Chip fault: refuse test-mode entry.") },
        { lowVoltageEntryOption, QStringLiteral("Chip fault: report a too-low programming voltage at entry.") },
        { lowVoltageProgrammingOption, QStringLiteral("Chip fault: abort every programming for a too-low voltage.") },
        { neverReadyOption, QStringLiteral("Chip fault: a programming never ends.") },
        { silentOption, QStringLiteral("Chip fault: answer nothing.") },
        { dropOption, QStringLiteral("Chip fault: lose N answers (after the first SKIP answers)."),
          QStringLiteral("N[@SKIP]") },
        { wrongReadbackOption, QStringLiteral("Chip fault: row ROW reads back inverted."), row },
        { wrongAddressOption, QStringLiteral("Chip fault: the address register reads back another address "
                                             "when it holds ROW."), row },
        { statusFaultOption, QStringLiteral("Chip fault: loading row ROW raises a status fault."), row },
    };
}

bool ChipSlaveProvider::isSelected(const QCommandLineParser &parser) const
{
    return parser.isSet(chipOption);
}

// Options are checked before the image file is loaded, so a bad option never touches the file.
std::unique_ptr<LinSlave> ChipSlaveProvider::create(const QCommandLineParser &parser, QString &error) const
{
    const ChipVariant *variant = nullptr;
    int alternator = 1;
    ChipFaults faults;
    // The || stops early, so faults are not read when the chip options are bad; once readChip()
    // succeeds, variant is non-null.
    if (!readChip(parser, variant, alternator, error) || !readFaults(parser, faults, error))
        return nullptr;
    // The image is sized by the variant, for example 8 rows of 18 bits for KVR2745_2.
    ChipImage image(variant->rowCount, variant->rowBits);
    if (!image.load(parser.value(imageOption), error))
        return nullptr;
    if (variant->access == ChipVariant::DiagnosticFrames)
        return std::make_unique<DiagnosticChip>(*variant, alternator, std::move(image), faults, clock_);
    return std::make_unique<TestRegisterChip>(*variant, alternator, std::move(image), faults);
}

// variant and alternator are written even when the check fails. Errors are reported in order:
// unknown name first, then a bad alternator, then a missing image.
bool ChipSlaveProvider::readChip(const QCommandLineParser &parser, const ChipVariant *&variant, int &alternator,
                                 QString &error)
{
    variant = ChipVariant::byName(parser.value(chipOption));
    const QString alternatorText = parser.value(alternatorOption);
    // toInt() alone would accept "01" as 1; the text comparison below rejects it and allows only
    // "1" or "2".
    alternator = alternatorText.toInt();
    if (!variant)
        error = QStringLiteral("--chip wants one of %1").arg(ChipVariant::names().join(", "));
    else if (alternatorText != QLatin1String("1") && alternatorText != QLatin1String("2"))
        error = QStringLiteral("--alternator wants 1 or 2, not \"%1\"").arg(alternatorText);
    else if (!parser.isSet(imageOption))
        error = QStringLiteral("--chip needs --image FILE");
    else
        return true;
    return false;
}

// The five switches are copied as given. Then the drop option and the three row options are
// parsed, and the && stops at the first bad one, leaving its message.
bool ChipSlaveProvider::readFaults(const QCommandLineParser &parser, ChipFaults &faults, QString &error)
{
    faults.refuseEntry = parser.isSet(refuseEntryOption);
    faults.lowVoltageAtEntry = parser.isSet(lowVoltageEntryOption);
    faults.lowVoltageWhileProgramming = parser.isSet(lowVoltageProgrammingOption);
    faults.neverReady = parser.isSet(neverReadyOption);
    faults.silent = parser.isSet(silentOption);
    return readDrop(parser, faults, error) && readRow(parser, wrongReadbackOption, faults.wrongReadbackRow, error)
           && readRow(parser, wrongAddressOption, faults.wrongAddressRow, error)
           && readRow(parser, statusFaultOption, faults.statusFaultRow, error);
}

// Rows in decimal or, with "0x", in hexadecimal.
bool ChipSlaveProvider::readRow(const QCommandLineParser &parser, const QString &option, int &row, QString &error)
{
    // An unset option leaves row as it was, so the ChipFaults default stays in place.
    if (!parser.isSet(option))
        return true;
    bool ok = false;
    // Base 0 takes "0x1F" as 31, plain digits as decimal, and a leading 0 as octal.
    row = parser.value(option).toInt(&ok, 0);
    // A row address must fit in a byte: "0xFF" passes, but "256" and "-1" fail.
    if (ok && row >= 0 && row <= 0xFF)
        return true;
    error = QStringLiteral("--%1 wants a row address, not \"%2\"").arg(option, parser.value(option));
    return false;
}

// "3@10" splits into "3" and "10", giving dropAnswers 3 and dropAfter 10. A plain "3" sets only
// dropAnswers and leaves dropAfter at its default.
bool ChipSlaveProvider::readDrop(const QCommandLineParser &parser, ChipFaults &faults, QString &error)
{
    if (!parser.isSet(dropOption))
        return true;
    const QStringList parts = parser.value(dropOption).split(QLatin1Char('@'));
    bool countOk = false;
    // skipOk starts true only when there is no '@'. For "3@4@5", neither branch sets it, so the
    // option is rejected; "@" fails because both parts are empty.
    bool skipOk = parts.size() == 1;
    faults.dropAnswers = parts.at(0).toInt(&countOk);
    if (parts.size() == 2)
        faults.dropAfter = parts.at(1).toInt(&skipOk);
    if (countOk && skipOk && parts.size() <= 2 && faults.dropAnswers >= 0 && faults.dropAfter >= 0)
        return true;
    error = QStringLiteral("--%1 wants N[@SKIP], not \"%2\"").arg(dropOption, parser.value(dropOption));
    return false;
}
