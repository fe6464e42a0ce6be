/*
 * Implements Prompts with real Qt dialogs and holds the choice between them and an installed
 * replacement. prompts() returns the installed object when one is set, otherwise a static
 * QtPrompts. information, warning, critical and question are all built on message(), so a
 * replacement that answers message() answers them too.
 */
#include "prompts.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QUrl>

namespace {

// The real dialogs.
class QtPrompts : public Prompts
{
public:
    QMessageBox::StandardButton message(QWidget *parent, const Message &message) override
    {
        QMessageBox box(message.icon, message.title, message.text, message.buttons, parent);
        if (message.defaultButton != QMessageBox::NoButton)
            box.setDefaultButton(message.defaultButton);
        // With standard buttons, exec() returns the pressed button's value as an int, and the cast
        // recovers it.
        return static_cast<QMessageBox::StandardButton>(box.exec());
    }

    QString chooseFile(QWidget *parent, const FileRequest &request) override
    {
        // On this path only mode, title, directory, selectFile and filter count; detailView,
        // defaultSuffix and anyFile have no effect.
        if (request.platformDialog)
            return platformFileDialog(parent, request);
        QFileDialog dialog(parent, request.title, request.directory);
        dialog.setAcceptMode(request.mode == FileRequest::Save ? QFileDialog::AcceptSave
                                                               : QFileDialog::AcceptOpen);
        dialog.setFileMode(request.anyFile ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setNameFilter(request.filter);
        dialog.setDefaultSuffix(request.defaultSuffix);
        if (request.detailView)
            dialog.setViewMode(QFileDialog::Detail);
        if (!request.selectFile.isEmpty())
            dialog.selectFile(request.selectFile);
        // A rejected dialog, or an accepted one without a selection, yields the empty string that
        // callers such as CsvFileDialog::run test with isEmpty().
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    }

    std::optional<QString> chooseItem(QWidget *parent, const ItemRequest &request) override
    {
        bool ok = false;
        const QString item = QInputDialog::getItem(parent, request.title, request.label, request.items,
                                                   request.current, request.editable, &ok);
        if (!ok)
            return std::nullopt;
        return item;
    }

    std::optional<int> askInteger(QWidget *parent, const IntegerRequest &request) override
    {
        bool ok = false;
        const int value = QInputDialog::getInt(parent, request.title, request.label, request.value,
                                               request.minimum, request.maximum, request.step, &ok);
        if (!ok)
            return std::nullopt;
        return value;
    }

    bool openUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }

private:
    static QString platformFileDialog(QWidget *parent, const FileRequest &request)
    {
        // The static calls take one start path, so a proposed file takes the directory's place.
        const QString start = request.selectFile.isEmpty() ? request.directory : request.selectFile;
        if (request.mode == FileRequest::Save)
            return QFileDialog::getSaveFileName(parent, request.title, start, request.filter);
        return QFileDialog::getOpenFileName(parent, request.title, start, request.filter);
    }
};

// Lives for the whole program, so prompts() can always hand out a reference. `installed` is not
// owned and is never deleted here.
QtPrompts qtPrompts;
Prompts *installed = nullptr;

} // namespace

Prompts &prompts()
{
    // A null `installed` falls back to the Qt dialogs, which is what setPrompts(nullptr) relies
    // on.
    return installed ? *installed : qtPrompts;
}

void setPrompts(Prompts *replacement)
{
    installed = replacement;
}

void Prompts::information(QWidget *parent, const QString &title, const QString &text)
{
    message(parent, {QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::NoButton});
}

void Prompts::warning(QWidget *parent, const QString &title, const QString &text)
{
    message(parent, {QMessageBox::Warning, title, text, QMessageBox::Ok, QMessageBox::NoButton});
}

void Prompts::critical(QWidget *parent, const QString &title, const QString &text)
{
    message(parent, {QMessageBox::Critical, title, text, QMessageBox::Ok, QMessageBox::NoButton});
}

bool Prompts::question(QWidget *parent, const QString &title, const QString &text,
                       QMessageBox::StandardButton defaultButton)
{
    // Any other result, No or a box closed with escape, counts as not Yes.
    return message(parent, {QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, defaultButton})
           == QMessageBox::Yes;
}
