/*
 * Checks the terms dialog's three pages against the texts built into the program, and its Save As
 * path through scripted prompts. A DialogBench made once for the run supplies the shipped bytes of
 * each text. Each test gets a new dialog, a new prompt recorder and a new empty temporary folder,
 * and cleanup destroys the dialog first. Save tests script the chooser's answer, click the button,
 * then compare the written file with the shipped bytes and inspect the recorded requests and
 * messages.
 */
#include "testregistry.h"
#include "dialogbench.h"
#include "dialogs/qtterms.h"
#include "screenshot.h"
#include "scriptedprompts.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBox>

#include <memory>

namespace {

// Finds a text view by object name; null if there is none.
QTextEdit *view(const QtTerms &terms, const QString &name)
{
    return terms.findChild<QTextEdit *>(name);
}

// Clicks the Save As button by object name, without a null check.
void saveAs(QtTerms &terms)
{
    terms.findChild<QPushButton *>(QStringLiteral("pushSaveAs"))->click();
}

} // namespace

// The terms page over the texts built into the program.
class TestTerms : public QObject
{
    Q_OBJECT

private:
    // Made once in initTestCase and kept across all tests.
    std::unique_ptr<DialogBench> bench;
    std::unique_ptr<ScriptedPrompts> scripted;
    std::unique_ptr<QtTerms> terms;
    // A fresh empty folder for each test; cancelledSaveWritesNothing relies on it staying empty.
    std::unique_ptr<QTemporaryDir> folder;

private slots:
    void initTestCase() { bench = std::make_unique<DialogBench>(); }

    void init()
    {
        scripted = std::make_unique<ScriptedPrompts>();
        terms = std::make_unique<QtTerms>();
        folder = std::make_unique<QTemporaryDir>();
    }

    void cleanup()
    {
        terms.reset();
        scripted.reset();
        folder.reset();
    }

    void pages()
    {
        QCOMPARE(terms->windowTitle(), QStringLiteral("Terms"));
        const auto *pages = terms->findChild<QToolBox *>();
        QCOMPARE(pages->count(), 3);
        QCOMPARE(pages->itemText(0), QStringLiteral("Halvane License and Disclaimer"));
        QCOMPARE(pages->itemText(1), QStringLiteral("Qt LGPLv3 License and Disclaimer"));
        QCOMPARE(pages->itemText(2), QStringLiteral("Open Source Software Information"));
        // The first page is open initially.
        QCOMPARE(pages->currentIndex(), 0);
    }

    void viewsEqualTheirResources_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("resource");
        QTest::newRow("agreement") << "textTerms" << "Terms.txt";
        QTest::newRow("LGPL") << "textQtlicense" << "LICENSE.LGPLv3";
        QTest::newRow("notice") << "textOSinfo" << "OSInfo.txt";
    }

    // The texts ship as UTF-8 with CR LF line ends and show with plain line feeds.
    void viewsEqualTheirResources()
    {
        QFETCH(QString, view);
        QFETCH(QString, resource);
        const QByteArray bytes = DialogBench::shipped(resource);
        QVERIFY(bytes.endsWith("\r\n"));
        // Every line feed must be part of a CR LF pair, so no bare LF is allowed.
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        // The global qualifier reaches the file-scope helper, because the local QString named view
        // hides it.
        QCOMPARE(::view(*terms, view)->toPlainText(), QString::fromUtf8(bytes).replace("\r\n", "\n"));
    }

    // The LGPL text as Debian ships it, under one line about the Qt toolkit.
    void lgplIsThePublishedText()
    {
        const QByteArray published = TestFiles::read(QStringLiteral("/usr/share/common-licenses/LGPL-3"));
        // Skipped on systems without the published text.
        if (published.isEmpty())
            QSKIP("this system ships no LGPL-3 text");
        QByteArray shipped = DialogBench::shipped("LICENSE.LGPLv3");
        // The header ends at the first blank line, and adding 4 skips the CR LF CR LF that marks
        // it.
        const int headerEnd = shipped.indexOf("\r\n\r\n") + 4;
        QVERIFY(shipped.left(headerEnd).startsWith("The Qt Toolkit is Copyright (C) The Qt Company Ltd."));
        // Only the body is converted to line feeds and compared.
        QCOMPARE(shipped.mid(headerEnd).replace("\r\n", "\n"), published);
    }

    // The copy is the resource as shipped (CR LF kept), not what was typed
    // into the view, and its owner may change it.
    void saveAsWritesTheShippedAgreement()
    {
        const QString target = folder->filePath(QStringLiteral("Terms copy.txt"));
        // The view is overwritten so that a copy taken from the view would differ from the
        // resource.
        view(*terms, "textTerms")->setPlainText(QStringLiteral("typed over"));
        scripted->answerFile(target);

        saveAs(*terms);

        QCOMPARE(TestFiles::read(target), DialogBench::shipped("Terms.txt"));
        // The file must be writable by its owner.
        QVERIFY(QFileInfo(target).permissions() & QFileDevice::WriteOwner);
        QVERIFY(scripted->messages.isEmpty());
        QCOMPARE(scripted->fileRequests.size(), 1);
        const Prompts::FileRequest request = scripted->fileRequests.constFirst();
        QCOMPARE(request.mode, Prompts::FileRequest::Save);
        QCOMPARE(request.title, QStringLiteral("Create/Select Text file"));
        QCOMPARE(request.filter, QStringLiteral("Text File (*.txt)\nAll Files (*.*)"));
        QVERIFY(request.platformDialog);
        const QString documents = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).value(0);
        // The suggested file is Terms.txt in the first documents location.
        QCOMPARE(request.selectFile, documents + QStringLiteral("/Terms.txt"));
    }

    // The save dialog asked before it let an existing file be chosen.
    void saveAsReplacesAnExistingFile()
    {
        const QString target = folder->filePath(QStringLiteral("Terms.txt"));
        // The older content must be fully replaced, with no message recorded.
        TestFiles::write(target, "an older agreement\n");
        scripted->answerFile(target);

        saveAs(*terms);

        QCOMPARE(TestFiles::read(target), DialogBench::shipped("Terms.txt"));
        QVERIFY(scripted->messages.isEmpty());
    }

    void saveAsSaysWhyItFailed()
    {
        const QString target = folder->filePath(QStringLiteral("missing folder/Terms.txt"));
        scripted->answerFile(target);

        saveAs(*terms);

        QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(scripted->messages.size(), 1);
        const Prompts::Message message = scripted->messages.constFirst();
        QCOMPARE(message.icon, QMessageBox::Warning);
        QCOMPARE(message.title, QStringLiteral("Voltaris"));
        QVERIFY2(message.text.startsWith(QStringLiteral("The agreement could not be saved as %1:\n").arg(target)),
                 qPrintable(message.text));
        // The reason follows the first line and must not be empty.
        QVERIFY(message.text.section('\n', 1).size() > 0);
    }

    void cancelledSaveWritesNothing()
    {
        scripted->answerFile(QString());

        saveAs(*terms);

        QCOMPARE(scripted->fileRequests.size(), 1);
        QVERIFY(scripted->messages.isEmpty());
        // A cancel leaves the folder empty.
        QVERIFY(QDir(folder->path()).isEmpty());
    }

    void twoDialogsAtOnce()
    {
        QWidget owner;
        // Both dialogs are children of owner, which deletes them when it goes out of scope.
        auto *first = new QtTerms(&owner);
        auto *second = new QtTerms(&owner);
        first->show();
        second->show();
        // Closing one dialog must leave the other open.
        first->findChild<QPushButton *>(QStringLiteral("pushButton_Close"))->click();
        QVERIFY(!first->isVisible());
        QVERIFY(second->isVisible());
    }

    void screenshot()
    {
        terms->show();
        QVERIFY(QTest::qWaitForWindowExposed(terms.get()));
        QVERIFY(!saveScreenshot(terms.get(), QStringLiteral("terms-dialog")).isEmpty());
        // Each page is captured in turn.
        terms->findChild<QToolBox *>()->setCurrentIndex(1);
        QVERIFY(!saveScreenshot(terms.get(), QStringLiteral("terms-dialog-lgpl")).isEmpty());
        terms->findChild<QToolBox *>()->setCurrentIndex(2);
        QVERIFY(!saveScreenshot(terms.get(), QStringLiteral("terms-dialog-notice")).isEmpty());
    }
};

VOLTARIS_TEST_MAIN("terms", TestTerms)
#include "tst_terms.moc"
