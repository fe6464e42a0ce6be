#ifndef PROMPTS_H
#define PROMPTS_H

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <optional>

class QUrl;
class QWidget;

// What the windows ask of the user or the desktop: message boxes, file, item and
// number dialogs, and mail or web links. Windows reach them through prompts(), so
// that tests can answer them with a scripted implementation and compare the
// texts, titles and buttons they would have shown.
class Prompts
{
public:
    // A message box with standard buttons.
    struct Message
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    };

    // A modal file dialog. `directory` is the folder it starts in, `selectFile` a
    // proposed file (a path or a bare name), `filter` the name filters as one text,
    // one filter per line ("CSV Files (*.csv)\nAll Files (*.*)").
    struct FileRequest
    {
        enum Mode { Open, Save };
        Mode mode = Open;
        QString title;
        QString directory;
        QString selectFile;
        QString filter;
        QString defaultSuffix;
        bool detailView = false;
        // Any file name may be typed (QFileDialog::AnyFile); otherwise the file must exist.
        bool anyFile = true;
        // The platform's own static dialog (QFileDialog::getSaveFileName and friends)
        // rather than a configured QFileDialog object.
        bool platformDialog = false;
    };

    // A modal item dialog with a fixed list.
    struct ItemRequest
    {
        QString title;
        QString label;
        QStringList items;
        int current = 0;
        bool editable = false;
    };

    // A modal integer input dialog.
    struct IntegerRequest
    {
        QString title;
        QString label;
        int value = 0;
        int minimum = 0;
        int maximum = 0;
        int step = 1;
    };

    virtual ~Prompts() = default;

    // Shows the box modally and returns the button pressed (the escape button
    // when the box was closed).
    virtual QMessageBox::StandardButton message(QWidget *parent, const Message &message) = 0;
    // The first selected file, or an empty string when the dialog was cancelled.
    virtual QString chooseFile(QWidget *parent, const FileRequest &request) = 0;
    // The chosen item, or nothing when the dialog was cancelled.
    virtual std::optional<QString> chooseItem(QWidget *parent, const ItemRequest &request) = 0;
    // The entered number, or nothing when the dialog was cancelled.
    virtual std::optional<int> askInteger(QWidget *parent, const IntegerRequest &request) = 0;
    // Hands a link to the desktop; false when nothing handles it.
    virtual bool openUrl(const QUrl &url) = 0;

    // Boxes with one OK button and no default button.
    void information(QWidget *parent, const QString &title, const QString &text);
    void warning(QWidget *parent, const QString &title, const QString &text);
    void critical(QWidget *parent, const QString &title, const QString &text);
    // A question box with Yes and No; true when the user answered Yes.
    bool question(QWidget *parent, const QString &title, const QString &text,
                  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
};

// The prompts every window uses: the Qt dialogs unless a test installed others.
Prompts &prompts();
// Installs `replacement` (not owned) for every later call of prompts(); null
// restores the Qt dialogs.
void setPrompts(Prompts *replacement);

#endif // PROMPTS_H
