#include "testregistry.h"
#include "logcapture.h"
#include "shell/guistartup.h"

#include <QDebug>
#include <QTest>
#include <QThread>
#include <QThreadPool>

// What the program does once its event loop has returned.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    // A load or transfer still running on the global thread pool ends
    // before the program says it exits.
    void finishWaitsForThePoolBeforeExit()
    {
        LogCapture log;
        QThreadPool::globalInstance()->start([] {
            QThread::msleep(150);
            qDebug() << "transfer ended";
        });

        QCOMPARE(GuiStartup::finish(3), 3);

        QCOMPARE(log.messages(), QStringList({"transfer ended", "Exit: 3"}));
    }
};

VOLTARIS_TEST_MAIN("startup", TestStartup)
#include "tst_startup.moc"
