// The main window's place and size at start from what the settings store
// holds, on the offscreen platform's one screen (800 x 600 at 0,0, all of it
// available), and what closing stores. The window is at least 644 x 633. The windows find no device plug-in, so
// each case can build a window of its own.

#include "testregistry.h"
#include "findpart.h"
#include "host/applicationidentity.h"
#include "interfaces/startoptions.h"
#include "isolatedsettings.h"
#include "scriptedprompts.h"
#include "shell/qtmainwindow.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestGeometry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        applyApplicationIdentity();
        settings = std::make_unique<IsolatedSettings>(IsolatedSettings::KeepIdentity());
        scripted = std::make_unique<ScriptedPrompts>();
        QVERIFY(emptyPluginFolder.isValid());
        QCOMPARE(QGuiApplication::screens().size(), 1);
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 600));
    }

    void init()
    {
        settings->clear();
        QSettings().setValue(QStringLiteral("Directory/PluginSubDir"), emptyPluginFolder.path());
    }

    // A size is limited to the screen's available area, but never below the
    // first start's 650 x 740; a place whose top-left lies off the screen
    // moves onto it as far as the window fits.
    void storedGeometry_data()
    {
        QTest::addColumn<QPoint>("storedPos");
        QTest::addColumn<QSize>("storedSize");
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<QSize>("size");

        const QSize huge(32767, 32767);
        QTest::newRow("far too large") << QPoint(10, 10) << huge << QPoint(10, 10) << QSize(800, 740);
        QTest::newRow("far too wide") << QPoint(0, 20) << QSize(32767, 700) << QPoint(0, 20) << QSize(800, 700);
        QTest::newRow("negative place") << QPoint(-3000, -2000) << QSize(700, 650) << QPoint(0, 0)
                                        << QSize(700, 650);
        QTest::newRow("just left of the screen") << QPoint(-1, 0) << QSize(700, 650) << QPoint(0, 0)
                                                 << QSize(700, 650);
        QTest::newRow("far right and below") << QPoint(5000, 4000) << QSize(700, 650) << QPoint(100, 0)
                                             << QSize(700, 650);
        QTest::newRow("far right and below, far too large") << QPoint(5000, 4000) << huge << QPoint(0, 0)
                                                            << QSize(800, 740);
        QTest::newRow("just beyond the bottom right") << QPoint(800, 600) << QSize(650, 640) << QPoint(150, 0)
                                                      << QSize(650, 640);
        QTest::newRow("fitting") << QPoint(150, 60) << QSize(680, 720) << QPoint(150, 60) << QSize(680, 720);
        QTest::newRow("top-left corner in the screen's last pixel")
            << QPoint(799, 599) << QSize(650, 640) << QPoint(799, 599) << QSize(650, 640);

        // A damaged size opens at the first start's size, then the rules above.
        const QSize firstStart(650, 740);
        const struct {
            const char *name;
            QSize size;
        } damagedSizes[] = {{"-1 x -1", QSize(-1, -1)}, {"0 x 0", QSize(0, 0)}, {"-3000 x -3000", QSize(-3000, -3000)}};
        for (const auto &damaged : damagedSizes) {
            QTest::addRow("size %s, far right and below", damaged.name)
                << QPoint(9000, 7000) << damaged.size << QPoint(150, 0) << firstStart;
            QTest::addRow("size %s, far left and above", damaged.name)
                << QPoint(-9000, -7000) << damaged.size << QPoint(0, 0) << firstStart;
        }
        QTest::newRow("size 700 x 0, on the screen") << QPoint(20, 30) << QSize(700, 0) << QPoint(20, 30)
                                                     << firstStart;
    }

    void storedGeometry()
    {
        QFETCH(QPoint, storedPos);
        QFETCH(QSize, storedSize);
        QFETCH(QPoint, pos);
        QFETCH(QSize, size);
        QSettings().setValue(QStringLiteral("Window/pos"), storedPos);
        QSettings().setValue(QStringLiteral("Window/size"), storedSize);

        StartOptions options;
        QtMainWindow window(&options);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QCOMPARE(window.pos(), pos);
        QCOMPARE(window.size(), size);
        // Closing stores the window's real place and size.
        findPart<QAction>(window, "action_Exit")->trigger();
        QCOMPARE(QSettings().value(QStringLiteral("Window/pos")).toPoint(), pos);
        QCOMPARE(QSettings().value(QStringLiteral("Window/size")).toSize(), size);
    }

private:
    std::unique_ptr<IsolatedSettings> settings;
    std::unique_ptr<ScriptedPrompts> scripted;
    QTemporaryDir emptyPluginFolder;
};

VOLTARIS_TEST_MAIN("geometry", TestGeometry)
#include "tst_geometry.moc"
