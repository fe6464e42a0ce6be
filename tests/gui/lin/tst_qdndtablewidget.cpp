// The drag-and-drop row table: where a drop puts the selected rows, that whole
// rows travel, and that a drag made with the mouse leaves them where the drop
// put them.

#include "testregistry.h"
#include "lin/qdndtablewidget.h"

#include <QApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTimer>
#include <QtTest>

#include <set>

namespace {

const int kRows = 6;
const int kColumns = 3;
const int kRowHeight = 33;      // pixels; Qt marks 6 of them at each edge as "between rows"

enum Spot { UpperEdge, IndicatorBand, UpperHalf, Middle, LowerHalf, LowerEdge, BelowLastRow };

QString cellText(int row, int column)
{
    return QStringLiteral("r%1c%2").arg(row).arg(column);
}

// A table whose every cell and row header names the row it started in.
void fill(QDndTableWidget &table)
{
    table.setRowCount(kRows);
    table.setColumnCount(kColumns);
    table.verticalHeader()->setDefaultSectionSize(kRowHeight);
    table.resize(420, kRowHeight * (kRows + 3));
    for (int row = 0; row < kRows; ++row) {
        table.setVerticalHeaderItem(row, new QTableWidgetItem(QStringLiteral("h%1").arg(row)));
        for (int column = 0; column < kColumns; ++column)
            table.setItem(row, column, new QTableWidgetItem(cellText(row, column)));
    }
}

// The row each row started in, or -1 for a row whose cells or header did not
// all start in the same row.
QList<int> rowOrder(const QDndTableWidget &table)
{
    QList<int> order;
    for (int row = 0; row < table.rowCount(); ++row) {
        const QTableWidgetItem *header = table.verticalHeaderItem(row);
        const int origin = header ? header->text().mid(1).toInt() : -1;
        bool whole = header != nullptr;
        for (int column = 0; column < kColumns; ++column) {
            const QTableWidgetItem *cell = table.item(row, column);
            whole = whole && cell && cell->text() == cellText(origin, column);
        }
        order << (whole ? origin : -1);
    }
    return order;
}

std::set<int> selectedOrigins(const QDndTableWidget &table)
{
    std::set<int> origins;
    const QList<int> order = rowOrder(table);
    for (const QModelIndex &index : table.selectionModel()->selectedRows())
        origins.insert(order.value(index.row(), -1));
    return origins;
}

void selectRows(QDndTableWidget &table, const QList<int> &rows)
{
    table.clearSelection();
    for (int row : rows)
        table.selectionModel()->select(table.model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// A point in the viewport over column 0 of `row`.
QPoint spotIn(const QDndTableWidget &table, int row, Spot spot)
{
    const QRect rect = table.visualRect(table.model()->index(row, 0));
    const int x = rect.center().x();
    switch (spot) {
    case UpperEdge: return QPoint(x, rect.top());
    case IndicatorBand: return QPoint(x, rect.top() + 4);
    case UpperHalf: return QPoint(x, rect.top() + rect.height() / 4);
    case Middle: return rect.center();
    case LowerHalf: return QPoint(x, rect.bottom() - rect.height() / 4);
    case LowerEdge: return QPoint(x, rect.bottom());
    case BelowLastRow: break;
    }
    return QPoint(x, table.visualRect(table.model()->index(kRows - 1, 0)).bottom() + kRowHeight);
}

// Presses the left button at `from`, drags to `to` and releases it there
// (both in the coordinates of `window`), the way a user does. Qt's drag runs
// an event loop of its own from the move that starts it, so the rest of the
// gesture is played from inside that loop once `source` has begun its drag.
void dragWithMouse(QWidget *source, QWindow *window, const QPoint &from, const QPoint &to)
{
    bool released = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!source->findChild<QDrag *>())
            return;
        poll.stop();
        QTest::mouseMove(window, to - QPoint(0, 1));
        QTest::mouseMove(window, to);
        QTest::mouseRelease(window, Qt::LeftButton, {}, to);
        released = true;
    });
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    poll.start();
    // The first move makes the view ready to drag, the second, far enough, starts the drag.
    QTest::mouseMove(window, from + QPoint(0, 1));
    QTest::mouseMove(window, from + QPoint(0, QApplication::startDragDistance() + 1));
    QTRY_VERIFY(released);
}

// Two tables side by side, row 1 of the left one and row 4 of the right one selected.
struct TwoTables
{
    TwoTables()
    {
        auto *layout = new QHBoxLayout(&window);
        layout->addWidget(source);
        layout->addWidget(target);
        fill(*source);
        fill(*target);
        window.resize(900, kRowHeight * (kRows + 3));
        window.show();
        selectRows(*source, {1});
        selectRows(*target, {4});
    }

    // Drags the left table's row 1 onto the upper edge of the right table's row 2.
    void dragRow1OntoRow2()
    {
        dragWithMouse(source, window.windowHandle(),
                      source->viewport()->mapTo(&window, spotIn(*source, 1, Middle)),
                      target->viewport()->mapTo(&window, spotIn(*target, 2, UpperEdge)));
    }

    QWidget window;
    QDndTableWidget *source = new QDndTableWidget(&window);
    QDndTableWidget *target = new QDndTableWidget(&window);
};

} // namespace

class TestQDndTableWidget : public QObject
{
    Q_OBJECT

private slots:
    void dropPlacesSelectedRows_data();
    void dropPlacesSelectedRows();
    void oneSelectedCellMovesItsWholeRow();
    void mouseDragMovesRowsOnce();
    void dragFromAnotherTableChangesNeither();
    void tableOpenToOutsideDragsTakesThemAsData();
};

void TestQDndTableWidget::dropPlacesSelectedRows_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("spot");
    QTest::addColumn<bool>("rowTakesDrops");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QList<int>>("order");

    const QList<int> unchanged{0, 1, 2, 3, 4, 5};
    QTest::newRow("rows 2,3 on the upper edge of row 0")
        << QList<int>{2, 3} << 0 << int(UpperEdge) << true << true << QList<int>{2, 3, 0, 1, 4, 5};
    QTest::newRow("rows 0,1 on the lower edge of row 3")
        << QList<int>{0, 1} << 3 << int(LowerEdge) << true << true << QList<int>{2, 3, 0, 1, 4, 5};
    QTest::newRow("row 1 on the middle of row 3 goes to the end")
        << QList<int>{1} << 3 << int(Middle) << true << true << QList<int>{0, 2, 3, 4, 5, 1};
    QTest::newRow("rows 1,3 on the middle of selected row 3")
        << QList<int>{1, 3} << 3 << int(Middle) << true << false << unchanged;
    QTest::newRow("rows 1,3 below the last row")
        << QList<int>{1, 3} << 0 << int(BelowLastRow) << true << true << QList<int>{0, 2, 4, 5, 1, 3};
    QTest::newRow("rows 0,2,4 on the upper edge of selected row 4")
        << QList<int>{0, 2, 4} << 4 << int(UpperEdge) << true << true << QList<int>{1, 3, 0, 2, 4, 5};
    QTest::newRow("row 2 on its own upper edge")
        << QList<int>{2} << 2 << int(UpperEdge) << true << true << unchanged;
    QTest::newRow("row 1 where the indicator shows the gap above row 3")
        << QList<int>{1} << 3 << int(IndicatorBand) << true << true << QList<int>{0, 2, 1, 3, 4, 5};
    QTest::newRow("row 1 on the upper half of row 3 that takes no drops")
        << QList<int>{1} << 3 << int(UpperHalf) << false << true << QList<int>{0, 2, 1, 3, 4, 5};
    QTest::newRow("row 1 on the lower half of row 3 that takes no drops")
        << QList<int>{1} << 3 << int(LowerHalf) << false << true << QList<int>{0, 2, 3, 1, 4, 5};
}

void TestQDndTableWidget::dropPlacesSelectedRows()
{
    QFETCH(QList<int>, selected);
    QFETCH(int, row);
    QFETCH(int, spot);
    QFETCH(bool, rowTakesDrops);
    QFETCH(bool, moved);
    QFETCH(QList<int>, order);

    QDndTableWidget table;
    fill(table);
    if (!rowTakesDrops)
        table.item(row, 0)->setFlags(table.item(row, 0)->flags() & ~Qt::ItemIsDropEnabled);
    selectRows(table, selected);

    QCOMPARE(table.moveSelectedRowsTo(spotIn(table, row, Spot(spot))), moved);
    QCOMPARE(rowOrder(table), order);
    QCOMPARE(selectedOrigins(table), std::set<int>(selected.cbegin(), selected.cend()));
}

void TestQDndTableWidget::oneSelectedCellMovesItsWholeRow()
{
    QDndTableWidget table;
    fill(table);
    table.setCurrentCell(4, kColumns - 1);

    QVERIFY(table.moveSelectedRowsTo(spotIn(table, 1, UpperEdge)));
    QCOMPARE(rowOrder(table), (QList<int>{0, 4, 1, 2, 3, 5}));
}

// A drop onto the table's own rows moves them; the drag then ends without
// Qt's drag code removing the (moved, still selected) rows a second time.
void TestQDndTableWidget::mouseDragMovesRowsOnce()
{
    QDndTableWidget table;
    fill(table);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    selectRows(table, {1, 4});
    const auto inWindow = [&](const QPoint &point) { return table.viewport()->mapTo(&table, point); };

    dragWithMouse(&table, table.windowHandle(), inWindow(spotIn(table, 1, Middle)),
                  inWindow(spotIn(table, 3, UpperEdge)));

    QCOMPARE(rowOrder(table), (QList<int>{0, 2, 1, 4, 3, 5}));
    QCOMPARE(selectedOrigins(table), (std::set<int>{1, 4}));
}

void TestQDndTableWidget::dragFromAnotherTableChangesNeither()
{
    TwoTables tables;
    QVERIFY(QTest::qWaitForWindowExposed(&tables.window));

    tables.dragRow1OntoRow2();

    const QList<int> unchanged{0, 1, 2, 3, 4, 5};
    QCOMPARE(rowOrder(*tables.source), unchanged);
    QCOMPARE(rowOrder(*tables.target), unchanged);
}

// A table opened to drags from outside takes them the way every item view
// does, as dropped data, and leaves its own selected rows where they are.
void TestQDndTableWidget::tableOpenToOutsideDragsTakesThemAsData()
{
    TwoTables tables;
    tables.target->setDragDropMode(QAbstractItemView::DragDrop);
    QVERIFY(QTest::qWaitForWindowExposed(&tables.window));

    tables.dragRow1OntoRow2();

    QCOMPARE(rowOrder(*tables.target), (QList<int>{0, 1, -1, 2, 3, 4, 5}));
    QCOMPARE(tables.target->item(2, 0)->text(), cellText(1, 0));
    QCOMPARE(rowOrder(*tables.source), (QList<int>{0, 2, 3, 4, 5}));
}

// The offscreen platform refuses every drag; the minimal one runs Qt's own
// in-process drag, so the mouse drags here are real ones.
VOLTARIS_TEST_ENTRY("qdndtablewidget")
{
    qputenv("QT_QPA_PLATFORM", "minimal:enable_fonts");
    QApplication app(argc, argv);
    TestQDndTableWidget test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qdndtablewidget.moc"
