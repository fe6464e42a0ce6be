#ifndef MODALWATCHER_H
#define MODALWATCHER_H

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

class QWidget;

// Answers modal windows that are shown for real. Arm it before the action that
// opens them: every few milliseconds it looks for the active modal widget, records
// what it shows and gives it the next queued answer. A window opened from inside
// another one's event loop is found the same way, since the timer also runs there.
class ModalWatcher : public QObject
{
    Q_OBJECT
public:
    // What one modal window showed.
    struct Seen
    {
        QString className;
        QString title;
        QString text;            // message boxes: text(); other windows: empty
        QString informativeText;
        QString detailedText;
        QStringList buttons;     // button texts in layout order
        QString defaultButton;
        QString parentTitle;     // title of the window it belongs to; empty without one
    };

    explicit ModalWatcher(QObject *parent = nullptr);
    ~ModalWatcher() override;

    // Presses the button whose text, without '&', equals `text` in the next modal window.
    void pressButton(const QString &text);
    // Runs `action` on the next modal window (it must close the window itself).
    void act(std::function<void(QWidget *)> action);

    // Waits until `count` windows have been answered.
    bool waitForAnswered(int count, int timeoutMs = 5000);
    int pendingAnswers() const { return answers_.size(); }
    const QList<Seen> &seen() const { return seen_; }

private:
    void poll();
    static Seen describe(QWidget *window);

    QTimer timer_;
    QList<std::function<void(QWidget *)>> answers_;
    QList<QPointer<QWidget>> answered_;
    QList<Seen> seen_;
};

#endif // MODALWATCHER_H
