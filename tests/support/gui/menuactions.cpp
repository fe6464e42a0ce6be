/*
 * Reads a tool button's menu the way a test checks it: menuAction finds one entry by its exact
 * text, and menuTexts turns the whole menu into strings through actionTexts.
 */
#include "menuactions.h"

#include <QMenu>
#include <QToolButton>

namespace MenuActions {

QAction *menuAction(const QToolButton &button, const QString &text)
{
    for (QAction *action : button.menu()->actions()) {
        // The comparison is exact, so "&Open" and "Open" differ; the first matching entry wins.
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

QStringList menuTexts(const QToolButton &button)
{
    // Expects the button to have a menu.
    return actionTexts(button.menu()->actions());
}

QStringList actionTexts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (const QAction *action : actions)
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

} // namespace MenuActions
