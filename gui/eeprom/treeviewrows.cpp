/*
 * Sets which rows of a tree span their first column, and tells a row's kind from its ItemTypeRole
 * value.
 */
#include "eeprom/treeviewrows.h"

#include "templates/item_roles.h"

#include <QTreeView>

namespace {

bool otherColumnsEmpty(const QAbstractItemModel &model, int row, const QModelIndex &parent)
{
    // Columns from 1 on only; a model with one column leaves the loop at once, so each of its rows
    // counts as empty.
    for (int c = 1; c < model.columnCount(parent); ++c) {
        if (!model.index(row, c, parent).data(Qt::DisplayRole).toString().isEmpty())
            return false;
    }
    return true;
}

} // namespace

namespace TreeViewRows {

void spanRows(QTreeView &view, const QModelIndex &parent)
{
    const QAbstractItemModel *model = view.model();
    if (!model)
        return;
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex first = model->index(r, 0, parent);
        // Children are handled before their own row, depth first.
        if (first.isValid())
            spanRows(view, first);
        // False is set too, so a row whose other columns gain text stops spanning.
        view.setFirstColumnSpanned(r, parent, otherColumnsEmpty(*model, r, parent));
    }
}

bool isRowOfType(const QModelIndex &index, int type)
{
    return index.isValid() && index.data(ItemTypeRole).toInt() == type;
}

} // namespace TreeViewRows
