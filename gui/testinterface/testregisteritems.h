#ifndef TESTREGISTERITEMS_H
#define TESTREGISTERITEMS_H

#include <QList>
#include <QString>
#include <QStringList>

class QTreeWidgetItem;

// The register tree's column that shows and edits a row's value.
constexpr int kValueColumn = 1;

// Reading and writing the rows of the test-interface register tree through
// their item roles. A row's kind is told by its roles: field rows carry a
// size, subregister rows a subaddress, the others are registers.
class TestRegisterItems
{
public:
    static bool isField(const QTreeWidgetItem *item);
    static bool isSubregister(const QTreeWidgetItem *item);
    // A register row whose value is kept per subregister.
    static bool hasSubregisters(const QTreeWidgetItem *item);
    static bool isReadOnly(const QTreeWidgetItem *item);

    static int address(const QTreeWidgetItem *item);
    static int subaddress(const QTreeWidgetItem *item);
    static int position(const QTreeWidgetItem *item);
    static int size(const QTreeWidgetItem *item);

    // The register or subregister value (0 until first written).
    static int value(const QTreeWidgetItem *item);
    static void setValue(QTreeWidgetItem *item, int value);
    // The field value (0 until first written) and its text from the field's
    // value texts, empty when the list has no entry for it.
    static int fieldValue(const QTreeWidgetItem *item);
    static void setFieldValue(QTreeWidgetItem *item, int value);
    static QString fieldText(const QTreeWidgetItem *item);
    static QString valueText(const QStringList &texts, int value);

    // The children of `item` that are fields, or that are subregisters.
    static QList<QTreeWidgetItem *> fields(const QTreeWidgetItem *item);
    static QList<QTreeWidgetItem *> subregisters(const QTreeWidgetItem *item);
};

#endif // TESTREGISTERITEMS_H
