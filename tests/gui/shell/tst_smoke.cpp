#include "testregistry.h"
#include "emulatorprocess.h"
#include "screenshot.h"
#include "x11screen.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <memory>

namespace {

constexpr int kWindowTimeoutMs = 60000;
constexpr int kProgramLoadTimeoutMs = 60000;
constexpr int kExitTimeoutMs = 30000;
constexpr int kQuietMs = 500;       // no new trace line or picture for this long: settled

const QString kTitle = QStringLiteral("Voltaris - 3.0.2");

// Distinct colours inside `area` of `picture`, counted up to `enough`.
int colours(const QImage &picture, const QRect &area, int enough)
{
    QSet<QRgb> seen;
    for (int y = area.top(); y <= area.bottom() && seen.size() < enough; y += 4) {
        for (int x = area.left(); x <= area.right(); x += 4)
            seen.insert(picture.pixel(x, y));
    }
    return seen.size();
}

QByteArray pixelsOf(const QImage &picture)
{
    return QByteArray(reinterpret_cast<const char *>(picture.constBits()), int(picture.sizeInBytes()));
}

// True once what it is shown has stayed the same for kQuietMs.
class Settling
{
public:
    bool still(const QByteArray &current)
    {
        if (!since.isValid() || current != last) {
            last = current;
            since.start();
        }
        return since.elapsed() >= kQuietMs;
    }

private:
    QByteArray last;
    QElapsedTimer since;
};

} // namespace

// The real voltaris-gui on a real X display (Xvfb), used as a person uses
// it: it starts with a home of its own beside an emulated adapter, its window
// appears, Auto-Load and READ are pressed by their keys, and the window's
// close button ends it. A log path that would block does not keep it from
// opening.
class TestSmoke : public QObject
{
    Q_OBJECT

private:
    QString home(const QString &path) const { return folder->filePath(path); }

    QProcessEnvironment environment(const QString &adapters) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("VOLTARIS_ADAPTER_EMULATOR"), adapters);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return environment;
    }

    QStringList logLines() const
    {
        QFile log(home(QStringLiteral("data/Halvane Technologies AG/Voltaris/voltaris-gui.log")));
        if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    std::unique_ptr<QTemporaryDir> folder;

private slots:
    // A home of the test's own for each program run.
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        for (const char *path : {"home", "config", "data", "cache", "runtime"})
            QVERIFY(QDir().mkpath(home(QString::fromLatin1(path))));
        QFile::setPermissions(home(QStringLiteral("runtime")), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                   | QFileDevice::ExeOwner);
    }

    // Console-only options ride along: the GUI ignores them and prints nothing.
    void startLoadReadAndCloseLikeAUser()
    {
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "runs under a display server");
        X11Screen screen;
        QVERIFY(screen.isOpen());
        EmulatorProcess adapter;
        QVERIFY2(adapter.startChip(QStringLiteral("KVR2730"), {{0, 0x1234}, {1, 0x5678}, {2, 0x9ABC}, {3, 0x0EF0}}),
                 qPrintable(adapter.failure()));

        QProcess gui;
        gui.setProcessEnvironment(environment(adapter.socketPath()));
        gui.start(QStringLiteral(VOLTARIS_BIN_DIR "/voltaris-gui"),
                  {"--log-file", "--get-device-names", "--quickrun-eeprom", "--device=KVR2730", "--device-step=B12",
                   "--comm-profile=USB-LIN-C"});
        QVERIFY(gui.waitForStarted());

        unsigned long window = 0;
        QTRY_VERIFY_WITH_TIMEOUT((window = screen.findWindow(kTitle)) != 0, kWindowTimeoutMs);
        const QRect placed = screen.geometry(window);
        QCOMPARE(placed, QRect(200, 10, 650, 740));
        QTRY_VERIFY_WITH_TIMEOUT(colours(screen.grab(), placed, 8) >= 8, kWindowTimeoutMs);
        QVERIFY(!saveScreenshot(screen.grab(), QStringLiteral("smoke-main-window")).isEmpty());

        // The Load button comes after the device selector, which has the focus;
        // the window reads the device's description when the load completes.
        QVERIFY(screen.focus(window));
        QVERIFY(screen.pressKey(window, "Tab"));
        QVERIFY(screen.pressKey(window, "space"));
        QTRY_VERIFY_WITH_TIMEOUT(!logLines().filter("Reading following EEPROM memory map file:").isEmpty(),
                                 kProgramLoadTimeoutMs);
        Settling loaded;
        QTRY_VERIFY_WITH_TIMEOUT(loaded.still(pixelsOf(screen.grab().copy(placed))), kProgramLoadTimeoutMs);
        QVERIFY(!saveScreenshot(screen.grab(), QStringLiteral("smoke-main-window-loaded")).isEmpty());

        // "Select &All", then "&READ": the chip's values fill the tree.
        const int beforeRead = adapter.mark();
        QVERIFY(screen.pressKey(window, "a", true));
        QVERIFY(screen.pressKey(window, "r", true));
        QTRY_VERIFY_WITH_TIMEOUT(!adapter.requests(beforeRead).isEmpty(), kProgramLoadTimeoutMs);
        Settling traffic;
        QTRY_VERIFY_WITH_TIMEOUT(traffic.still(QByteArray::number(adapter.mark())), kProgramLoadTimeoutMs);
        Settling read;
        QTRY_VERIFY_WITH_TIMEOUT(read.still(pixelsOf(screen.grab().copy(placed))), kProgramLoadTimeoutMs);
        QVERIFY(!saveScreenshot(screen.grab(), QStringLiteral("smoke-eeprom-read")).isEmpty());

        QVERIFY(screen.requestClose(window));
        QVERIFY(gui.waitForFinished(kExitTimeoutMs));
        const QString errors = QString::fromLocal8Bit(gui.readAllStandardError());
        QCOMPARE(gui.exitStatus(), QProcess::NormalExit);
        QVERIFY2(gui.exitCode() == 0, qPrintable(errors));
        QCOMPARE(gui.readAllStandardOutput(), QByteArray());

        QSettings store(home(QStringLiteral("config/Halvane Technologies AG/Voltaris.conf")), QSettings::IniFormat);
        QCOMPARE(store.value(QStringLiteral("Window/pos")).toPoint(), QPoint(200, 10));
        QCOMPARE(store.value(QStringLiteral("Window/size")).toSize(), QSize(650, 740));

        const QStringList lines = logLines();
        QVERIFY(!lines.filter("[D] PluginManager> Successfully loaded device plugin: (").isEmpty());
        QVERIFY(!lines.filter("[D] PluginManager> Successfully loaded communication profiles: (").isEmpty());
        QVERIFY2(lines.constLast().endsWith("[D] Exit: 0"), qPrintable(lines.constLast()));
    }

    // A FIFO at the stored log path would block the program in its open
    // before the window shows: the log falls back to the default path.
    void logPathAFifo()
    {
        X11Screen screen;
        QVERIFY(screen.isOpen());
        const QString fifo = home(QStringLiteral("voltaris.log"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        {
            QSettings store(home(QStringLiteral("config/Halvane Technologies AG/Voltaris.conf")),
                            QSettings::IniFormat);
            store.setValue(QStringLiteral("Log/Debuglog_filepath"), fifo);
        }

        QProcess gui;
        gui.setProcessEnvironment(environment(home(QStringLiteral("no-adapter.sock"))));
        gui.start(QStringLiteral(VOLTARIS_BIN_DIR "/voltaris-gui"), {"--log-file"});
        QVERIFY(gui.waitForStarted());
        unsigned long window = 0;
        QTRY_VERIFY_WITH_TIMEOUT((window = screen.findWindow(kTitle)) != 0, kWindowTimeoutMs);
        QVERIFY(screen.requestClose(window));
        QVERIFY(gui.waitForFinished(kExitTimeoutMs));

        QCOMPARE(gui.exitStatus(), QProcess::NormalExit);
        QCOMPARE(gui.exitCode(), 0);
        const QString errors = QString::fromLocal8Bit(gui.readAllStandardError());
        QVERIFY2(errors.contains(QStringLiteral("Error opening log file")), qPrintable(errors));
        const QStringList lines = logLines();
        QVERIFY(!lines.isEmpty());
        QVERIFY2(lines.constLast().endsWith("[D] Exit: 0"), qPrintable(lines.constLast()));
    }
};

VOLTARIS_TEST_GUILESS_MAIN("smoke", TestSmoke)
#include "tst_smoke.moc"
