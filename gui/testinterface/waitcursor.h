#ifndef WAITCURSOR_H
#define WAITCURSOR_H

#include <QGuiApplication>

// Shows the wait cursor over the whole application while it exists.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

    // Runs `work` under the wait cursor and returns its result; the cursor is
    // back before the caller shows any message about it.
    template <class Work>
    static auto run(Work work)
    {
        const WaitCursor waiting;
        return work();
    }
};

#endif // WAITCURSOR_H
