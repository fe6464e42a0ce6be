#include "services/textroom.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QToolBox>

namespace TextRoom {

namespace {

// A page without a layout has no size hint: its children's places are what it needs.
QSize neededSize(const QWidget &page)
{
    if (page.layout())
        return page.minimumSizeHint();
    const QRect children = page.childrenRect();
    return children.isValid() ? QSize(children.right() + 1, children.bottom() + 1) : QSize(0, 0);
}

// The box shows each page inside a holder of its own (a scroll area): the
// holder's minimum is what the box's layout, and so the window, makes room for.
QWidget &holderOf(QWidget &page, const QToolBox &box)
{
    QWidget *holder = &page;
    while (holder->parentWidget() && holder->parentWidget() != &box)
        holder = holder->parentWidget();
    return *holder;
}

void raiseMinimum(QWidget &widget, const QSize &size)
{
    widget.setMinimumSize(widget.minimumSize().expandedTo(size));
    widget.setMaximumSize(widget.maximumSize().expandedTo(widget.minimumSize()));
}

} // namespace

// Not the size hint: the style may ask more of it than the text needs (a
// least width of 80 pixels), which would change buttons whose text fits. A
// raised maximum alone would not do: a row of buttons is no higher than the
// least maximum height of its fixed-height buttons.
void growToText(QPushButton &button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const QSize frame = option.rect.size() - contents.size();
    const QSize text = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
    raiseMinimum(button, text + frame);
}

void widenToColumns(QTableView &table)
{
    // The table view keeps the item views' public column measure to itself.
    const QAbstractItemView &items = table;
    int width = 2 * table.frameWidth();
    if (!table.verticalHeader()->isHidden())
        width += table.verticalHeader()->sizeHint().width();
    const QHeaderView &columns = *table.horizontalHeader();
    for (int column = 0; column < columns.count(); ++column) {
        if (!columns.isSectionHidden(column))
            width += qMax(items.sizeHintForColumn(column), columns.sectionSizeHint(column));
    }
    table.setMinimumWidth(qMax(table.minimumWidth(), width));
}

void fitPages(QToolBox &box)
{
    QSize pages(0, 0);
    for (int index = 0; index < box.count(); ++index)
        pages = pages.expandedTo(neededSize(*box.widget(index)));
    for (int index = 0; index < box.count(); ++index)
        raiseMinimum(holderOf(*box.widget(index), box), pages);
    raiseMinimum(box, box.minimumSizeHint());
    QWidget &window = *box.window();
    raiseMinimum(window, window.minimumSizeHint());
}

} // namespace TextRoom
