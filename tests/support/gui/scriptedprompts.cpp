/*
 * Stands in for the Prompts service during a test. Construction installs the object, and each
 * request is appended to its public list and answered from the matching private queue, oldest
 * first. An empty queue falls back to a cancel-like answer.
 */
#include "scriptedprompts.h"

ScriptedPrompts::ScriptedPrompts()
{
    // Installs itself at once, so prompts made after construction reach this object; a later
    // ScriptedPrompts replaces it.
    setPrompts(this);
}

// Only while it is the one installed: a newer scripted set made before this
// one ends stays in place.
ScriptedPrompts::~ScriptedPrompts()
{
    if (&prompts() == this)
        setPrompts(nullptr);
}

namespace {

// The button a user closing the box would have pressed.
QMessageBox::StandardButton escapeButton(QMessageBox::StandardButtons buttons)
{
    // Example: Yes|No gives No, Ok|Cancel gives Cancel, and Yes alone gives NoButton.
    for (const auto button : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok}) {
        if (buttons & button)
            return button;
    }
    return QMessageBox::NoButton;
}

} // namespace

QMessageBox::StandardButton ScriptedPrompts::message(QWidget *, const Message &message)
{
    // Recorded before answering, so requests with no scripted answer are listed as well.
    messages.append(message);
    if (messageAnswers_.isEmpty()) {
        ++unanswered;
        return escapeButton(message.buttons);
    }
    return messageAnswers_.takeFirst();
}

QString ScriptedPrompts::chooseFile(QWidget *, const FileRequest &request)
{
    fileRequests.append(request);
    if (fileAnswers_.isEmpty()) {
        ++unanswered;
        return QString();
    }
    return fileAnswers_.takeFirst();
}

std::optional<QString> ScriptedPrompts::chooseItem(QWidget *, const ItemRequest &request)
{
    itemRequests.append(request);
    if (itemAnswers_.isEmpty()) {
        ++unanswered;
        return std::nullopt;
    }
    return itemAnswers_.takeFirst();
}

std::optional<int> ScriptedPrompts::askInteger(QWidget *, const IntegerRequest &request)
{
    integerRequests.append(request);
    if (integerAnswers_.isEmpty()) {
        ++unanswered;
        return std::nullopt;
    }
    return integerAnswers_.takeFirst();
}

bool ScriptedPrompts::openUrl(const QUrl &url)
{
    urls.append(url);
    // A link with no scripted answer counts as handled and is not added to unanswered.
    if (urlAnswers_.isEmpty())
        return true;
    return urlAnswers_.takeFirst();
}
