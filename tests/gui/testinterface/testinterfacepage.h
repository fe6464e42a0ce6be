#ifndef TESTINTERFACEPAGE_H
#define TESTINTERFACEPAGE_H

// Reaching the widgets of the test-interface page by their object names, and
// describing its SPI batch table, in tests.

#include "findpart.h"
#include "testinterface/qttestinterfacewidget.h"
#include "testinterface/testinterfaceroles.h"

#include <QAbstractButton>
#include <QTableWidget>
#include <QTreeWidget>

template <class Widget>
Widget *pageWidget(const QWidget *page, const char *name)
{
    return findPart<Widget>(*page, QLatin1String(name));
}

inline QTreeWidget *pageTree(const QWidget *page)
{
    return pageWidget<QTreeWidget>(page, "treeWidget_TestInterface");
}

inline QTableWidget *pageBatch(const QWidget *page)
{
    return pageWidget<QTableWidget>(page, "tableWidget_SPIBatch");
}

inline void clickButton(const QWidget *page, const char *name)
{
    pageWidget<QAbstractButton>(page, name)->click();
}

// One line per batch row: "0x8c05" or "Delay:25 ms", and " -> " with the
// received text once the row has one.
inline QStringList batchRows(const QWidget *page)
{
    const QTableWidget *table = pageBatch(page);
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *send = table->item(row, 0);
        const QTableWidgetItem *received = table->item(row, 1);
        QString line = send ? send->text() : QStringLiteral("(none)");
        if (received)
            line += QStringLiteral(" -> ") + received->text();
        rows << line;
    }
    return rows;
}

#endif // TESTINTERFACEPAGE_H
