/*
 * Builds the dialog of shipped texts: the constructor fills each view from a resource through
 * ResourceText::read and then fits the tool box pages, and Save As copies the agreement resource's
 * raw bytes to a file the user picks. Any failure to open that resource or to write the file is
 * reported in one warning.
 */
#include "dialogs/qtterms.h"

#include "dialogs/resourcetext.h"
#include "files/wholefile.h"
#include "services/defaultdocumentspath.h"
#include "services/guiresources.h"
#include "services/prompts.h"
#include "services/textroom.h"
#include "ui_qtterms.h"

#include <QCoreApplication>
#include <QFile>

namespace {

const QString kAgreement = QStringLiteral(":/res/Terms.txt");

} // namespace

QtTerms::QtTerms(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::QtTerms)
{
    // Runs before setupUi and before loadTexts opens any ":/res/..." path.
    initGuiResources();
    ui->setupUi(this);
    ui->toolBox->setCurrentIndex(0);
    loadTexts();
    // Runs after loadTexts, so the pages it fits already hold their texts.
    TextRoom::fitPages(*ui->toolBox);
}

QtTerms::~QtTerms()
{
    delete ui;
}

// In this order; a text that cannot be read leaves its view and the later ones empty.
void QtTerms::loadTexts()
{
    const QList<QPair<QString, QTextEdit *>> texts{{kAgreement, ui->textTerms},
                                                  {QStringLiteral(":/res/LICENSE.LGPLv3"), ui->textQtlicense},
                                                  {QStringLiteral(":/res/OSInfo.txt"), ui->textOSinfo}};
    for (const auto &[path, view] : texts) {
        const std::optional<QString> text = ResourceText::read(path);
        if (!text)
            return;
        view->setPlainText(*text);
    }
}

// The platform dialog has asked before it lets an existing file be chosen,
// so an existing file is replaced.
void QtTerms::on_pushSaveAs_clicked()
{
    Prompts::FileRequest request;
    request.mode = Prompts::FileRequest::Save;
    request.title = tr("Create/Select Text file");
    request.selectFile = defaultFilePath(QStringLiteral("Terms.txt"));
    request.filter = tr("Text File (*.txt)\nAll Files (*.*)");
    request.platformDialog = true;
    const QString target = prompts().chooseFile(this, request);
    // An empty path ends the command with nothing written and nothing reported.
    if (target.isEmpty())
        return;

    QFile agreement(kAgreement);
    QString error;
    // A failed open and a failed write both fall through to the one warning, each with its own
    // error text; only a successful write returns before it.
    if (!agreement.open(QIODevice::ReadOnly))
        error = agreement.errorString();
    else if (WholeFile::write(target, agreement.readAll(), &error))
        return;
    prompts().warning(this, QCoreApplication::applicationName(),
                      tr("The agreement could not be saved as %1:\n%2").arg(target, error));
}
