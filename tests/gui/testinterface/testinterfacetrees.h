#ifndef TESTINTERFACETREES_H
#define TESTINTERFACETREES_H

// Reaching and describing the rows of the test-interface register tree in tests.

#include "testinterface/testinterfaceroles.h"

#include <QStringList>
#include <QTreeWidget>

// The row reached by following the column-0 texts from the top, or null.
inline QTreeWidgetItem *rowAt(QTreeWidget *tree, const QStringList &texts)
{
    QTreeWidgetItem *row = tree->invisibleRootItem();
    for (const QString &text : texts) {
        QTreeWidgetItem *next = nullptr;
        for (int i = 0; i < row->childCount() && !next; ++i) {
            if (row->child(i)->text(0) == text)
                next = row->child(i);
        }
        if (!next)
            return nullptr;
        row = next;
    }
    return row;
}

inline int valueOf(const QTreeWidgetItem *row)
{
    return row->data(1, Qt::DisplayRole).toInt();
}

inline int fieldValueOf(const QTreeWidgetItem *field)
{
    return field->data(1, FieldValueRole).toInt();
}

inline void describeRows(const QTreeWidgetItem *parent, const QString &indent, QStringList &lines)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        const QTreeWidgetItem *row = parent->child(i);
        lines << QStringLiteral("%1%2 check %3 value %4 field %5")
                     .arg(indent, row->text(0))
                     .arg(row->data(0, Qt::CheckStateRole).toInt())
                     .arg(row->data(1, Qt::DisplayRole).toString(), row->data(1, FieldValueRole).toString());
        describeRows(row, indent + QLatin1String("  "), lines);
    }
}

// Every row with its check state, value and field value, for comparing a tree before and after.
inline QStringList describeTree(const QTreeWidget *tree)
{
    QStringList lines;
    describeRows(tree->invisibleRootItem(), QString(), lines);
    return lines;
}

#endif // TESTINTERFACETREES_H
