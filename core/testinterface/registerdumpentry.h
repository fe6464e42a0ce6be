#ifndef REGISTERDUMPENTRY_H
#define REGISTERDUMPENTRY_H

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// A register of a register value dump, or a subregister of one: the row's
// name, its value, its subregisters and, in a dump with fields, each field's
// name and value text.
struct RegisterDumpEntry
{
    QString name;
    // Registers: whether the value is kept per subregister (then `value` is unused).
    bool hasSubregisters = false;
    // Absent in a dump entry that carries no readable value.
    std::optional<int> value;
    QList<RegisterDumpEntry> subregisters;
    QList<QPair<QString, QString>> fields;
};

#endif // REGISTERDUMPENTRY_H
