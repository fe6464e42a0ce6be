/*
 * Answers real modal windows for GUI tests. A 10 ms timer polls for the active modal widget, and
 * each new visible one takes the oldest queued answer and is recorded as a Seen entry. The answer
 * itself then runs on a zero-delay timer. pressButton wraps a button search into such an answer,
 * act queues any callable, and waitForAnswered runs the event loop until enough windows were
 * recorded. answers_ is consumed in order and answered_ keeps the windows already given an answer,
 * so answers must be queued before the windows they are for appear.
 */
#include "modalwatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

QString withoutMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// Tries a message box's own buttons first, then the buttons of the first QDialogButtonBox found,
// and only then every button in the window.
QList<QAbstractButton *> buttonsOf(QWidget *window)
{
    if (auto *box = qobject_cast<QMessageBox *>(window))
        return box->buttons();
    if (auto *buttonBox = window->findChild<QDialogButtonBox *>())
        return buttonBox->buttons();
    return window->findChildren<QAbstractButton *>();
}

} // namespace

ModalWatcher::ModalWatcher(QObject *parent)
    : QObject(parent)
{
    connect(&timer_, &QTimer::timeout, this, &ModalWatcher::poll);
    // Polls from construction on; the timer also fires inside a modal window's nested event loop.
    timer_.start(10);
}

ModalWatcher::~ModalWatcher() = default;

void ModalWatcher::pressButton(const QString &text)
{
    act([text](QWidget *window) {
        for (QAbstractButton *button : buttonsOf(window)) {
            // Both sides drop '&', so "&Save" matches "Save" and "Sa&ve".
            if (withoutMnemonic(button->text()) == withoutMnemonic(text)) {
                // A user cannot press a disabled button: say so, or the test
                // would only wait in vain.
                if (!button->isEnabled() || !window->isEnabled())
                    qWarning("ModalWatcher: button \"%s\" cannot be pressed (disabled)", qPrintable(text));
                button->click();
                return;
            }
        }
        // Closing the window ends its event loop, so the test goes on instead of waiting on a
        // window nobody answers.
        qWarning("ModalWatcher: no button \"%s\" in the modal window; closing it", qPrintable(text));
        window->close();
    });
}

void ModalWatcher::act(std::function<void(QWidget *)> action)
{
    answers_.append(std::move(action));
}

bool ModalWatcher::waitForAnswered(int count, int timeoutMs)
{
    // qWaitFor processes events while it waits, which lets the polling timer run; it returns false
    // when timeoutMs passes first.
    return QTest::qWaitFor([&] { return seen_.size() >= count; }, timeoutMs);
}

void ModalWatcher::poll()
{
    QWidget *window = QApplication::activeModalWidget();
    // A window is answered at most once, and only while an answer is queued; one that appears with
    // the queue empty is left for a later poll.
    if (!window || answers_.isEmpty() || answered_.contains(window) || !window->isVisible())
        return;
    // Recorded before the answer runs, so seen_ and waitForAnswered count the window even if the
    // answer later finds it gone.
    answered_.append(window);
    seen_.append(describe(window));
    // Answered from a timer of its own: an answer that opens another modal
    // window runs a nested event loop, and the polling timer does not fire again
    // while its own slot is still running.
    const QPointer<QWidget> target(window);
    QTimer::singleShot(0, this, [target, answer = answers_.takeFirst()] {
        // The window may be destroyed before the zero-delay timer fires; the QPointer then reads
        // null and the answer is dropped.
        if (target)
            answer(target);
    });
}

ModalWatcher::Seen ModalWatcher::describe(QWidget *window)
{
    Seen seen;
    // metaObject() gives the most-derived class, e.g. QMessageBox rather than QDialog.
    seen.className = QString::fromLatin1(window->metaObject()->className());
    seen.title = window->windowTitle();
    // Takes the title of the parent's top-level window, not of the parent widget itself.
    if (const QWidget *parent = window->parentWidget())
        seen.parentTitle = parent->window()->windowTitle();
    if (auto *box = qobject_cast<QMessageBox *>(window)) {
        seen.text = box->text();
        seen.informativeText = box->informativeText();
        seen.detailedText = box->detailedText();
        if (box->defaultButton())
            seen.defaultButton = box->defaultButton()->text();
    }
    for (QAbstractButton *button : buttonsOf(window))
        seen.buttons.append(button->text());
    return seen;
}
