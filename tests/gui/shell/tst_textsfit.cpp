// The texts whose widgets the forms size for narrower fonts show whole with
// the desktop's fonts, in the windows the program builds at their default
// sizes: the EEPROM page's selection buttons, the about box's plug-in tables,
// the terms page's texts and the main window's status after a load.

#include "testregistry.h"
#include "chiprows.h"
#include "findpart.h"
#include "mainwindowbench.h"

#include "dialogs/qtabout.h"
#include "dialogs/qtterms.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTextEdit>
#include <QToolBox>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// The chip whose device has the longest name: the status after its load is the longest.
const ShippedChip &longestNamedChip()
{
    const QList<ShippedChip> &chips = shippedChips();
    return *std::max_element(chips.begin(), chips.end(), [](const ShippedChip &one, const ShippedChip &other) {
        return one.plugin.longname.size() < other.plugin.longname.size();
    });
}

QString describe(const QSize &size)
{
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

// What of a button's text lies outside the frame its style draws it in.
QString buttonCut(const QPushButton &button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QSize room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).size();
    const QSize text = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
    if (text.width() <= room.width() && text.height() <= room.height())
        return QString();
    return QStringLiteral("text %1 in %2").arg(describe(text), describe(room));
}

// A label that wraps words may only break where its text does.
QString labelCut(const QLabel &label)
{
    const QRect room = label.contentsRect();
    for (const QString &line : label.text().split(QLatin1Char('\n'))) {
        const int width = label.fontMetrics().horizontalAdvance(line);
        if (width > room.width())
            return QStringLiteral("\"%1\" is %2 pixels wide in %3").arg(line).arg(width).arg(room.width());
    }
    const int height = label.heightForWidth(room.width());
    if (height > room.height())
        return QStringLiteral("text %1 pixels high in %2").arg(height).arg(room.height());
    return QString();
}

// Every column as wide as its cells and header ask, all of them in view.
QString tableCut(const QTableView &table)
{
    const QAbstractItemView &items = table;
    const QHeaderView &columns = *table.horizontalHeader();
    for (int column = 0; column < columns.count(); ++column) {
        const int asked = qMax(items.sizeHintForColumn(column), columns.sectionSizeHint(column));
        if (table.columnWidth(column) < asked)
            return QStringLiteral("column %1 is %2 pixels wide for %3")
                .arg(column)
                .arg(table.columnWidth(column))
                .arg(asked);
    }
    if (columns.length() > table.viewport()->width())
        return QStringLiteral("columns %1 pixels wide in %2").arg(columns.length()).arg(table.viewport()->width());
    return QString();
}

// A text with its own line breaks keeps them: the view wraps no line and its
// contents are as wide as the widest line.
QString textViewCut(const QTextEdit &view, bool paragraphs)
{
    if (paragraphs)
        return view.lineWrapMode() == QTextEdit::WidgetWidth ? QString() : QStringLiteral("paragraphs not wrapped");
    if (view.lineWrapMode() != QTextEdit::NoWrap)
        return QStringLiteral("lines wrapped");
    const QFontMetrics metrics(view.document()->defaultFont());
    int widest = 0;
    for (const QString &line : view.toPlainText().split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    const qreal contents = view.document()->size().width();
    if (contents < widest)
        return QStringLiteral("contents %1 pixels wide for a line of %2").arg(contents).arg(widest);
    return QString();
}

// Why the widget does not show its whole text; empty when it does.
QString cutShort(const QWidget &widget, bool paragraphs)
{
    const QRect shown = widget.visibleRegion().boundingRect();
    if (shown != widget.rect())
        return QStringLiteral("only %1 of %2 shown").arg(describe(shown.size()), describe(widget.size()));
    if (const auto *button = qobject_cast<const QPushButton *>(&widget))
        return buttonCut(*button);
    if (const auto *label = qobject_cast<const QLabel *>(&widget))
        return labelCut(*label);
    if (const auto *table = qobject_cast<const QTableView *>(&widget))
        return tableCut(*table);
    if (const auto *view = qobject_cast<const QTextEdit *>(&widget))
        return textViewCut(*view, paragraphs);
    return QStringLiteral("no check for a %1").arg(QString::fromLatin1(widget.metaObject()->className()));
}

// Makes the widget's page the current one where it lies in a tool box.
void showPageOf(const QWidget &widget)
{
    for (QWidget *box = widget.parentWidget(); box; box = box->parentWidget()) {
        if (auto *pages = qobject_cast<QToolBox *>(box)) {
            for (int index = 0; index < pages->count(); ++index) {
                if (pages->widget(index)->isAncestorOf(&widget))
                    pages->setCurrentIndex(index);
            }
            return;
        }
    }
}

} // namespace

class TestTextsFit : public QObject
{
    Q_OBJECT

private:
    QWidget &window(const QString &name) const
    {
        if (name == QLatin1String("about"))
            return *about;
        if (name == QLatin1String("terms"))
            return *terms;
        return bench->window();
    }
    QAction &menuAction(const QString &name) const { return *findPart<QAction>(bench->window(), name); }
    // Shown, with its layouts done.
    static bool settle(QWidget &shown)
    {
        shown.show();
        if (!QTest::qWaitForWindowExposed(&shown))
            return false;
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
        return true;
    }

    std::unique_ptr<MainWindowBench> bench;
    QtAbout *about = nullptr;
    QtTerms *terms = nullptr;
    int statusRowHeight = 0;

private slots:
    // The chip's device loaded; the about box and the terms page opened from
    // the menu, as the program opens them.
    void initTestCase()
    {
        bench = std::make_unique<MainWindowBench>();
        statusRowHeight = findPart<QLabel>(bench->window(), QStringLiteral("label_Status"))->height();
        const ShippedChip &chip = longestNamedChip();
        QVERIFY(bench->startChip(0, chip, ChipRows::byAddress(chip.emulated.image)));
        QVERIFY(bench->select(chip));
        bench->loadMenuAction(QStringLiteral("Auto &Load"))->trigger();
        QVERIFY(bench->waitLoaded(kLoadTimeoutMs));

        menuAction(QStringLiteral("actionAbout")).trigger();
        about = bench->window().findChild<QtAbout *>();
        menuAction(QStringLiteral("actionTerms")).trigger();
        terms = bench->window().findChild<QtTerms *>();
        QVERIFY(about && terms);
    }

    void cleanupTestCase() { bench.reset(); }

    void wholeText_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<bool>("paragraphs");   // one line of text per paragraph, wrapped to the view
        QTest::newRow("EEPROM page: Select All") << "main" << "pushButton_SelectAll" << false;
        QTest::newRow("EEPROM page: Select None") << "main" << "pushButton_SelectNone" << false;
        QTest::newRow("EEPROM page: Clear All") << "main" << "pushButton_clearInput" << false;
        QTest::newRow("main window: status after a load") << "main" << "label_Status" << false;
        QTest::newRow("about: communication profiles") << "about" << "tableWidget_Profiles" << false;
        QTest::newRow("about: devices") << "about" << "tableWidget_Channels" << false;
        QTest::newRow("terms: agreement") << "terms" << "textTerms" << true;
        QTest::newRow("terms: Qt licence") << "terms" << "textQtlicense" << false;
        QTest::newRow("terms: notice") << "terms" << "textOSinfo" << true;
    }

    void wholeText()
    {
        QFETCH(QString, window);
        QFETCH(QString, widget);
        QFETCH(bool, paragraphs);
        QWidget &holder = this->window(window);
        QWidget &part = *findPart<QWidget>(holder, widget);
        showPageOf(part);
        QVERIFY(settle(holder));
        const QString cut = cutShort(part, paragraphs);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }

    // The status's two lines take no more height than the row's other columns.
    void statusRowKeepsItsHeight()
    {
        QCOMPARE(findPart<QLabel>(bench->window(), QStringLiteral("label_Status"))->height(), statusRowHeight);
    }
};

VOLTARIS_TEST_MAIN("textsfit", TestTextsFit)
#include "tst_textsfit.moc"
