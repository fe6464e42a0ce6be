/*
 * Checks the prompts() seam in three ways. With nothing installed, the real Qt dialogs run, and a
 * ModalWatcher answers them from their own event loops while recording each box's title, text,
 * default button and buttons. With a ScriptedPrompts alive, queued answers are handed out per
 * kind, every request is recorded, and a request with nothing queued counts as unanswered and
 * returns a cancel. The file also checks that a scripted set installs itself on construction and
 * puts the earlier prompts back when it ends, and that saveScreenshot writes an image of the
 * widget's size.
 */
#include "testregistry.h"
#include "modalwatcher.h"
#include "screenshot.h"
#include "scriptedprompts.h"

#include <QFileInfo>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <memory>

// The seam between the windows and the user: the real dialogs behind prompts(),
// the scripted answers tests install, and the watcher for boxes shown for real.
class TestPrompts : public QObject
{
    Q_OBJECT

private slots:
    void realMessageBoxAnsweredByWatcher()
    {
        // The watcher and its queued press must exist before message() enters the box's blocking
        // exec, because the box is answered from inside that loop.
        ModalWatcher watcher;
        watcher.pressButton(QStringLiteral("&No"));
        const auto pressed = prompts().message(
            nullptr, {QMessageBox::Question, QStringLiteral("Voltaris"), QStringLiteral("Sure?"),
                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No});
        // The button pressed by its text "&No" comes back as the standard button QMessageBox::No.
        QCOMPARE(pressed, QMessageBox::No);
        QCOMPARE(watcher.seen().size(), 1);
        const auto &seen = watcher.seen().constFirst();
        QCOMPARE(seen.title, QStringLiteral("Voltaris"));
        QCOMPARE(seen.text, QStringLiteral("Sure?"));
        // The default button is recorded by its text, which matches the QMessageBox::No asked for
        // in the request.
        QCOMPARE(seen.defaultButton, QStringLiteral("&No"));
        QCOMPARE(seen.buttons.size(), 2);
    }

    // A box opened from inside another box's event loop is answered too, and
    // the outer one afterwards.
    void nestedBoxes()
    {
        QMessageBox outer(QMessageBox::Information, QStringLiteral("Outer"), QStringLiteral("first"));
        QPushButton *again = outer.addButton(QStringLiteral("Again"), QMessageBox::AcceptRole);
        outer.addButton(QStringLiteral("Close"), QMessageBox::RejectRole);
        bool innerShown = false;
        ModalWatcher watcher;
        // The act is used on the first box seen, which is the outer one. It opens the inner box
        // with exec, and the queued "OK" press answers it in that nested loop. Only after that
        // does it click Again, which closes the outer box.
        watcher.act([&](QWidget *) {
            QMessageBox inner(QMessageBox::Warning, QStringLiteral("Inner"), QStringLiteral("second"),
                              QMessageBox::Ok, &outer);
            inner.exec();
            innerShown = true;
            again->click();
        });
        watcher.pressButton(QStringLiteral("OK"));
        outer.exec();
        QVERIFY(innerShown);
        QCOMPARE(outer.clickedButton(), again);
        // The outer box is recorded first and the inner one second, in the order in which they
        // were shown.
        QCOMPARE(watcher.seen().size(), 2);
        QCOMPARE(watcher.seen().at(1).title, QStringLiteral("Inner"));
    }

    void realItemDialog()
    {
        ModalWatcher watcher;
        // The callback gets the shown window; the cast checks that chooseItem really opened a
        // QInputDialog. Setting the text to "b" and accepting picks that item.
        watcher.act([](QWidget *window) {
            auto *dialog = qobject_cast<QInputDialog *>(window);
            QVERIFY(dialog);
            dialog->setTextValue(QStringLiteral("b"));
            dialog->accept();
        });
        Prompts::ItemRequest request;
        request.title = QStringLiteral("Pick");
        request.items = QStringList{QStringLiteral("a"), QStringLiteral("b")};
        const auto item = prompts().chooseItem(nullptr, request);
        QCOMPARE(item, std::optional<QString>(QStringLiteral("b")));
        QCOMPARE(watcher.seen().constFirst().title, QStringLiteral("Pick"));
    }

    void scriptedAnswersAndRecords()
    {
        ScriptedPrompts scripted;
        // Answers are queued by kind (message, file, integer, URL). Each prompt call below takes
        // the next answer of its own kind.
        scripted.answerMessage(QMessageBox::Yes);
        scripted.answerFile(QStringLiteral("/tmp/x.csv"));
        scripted.answerInteger(25);
        // A false answer to openUrl plays a desktop that could not open the link.
        scripted.answerUrl(false);

        QCOMPARE(prompts().message(nullptr, {QMessageBox::Question, "t", "x", QMessageBox::Yes | QMessageBox::No,
                                             QMessageBox::No}),
                 QMessageBox::Yes);
        Prompts::FileRequest save;
        save.mode = Prompts::FileRequest::Save;
        save.title = QStringLiteral("Save");
        QCOMPARE(prompts().chooseFile(nullptr, save), QStringLiteral("/tmp/x.csv"));
        Prompts::IntegerRequest delay;
        delay.maximum = 100;
        QCOMPARE(prompts().askInteger(nullptr, delay), std::optional<int>(25));
        QVERIFY(!prompts().openUrl(QUrl(QStringLiteral("mailto:a@b"))));
        // All four queued answers were used, so no request went without one.
        QCOMPARE(scripted.unanswered, 0);

        // Nothing queued: the user cancels.
        prompts().warning(nullptr, QStringLiteral("Voltaris"), QStringLiteral("careful"));
        // An unanswered file request gives an empty string; an unanswered item request gives
        // nullopt.
        QCOMPARE(prompts().chooseFile(nullptr, {}), QString());
        QCOMPARE(prompts().chooseItem(nullptr, {}), std::nullopt);
        QCOMPARE(scripted.unanswered, 3);

        // The question and the warning, in that order.
        QCOMPARE(scripted.messages.size(), 2);
        QCOMPARE(scripted.messages.at(1).icon, QMessageBox::Warning);
        QCOMPARE(scripted.messages.at(1).buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(scripted.fileRequests.constFirst().title, QStringLiteral("Save"));
        QCOMPARE(scripted.urls.constFirst(), QUrl(QStringLiteral("mailto:a@b")));
    }

    void scriptedPromptsUninstallThemselves()
    {
        // The prompts in use while no scripted set is alive.
        Prompts *qtPrompts = &prompts();
        {
            ScriptedPrompts scripted;
            // Constructing a scripted set makes it the one prompts() returns.
            QCOMPARE(&prompts(), static_cast<Prompts *>(&scripted));
        }
        QCOMPARE(&prompts(), qtPrompts);

        // A new set replacing an older one keeps its place when the older ends.
        auto first = std::make_unique<ScriptedPrompts>();
        // The new set is built, and so installs itself, before the old one is destroyed. The old
        // one's destructor must leave the newer installation in place.
        first = std::make_unique<ScriptedPrompts>();
        QCOMPARE(&prompts(), static_cast<Prompts *>(first.get()));
        // Ending the newer set brings back the Qt prompts, not the set that has already ended.
        first.reset();
        QCOMPARE(&prompts(), qtPrompts);
    }

    void screenshotSaved()
    {
        // The label is never shown; the saved image still has the 120×30 size given here. An empty
        // path means saving failed.
        QLabel label(QStringLiteral("Voltaris"));
        label.resize(120, 30);
        const QString path = saveScreenshot(&label, QStringLiteral("harness-label"));
        QVERIFY(!path.isEmpty());
        QCOMPARE(QImage(path).size(), QSize(120, 30));
    }
};

VOLTARIS_TEST_MAIN("prompts", TestPrompts)
#include "tst_prompts.moc"
