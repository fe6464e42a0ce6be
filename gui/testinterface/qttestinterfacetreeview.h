#ifndef QTTESTINTERFACETREEVIEW_H
#define QTTESTINTERFACETREEVIEW_H

#include "testinterface/testinterfacerow.h"

#include <QList>
#include <QString>
#include <QTreeWidget>

// The chip's test registers as a two-column tree ("Register", "Value"): one
// top-level row per register, with its subregisters and bit fields below.
// Register and subregister values and field values follow each other: writing
// a value (column 1, an int) splits it into the row's fields and stores it
// again as address, subaddress and field bits; writing a field value rebuilds
// its row's value. The item roles are in testinterfaceroles.h.
class QtTestInterfaceTreeView : public QTreeWidget
{
    Q_OBJECT

public:
    explicit QtTestInterfaceTreeView(QWidget *parent = nullptr);

    // Loads a description file, replacing every row. On failure the tree is
    // left as it was and errorString() says why.
    bool readTestInterfaceFile(const QString &fileName);
    // The message of the last failed load.
    QString errorString() const { return errorString_; }

    // Sets the field values of a register or subregister row from its value,
    // then stores the value the fields give.
    void updateFieldsFromValue(QTreeWidgetItem *row);

    // The rows a transfer covers, in tree order: the checked subregisters of a
    // checked or partially checked register, or the checked register itself
    // when it has no subregisters.
    QList<QTreeWidgetItem *> selectedRows() const;
    // The rows that hold values: every subregister and every register without
    // subregisters.
    QList<QTreeWidgetItem *> valueRows() const;
    // Checks every register (and with it its subregisters).
    void checkAll();
    // Unchecks every subregister and every register without subregisters.
    void uncheckAll();

protected slots:
    void itemChanged(QTreeWidgetItem *item, int column);

private:
    void addRow(const TestInterfaceRow &row, QTreeWidgetItem *item);
    void setUpRegister(const TestInterfaceRow &row, QTreeWidgetItem *item);
    void setUpSubregister(const TestInterfaceRow &row, QTreeWidgetItem *item);
    void setUpField(const TestInterfaceRow &row, QTreeWidgetItem *item);
    int valueFromFields(const QTreeWidgetItem *row) const;

    QString errorString_;
    // Set while the binding writes values, so that its own writes do not run it again.
    bool binding_ = false;
};

#endif // QTTESTINTERFACETREEVIEW_H
