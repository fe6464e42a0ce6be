// The page's files: descriptions, register value dumps, SPI batch files and the test log.

#include "testinterface/qttestinterfacewidget.h"
#include "ui_qttestinterfacewidget.h"

#include "services/defaultdocumentspath.h"
#include "services/prompts.h"
#include "testinterface/registerdumpfile.h"
#include "testinterface/registertreedump.h"
#include "testinterface/spibatchfile.h"
#include "testinterface/spibatchtable.h"
#include "testinterface/waitcursor.h"

namespace {

// Marked for translation only; the CSV filter is translated where it is used, through
// tr(kCsvFilter) in this class's context, so the batch and log dialogs share one text.
const char *const kCsvFilter = QT_TRANSLATE_NOOP("QtTestInterfaceWidget", "CSV Files (*.csv)\nAll Files (*.*)");

// Builds an open request: mode is left at the request's default, unlike saveRequest, and only
// title, starting directory and filter are set.
Prompts::FileRequest openRequest(const QString &title, const QString &directory, const QString &filter)
{
    Prompts::FileRequest request;
    request.title = title;
    request.directory = directory;
    request.filter = filter;
    request.platformDialog = true;
    return request;
}

// Save-mode request that starts from defaultFilePath(defaultName) through selectFile rather than
// from a bare directory.
Prompts::FileRequest saveRequest(const QString &title, const QString &defaultName, const QString &filter)
{
    Prompts::FileRequest request;
    request.mode = Prompts::FileRequest::Save;
    request.title = title;
    request.selectFile = defaultFilePath(defaultName);
    request.filter = filter;
    request.platformDialog = true;
    return request;
}

} // namespace

// --- descriptions ----------------------------------------------------------

// The dialog opens without a parent window, in the documents folder.
void QtTestInterfaceWidget::on_toolButton_Open_clicked()
{
    const QString fileName =
        prompts().chooseFile(nullptr, openRequest(QStringLiteral("Open file"), defaultDocumentsPath(), {}));
    if (fileName.isEmpty())
        return;
    QtTestInterfaceTreeView *tree = ui->treeWidget_TestInterface;
    // The tree reads the description under the wait cursor. The name is stored only after a
    // successful read, and a failure also clears a name kept from an earlier open.
    if (WaitCursor::run([&] { return tree->readTestInterfaceFile(fileName); })) {
        testInterfaceFileName_ = fileName;
        return;
    }
    // The message is the tree's own errorString from the failed read.
    warn(tree->errorString());
    testInterfaceFileName_.clear();
}

// --- register value dumps --------------------------------------------------

bool QtTestInterfaceWidget::writeRegisterDump(const QString &fileName, bool withFields)
{
    QString error;
    // The dump is taken from the tree's current rows. RegisterDumpFile's message in error is not
    // passed on, so callers learn only whether the write worked.
    return RegisterDumpFile::write(fileName, RegisterTreeDump::entries(ui->treeWidget_TestInterface), withFields,
                                   error);
}

// Scripting entry that writes the register values without field texts, whereas the content button
// below writes them with fields.
bool QtTestInterfaceWidget::saveRegisterValues(QString filename)
{
    return writeRegisterDump(filename, false);
}

bool QtTestInterfaceWidget::loadRegisterValues(QString filename)
{
    QList<RegisterDumpEntry> dump;
    // The file is read in full before the tree is touched, because && skips restore on a failed
    // read. restore writes every matched value even when it returns false for an unmatched row or
    // entry, so false does not mean the tree is unchanged.
    return RegisterDumpFile::read(filename, dump) && RegisterTreeDump::restore(ui->treeWidget_TestInterface, dump);
}

void QtTestInterfaceWidget::on_toolButton_saveContent_clicked()
{
    const QString fileName = prompts().chooseFile(
        this, saveRequest(tr("Select Content File"), QStringLiteral("testinterface_dump.xml"),
                          tr("XML Files (*.xml)\nAll Files (*.*)")));
    // An empty name means the dialog gave no choice. Only a failed write warns.
    if (!fileName.isEmpty() && !writeRegisterDump(fileName, true))
        warn(tr("No write access on file %1.").arg(fileName));
}

// --- SPI batch files -------------------------------------------------------

// The batch is replaced only by a file that reads in full.
bool QtTestInterfaceWidget::readSPIBatchFile(QString filename)
{
    QList<SpiBatchEntry> entries;
    // batchErrorString_ keeps the reader's message for the open button's warning.
    if (!SpiBatchFile::read(filename, entries, batchErrorString_))
        return false;
    // Clearing comes only after a successful read; the new steps are then appended in file order.
    on_toolButton_clearBatch_clicked();
    // SpiBatchTable holds only a pointer to the widget's table, so appending through this local
    // copy fills the page's table.
    SpiBatchTable steps = batch();
    for (const SpiBatchEntry &entry : entries)
        steps.append(entry);
    ui->tableWidget_SPIBatch->scrollToBottom();
    return true;
}

void QtTestInterfaceWidget::on_toolButton_openBatch_clicked()
{
    const QString fileName = prompts().chooseFile(
        this, openRequest(tr("Open LIN batch file"), QString(), tr("LIN batch File(*.csv)\nAll Files (*.*)")));
    // The wait cursor is gone before warn runs, since run's guard ends with the call.
    if (!fileName.isEmpty() && !WaitCursor::run([&] { return readSPIBatchFile(fileName); }))
        warn(batchErrorString_);
}

void QtTestInterfaceWidget::on_toolButton_saveBatch_clicked()
{
    const QString fileName = prompts().chooseFile(
        this, saveRequest(tr("Select Batch File"), QStringLiteral("spi_batch.csv"), tr(kCsvFilter)));
    if (fileName.isEmpty())
        return;
    QString error;
    // The steps written are those rebuilt from the table cells' roles, not from their texts.
    if (!SpiBatchFile::write(fileName, batch().entries(), error))
        warn(tr("No write access on file %1: %2").arg(fileName, error));
}

void QtTestInterfaceWidget::on_toolButton_addDelay_clicked()
{
    Prompts::IntegerRequest request;
    request.title = tr("Enter delay time");
    request.label = tr("Delay[ms] (+110ms com delay):");
    // The dialog starts at 25 and is capped at SpiBatchFile::kMaxDelayMs.
    request.value = 25;
    request.maximum = SpiBatchFile::kMaxDelayMs;
    const std::optional<int> delay = prompts().askInteger(this, request);
    // When the dialog returns no value, the batch stays as it was.
    if (!delay)
        return;
    // A pause row carries its length in milliseconds as the entry value.
    batch().append(SpiBatchEntry{SpiBatchEntry::Delay, *delay});
    ui->tableWidget_SPIBatch->scrollToBottom();
}

// --- test log --------------------------------------------------------------

void QtTestInterfaceWidget::on_toolButton_selectLogfile_clicked()
{
    const QString fileName = prompts().chooseFile(
        this, saveRequest(tr("Select Logfile"), QStringLiteral("spi_log.csv"), tr(kCsvFilter)));
    if (fileName.isEmpty())
        return;
    // The logging check box is usable only after a log file has started. A failed start disables
    // it, so logging cannot be switched on without a file.
    const bool started = logFile_.start(fileName);
    ui->checkBox_enableLogging->setEnabled(started);
    if (!started)
        warn(tr("No write access on file %1: %2").arg(fileName, logFile_.errorString()));
}
