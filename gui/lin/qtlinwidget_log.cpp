// The LIN page's frame log: choosing the file and logging each frame sent.

#include "lin/qtlinwidget.h"
#include "ui_qtlinwidget.h"

#include "services/csvfiledialog.h"
#include "services/prompts.h"

#include <QCoreApplication>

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
    CsvFileDialog::run(this, Prompts::FileRequest::Save, tr("Select Logfile"), [this](const QString &path) {
        const bool opened = frame_log.open(path);
        ui->checkBox_enableLogging->setEnabled(opened);
        ui->checkBox_enableLogging->setChecked(opened);
        return opened ? QString() : tr("No write access to file %1: %2").arg(path, frame_log.errorString());
    });
}

// Shown once the pass that logged has returned: a sending thread that waits
// for that pass is never held up by the box.
void QtLINWidget::warnLater(const QString &text)
{
    QMetaObject::invokeMethod(this, [this, text] {
        prompts().warning(this, QCoreApplication::applicationName(), text);
    }, Qt::QueuedConnection);
}
