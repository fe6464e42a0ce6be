#include "lin/view_lin.h"

#include "eeprom/model_delegate.h"
#include "lin/linviewrows.h"
#include "lin/model_lin_root.h"
#include "templates/item_roles.h"

#include <QHeaderView>
#include <QMouseEvent>

#include <limits>

namespace {

// Shares of the width left of the view's own margin in its parent.
const double kNameColumnShare = 0.3;
const double kValueColumnShare = 0.69;
const double kFurtherColumnsShare = 0.34;   // split evenly among the columns after the value

// A share of the width, cut toward zero from the exact product of the share's
// double value and the width: 0.3 of 500 pixels is 149, since the double 0.3
// lies just below 0.3, although a double product would round up to 150.
static_assert(std::numeric_limits<long double>::digits >= 64,
              "the product of a double and a width needs 64 bits to be exact");
int shareOf(double share, int width, int parts = 1)
{
    return int(static_cast<long double>(share) * width / parts);
}

} // namespace

view_lin::view_lin(QWidget *parent)
    : QTreeView(parent)
{
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setAlternatingRowColors(true);
    // The columns keep the widths resizeEvent() gives them.
    header()->setStretchLastSection(false);
}

void view_lin::setModel(model_lin_root *model)
{
    QTreeView::setModel(model);
    setItemDelegate(new model_delegate(this));
    setSpanSlot();
}

void view_lin::setSpanSlot(QModelIndex parent)
{
    if (!parent.isValid())
        expandAll();
    LinViewRows::spanRows(*this, parent);
}

// The standard handling runs first: it toggles a check box clicked on.
void view_lin::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeView::mouseReleaseEvent(event);
    if (LinViewRows::isFrameRowAt(*this, event->pos()))
        emit checkboxFrameToggled(FrameItem);
}

void view_lin::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    const int width = this->width() - 2 * x();
    const int columns = header()->count();
    if (columns > 2) {
        setColumnWidth(0, shareOf(kNameColumnShare, width));
        setColumnWidth(1, shareOf(kNameColumnShare, width));
        for (int c = 2; c < columns; ++c)
            setColumnWidth(c, shareOf(kFurtherColumnsShare, width, columns - 2));
    } else if (columns == 2) {
        setColumnWidth(0, shareOf(kNameColumnShare, width));
        setColumnWidth(1, shareOf(kValueColumnShare, width));
    }
}
