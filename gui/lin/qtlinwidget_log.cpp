// The LIN page's frame log: choosing the file and logging each frame sent.

#include "lin/qtlinwidget.h"
#include "ui_qtlinwidget.h"

#include "services/lastfolder.h"
#include "services/prompts.h"

#include <QCoreApplication>
#include <QFileInfo>

bool QtLINWidget::logFrame(LIN_FRAME_t *frame)
{
    if (!ui->checkBox_enableLogging->isChecked())
        return true;
    if (!deviceBound("Logging a LIN frame"))
        return false;
    switch (frame_log.log(*frame)) {
    case LinFrameLog::Outcome::Logged:
        return true;
    case LinFrameLog::Outcome::NotOpen:
        return false;
    case LinFrameLog::Outcome::NoNamePattern:
        warnLater(tr("Not possible to create new file based on %1: Pattern could not be recognized.")
                      .arg(frame_log.fileName()));
        break;
    case LinFrameLog::Outcome::NoWriteAccess:
        warnLater(tr("No write access on file %1: %2").arg(frame_log.fileName(), frame_log.errorString()));
        break;
    }
    ui->checkBox_enableLogging->setChecked(false);
    return false;
}

void QtLINWidget::on_toolButton_selectLogfile_clicked()
{
    Prompts::FileRequest request;
    request.mode = Prompts::FileRequest::Save;
    request.title = tr("Select Logfile");
    request.directory = LastFolder::start();
    request.filter = tr("CSV Files (*.csv)\nAll Files (*.*)");
    request.defaultSuffix = QStringLiteral("csv");
    request.detailView = true;
    request.anyFile = true;
    const QString chosen = prompts().chooseFile(this, request);
    if (chosen.isEmpty())
        return;
    const QString path = QFileInfo(chosen).absoluteFilePath();
    const bool opened = frame_log.open(path);
    ui->checkBox_enableLogging->setEnabled(opened);
    ui->checkBox_enableLogging->setChecked(opened);
    if (!opened)
        prompts().warning(this, QCoreApplication::applicationName(),
                          tr("No write access to file %1: %2").arg(path, frame_log.errorString()));
    LastFolder::remember(path);
}

// Shown once the pass that logged has returned: a sending thread that waits
// for that pass is never held up by the box.
void QtLINWidget::warnLater(const QString &text)
{
    QMetaObject::invokeMethod(this, [this, text] {
        prompts().warning(this, QCoreApplication::applicationName(), text);
    }, Qt::QueuedConnection);
}
