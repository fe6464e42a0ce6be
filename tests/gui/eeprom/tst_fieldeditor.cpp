// Editing a field's value in the tree: which rows get an editor, what a
// combo box and a spin box commit, and that an edit changes only the edited
// field's bits. The shipped chips' descriptions provide the fields; a plain
// item model stands for the LIN views, which name no field width.

#include "testregistry.h"
#include "eeprompagebench.h"
#include "screenshot.h"

#include "eeprom/model_delegate.h"
#include "eeprom/model_eeprom_root.h"
#include "eeprom/qteepromwidget.h"
#include "eeprom/view_eeprom.h"
#include "interfaces/startoptions.h"
#include "templates/item_roles.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

// A field row of a plain model, as a LIN view shows it.
QStandardItem *plainField(int kind, const QStringList &texts = {}, const QVariantList &values = {})
{
    // The item is returned without an owner; each test hands it to QStandardItemModel::setItem,
    // which takes it over. The decoding index starts at 0, so a combo box opens on its first entry
    // and a spin box at zero unless the test sets another index, as spinWithoutWidthCoversAByte
    // does with 200.
    auto *item = new QStandardItem;
    item->setData(FieldItem, ItemTypeRole);
    item->setData(true, FieldEditableRole);
    item->setData(kind, EditorKindRole);
    item->setData(texts, DecodingTextsRole);
    item->setData(values, DecodingValuesRole);
    item->setData(0, DecodingIndexRole);
    return item;
}

} // namespace

// Qt Test runs each private slot as a test function. initTestCase builds the bench once for the
// whole run. cleanup drops the page after every function, so each test that needs the tree builds
// its own page through showPage. The plain-model tests use no page at all.
class TestFieldEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void noEditorOutsideEditableFields_data();
    void noEditorOutsideEditableFields();
    void comboCommitsOnChoice();
    void comboClosedWithoutChoiceCommitsNothing_data();
    void comboClosedWithoutChoiceCommitsNothing();
    void spinStopsAtTheFieldsTop_data();
    void spinStopsAtTheFieldsTop();

    void spinWithoutWidthCoversAByte();
    void comboEntryData_data();
    void comboEntryData();
    void editorGeometry_data();
    void editorGeometry();
    void rowHeight();

    void screenshotWhileEditing();

private:
    void showPage(const QString &file, bool makerAccess = false);
    QWidget *openEditor(const QModelIndex &index);
    void setRegisterByte(const QModelIndex &field, uchar value);
    uchar registerByte(const QModelIndex &field) const;
    QString registerText(const QModelIndex &field) const;
    // This yields null if the view carries a delegate of another class, so the signal spies below
    // rely on view_eeprom installing a model_delegate.
    model_delegate *delegate() const { return qobject_cast<model_delegate *>(view->itemDelegate()); }

    // model and view point into page and are only valid between a showPage call and the next
    // cleanup.
    std::unique_ptr<EepromPageBench> bench;
    // Each page gets this object's address. Members are destroyed in reverse order of declaration,
    // so page goes before options.
    StartOptions options;
    std::unique_ptr<QtEEPROMWidget> page;
    model_eeprom_root *model = nullptr;
    view_eeprom *view = nullptr;
};

void TestFieldEditor::initTestCase()
{
    bench = std::make_unique<EepromPageBench>();
}

void TestFieldEditor::cleanup()
{
    page.reset();
}

void TestFieldEditor::showPage(const QString &file, bool makerAccess)
{
    // Building a new widget replaces any earlier page and so invalidates the old model and view
    // pointers, which are read again at once.
    page = std::make_unique<QtEEPROMWidget>(&options);
    model = EepromPageBench::model(*page);
    view = EepromPageBench::view(*page);
    QVERIFY(page->apply_mapping(EepromPageBench::description(requireShippedChip(file), makerAccess)));
    page->resize(650, 740);
    page->show();
    // The window must be active so that key clicks reach the editors and the focus change in
    // comboClosedWithoutChoiceCommitsNothing really takes focus from the combo box.
    QApplication::setActiveWindow(page.get());
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
}

// As a user does: a double click on the cell (QTest's double click lacks the first click).
QWidget *TestFieldEditor::openEditor(const QModelIndex &index)
{
    // Without the scroll, a row below the visible area would give a rectangle outside the viewport
    // and the clicks would miss the cell.
    view->scrollTo(index);
    const QPoint centre = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
    // This is null when no editor opened, so a caller's qobject_cast also gives null and its
    // QVERIFY fails.
    return view->indexWidget(index);
}

// The register record behind a field row: its row and byte keys are on the parent row.
void TestFieldEditor::setRegisterByte(const QModelIndex &field, uchar value)
{
    const QModelIndex row = field.parent();
    // The uchar casts keep only the low eight bits of each key. The refresh makes the field rows
    // decode the new byte before an editor is opened on them.
    model->set_byte(0, uchar(row.data(RowKeyRole).toInt()), uchar(row.data(ByteKeyRole).toInt()), value);
    model->update_items(-1);
}

uchar TestFieldEditor::registerByte(const QModelIndex &field) const
{
    const QModelIndex row = field.parent();
    // This reads back the same record that setRegisterByte writes, so a test can see which bits an
    // edit changed.
    return model->get_byte(0, uchar(row.data(RowKeyRole).toInt()), uchar(row.data(ByteKeyRole).toInt()));
}

QString TestFieldEditor::registerText(const QModelIndex &field) const
{
    // Column 1 of the register row shows the whole byte as text, such as "0xD5".
    return field.parent().siblingAtColumn(1).data().toString();
}

void TestFieldEditor::noEditorOutsideEditableFields_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("group row") << "group";
    QTest::newRow("register row name") << "register name";
    QTest::newRow("register row value") << "register value";
    QTest::newRow("field name") << "field name";
    QTest::newRow("field the user may not set") << "not cached";
    QTest::newRow("field marked not editable") << "not editable";
}

void TestFieldEditor::noEditorOutsideEditableFields()
{
    QFETCH(QString, what);
    showPage("pluginKVR2745_2");
    // The group is the first top-level row, and the register row checked here is its second child.
    const QModelIndex group = model->index(0, 0);
    const QModelIndex registerRow = model->index(1, 0, group);
    QModelIndex target;
    if (what == "group")
        target = group;
    else if (what == "register name")
        target = registerRow;
    else if (what == "register value")
        target = registerRow.siblingAtColumn(1);
    else if (what == "field name")
        target = EepromPageBench::fieldIndex(*model, "RX", 0);
    else if (what == "not cached")
        target = EepromPageBench::fieldIndex(*model, "Reserved", 1);
    else
        target = EepromPageBench::fieldIndex(*model, "RX", 1);
    // RX's value cell does get a spin box in spinStopsAtTheFieldsTop, so here only this role
    // change can keep the editor shut.
    if (what == "not editable")
        model->setData(target, false, FieldEditableRole);

    openEditor(target);
    QVERIFY(!view->indexWidget(target));
    // Searching for any combo or spin box under the view also catches an editor that opened on
    // some other cell than the target.
    QVERIFY(view->findChildren<QComboBox *>().isEmpty());
    QVERIFY(view->findChildren<QSpinBox *>().isEmpty());
}

void TestFieldEditor::comboCommitsOnChoice()
{
    showPage("pluginKVR2760");
    const QModelIndex cfg = EepromPageBench::fieldIndex(*model, "NVM-CFG", 1);
    // The value 0x55 has bit 7 clear, which matches the combo box opening on entry 0.
    setRegisterByte(cfg, 0x55);
    auto *combo = qobject_cast<QComboBox *>(openEditor(cfg));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->currentIndex(), 0);
    QSignalSpy updated(delegate(), &model_delegate::fieldDataUpdated);

    // The arrow key chooses entry 1, and the field commits at once without waiting for the editor
    // to close.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(updated.size(), 1);
    QCOMPARE(updated.at(0), (QVariantList{-1, -1}));
    QCOMPARE(cfg.data(DecodingIndexRole).toInt(), 1);
    // The name cell in column 0 carries the same decoding index as the value cell that was edited.
    QCOMPARE(cfg.siblingAtColumn(0).data(DecodingIndexRole).toInt(), 1);
    // 0x55 becomes 0xD5, and the two differ only in bit 7, so the seven bits outside the field
    // survive the edit.
    QCOMPARE(int(registerByte(cfg)), 0xD5);
    QCOMPARE(registerText(cfg), QStringLiteral("0xD5"));

    // Return closes the editor after a choice has been made. The count staying at 1 shows that
    // closing does not commit a second time.
    QTest::keyClick(combo, Qt::Key_Return);
    QTRY_VERIFY(!view->indexWidget(cfg));
    QCOMPARE(updated.size(), 1);
    QCOMPARE(int(registerByte(cfg)), 0xD5);
}

void TestFieldEditor::comboClosedWithoutChoiceCommitsNothing_data()
{
    QTest::addColumn<QString>("close");
    QTest::newRow("Return") << "return";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("another row becomes current") << "current";
    QTest::newRow("focus moves away") << "focus";
}

// Qt commits an editor also when it closes or loses focus; a combo box that
// shows another entry without the user choosing it must not change the field.
void TestFieldEditor::comboClosedWithoutChoiceCommitsNothing()
{
    QFETCH(QString, close);
    showPage("pluginKVR2760");
    const QModelIndex vset = EepromPageBench::fieldIndex(*model, "NVM-VSET", 1);
    setRegisterByte(vset, 0x95);
    // The decoded text is recorded before any editing, so the final check compares against what
    // the row showed at the start.
    const QString shown = vset.data().toString();
    auto *combo = qobject_cast<QComboBox *>(openEditor(vset));
    QVERIFY(combo);
    // Setting the entry from code is not a user's choice. The spy is attached after this step, so
    // its count judges only the closing. The byte and text checks at the end would still catch a
    // change made here.
    combo->setCurrentIndex(5);
    QSignalSpy updated(delegate(), &model_delegate::fieldDataUpdated);

    if (close == "return")
        QTest::keyClick(combo, Qt::Key_Return);
    else if (close == "escape")
        QTest::keyClick(combo, Qt::Key_Escape);
    else if (close == "current")
        view->setCurrentIndex(model->index(0, 0));
    else
        page->findChild<QPushButton *>(QStringLiteral("pushButton_SelectNone"))->setFocus();
    // The editor can close through the event loop rather than at once, hence the retrying check.
    QTRY_VERIFY(!view->indexWidget(vset));

    QCOMPARE(updated.size(), 0);
    QCOMPARE(int(registerByte(vset)), 0x95);
    QCOMPARE(vset.data().toString(), shown);
    QCOMPARE(registerText(vset), QStringLiteral("0x95"));
}

void TestFieldEditor::spinStopsAtTheFieldsTop_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("makerAccess");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");

    // In each row the field's bits start at zero and the other bits are set. For the 2-bit case,
    // 0xA8 ends in binary 00, and setting it to 3 gives 0xAB. For SUPP, setting the low three bits
    // gives 0xAF. For RX, 0xC0 becomes 0xFF, which leaves the two top 1-bit fields at 1.
    QTest::newRow("2-bit field") << "pluginKVR2745_2" << true << "IEXC_TRIM[1:0]" << 3 << 0xA8 << 0xAB;
    QTest::newRow("3-bit field beside a 5-bit one") << "pluginKVR2730" << false << "SUPP[2:0]" << 7
                                                     << 0xA8 << 0xAF;
    QTest::newRow("6-bit field beside two 1-bit ones") << "pluginKVR2745_2" << false << "RX" << 63
                                                        << 0xC0 << 0xFF;
}

// A value the field cannot hold is refused by the editor, not cut afterwards.
void TestFieldEditor::spinStopsAtTheFieldsTop()
{
    QFETCH(QString, file);
    QFETCH(bool, makerAccess);
    QFETCH(QString, field);
    QFETCH(int, top);
    QFETCH(int, before);
    QFETCH(int, after);

    showPage(file, makerAccess);
    const QModelIndex edited = EepromPageBench::fieldIndex(*model, field, 1);
    setRegisterByte(edited, uchar(before));
    auto *spin = qobject_cast<QSpinBox *>(openEditor(edited));
    QVERIFY(spin);
    QCOMPARE(spin->minimum(), 0);
    QCOMPARE(spin->maximum(), top);

    // Typing top + 1 over the selected text, for example "64" for RX, must be refused while it is
    // typed.
    spin->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(spin, QString::number(top + 1));
    QVERIFY2(spin->value() <= top, qPrintable(spin->text()));
    // This is one more Up press than the range needs. A spin box that wrapped around or went past
    // the top would fail the next check.
    for (int step = 0; step <= top; ++step)
        QTest::keyClick(spin, Qt::Key_Up);
    QCOMPARE(spin->value(), top);

    QSignalSpy updated(delegate(), &model_delegate::fieldDataUpdated);
    QTest::keyClick(spin, Qt::Key_Return);
    QTRY_VERIFY(!view->indexWidget(edited));
    QCOMPARE(updated.size(), 1);
    QCOMPARE(int(registerByte(edited)), after);
    // The field's value cell shows the committed value in decimal, not the byte's hex text.
    QCOMPARE(edited.data().toString(), QString::number(top));
}

// The LIN views name no width: a spin box there covers a byte.
void TestFieldEditor::spinWithoutWidthCoversAByte()
{
    QStandardItemModel plain(1, 1);
    plain.setItem(0, 0, plainField(SpinEditor));
    // 200 fits within a byte but is above every narrow field's top, so the maximum comes from the
    // missing width and not from the value.
    plain.setData(plain.index(0, 0), 200, DecodingIndexRole);
    model_delegate fieldEditor;
    QWidget parent;
    // The editor gets a parent but is also owned by the unique_ptr. Being declared after parent,
    // it is destroyed first and leaves its parent, so it is not deleted twice.
    std::unique_ptr<QWidget> editor(fieldEditor.createEditor(&parent, {}, plain.index(0, 0)));
    auto *spin = qobject_cast<QSpinBox *>(editor.get());
    QVERIFY(spin);
    // setEditorData loads the decoding index into the spin box's value.
    fieldEditor.setEditorData(spin, plain.index(0, 0));
    QCOMPARE(spin->minimum(), 0);
    QCOMPARE(spin->maximum(), 255);
    QCOMPARE(spin->value(), 200);
}

void TestFieldEditor::comboEntryData_data()
{
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QVariantList>("data");
    QTest::newRow("values for every text") << QVariantList{4, 7, 9} << QVariantList{4, 7, 9};
    // With three texts and only two values, the third entry's data is its position: {0, 1} becomes
    // {0, 1, 2}.
    QTest::newRow("a text without a value takes its position") << QVariantList{0, 1} << QVariantList{0, 1, 2};
}

void TestFieldEditor::comboEntryData()
{
    QFETCH(QVariantList, values);
    QFETCH(QVariantList, data);
    QStandardItemModel plain(1, 1);
    plain.setItem(0, 0, plainField(ComboEditor, {"low", "mid", "high"}, values));
    model_delegate fieldEditor;
    QWidget parent;
    std::unique_ptr<QWidget> editor(fieldEditor.createEditor(&parent, {}, plain.index(0, 0)));
    auto *combo = qobject_cast<QComboBox *>(editor.get());
    QVERIFY(combo);
    QVariantList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemData(i);
    QCOMPARE(entries, data);
    // A missing value changes only the entry's data; its text stays as given.
    QCOMPARE(combo->itemText(2), QStringLiteral("high"));
}

void TestFieldEditor::editorGeometry_data()
{
    QTest::addColumn<QRect>("cell");
    QTest::addColumn<QRect>("editor");
    // The left edge, top and height are kept. Only a cell as narrow as 150 is widened, to 200,
    // while a 300-wide cell keeps its width.
    QTest::newRow("narrow cell widened to the right") << QRect(40, 30, 150, 15) << QRect(40, 30, 200, 15);
    QTest::newRow("wide cell") << QRect(40, 30, 300, 15) << QRect(40, 30, 300, 15);
}

void TestFieldEditor::editorGeometry()
{
    QFETCH(QRect, cell);
    QFETCH(QRect, editor);
    model_delegate fieldEditor;
    QWidget placed;
    QStyleOptionViewItem option;
    option.rect = cell;
    // The index is invalid, so the expected geometry can come only from option.rect.
    fieldEditor.updateEditorGeometry(&placed, option, QModelIndex());
    QCOMPARE(placed.geometry(), editor);
}

void TestFieldEditor::rowHeight()
{
    QStandardItemModel plain(1, 1);
    plain.setItem(0, 0, new QStandardItem(QStringLiteral("A rather long text that is wider than high")));
    model_delegate fieldEditor;
    QStyleOptionViewItem option;
    // sizeHint measures the text with this font. The height is still expected to be 15, while the
    // width follows the long text past 100.
    option.font = QApplication::font();
    const QSize hint = fieldEditor.sizeHint(option, plain.index(0, 0));
    QCOMPARE(hint.height(), 15);
    QVERIFY(hint.width() > 100);
}

// For a person to look at: values from the chip image, some rows checked,
// one field being edited.
void TestFieldEditor::screenshotWhileEditing()
{
    const ShippedChip &chip = requireShippedChip("pluginKVR2760");
    showPage(chip.plugin.file);
    for (int row = 0; row < chip.emulated.image.size(); ++row) {
        // Each image entry holds 16 bits: the low byte goes to byte key 0 and the high byte to key
        // 1. For example, 0x1234 gives 0x34 and 0x12.
        model->set_byte(0, uchar(row), 0, uchar(chip.emulated.image.at(row)));
        model->set_byte(0, uchar(row), 1, uchar(chip.emulated.image.at(row) >> 8));
    }
    model->update_items(-1);
    QStandardItem *group = model->item(0);
    // Space toggles each row's check box in turn, and the check on row 4 confirms that the last
    // toggle took effect.
    for (int row : {0, 1, 4}) {
        view->setCurrentIndex(group->child(row, 0)->index());
        QTest::keyClick(view, Qt::Key_Space);
    }
    QCOMPARE(group->child(4, 0)->checkState(), Qt::Checked);
    QVERIFY(openEditor(EepromPageBench::fieldIndex(*model, "NVM-VSET", 1)));
    // A non-empty result is taken to mean that the image was written.
    QVERIFY(!saveScreenshot(page.get(), QStringLiteral("eeprom-page-kvr2760-editing")).isEmpty());
}

// The moc include that follows is needed because the Q_OBJECT class is declared in this .cpp file.
VOLTARIS_TEST_MAIN("fieldeditor", TestFieldEditor)
#include "tst_fieldeditor.moc"
