/*
 * Builds the register tree from the rows TestInterfaceReader returns and keeps register values and
 * field values in step. Each item keeps its address, subaddress, bit position, size and read-only
 * flag in column 0 roles, and its value, decodings and display switches in column 1 roles. After a
 * load, itemChanged on column 1 runs the binding through TestInterfaceWord, and binding_ stops the
 * binding's own writes from starting it again. Column 0 check boxes decide what selectedRows
 * returns.
 */
#include "testinterface/qttestinterfacetreeview.h"

#include "testinterface/qttestinterfacedelegate.h"
#include "testinterface/testinterfacereader.h"
#include "testinterface/testinterfaceroles.h"
#include "testinterface/testinterfaceword.h"
#include "testinterface/testregisteritems.h"

#include <QScopedValueRollback>

namespace {

const int kNameColumn = 0;
const int kBoldWeight = 75;

} // namespace

QtTestInterfaceTreeView::QtTestInterfaceTreeView(QWidget *parent)
    : QTreeWidget(parent)
{
    setHeaderLabels({tr("Register"), tr("Value")});
    setItemDelegate(new QtTestInterfaceDelegate(this));
}

bool QtTestInterfaceTreeView::readTestInterfaceFile(const QString &fileName)
{
    QList<TestInterfaceRow> registers;
    // The reader fills the list and errorString_; returning here, before clear(), leaves the old
    // tree in place.
    if (!TestInterfaceReader::read(fileName, registers, errorString_))
        return false;
    // The binding is off while rows are built, since each setData would otherwise run itemChanged
    // on half-set rows. Disconnecting before connecting keeps a single connection across repeated
    // loads, and the binding is only connected after the first successful load.
    disconnect(this, &QTreeWidget::itemChanged, this, &QtTestInterfaceTreeView::itemChanged);
    clear();
    for (const TestInterfaceRow &row : registers)
        addRow(row, new QTreeWidgetItem(this));
    expandAll();
    resizeColumnToContents(kNameColumn);
    connect(this, &QTreeWidget::itemChanged, this, &QtTestInterfaceTreeView::itemChanged);
    return true;
}

void QtTestInterfaceTreeView::addRow(const TestInterfaceRow &row, QTreeWidgetItem *item)
{
    item->setText(kNameColumn, row.text);
    switch (row.kind) {
    case TestInterfaceRow::Register:
        setUpRegister(row, item);
        break;
    case TestInterfaceRow::Subregister:
        setUpSubregister(row, item);
        break;
    case TestInterfaceRow::Field:
        setUpField(row, item);
        break;
    }
    // Children are set up after their parent's roles and are appended under it in file order.
    for (const TestInterfaceRow &child : row.children)
        addRow(child, new QTreeWidgetItem(item));
}

// A register with subregisters shows no value of its own; its check box
// follows the check boxes of its subregisters.
void QtTestInterfaceTreeView::setUpRegister(const TestInterfaceRow &row, QTreeWidgetItem *item)
{
    item->setData(kNameColumn, AddressRole, row.address);
    item->setData(kNameColumn, HasSubaddressRole, row.hasSubregisters);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable
                   | (row.hasSubregisters ? Qt::ItemIsAutoTristate : Qt::NoItemFlags));
    item->setCheckState(kNameColumn, Qt::Unchecked);
    QFont font = item->font(kNameColumn);
    font.setWeight(kBoldWeight);
    item->setFont(kNameColumn, font);
    item->setForeground(kNameColumn, QColor(Qt::darkBlue));
    item->setData(kValueColumn, ShowDecodedRole, false);
    // Only registers without subregisters show a value, drawn as hex because ShowDecodedRole is
    // false.
    item->setData(kValueColumn, ShowValueRole, !row.hasSubregisters);
}

void QtTestInterfaceTreeView::setUpSubregister(const TestInterfaceRow &row, QTreeWidgetItem *item)
{
    item->setData(kNameColumn, AddressRole, row.address);
    item->setData(kNameColumn, SubaddressRole, row.subaddress);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(kNameColumn, Qt::Unchecked);
    QFont font = item->font(kNameColumn);
    font.setItalic(true);
    item->setFont(kNameColumn, font);
    item->setData(kValueColumn, ShowDecodedRole, false);
    item->setData(kValueColumn, ShowValueRole, true);
}

void QtTestInterfaceTreeView::setUpField(const TestInterfaceRow &row, QTreeWidgetItem *item)
{
    item->setData(kNameColumn, PositionRole, row.position);
    item->setData(kNameColumn, SizeRole, row.size);
    item->setData(kNameColumn, ReadOnlyRole, row.readOnly);
    // Read-only fields lack the editable flag, so the delegate's combo box never opens for them.
    if (!row.readOnly)
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    item->setData(kValueColumn, DecodingListRole, row.decodings);
    item->setData(kValueColumn, ShowDecodedRole, true);
    item->setData(kValueColumn, ShowValueRole, true);
}

// A changed value splits into the row's fields; a changed field rebuilds its
// row's value. Texts and check boxes (column 0) take no part, nor do registers
// whose values are kept per subregister.
void QtTestInterfaceTreeView::itemChanged(QTreeWidgetItem *item, int column)
{
    if (column == kNameColumn || binding_)
        return;
    // The rollback resets binding_ on every return below, including the early one.
    const QScopedValueRollback<bool> binding(binding_, true);
    // A field with no parent gives a null row and is skipped.
    QTreeWidgetItem *row = TestRegisterItems::isField(item) ? item->parent() : item;
    if (!row || TestRegisterItems::hasSubregisters(row))
        return;
    // A field edit first rebuilds the row value, then the fields are set again from it, so every
    // field agrees with the stored word.
    if (row != item)
        TestRegisterItems::setValue(row, valueFromFields(row));
    updateFieldsFromValue(row);
}

void QtTestInterfaceTreeView::updateFieldsFromValue(QTreeWidgetItem *row)
{
    const int value = TestRegisterItems::value(row);
    for (QTreeWidgetItem *field : TestRegisterItems::fields(row)) {
        TestRegisterItems::setFieldValue(field, TestInterfaceWord::fieldValue(value, TestRegisterItems::position(field),
                                                                              TestRegisterItems::size(field)));
    }
    // The stored value is rebuilt rather than kept, so bits outside every field become whatever
    // registerValue makes of the address and subaddress; a row with no fields ends up with data 0.
    TestRegisterItems::setValue(row, valueFromFields(row));
}

int QtTestInterfaceTreeView::valueFromFields(const QTreeWidgetItem *row) const
{
    // Data starts at 0, so bits that no field covers are 0 before the address and subaddress are
    // added.
    int data = 0;
    for (const QTreeWidgetItem *field : TestRegisterItems::fields(row)) {
        data |= TestInterfaceWord::fieldBits(TestRegisterItems::fieldValue(field), TestRegisterItems::position(field),
                                             TestRegisterItems::size(field));
    }
    return TestInterfaceWord::registerValue(TestRegisterItems::address(row), TestRegisterItems::subaddress(row), data);
}

QList<QTreeWidgetItem *> QtTestInterfaceTreeView::selectedRows() const
{
    QList<QTreeWidgetItem *> rows;
    const int registers = topLevelItemCount();
    for (int i = 0; i < registers; ++i) {
        QTreeWidgetItem *item = topLevelItem(i);
        if (item->checkState(kNameColumn) == Qt::Unchecked)
            continue;
        if (!TestRegisterItems::hasSubregisters(item)) {
            rows << item;
            continue;
        }
        for (QTreeWidgetItem *subregister : TestRegisterItems::subregisters(item)) {
            // Only fully checked subregisters are taken; fields never appear in the result.
            if (subregister->checkState(kNameColumn) == Qt::Checked)
                rows << subregister;
        }
    }
    return rows;
}

QList<QTreeWidgetItem *> QtTestInterfaceTreeView::valueRows() const
{
    QList<QTreeWidgetItem *> rows;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = topLevelItem(i);
        // A register with subregisters is replaced by its subregisters in place, which keeps tree
        // order.
        if (TestRegisterItems::hasSubregisters(item))
            rows << TestRegisterItems::subregisters(item);
        else
            rows << item;
    }
    return rows;
}

void QtTestInterfaceTreeView::checkAll()
{
    // On a register with subregisters, the auto-tristate flag passes the Checked state down to
    // them.
    for (int i = 0; i < topLevelItemCount(); ++i)
        topLevelItem(i)->setCheckState(kNameColumn, Qt::Checked);
}

// A register with subregisters takes its state from them; one that has none
// keeps its own.
void QtTestInterfaceTreeView::uncheckAll()
{
    for (QTreeWidgetItem *row : valueRows())
        row->setCheckState(kNameColumn, Qt::Unchecked);
}
