/*
 * Keeps each tree row's state in item data: its kind and layout under column 0's roles, and its
 * values under column 1 (kValueColumn). A register or subregister value is the column's display
 * data. A field's value sits under FieldValueRole and its texts under DecodingListRole, and
 * fieldText joins the two. fields and subregisters filter a row's direct children with the kind
 * tests and keep child order.
 */
#include "testinterface/testregisteritems.h"

#include "testinterface/testinterfaceroles.h"

#include <QTreeWidgetItem>

namespace {

// Looks only at direct children and keeps them in child order.
QList<QTreeWidgetItem *> childrenWhere(const QTreeWidgetItem *item, bool (*kind)(const QTreeWidgetItem *))
{
    QList<QTreeWidgetItem *> children;
    for (int i = 0; i < item->childCount(); ++i) {
        if (kind(item->child(i)))
            children << item->child(i);
    }
    return children;
}

} // namespace

bool TestRegisterItems::isField(const QTreeWidgetItem *item)
{
    // Any stored size marks a field, even 0, because only the presence of the data is tested.
    return item->data(0, SizeRole).isValid();
}

bool TestRegisterItems::isSubregister(const QTreeWidgetItem *item)
{
    return item->data(0, SubaddressRole).isValid();
}

bool TestRegisterItems::hasSubregisters(const QTreeWidgetItem *item)
{
    // A row without the role reads as false.
    return item->data(0, HasSubaddressRole).toBool();
}

bool TestRegisterItems::isReadOnly(const QTreeWidgetItem *item)
{
    return item->data(0, ReadOnlyRole).toBool();
}

int TestRegisterItems::address(const QTreeWidgetItem *item)
{
    return item->data(0, AddressRole).toInt();
}

int TestRegisterItems::subaddress(const QTreeWidgetItem *item)
{
    return item->data(0, SubaddressRole).toInt();
}

int TestRegisterItems::position(const QTreeWidgetItem *item)
{
    return item->data(0, PositionRole).toInt();
}

int TestRegisterItems::size(const QTreeWidgetItem *item)
{
    return item->data(0, SizeRole).toInt();
}

int TestRegisterItems::value(const QTreeWidgetItem *item)
{
    // A row with no display value yet reads as 0, since an invalid QVariant converts to 0.
    return item->data(kValueColumn, Qt::DisplayRole).toInt();
}

void TestRegisterItems::setValue(QTreeWidgetItem *item, int value)
{
    item->setData(kValueColumn, Qt::DisplayRole, value);
}

int TestRegisterItems::fieldValue(const QTreeWidgetItem *item)
{
    return item->data(kValueColumn, FieldValueRole).toInt();
}

void TestRegisterItems::setFieldValue(QTreeWidgetItem *item, int value)
{
    item->setData(kValueColumn, FieldValueRole, value);
}

QString TestRegisterItems::fieldText(const QTreeWidgetItem *item)
{
    return valueText(item->data(kValueColumn, DecodingListRole).toStringList(), fieldValue(item));
}

QString TestRegisterItems::valueText(const QStringList &texts, int value)
{
    // Out-of-range values give an empty text. For example, with two texts, value 2 or -1 gives "".
    return value >= 0 && value < texts.size() ? texts.at(value) : QString();
}

QList<QTreeWidgetItem *> TestRegisterItems::fields(const QTreeWidgetItem *item)
{
    return childrenWhere(item, &TestRegisterItems::isField);
}

QList<QTreeWidgetItem *> TestRegisterItems::subregisters(const QTreeWidgetItem *item)
{
    return childrenWhere(item, &TestRegisterItems::isSubregister);
}
