#ifndef SCRIPTEDPROMPTS_H
#define SCRIPTEDPROMPTS_H

#include "services/prompts.h"

#include <QList>
#include <QUrl>

// Answers the windows' prompts from queues filled by the test and records every
// request. Installed for as long as the object lives. A request with no queued
// answer is answered as if the user cancelled (a message box: its escape button,
// Cancel/No/Ok in that order of preference) and counted in `unanswered`; a
// link with no queued answer counts as handled.
class ScriptedPrompts : public Prompts
{
public:
    ScriptedPrompts();
    ~ScriptedPrompts() override;

    void answerMessage(QMessageBox::StandardButton button) { messageAnswers_.append(button); }
    // An empty path cancels the dialog.
    void answerFile(const QString &path) { fileAnswers_.append(path); }
    void answerItem(std::optional<QString> item) { itemAnswers_.append(item); }
    void answerInteger(std::optional<int> value) { integerAnswers_.append(value); }
    void answerUrl(bool handled) { urlAnswers_.append(handled); }

    QList<Message> messages;
    QList<FileRequest> fileRequests;
    QList<ItemRequest> itemRequests;
    QList<IntegerRequest> integerRequests;
    QList<QUrl> urls;
    int unanswered = 0;

    QMessageBox::StandardButton message(QWidget *parent, const Message &message) override;
    QString chooseFile(QWidget *parent, const FileRequest &request) override;
    std::optional<QString> chooseItem(QWidget *parent, const ItemRequest &request) override;
    std::optional<int> askInteger(QWidget *parent, const IntegerRequest &request) override;
    bool openUrl(const QUrl &url) override;

private:
    QList<QMessageBox::StandardButton> messageAnswers_;
    QList<QString> fileAnswers_;
    QList<std::optional<QString>> itemAnswers_;
    QList<std::optional<int>> integerAnswers_;
    QList<bool> urlAnswers_;
};

#endif // SCRIPTEDPROMPTS_H
