#ifndef EEPROMTRANSFERSTATE_H
#define EEPROMTRANSFERSTATE_H

#include <QList>
#include <QObject>

#include <functional>

// Whether the EEPROM page has a transfer under way, for whoever must not touch
// the device or the page's model meanwhile (the main window's loading).
//
// A transfer counts as running from its start until the page has handled its
// end: buttons back, the tree's texts refreshed from the records the transfer
// wrote, the rows painted. Work that arrives meanwhile waits for that moment.
class EepromTransferState : public QObject
{
    Q_OBJECT

public:
    explicit EepromTransferState(QObject *parent = nullptr);

    bool isRunning() const { return running; }
    // Runs `action` at once when no transfer runs; otherwise right after the
    // running transfer's end has been handled, in the order given.
    void whenIdle(const std::function<void()> &action);

    // Called by the page.
    void begin();
    void endHandled();

signals:
    void started();
    // After the waiting work has run.
    void handled();

private:
    bool running = false;
    QList<std::function<void()>> waiting;
};

#endif // EEPROMTRANSFERSTATE_H
