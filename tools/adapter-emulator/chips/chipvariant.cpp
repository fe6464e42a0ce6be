/*
 * Holds the fixed table of emulated chip variants and looks them up by name. The three
 * test-register chips share one template that differs only in name, alternator-1 identifiers and
 * checksum, and the KVR2760 then overrides its command and state values. The diagnostic chip is
 * filled in field by field. The table is a function-local static, so the pointers byName() returns
 * stay valid for the rest of the program.
 */
#include "chipvariant.h"

namespace {

ChipVariant testRegisterChip(const QString &name, quint8 rx1, quint8 tx1, LinBusFrame::Checksum checksum)
{
    ChipVariant chip;
    chip.name = name;
    chip.access = ChipVariant::TestRegisters;
    chip.rxIds[0] = rx1;
    // The alternator-2 identifiers are the same for every test-register chip; only alternator 1
    // varies.
    chip.rxIds[1] = 0x6A;
    chip.txIds[0] = tx1;
    chip.txIds[1] = 0xD6;
    chip.checksum = checksum;
    chip.rowCount = 4;
    chip.rowBits = 16;
    chip.loadForReadControl = 0x81;
    chip.addressReadCommand = 0xD4;
    chip.enteredState = 0x40;            // bit 6: ready for programming
    chip.enteredLowVoltageState = 0x08;  // bit 3 instead: voltage too low
    return chip;
}

ChipVariant kvr2760()
{
    ChipVariant chip = testRegisterChip(QStringLiteral("KVR2760"), 0xE9, 0x55, LinBusFrame::Enhanced);
    chip.loadForReadControl = 0x89;
    chip.addressReadCommand = 0xA0;
    chip.enteredState = 0x80;
    chip.enteredLowVoltageState = 0x88;
    return chip;
}

ChipVariant kvr2745_2()
{
    ChipVariant chip;
    chip.name = QStringLiteral("KVR2745_2");
    chip.access = ChipVariant::DiagnosticFrames;
    chip.rxIds[0] = 0xE9;
    chip.rxIds[1] = 0x6A;
    chip.txIds[0] = 0x55;
    chip.txIds[1] = 0xD6;
    chip.nads[0] = 0x46;
    chip.nads[1] = 0x47;
    chip.checksum = LinBusFrame::Classic;   // diagnostic frames carry the classic checksum
    chip.rowCount = 8;
    chip.rowBits = 18;
    return chip;
}

const QList<ChipVariant> &variants()
{
    static const QList<ChipVariant> table {
        testRegisterChip(QStringLiteral("KVR2730"), 0xE9, 0x55, LinBusFrame::Classic),
        testRegisterChip(QStringLiteral("KVR2745"), 0x20, 0xD8, LinBusFrame::Classic),
        kvr2760(),
        kvr2745_2(),
    };
    return table;
}

} // namespace

// Matching ignores case, so "kvr2745-2" also finds KVR2745_2. The first match in table order wins.
const ChipVariant *ChipVariant::byName(const QString &name)
{
    // The plug-in calls the chip "KVR2745-2"; both spellings name it.
    const QString wanted = QString(name).replace(QLatin1Char('-'), QLatin1Char('_'));
    for (const ChipVariant &chip : variants()) {
        if (chip.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return &chip;
    }
    return nullptr;
}

// Names come in table order; they appear in the --chip help text and its error message.
QStringList ChipVariant::names()
{
    QStringList list;
    for (const ChipVariant &chip : variants())
        list << chip.name;
    return list;
}
