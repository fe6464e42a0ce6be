/*
 * Builds one CSV file request, hands the chosen path to the caller's function, shows any failure
 * text it returns, and then records the folder.
 */
#include "services/csvfiledialog.h"

#include "services/lastfolder.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace CsvFileDialog {

void run(QWidget *parent, Prompts::FileRequest::Mode mode, const QString &title, const Use &use)
{
    Prompts::FileRequest request;
    request.mode = mode;
    request.title = title;
    request.directory = LastFolder::start();
    request.filter = QCoreApplication::translate("CsvFileDialog", "CSV Files (*.csv)\nAll Files (*.*)");
    request.defaultSuffix = QStringLiteral("csv");
    request.detailView = true;
    const QString chosen = prompts().chooseFile(parent, request);
    if (chosen.isEmpty())
        return;
    // Both `use` and LastFolder::remember get the absolute path.
    const QString path = QFileInfo(chosen).absoluteFilePath();
    const QString failure = use(path);
    if (!failure.isEmpty())
        prompts().warning(parent, QCoreApplication::applicationName(), failure);
    // Runs after any warning box has closed, whether `use` failed or not; remember() skips a path
    // that does not exist.
    LastFolder::remember(path);
}

} // namespace CsvFileDialog
