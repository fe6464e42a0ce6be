// The commands of the "Settings" and "Homelink" menus.

#include "shell/qtmainwindow.h"

#include "dialogs/qtabout.h"
#include "dialogs/qtsettingsdialog.h"
#include "dialogs/qtterms.h"
#include "files/userfile.h"
#include "files/wholefile.h"
#include "host/buildconstants.h"
#include "services/defaultdocumentspath.h"
#include "services/prompts.h"
#include "shell/debuglogfile.h"
#include "shell/issuereport.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

QString applicationName()
{
    return QCoreApplication::applicationName();
}

// Also when either is reached through a link or written another way.
bool sameFile(const QString &one, const QString &other)
{
    // canonicalFilePath is empty for a missing file, so unless both exist only the absolute paths
    // are compared, e.g. "a.log" and "./a.log" in the same working directory match.
    const QFileInfo first(one);
    const QFileInfo second(other);
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}

} // namespace

void QtMainWindow::on_actionSet_up_dialog_triggered()
{
    // Reuses the one dialog built in the constructor, so its state carries over between openings.
    settings_dialog->show();
}

// Parented to the window and not modal; each trigger opens another copy.
void QtMainWindow::on_actionAbout_triggered()
{
    (new QtAbout(this))->show();
}

void QtMainWindow::on_actionTerms_triggered()
{
    (new QtTerms(this))->show();
}

void QtMainWindow::on_actionReset_settings_triggered()
{
    if (!prompts().question(this, applicationName(),
                            QStringLiteral("You want to reset the software settings.\nAre you sure?"),
                            QMessageBox::No))
        return;
    QSettings settings;
    // Removes every stored key, geometry and baud rate included. The running window keeps its
    // current values, and closeEvent writes position and size again on exit.
    settings.clear();
    // Writes the cleared store at once rather than at some later point.
    settings.sync();
}

void QtMainWindow::on_actionReport_issues_triggered()
{
    // Uses the active or stored log path. An unreadable log becomes a notice text, and the link is
    // capped at maximumLinkLength.
    const QUrl link = IssueReport::mailLink(IssueReport::logText(DebugLogFile::path()));
    if (prompts().openUrl(link))
        return;
    // Shown only when the desktop refused the link; it gives the address so the report can be
    // mailed by hand.
    prompts().information(this, applicationName(),
                          tr("No mail program could be opened for the issue report.\n"
                             "Please send your report to %1.")
                              .arg(QString::fromLatin1(BuildConstants::supportMailAddress)));
}

// A byte-for-byte copy. The log file itself is refused as the target: the
// program may be writing to it, and replacing it would lose that log.
void QtMainWindow::on_actionSave_Debug_Log_triggered()
{
    Prompts::FileRequest request;
    request.mode = Prompts::FileRequest::Save;
    request.title = tr("Choose Log file save location");
    request.directory = defaultDocumentsPath();
    request.filter = tr("Log File (*.log)\nText File (*.txt)\nAll Files (*.*)");
    request.defaultSuffix = QStringLiteral("log");
    request.detailView = true;
    const QString target = prompts().chooseFile(this, request);
    // An empty path means the file dialog was cancelled.
    if (target.isEmpty())
        return;

    QFile log(DebugLogFile::path());
    // The log is opened before the comparison, which then uses the opened file's own name.
    if (!UserFile::open(log, QIODevice::ReadOnly)) {
        prompts().critical(this, applicationName(),
                           tr("Error retrieving log file,\nor logging to file has been disabled "
                              "(enable it by adding --log to executable)"));
        return;
    }
    QString error;
    // Checked before any write, since saving onto the log would replace the file being logged to.
    if (sameFile(target, log.fileName())) {
        prompts().critical(this, applicationName(),
                           tr("Error opening target file %1\nIt is the debug log file itself.").arg(target));
    } else if (!WholeFile::write(target, log.readAll(), &error)) {
        // The exact reason reaches only the debug output; the box just names the target.
        qDebug() << "Saving the debug log failed:" << error;
        prompts().critical(this, applicationName(), tr("Error opening target file %1").arg(target));
    }
}
