#ifndef MENUACTIONS_H
#define MENUACTIONS_H

#include <QList>
#include <QStringList>

class QAction;
class QToolButton;

// The entries of a tool button's menu, as a user picks and reads them.
namespace MenuActions {

// The entry of the button's menu with this text (with its "&"); null when
// there is none.
QAction *menuAction(const QToolButton &button, const QString &text);
// The texts of the button's menu entries, in order.
QStringList menuTexts(const QToolButton &button);
// Texts of actions in order; a separator shows as "-".
QStringList actionTexts(const QList<QAction *> &actions);

} // namespace MenuActions

#endif // MENUACTIONS_H
