/*
 * Tests the about box against the shipped plug-in files and the change log resource. One bench and
 * one box are made in initTestCase and shared by most slots; the bench comes first, so the plug-in
 * manager has loaded its files before the box is built. Slots that need other state build their
 * own QtAbout. Parts are found by object name, and the helpers below flatten labels and tables
 * into strings, so a whole page is compared in one check.
 */
#include "testregistry.h"
#include "dialogbench.h"
#include "dialogs/qtabout.h"
#include "findpart.h"
#include "host/buildconstants.h"
#include "host/pluginmanager.h"
#include "screenshot.h"
#include "shippedchips.h"

#include <QFileInfo>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBox>

#include <memory>

namespace {

QString text(const QWidget &dialog, const QString &label)
{
    return findPart<QLabel>(dialog, label)->text();
}

// Every cell, row by row.
QList<QStringList> cells(const QTableWidget &table)
{
    // Every cell must hold an item, because QTableWidget::item returns null for a cell that was
    // never set.
    QList<QStringList> rows;
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList columns;
        for (int column = 0; column < table.columnCount(); ++column)
            columns << table.item(row, column)->text();
        rows << columns;
    }
    return rows;
}

QStringList headers(const QTableWidget &table)
{
    // Every column must have a header item, for the same reason as in cells().
    QStringList texts;
    for (int column = 0; column < table.columnCount(); ++column)
        texts << table.horizontalHeaderItem(column)->text();
    return texts;
}

} // namespace

// The about box over the shipped plug-in files.
class TestAbout : public QObject
{
    Q_OBJECT

private:
    // Made once per run in initTestCase; the tests below read and change the same box.
    std::unique_ptr<DialogBench> bench;
    std::unique_ptr<QtAbout> about;

private slots:
    void initTestCase()
    {
        bench = std::make_unique<DialogBench>(DialogBench::WithPlugins);
        about = std::make_unique<QtAbout>();
    }

    // Only the box is freed here. The bench, with its settings store and loaded plug-ins, lives
    // until the test object is destroyed.
    void cleanupTestCase() { about.reset(); }

    void pages()
    {
        QCOMPARE(about->windowTitle(), QStringLiteral("About"));
        const auto *pages = findPart<QToolBox>(*about, "toolBox");
        QCOMPARE(pages->count(), 3);
        QCOMPARE(pages->itemText(0), QStringLiteral("About Voltarix"));
        QCOMPARE(pages->itemText(1), QStringLiteral("About Plugins"));
        QCOMPARE(pages->itemText(2), QStringLiteral("Change log"));
        QCOMPARE(pages->currentIndex(), 0);
    }

    // The build text stays whatever version the application carries.
    void productAndBuild()
    {
        // This box is built while the application reports 9.9.9, and 3.0.2 is restored before its
        // labels are read. Expecting 3.0.2 checks that the box did not take the version current at
        // its construction.
        QCoreApplication::setApplicationVersion(QStringLiteral("9.9.9"));
        const QtAbout other;
        QCoreApplication::setApplicationVersion(QStringLiteral("3.0.2"));

        QCOMPARE(text(other, "labelAppName"), QStringLiteral("Voltaris"));
        QCOMPARE(text(other, "label_2"), QStringLiteral("Version:"));
        QCOMPARE(text(other, "labelAppVersion"), QStringLiteral("3.0.2 (Build: 588)"));
    }

    // A click on the address opens a mail to it.
    void contact()
    {
        const QString address = QString::fromLatin1(BuildConstants::supportMailAddress);
        QCOMPARE(text(*about, "label_3"), QStringLiteral("Contact information:"));
        QCOMPARE(text(*about, "label_4"), QString::fromUtf8(BuildConstants::supportContact));
        const auto *link = findPart<QLabel>(*about, "label_5");
        // %1 appears twice, so the same address fills both the mailto target and the visible text.
        QCOMPARE(link->text(), QStringLiteral("<a href=\"mailto:%1\">%1</a>").arg(address));
        // With openExternalLinks set, the label hands the mailto link to the desktop instead of
        // only emitting linkActivated.
        QVERIFY(link->openExternalLinks());
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(QStringList({text(*about, "label_6"), text(*about, "label_7"), text(*about, "label_8")}),
                 QStringList({"Halvane Technologies AG", QString::fromUtf8(BuildConstants::postalStreet),
                              QString::fromUtf8(BuildConstants::postalTown)}));
    }

    // One row per loaded device file, in the plug-in manager's order, from
    // the file's own metadata; the required version label by label.
    void deviceTable()
    {
        const auto *table = findPart<QTableWidget>(*about, "tableWidget_Channels");
        QCOMPARE(headers(*table), QStringList({"Name", "Version", "Description"}));
        QList<QStringList> expected;
        for (const QString &file : PluginManager::instance()->get_device_files()) {
            // completeBaseName drops the directory and the last suffix, and mid(3) drops three
            // more characters. For example, /plugins/libFoo.so gives libFoo, then Foo.
            const QString plugin = QFileInfo(file).completeBaseName().mid(3);
            const ShippedChip *chip = shippedChip(plugin);
            // A loaded file with no matching shipped chip fails the test, naming the file.
            QVERIFY2(chip, qPrintable(file));
            // Every row expects version 1.1, whatever the chip.
            expected << QStringList{chip->plugin.name, "1.1", chip->plugin.description};
        }
        // Catches a shipped chip whose file did not load, because the expected list would then
        // come up short.
        QCOMPARE(expected.size(), shippedChips().size());
        QCOMPARE(cells(*table), expected);
        // The required-version line is split over four labels; comparing them as one list checks
        // both the words and their order.
        QCOMPARE(QStringList({text(*about, "label_12"), text(*about, "label_16"),
                              text(*about, "label_MinVersions_Channels"), text(*about, "label_17")}),
                 QStringList({"Devices", "(Required version:", "1.1", "):"}));
    }

    // The profile's long name, not its name.
    void profileTable()
    {
        const auto *table = findPart<QTableWidget>(*about, "tableWidget_Profiles");
        QCOMPARE(headers(*table), QStringList({"Name", "Version", "Description"}));
        QCOMPARE(cells(*table), QList<QStringList>({{"USB-LIN Communication", "1.1",
                                                     "USB-LIN Communication for Teskar Board"}}));
        // The heading is split over two labels, joined with a space so it can be compared as one
        // sentence.
        QCOMPARE(text(*about, "label_11") + QLatin1Char(' ') + text(*about, "label_13"),
                 QStringLiteral("Communication profiles (not available for all devices):"));
    }

    void changelogEqualsItsResource()
    {
        // The edit's plain text separates lines with LF, so each CR LF in the file is turned into
        // LF before comparing.
        const QString shipped = QString::fromUtf8(DialogBench::shipped("Changelog.txt")).replace("\r\n", "\n");
        QCOMPARE(findPart<QTextEdit>(*about, "textChangelog")->toPlainText(), shipped);
    }

    // A version line, twelve dashes, the features heading, then one feature a
    // line, each line ending in CR LF.
    void changelogFormat()
    {
        const QByteArray bytes = DialogBench::shipped("Changelog.txt");
        // Requiring the file to end in CR LF, with every LF part of a CR LF, makes the split below
        // exact. For example, a\r\nb\r\n splits into a, b and an empty piece, and mid(0, 2) keeps
        // a and b.
        QVERIFY(bytes.endsWith("\r\n"));
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        const QStringList lines = QString::fromUtf8(bytes).split("\r\n").mid(0, bytes.count("\r\n"));
        QVERIFY(lines.value(0).startsWith("#Version "));
        QCOMPARE(lines.value(1), QStringLiteral("------------"));
        QCOMPARE(lines.value(2), QStringLiteral("#FEATURES:"));
        // At least one feature line must follow the heading.
        QVERIFY(lines.size() > 3);
        for (const QString &line : lines.mid(3))
            QVERIFY2(line.startsWith("* "), qPrintable(line));
        QVERIFY(lines.value(3).contains("KVR2730, KVR2745, KVR2760 and KVR2745_2"));
    }

    void twoIndependentWindows()
    {
        // Both boxes are children of owner, so they are freed when owner goes out of scope at the
        // end of the slot.
        QWidget owner;
        auto *first = new QtAbout(&owner);
        auto *second = new QtAbout(&owner);
        first->show();
        second->show();
        QVERIFY(first->isVisible() && second->isVisible());
        // The second box fills its own device table with one row per shipped chip.
        QCOMPARE(findPart<QTableWidget>(*second, "tableWidget_Channels")->rowCount(), shippedChips().size());
        first->close();
        // Closing one box does not close the other.
        QVERIFY(!first->isVisible() && second->isVisible());
    }

    void screenshot()
    {
        about->show();
        // Waits until the window is on screen, so the capture shows painted content.
        QVERIFY(QTest::qWaitForWindowExposed(about.get()));
        QVERIFY(!saveScreenshot(about.get(), QStringLiteral("about-box")).isEmpty());
        // QtTest runs slots in declaration order, so pages() has already checked that the first
        // page opens on start. The shared box is left on the change log page until cleanupTestCase
        // frees it.
        findPart<QToolBox>(*about, "toolBox")->setCurrentIndex(1);
        QVERIFY(!saveScreenshot(about.get(), QStringLiteral("about-box-plugins")).isEmpty());
        findPart<QToolBox>(*about, "toolBox")->setCurrentIndex(2);
        QVERIFY(!saveScreenshot(about.get(), QStringLiteral("about-box-changelog")).isEmpty());
    }
};

VOLTARIS_TEST_MAIN("about", TestAbout)
#include "tst_about.moc"
