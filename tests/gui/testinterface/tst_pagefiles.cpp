// The page's files: register value dumps, SPI batch files and the test log,
// through the page's buttons and slots.

#include "testregistry.h"
#include "scriptedprompts.h"
#include "testfiles.h"
#include "testinterfacefixtures.h"
#include "testinterfacepage.h"
#include "testinterfacetrees.h"
#include "host/applicationidentity.h"

#include <QCheckBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// The Documents folder joined with name, the form of the file the save dialogs suggest, as
// saveContentButton, saveAndOpenBatch and logFile check.
QString documentsFile(const QString &name)
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/') + name;
}

// Every register and subregister value of the tree, in order.
QList<int> treeValues(QTreeWidget *tree)
{
    QList<int> values;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = tree->topLevelItem(i);
        // Registers flagged with HasSubaddressRole add their children's values in order instead of
        // their own; EMPTY is flagged and has no children, so the bench tree gives six values: R1,
        // REG3, SUBS's three subregisters, REG5.
        if (!row->data(0, HasSubaddressRole).toBool()) {
            values << valueOf(row);
            continue;
        }
        for (int j = 0; j < row->childCount(); ++j)
            values << valueOf(row->child(j));
    }
    return values;
}

} // namespace

class TestPageFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { applyApplicationIdentity(); }

    // Runs before each test: a fresh page on bench.xml with known values. Stored values keep only
    // address and field bits, so REG5's 0xFFFF reads back as 0x140F and 0x3's 0 as 0x0700.
    void init()
    {
        QVERIFY(dir_.isValid());
        page_.reset(new QtTestInterfaceWidget);
        QVERIFY(page_->openTestinterface(fixturePath(QStringLiteral("bench.xml"))));
        tree_ = pageTree(page_.get());
        rowAt(tree_, {"R1"})->setData(1, Qt::DisplayRole, 5);
        rowAt(tree_, {"REG3"})->setData(1, Qt::DisplayRole, 0x0E05);
        rowAt(tree_, {"SUBS", "0x0 - CTRL"})->setData(1, Qt::DisplayRole, 0x0482);
        rowAt(tree_, {"SUBS", "0x2 - DATA"})->setData(1, Qt::DisplayRole, 0x067F);
        rowAt(tree_, {"SUBS", "0x3"})->setData(1, Qt::DisplayRole, 0);
        rowAt(tree_, {"REG5"})->setData(1, Qt::DisplayRole, 0xFFFF);
    }

    void dumpRestoresEveryValue()
    {
        const QList<int> values = treeValues(tree_);
        // The stored values after init: 5, 0x0E05, 0x0482, 0x067F, then the masked 0x0700 and
        // 0x140F.
        QCOMPARE(values, (QList<int>{5, 0x0E05, 0x0482, 0x067F, 0x0700, 0x140F}));
        const QString path = dir_.filePath(QStringLiteral("values.xml"));
        QVERIFY(page_->saveRegisterValues(path));
        // A value dump holds register values only, with no Field elements.
        QVERIFY(!TestFiles::read(path).contains("<Field"));
        clickButton(page_.get(), "pushButton_clearInput");
        QVERIFY(treeValues(tree_) != values);
        QVERIFY(page_->loadRegisterValues(path));
        QCOMPARE(treeValues(tree_), values);
        // CTRL's field MODE is worked out again from the restored 0x0482, giving 2.
        QCOMPARE(fieldValueOf(rowAt(tree_, {"SUBS", "0x0 - CTRL", "MODE"})), 2);
    }

    // Registers and subregisters find their rows by name, wherever they stand
    // in the file; each value keeps only what its fields hold.
    void reorderedDumpRestoresByName()
    {
        const QString path = dir_.filePath(QStringLiteral("reordered.xml"));
        // The entries stand in another order than the tree's; EMPTY has no Value and R1 has 7.
        TestFiles::write(path, "<TestInterfaceValues>"
                               "<Register Name=\"REG5\" Value=\"5135\"/>"
                               "<Register Name=\"SUBS\"><Subaddress Name=\"0x3\" Value=\"1793\"/>"
                               "<Subaddress Name=\"0x2 - DATA\" Value=\"1537\"/>"
                               "<Subaddress Name=\"0x0 - CTRL\" Value=\"1024\"/></Register>"
                               "<Register Name=\"REG3\" Value=\"3073\"/>"
                               "<Register Name=\"EMPTY\"/>"
                               "<Register Name=\"R1\" Value=\"7\"/>"
                               "</TestInterfaceValues>");
        QVERIFY(page_->loadRegisterValues(path));
        // Traced: 3073 is 0x0C01 and is kept; 1793 is 0x0701 but 0x3 keeps no low bits, giving
        // 0x0700; 1537 is 0x0601 and 1024 is 0x0400; 5135 is 0x140F as it stands.
        QCOMPARE(treeValues(tree_), (QList<int>{7, 0x0C01, 0x0400, 0x0601, 0x0700, 0x140F}));
    }

    // A register the tree lacks: the others are restored, the result is false.
    void extraRegister()
    {
        const QString path = dir_.filePath(QStringLiteral("extra.xml"));
        QVERIFY(page_->saveRegisterValues(path));
        QByteArray content = TestFiles::read(path);
        // Adds a register named EXTRA, which bench.xml lacks, before the closing tag.
        content.replace("</TestInterfaceValues>", " <Register Name=\"EXTRA\" Value=\"1\"/>\n</TestInterfaceValues>");
        TestFiles::write(path, content);
        const QList<int> values = treeValues(tree_);
        clickButton(page_.get(), "pushButton_clearInput");
        // Load returns false, yet the registers the tree has are restored to the values saved
        // before Clear Input.
        QVERIFY(!page_->loadRegisterValues(path));
        QCOMPARE(treeValues(tree_), values);
    }

    void dumpOfAnotherDescription()
    {
        const QString path = dir_.filePath(QStringLiteral("bench.xml"));
        QVERIFY(page_->saveRegisterValues(path));
        // After another description is loaded the bench dump no longer matches and fails; a
        // missing file fails; and after Clear, with an empty tree, the dump fails too.
        QVERIFY(page_->openTestinterface(::shippedDescriptions().constFirst()));
        QVERIFY(!page_->loadRegisterValues(path));
        QVERIFY(!page_->loadRegisterValues(dir_.filePath(QStringLiteral("missing.xml"))));
        clickButton(page_.get(), "toolButton_Clear");
        QVERIFY(!page_->loadRegisterValues(path));
    }

    // Save Content writes the field texts too; such a dump still loads back.
    void saveContentButton()
    {
        ScriptedPrompts prompts;
        const QString path = dir_.filePath(QStringLiteral("content.xml"));
        prompts.answerFile(path);
        clickButton(page_.get(), "toolButton_saveContent");
        QVERIFY(prompts.messages.isEmpty());
        const Prompts::FileRequest &request = prompts.fileRequests.constFirst();
        QCOMPARE(request.mode, Prompts::FileRequest::Save);
        QCOMPARE(request.title, QStringLiteral("Select Content File"));
        QCOMPARE(request.selectFile, documentsFile(QStringLiteral("testinterface_dump.xml")));
        QCOMPARE(request.filter, QStringLiteral("XML Files (*.xml)\nAll Files (*.*)"));
        const QByteArray content = TestFiles::read(path);
        QVERIFY(content.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Testregisters>\n"));
        // The content dump adds field texts, such as MODE as "0x2 - Off"; 1154 is 0x0482, CTRL's
        // value from init.
        QVERIFY(content.contains("  <Subaddress Name=\"0x0 - CTRL\" Value=\"1154\">\n"
                                 "   <Field Name=\"MODE\" Value=\"0x2 - Off\"/>\n"
                                 "   <Field Name=\"LOCK\" Value=\"0x1\"/>\n"));
        // 3589 is 0x0E05, REG3's value from init, with its field D at 0x5.
        QVERIFY(content.contains(" <Register Name=\"REG3\" Value=\"3589\">\n  <Field Name=\"D\" Value=\"0x5\"/>\n"));

        const QList<int> values = treeValues(tree_);
        clickButton(page_.get(), "pushButton_clearInput");
        // The Field lines do not stop the register values from loading back.
        QVERIFY(page_->loadRegisterValues(path));
        QCOMPARE(treeValues(tree_), values);
    }

    void saveContentFailures()
    {
        ScriptedPrompts prompts;
        // The first answer is empty, so that click is cancelled with no message; the second path
        // runs through values.xml, made a regular file below, so it cannot be created and draws
        // the warning.
        prompts.answerFile(QString());
        const QString unwritable = dir_.filePath(QStringLiteral("values.xml/dump.xml"));
        TestFiles::write(dir_.filePath(QStringLiteral("values.xml")), "a file, not a folder");
        prompts.answerFile(unwritable);
        clickButton(page_.get(), "toolButton_saveContent");
        QVERIFY(prompts.messages.isEmpty());
        clickButton(page_.get(), "toolButton_saveContent");
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.constFirst().title, QStringLiteral("Voltaris"));
        QCOMPARE(prompts.messages.constFirst().icon, QMessageBox::Warning);
        QCOMPARE(prompts.messages.constFirst().text, QStringLiteral("No write access on file %1.").arg(unwritable));
    }

    void readBatchFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("rows");
        // Words are hex without 0x, and delays are "Delay;" followed by milliseconds.
        QTest::newRow("word and delay") << QByteArray("0a5f\nDelay;25\n") << QStringList{"0x0a5f", "Delay:25 ms"};
        // A delay that is not a number becomes 0 ms rather than an error.
        QTest::newRow("delay that is no number") << QByteArray("Delay;abc\n") << QStringList{"Delay:0 ms"};
        // A field after the word is ignored.
        QTest::newRow("extra field") << QByteArray("0a5f;x\n") << QStringList{"0x0a5f"};
        // An empty file is read without error and leaves an empty batch.
        QTest::newRow("empty file") << QByteArray() << QStringList{};
    }

    // A batch file replaces the batch.
    void readBatchFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, rows);
        // The R1 write row added here must be gone afterwards, since the file replaces the batch
        // instead of adding to it.
        rowAt(tree_, {"R1"})->setCheckState(0, Qt::Checked);
        clickButton(page_.get(), "toolButton_addSelectedWr");
        const QString path = dir_.filePath(QStringLiteral("batch.csv"));
        TestFiles::write(path, content);
        QVERIFY(page_->readSPIBatchFile(path));
        QCOMPARE(batchRows(page_.get()), rows);
    }

    // A file that does not read keeps the batch and is named in a warning.
    void openBatchFailures()
    {
        ScriptedPrompts prompts;
        const QString bad = dir_.filePath(QStringLiteral("bad.csv"));
        // The second line is empty and is reported as row 1, so rows count from 0.
        TestFiles::write(bad, "0a5f\n\n0001\n");
        const QString missing = dir_.filePath(QStringLiteral("missing.csv"));
        // Three answers for the three clicks: the bad file, a missing one, and an empty answer
        // that cancels with no message.
        prompts.answerFile(bad);
        prompts.answerFile(missing);
        prompts.answerFile(QString());
        rowAt(tree_, {"REG3"})->setCheckState(0, Qt::Checked);
        clickButton(page_.get(), "toolButton_addSelectedRd");
        for (int i = 0; i < 3; ++i)
            clickButton(page_.get(), "toolButton_openBatch");
        // Neither failure changes the batch: it still holds REG3's read word.
        QCOMPARE(batchRows(page_.get()), QStringList{"0x0e05"});
        QCOMPARE(prompts.messages.size(), 2);
        QCOMPARE(prompts.messages.at(0).text, QStringLiteral("Bad SPI batch file, error in row: 1"));
        QCOMPARE(prompts.messages.at(0).title, QStringLiteral("Voltaris"));
        QCOMPARE(prompts.messages.at(1).text,
                 QStringLiteral("Cannot read file %1: No such file or directory").arg(missing));
        // batchErrorString keeps the last error, the missing file's.
        QCOMPARE(page_->batchErrorString(), prompts.messages.at(1).text);
        const Prompts::FileRequest &request = prompts.fileRequests.constFirst();
        QCOMPARE(request.mode, Prompts::FileRequest::Open);
        QCOMPARE(request.title, QStringLiteral("Open LIN batch file"));
        // This dialog gets no start folder, unlike the save dialogs.
        QVERIFY(request.directory.isEmpty());
        QCOMPARE(request.filter, QStringLiteral("LIN batch File(*.csv)\nAll Files (*.*)"));
    }

    // A FIFO chosen as a description or a batch is refused at once, with the
    // warning an unreadable file gets; the tree and the batch stay as they were.
    void specialFileRefused_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::newRow("description") << QByteArray("toolButton_Open");
        QTest::newRow("SPI batch") << QByteArray("toolButton_openBatch");
    }

    void specialFileRefused()
    {
        QFETCH(QByteArray, button);
        ScriptedPrompts prompts;
        // The button name goes into the file name, so the two rows make different FIFOs in the
        // shared folder.
        const QString fifo = dir_.filePath(QString::fromLatin1(button) + QStringLiteral(".fifo"));
        // mkfifo is POSIX; opening a FIFO to read waits for a writer, so the click would hang if
        // the page opened it before refusing it.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        prompts.answerFile(fifo);
        rowAt(tree_, {"REG3"})->setCheckState(0, Qt::Checked);
        clickButton(page_.get(), "toolButton_addSelectedRd");
        const QList<int> values = treeValues(tree_);

        clickButton(page_.get(), button.constData());

        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.constFirst().text,
                 QStringLiteral("Cannot read file %1: Not a regular file").arg(fifo));
        // Values and batch are compared with those taken just before the click.
        QCOMPARE(treeValues(tree_), values);
        QCOMPARE(batchRows(page_.get()), QStringList{"0x0e05"});
    }

    // Saved and opened again, the batch is the same; a row without a step is left out.
    void saveAndOpenBatch()
    {
        ScriptedPrompts prompts;
        // Answers the delay prompt with 25; the two file answers serve the save and then the open.
        prompts.answerInteger(25);
        const QString path = dir_.filePath(QStringLiteral("saved.csv"));
        prompts.answerFile(path);
        prompts.answerFile(path);
        rowAt(tree_, {"REG3"})->setCheckState(0, Qt::Checked);
        clickButton(page_.get(), "toolButton_addSelectedWr");
        clickButton(page_.get(), "toolButton_addDelay");
        // An empty row between the write word and the delay.
        pageBatch(page_.get())->insertRow(1);
        clickButton(page_.get(), "toolButton_saveBatch");
        // The file holds the write word 0x8e05, that is 0x0E05 with bit 15 set, without 0x, then
        // the delay; the empty row is left out.
        QCOMPARE(TestFiles::read(path), QByteArray("8e05\nDelay;25\n"));
        clickButton(page_.get(), "toolButton_clearBatch");
        // The batch is cleared first, so the rows below come from the file alone.
        clickButton(page_.get(), "toolButton_openBatch");
        QCOMPARE(batchRows(page_.get()), (QStringList{"0x8e05", "Delay:25 ms"}));
        QVERIFY(prompts.messages.isEmpty());
        const Prompts::FileRequest &request = prompts.fileRequests.constFirst();
        QCOMPARE(request.mode, Prompts::FileRequest::Save);
        QCOMPARE(request.title, QStringLiteral("Select Batch File"));
        QCOMPARE(request.selectFile, documentsFile(QStringLiteral("spi_batch.csv")));
        QCOMPARE(request.filter, QStringLiteral("CSV Files (*.csv)\nAll Files (*.*)"));
    }

    void saveBatchFailures()
    {
        ScriptedPrompts prompts;
        prompts.answerFile(QString());
        // A regular file named plain makes plain/batch.csv impossible to create.
        TestFiles::write(dir_.filePath(QStringLiteral("plain")), "a file, not a folder");
        const QString unwritable = dir_.filePath(QStringLiteral("plain/batch.csv"));
        prompts.answerFile(unwritable);
        clickButton(page_.get(), "toolButton_saveBatch");
        QVERIFY(prompts.messages.isEmpty());
        clickButton(page_.get(), "toolButton_saveBatch");
        QCOMPARE(prompts.messages.size(), 1);
        const QString text = prompts.messages.constFirst().text;
        // The message has the path, then ": " and a reason whose wording is not fixed, so only the
        // start is compared and some reason must follow it.
        const QString head = QStringLiteral("No write access on file %1: ").arg(unwritable);
        QVERIFY2(text.startsWith(head) && text.size() > head.size(), qPrintable(text));
    }

    // A log starts with its header; choosing another closes the first, and
    // cancelling keeps the log there is.
    void logFile()
    {
        ScriptedPrompts prompts;
        // Three answers for three clicks: first, second, and an empty answer that cancels.
        const QString first = dir_.filePath(QStringLiteral("first.csv"));
        const QString second = dir_.filePath(QStringLiteral("second.csv"));
        prompts.answerFile(first);
        prompts.answerFile(second);
        prompts.answerFile(QString());
        auto *logging = pageWidget<QCheckBox>(page_.get(), "checkBox_enableLogging");
        // Choosing a log writes its header line and enables the log check box.
        clickButton(page_.get(), "toolButton_selectLogfile");
        QVERIFY(logging->isEnabled());
        QCOMPARE(TestFiles::read(first), QByteArray("Time;Type;SPI Send;SPI Receive\n"));
        clickButton(page_.get(), "toolButton_selectLogfile");
        // The cancelled third choice keeps second as the log and the check box enabled.
        clickButton(page_.get(), "toolButton_selectLogfile");
        QVERIFY(logging->isEnabled());
        QCOMPARE(TestFiles::read(second), QByteArray("Time;Type;SPI Send;SPI Receive\n"));
        // Once closed, first keeps only its header.
        QCOMPARE(TestFiles::read(first), QByteArray("Time;Type;SPI Send;SPI Receive\n"));
        QVERIFY(prompts.messages.isEmpty());
        const Prompts::FileRequest &request = prompts.fileRequests.constFirst();
        QCOMPARE(request.title, QStringLiteral("Select Logfile"));
        QCOMPARE(request.selectFile, documentsFile(QStringLiteral("spi_log.csv")));
        QCOMPARE(request.filter, QStringLiteral("CSV Files (*.csv)\nAll Files (*.*)"));
    }

    void logFileFailure()
    {
        ScriptedPrompts prompts;
        // The first choice opens log.csv; the second, in a folder that does not exist, fails.
        prompts.answerFile(dir_.filePath(QStringLiteral("log.csv")));
        const QString unwritable = dir_.filePath(QStringLiteral("missing/log.csv"));
        prompts.answerFile(unwritable);
        auto *logging = pageWidget<QCheckBox>(page_.get(), "checkBox_enableLogging");
        clickButton(page_.get(), "toolButton_selectLogfile");
        clickButton(page_.get(), "toolButton_selectLogfile");
        // After the failed choice the check box is disabled even though a log was open before,
        // unlike the cancel in logFile.
        QVERIFY(!logging->isEnabled());
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.constFirst().text,
                 QStringLiteral("No write access on file %1: No such file or directory").arg(unwritable));
    }

private:
    // Made once with the test object, so every test function writes into the same folder and uses
    // its own file names or writes over one an earlier test left.
    QTemporaryDir dir_;
    std::unique_ptr<QtTestInterfaceWidget> page_;
    // Points into page_, so it is valid only until the next init.
    QTreeWidget *tree_ = nullptr;
};

VOLTARIS_TEST_MAIN("pagefiles", TestPageFiles)
#include "tst_pagefiles.moc"
