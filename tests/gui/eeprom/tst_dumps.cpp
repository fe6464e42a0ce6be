// Saving and loading NVM dumps on the EEPROM page through the file dialog:
// the dialog asked for, the folder it starts in and the one remembered, the
// failure boxes, and a failed load that leaves the page exactly as it was.

#include "testregistry.h"
#include "eeprompagebench.h"
#include "eepromitems.h"
#include "ordinaryfileaccess.h"
#include "scriptedprompts.h"
#include "testfiles.h"

#include "eeprom/model_eeprom_root.h"
#include "eeprom/qteepromwidget.h"
#include "interfaces/settings_keys.h"
#include "interfaces/startoptions.h"
#include "services/defaultdocumentspath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QStandardItem>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Whole texts of the two failure boxes, compared exactly.
const QString kLoadFailed = QStringLiteral("Loading EEPROM content from a file has been failed.");
const QString kSaveFailed = QStringLiteral("Dumping EEPROM content to a file has been failed.");

// An invalid QVariant when the key was never written, as after init's clear.
QVariant lastFilepath()
{
    QSettings settings;
    return settings.value(SettingsKeys::Paths::group + QLatin1Char('/') + SettingsKeys::Paths::lastFilepath);
}

// Writes the key directly, to give the page a remembered folder it did not choose.
void setLastFilepath(const QString &folder)
{
    QSettings settings;
    settings.setValue(SettingsKeys::Paths::group + QLatin1Char('/') + SettingsKeys::Paths::lastFilepath, folder);
}

// A dump broken in one way: one line of a valid dump replaced.
using Breakage = std::function<QByteArrayList(QByteArrayList)>;

} // namespace

// Lets QFETCH hand a Breakage to the test as data.
Q_DECLARE_METATYPE(Breakage)

class TestNvmDumps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void saveThenLoadRoundTrips();
    void failedLoadLeavesThePageAsItWas_data();
    void failedLoadLeavesThePageAsItWas();
    void saveIntoWriteProtectedFile();
    void cancelledDialogChangesNothing_data();
    void cancelledDialogChangesNothing();
    void firstUseStartsInCreatedDocumentsFolder();
    void vanishedFolderFallsBackToDocuments();
    void unusableDocumentsFolderGivesHome();

private:
    void click(const char *button);
    // Valid only once the page has made at least one file request.
    const Prompts::FileRequest &lastRequest() const { return prompts->fileRequests.constLast(); }
    // The documents folder expected below the bench's home.
    QString documents() const { return bench->home() + QStringLiteral("/Documents"); }
    // A valid dump of the page's current values, saved beside the tests' files.
    QByteArray validDump();

    std::unique_ptr<EepromPageBench> bench;
    // Outlives the page, which is handed its address.
    StartOptions options;
    std::unique_ptr<QtEEPROMWidget> page;
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<QTemporaryDir> files;
    // Points into the current page and is set anew in each init.
    model_eeprom_root *model = nullptr;
};

void TestNvmDumps::initTestCase()
{
    bench = std::make_unique<EepromPageBench>();
}

// A page with three-byte rows and distinct values, a fresh settings store and no documents folder.
void TestNvmDumps::init()
{
    // Each test starts without the remembered-folder key.
    QSettings().clear();
    // No documents folder, so the first-use test can see it created.
    QDir(documents()).removeRecursively();
    // Drops the user-dirs file the last test wrote, so later tests do not inherit its documents
    // folder.
    QFile::remove(bench->home() + QStringLiteral("/config/user-dirs.dirs"));
    // A fresh folder per test for the dumps and broken files.
    files = std::make_unique<QTemporaryDir>();
    prompts = std::make_unique<ScriptedPrompts>();
    page = std::make_unique<QtEEPROMWidget>(&options);
    model = EepromPageBench::model(*page);
    QVERIFY(page->apply_mapping(EepromPageBench::description(requireShippedChip("pluginKVR2745_2"))));
    // Byte i holds (0x17 + 29 * i) mod 256, e.g. 0x17, 0x34, 0x51; since 29 is odd, up to 256
    // bytes all differ.
    for (int i = 0; i < model->get_byte_count(); ++i)
        model->set_byte_at(i, uchar(0x17 + 29 * i));
    model->update_items(-1);
}

void TestNvmDumps::cleanup()
{
    // Destroyed in the reverse of the order init created them.
    page.reset();
    prompts.reset();
}

void TestNvmDumps::click(const char *button)
{
    // A name that matches no button gives a null pointer here.
    page->findChild<QToolButton *>(QLatin1String(button))->click();
}

QByteArray TestNvmDumps::validDump()
{
    const QString path = files->filePath(QStringLiteral("valid.csv"));
    // Saved through the model directly, not the page, so no file request or folder key comes of
    // it; an empty result tells the caller it failed.
    if (!model->save_dump(path))
        return QByteArray();
    return TestFiles::read(path);
}

void TestNvmDumps::saveThenLoadRoundTrips()
{
    const QVector<uchar> saved = EepromItems::bytes(*model);
    const QVariantList shown = EepromPageBench::snapshot(*model);
    const QString path = files->filePath(QStringLiteral("round.csv"));

    // The next file request is answered with this path.
    prompts->answerFile(path);
    click("toolButton_saveNVMDump");
    const Prompts::FileRequest save = lastRequest();
    QCOMPARE(save.mode, Prompts::FileRequest::Save);
    QCOMPARE(save.title, QStringLiteral("Save EEPROM dump"));
    QCOMPARE(save.filter, QStringLiteral("CSV Files (*.csv)\nAll Files (*.*)"));
    QCOMPARE(save.defaultSuffix, QStringLiteral("csv"));
    QVERIFY(save.detailView);
    QVERIFY(save.anyFile);
    QVERIFY(prompts->messages.isEmpty());
    // Saving remembers the folder of the chosen file, not the file.
    QCOMPARE(lastFilepath().toString(), files->path());

    // Clearing changes the bytes, so the load has something to restore.
    page->findChild<QPushButton *>(QStringLiteral("pushButton_clearInput"))->click();
    QVERIFY(EepromItems::bytes(*model) != saved);

    prompts->answerFile(path);
    click("toolButton_loadNVMDump");
    const Prompts::FileRequest load = lastRequest();
    QCOMPARE(load.mode, Prompts::FileRequest::Open);
    QCOMPARE(load.title, QStringLiteral("Select EEPROM dump"));
    QCOMPARE(load.filter, save.filter);
    QCOMPARE(load.defaultSuffix, QStringLiteral("csv"));
    QVERIFY(load.detailView);
    // The load dialog starts in the folder the save remembered.
    QCOMPARE(load.directory, files->path());
    QVERIFY(prompts->messages.isEmpty());
    QCOMPARE(EepromItems::bytes(*model), saved);
    // The tree itself, not only the bytes, shows the same as before the save.
    QCOMPARE(EepromPageBench::snapshot(*model), shown);
}

void TestNvmDumps::failedLoadLeavesThePageAsItWas_data()
{
    QTest::addColumn<Breakage>("breakage");
    QTest::addColumn<bool>("fileExists");

    QTest::newRow("wrong header") << Breakage([](QByteArrayList lines) {
        lines[0] = "NVM Contents; Dump Created: today";
        return lines;
    }) << true;
    QTest::newRow("a column missing") << Breakage([](QByteArrayList lines) {
        // Cuts the last ';'-separated field off the fourth line.
        lines[3] = lines[3].left(lines[3].lastIndexOf(';'));
        return lines;
    }) << true;
    QTest::newRow("last value no hexadecimal number") << Breakage([](QByteArrayList lines) {
        // The first character after ';0x' on the second last line becomes 'z'.
        QByteArray &last = lines[lines.size() - 2];
        last.replace(last.indexOf(";0x") + 3, 1, "z");
        return lines;
    }) << true;
    // No breakage is called: with fileExists false nothing is written, so the answered path names
    // no file.
    QTest::newRow("a name that names no file") << Breakage() << false;
}

// The earlier lines of a dump that fails late must not land either.
void TestNvmDumps::failedLoadLeavesThePageAsItWas()
{
    QFETCH(Breakage, breakage);
    QFETCH(bool, fileExists);
    const QString path = files->filePath(QStringLiteral("broken.csv"));
    // A valid dump is saved in every row, so a failure to save stops the test before the load.
    const QByteArray valid = validDump();
    QVERIFY(!valid.isEmpty());
    if (fileExists)
        TestFiles::write(path, breakage(valid.split('\n')).join('\n'));
    // Values unlike the dump (0xC3 XOR i), so a partial load would show in the bytes.
    for (int i = 0; i < model->get_byte_count(); ++i)
        model->set_byte_at(i, uchar(0xC3 ^ i));
    model->update_items(-1);
    // Check marks and the failure colour are part of the snapshot too, so the failed load must
    // leave them as well.
    page->findChild<QPushButton *>(QStringLiteral("pushButton_SelectAll"))->click();
    page->paint_row_state(QtEEPROMWidget::Failed, 0, 2);
    const QVector<uchar> before = EepromItems::bytes(*model);
    const QVariantList shown = EepromPageBench::snapshot(*model);

    prompts->answerFile(path);
    click("toolButton_loadNVMDump");
    QCOMPARE(prompts->messages.size(), 1);
    const Prompts::Message box = prompts->messages.constFirst();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QStringLiteral("Voltaris"));
    QCOMPARE(box.text, kLoadFailed);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(EepromItems::bytes(*model), before);
    QCOMPARE(EepromPageBench::snapshot(*model), shown);
    // The folder is remembered whenever the chosen file exists, even though it failed to load; for
    // a missing file the key stays unset.
    QCOMPARE(lastFilepath(), fileExists ? QVariant(files->path()) : QVariant());
}

// The folder is remembered: the file is there, only not writable.
void TestNvmDumps::saveIntoWriteProtectedFile()
{
    const QString path = files->filePath(QStringLiteral("protected.csv"));
    TestFiles::write(path, "kept");
    // Read-only for owner, group and others.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Without this a run as root could write the file anyway.
    QVERIFY(ordinaryFileAccess());
    QVERIFY2(!QFileInfo(path).isWritable(), "the file must refuse writing");

    prompts->answerFile(path);
    click("toolButton_saveNVMDump");
    QCOMPARE(prompts->messages.size(), 1);
    QCOMPARE(prompts->messages.constFirst().icon, QMessageBox::Warning);
    QCOMPARE(prompts->messages.constFirst().title, QStringLiteral("Voltaris"));
    QCOMPARE(prompts->messages.constFirst().text, kSaveFailed);
    // The file keeps its old contents.
    QCOMPARE(TestFiles::read(path), QByteArray("kept"));
    QCOMPARE(lastFilepath().toString(), files->path());
}

void TestNvmDumps::cancelledDialogChangesNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("load") << "toolButton_loadNVMDump";
    QTest::newRow("save") << "toolButton_saveNVMDump";
}

void TestNvmDumps::cancelledDialogChangesNothing()
{
    QFETCH(QString, button);
    const QVariantList shown = EepromPageBench::snapshot(*model);
    // Answered with an empty path: nothing is loaded or saved and no folder is remembered.
    prompts->answerFile(QString());
    // qPrintable's buffer lasts until the end of this statement, which suffices since click
    // converts it at once.
    click(qPrintable(button));
    QCOMPARE(prompts->fileRequests.size(), 1);
    QVERIFY(prompts->messages.isEmpty());
    QVERIFY(!lastFilepath().isValid());
    QCOMPARE(EepromPageBench::snapshot(*model), shown);
}

void TestNvmDumps::firstUseStartsInCreatedDocumentsFolder()
{
    // The page creates the documents folder when it first offers it.
    QVERIFY(!QDir(documents()).exists());
    click("toolButton_loadNVMDump");
    QCOMPARE(lastRequest().directory, documents());
    QVERIFY(QDir(documents()).exists());
}

// The key keeps the vanished folder until a file is chosen.
void TestNvmDumps::vanishedFolderFallsBackToDocuments()
{
    const QString vanished = files->filePath(QStringLiteral("gone"));
    // A remembered folder that does not exist on disk.
    setLastFilepath(vanished);
    click("toolButton_saveNVMDump");
    QCOMPARE(lastRequest().directory, documents());
    // Offering another folder does not overwrite the remembered one.
    QCOMPARE(lastFilepath().toString(), vanished);
}

// A documents folder that cannot be created (below a plain file) never sends
// the dialog to the file-system root.
void TestNvmDumps::unusableDocumentsFolderGivesHome()
{
    QVERIFY(QDir().mkpath(bench->home() + QStringLiteral("/config")));
    TestFiles::write(bench->home() + QStringLiteral("/plain"), "a file");
    // Points the documents folder below a plain file, so it can never be created.
    TestFiles::write(bench->home() + QStringLiteral("/config/user-dirs.dirs"),
                     "XDG_DOCUMENTS_DIR=\"$HOME/plain/Documents\"\n");
    // For such a folder the documents path falls back to the home itself.
    QCOMPARE(defaultDocumentsPath(), bench->home());

    click("toolButton_loadNVMDump");
    // The dialog starts in the home, not the file-system root.
    QCOMPARE(lastRequest().directory, bench->home());
}

VOLTARIS_TEST_MAIN("dumps", TestNvmDumps)
#include "tst_dumps.moc"
