/*
 * Tests how model_eeprom_root mirrors EEPROM groups as a two-column item tree: one top item per
 * group, one register row per byte cell, and one field row per bit field under it, with roles that
 * drive the editors. update_items copies byte values from the records into item texts and roles;
 * update_model goes the other way and writes each field's DecodingIndexRole back into the bits of
 * its byte. Both take -1 to visit everything, or an index to limit the pass. Tests read fixtures
 * through the shared support helpers, or build a one-field group in place with groupWithField, and
 * then compare texts, roles and bytes.
 */
#include "testregistry.h"
#include "eeprom_test_support.h"
#include "templates/item_roles.h"

using namespace EepromTest;

namespace {

// Field rows of page_model.xml, register row 0 (row key 0, byte 0).
enum PageField { Level, Mode, En, Lock };

QStandardItem *fieldValueItem(model_eeprom_root &model, int registerRow, int field)
{
    // Returns column 1 (the value) of one field row under register row registerRow of group 0;
    // column 0 of the same row holds the field's name.
    return model.item(0)->child(registerRow)->child(field, 1);
}

// A one-field group whose field the test shapes freely.
EEPROM_GROUP_t *groupWithField(const QMap<int, QString> &decodings, uchar value, bool disabled = false)
{
    EEPROM_GROUP_t *group = makeGroup("G", {1});
    // The test reshapes field 0 of cell (0, 0): it gets a width of 3 bits so values 0 to 7 fit,
    // and the cell value is set directly on the record.
    EEPROM_CELL_t *cell = group->cell(0, 0);
    EEPROM_FIELD_t *field = cell->fields.value(0);
    field->size = 3;
    field->decodings = decodings;
    field->disabled = disabled;
    field->description = "tip";
    cell->value = value;
    return group;
}

using Decodings = QMap<int, QString>;

} // namespace

class EepromTreeTest : public QObject
{
    Q_OBJECT

private slots:
    void buildsRowsPerCell();
    void registerRowTexts();
    void fieldTexts_data();
    void fieldTexts();
    void fieldRoles();
    void rolesFollowTemplateCodes();
    void disabledFieldRow();
    void fieldWidthRole_data();
    void fieldWidthRole();
    void decodingIndexConventions_data();
    void decodingIndexConventions();
    void updateModel_data();
    void updateModel();
    void updateModelVisitsOnlyTheGivenRow();
    void updateItemsVisitsOnlyTheGivenGroup();
    void clearItemsEmptiesTheModel();
    void worksWithEmptyTemplates();
    void worksWithShortTemplates();
};

void EepromTreeTest::buildsRowsPerCell()
{
    auto model = pageModel();
    readContent(*model, "page_model.xml");

    QCOMPARE(model->columnCount(), 2);
    QCOMPARE(model->horizontalHeaderItem(1)->text(), QString("Value"));
    QCOMPARE(model->rowCount(), 2);
    QStandardItem *group = model->item(0);
    // 75 is the bold weight on Qt's 0..99 font weight scale.
    QCOMPARE(group->font().weight(), 75);
    QCOMPARE(group->foreground().color(), QColor(227, 0, 52));

    // Register rows as (row key, byte key) pairs: rows 0 and 3 each have two bytes, which gives
    // four register rows in key order.
    const QList<QPair<int, int>> keys{{0, 0}, {0, 1}, {3, 0}, {3, 1}};
    QCOMPARE(group->rowCount(), keys.size());
    for (int r = 0; r < keys.size(); ++r) {
        for (int c = 0; c < 2; ++c) {
            QStandardItem *item = group->child(r, c);
            QCOMPARE(item->data(ItemTypeRole).toInt(), int(RegisterItem));
            QCOMPARE(item->data(RowKeyRole).toInt(), keys.at(r).first);
            QCOMPARE(item->data(ByteKeyRole).toInt(), keys.at(r).second);
            QCOMPARE(item->foreground().color(), QColor(0, 93, 169));
        }
        // Only column 0 carries a check box, and it starts unchecked.
        QVERIFY(group->child(r, 0)->isCheckable());
        QCOMPARE(group->child(r, 0)->checkState(), Qt::Unchecked);
    }
    // Byte 0 of row 0 holds the four fields named by PageField; byte 1 holds one field.
    QCOMPARE(group->child(0)->rowCount(), 4);
    QCOMPARE(group->child(1)->rowCount(), 1);
    QCOMPARE(group->child(0)->child(Mode, 0)->text(), QString("MODE"));
}

void EepromTreeTest::registerRowTexts()
{
    auto model = pageModel();
    readContent(*model, "page_model.xml");
    QStandardItem *row = model->item(0)->child(3);
    // Index 3 is row key 3, byte key 1; the value column shows the byte as 0x followed by two
    // uppercase hex digits.
    QCOMPARE(row->text(), QString("Address #3 (Sec. 1)"));
    QCOMPARE(model->item(0)->child(3, 1)->text(), QString("0x00"));

    // set_byte changes only the record; the item text keeps the old value until update_items runs.
    model->set_byte(0, 3, 1, 0xA5);
    model->update_items(-1);
    QCOMPARE(model->item(0)->child(3, 1)->text(), QString("0xA5"));
}

void EepromTreeTest::fieldTexts_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");

    // As these cases show, byte 0 packs Level in bits 0-2, Mode in bits 3-5, En in bit 6 and Lock
    // in bit 7: 0x28 >> 3 = 5, so Mode shows its decoding for 5, while Level reads 0x28 & 7 = 0.
    QTest::newRow("decoded value") << 0x28 << int(Mode) << "0x5 - eco" << 5;
    QTest::newRow("plain value") << 0x2D << int(Level) << "5" << 5;
    QTest::newRow("plain zero") << 0x28 << int(Level) << "0" << 0;
    QTest::newRow("one bit decoded") << 0x40 << int(En) << "0x1 - enabled" << 1;
    QTest::newRow("top bit") << 0x80 << int(Lock) << "1" << 1;
}

void EepromTreeTest::fieldTexts()
{
    QFETCH(int, byte);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(int, index);

    auto model = pageModel();
    readContent(*model, "page_model.xml");
    model->set_byte(0, 0, 0, uchar(byte));
    model->update_items(-1);
    QCOMPARE(fieldValueItem(*model, 0, field)->text(), text);
    QCOMPARE(fieldValueItem(*model, 0, field)->data(DecodingIndexRole).toInt(), index);
}

void EepromTreeTest::fieldRoles()
{
    auto model = pageModel();
    readContent(*model, "page_model.xml");

    QStandardItem *mode = fieldValueItem(*model, 0, Mode);
    QCOMPARE(mode->data(ItemTypeRole).toInt(), int(FieldItem));
    // DecodingTextsRole holds the texts by index, and DecodingValuesRole holds the value each
    // index stands for, here 0 to 7.
    QCOMPARE(mode->data(DecodingTextsRole).toStringList().value(5), QString("0x5 - eco"));
    QCOMPARE(mode->data(DecodingValuesRole).toList(),
             (QVariantList{0, 1, 2, 3, 4, 5, 6, 7}));
    QCOMPARE(mode->data(FieldDisabledRole).toBool(), false);
    QCOMPARE(mode->data(FieldEditableRole).toBool(), true);
    QCOMPARE(mode->toolTip(), QString("operating mode"));
    QCOMPARE(mode->data(EditorKindRole).toInt(), int(ComboEditor));
    QCOMPARE(fieldValueItem(*model, 0, Level)->data(EditorKindRole).toInt(), int(SpinEditor));
    // Lock, which the updateModel cases show is not cached, gets no editor kind at all.
    QVERIFY(!fieldValueItem(*model, 0, Lock)->data(EditorKindRole).isValid());

    QStandardItem *name = model->item(0)->child(0)->child(Mode, 0);
    // The name column carries the editor kind but neither the item type nor the tool tip.
    QVERIFY(!name->data(ItemTypeRole).isValid());
    QVERIFY(name->toolTip().isEmpty());
    QCOMPARE(name->data(EditorKindRole).toInt(), int(ComboEditor));
}

// Code 277 brings the tool tip alone; 279 brings the editor roles.
void EepromTreeTest::rolesFollowTemplateCodes()
{
    model_eeprom_root model({"A", "B"}, {"{{256}}"}, {"{{266}}", "{{268}}"}, {"raw {{277}}", "{{278}}"});
    readContent(model, "page_model.xml");
    QStandardItem *raw = model.item(0)->child(0)->child(Mode, 0);
    // Only the placeholder in the template is replaced, here by 0; the literal "raw " stays as
    // written.
    QCOMPARE(raw->text(), QString("raw 0"));
    QCOMPARE(raw->toolTip(), QString("operating mode"));
    QVERIFY(!raw->data(ItemTypeRole).isValid());
    QVERIFY(!raw->data(DecodingIndexRole).isValid());
}

void EepromTreeTest::disabledFieldRow()
{
    auto model = pageModel();
    model->insert_group(0, groupWithField({}, 0, true));
    QStandardItem *value = fieldValueItem(*model, 0, 0);
    QVERIFY(!value->isEnabled());
    QCOMPARE(value->data(FieldDisabledRole).toBool(), true);
}

void EepromTreeTest::fieldWidthRole_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("width");

    QTest::newRow("low bits") << 0 << 3 << 3;
    QTest::newRow("whole byte") << 0 << 8 << 8;
    QTest::newRow("one bit at the top") << 7 << 1 << 1;
    // A field at position 6 with size 3 has only bits 6 and 7 inside the byte, so its width is 2.
    QTest::newRow("cut at the byte's top") << 6 << 3 << 2;
    // A start past bit 7, a size over 8 or a size of 0 all give width 0.
    QTest::newRow("beyond the byte") << 8 << 2 << 0;
    QTest::newRow("wider than a byte") << 0 << 9 << 0;
    QTest::newRow("no bits") << 3 << 0 << 0;
}

// The editor's value range comes from the bits a field really holds, so a
// value it cannot hold is never offered.
void EepromTreeTest::fieldWidthRole()
{
    QFETCH(int, position);
    QFETCH(int, size);
    QFETCH(int, width);

    auto model = pageModel();
    EEPROM_GROUP_t *group = makeGroup("G", {1});
    EEPROM_FIELD_t *field = group->cell(0, 0)->fields.value(0);
    field->position = quint8(position);
    field->size = quint8(size);
    model->insert_group(0, group);
    QCOMPARE(fieldValueItem(*model, 0, 0)->data(FieldWidthRole).toInt(), width);
}

// Building a row and refreshing it mark a value without a decoding differently.
void EepromTreeTest::decodingIndexConventions_data()
{
    QTest::addColumn<Decodings>("decodings");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("built");
    QTest::addColumn<int>("updated");

    const Decodings some{{1, "one"}, {4, "four"}};
    // With keys {1, 4}, value 4 sits at index 1. Value 3 is unlisted and reads -1 after building
    // but 255 after a refresh. Without decodings the index is 0 after building and then the value
    // itself, 6.
    QTest::newRow("listed value") << some << 4 << 1 << 1;
    QTest::newRow("unlisted value") << some << 3 << -1 << 255;
    QTest::newRow("no decodings") << Decodings() << 6 << 0 << 6;
}

void EepromTreeTest::decodingIndexConventions()
{
    QFETCH(Decodings, decodings);
    QFETCH(int, value);
    QFETCH(int, built);
    QFETCH(int, updated);

    auto model = pageModel();
    model->insert_group(0, groupWithField(decodings, uchar(value)));
    QStandardItem *item = fieldValueItem(*model, 0, 0);
    QCOMPARE(item->data(DecodingIndexRole).toInt(), built);
    model->update_items(-1);
    QCOMPARE(item->data(DecodingIndexRole).toInt(), updated);
    // The text is the decoding for the value, or the plain number when the value has none.
    QCOMPARE(item->text(), decodings.value(value, QString::number(value)));
}

void EepromTreeTest::updateModel_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");

    // 0xFF with Mode set to index 2 clears bits 3-5 and writes 010 there: 0xC7 | 0x10 = 0xD7.
    QTest::newRow("combo, third entry") << 0xFF << int(Mode) << 2 << 0xD7;
    // Level is 3 bits wide, so 9 & 7 = 1 is stored, and -1 becomes 7.
    QTest::newRow("spin value cut to width") << 0x00 << int(Level) << 9 << 0x01;
    QTest::newRow("spin negative value") << 0x00 << int(Level) << -1 << 0x07;
    QTest::newRow("one-bit combo") << 0xFF << int(En) << 0 << 0xBF;
    // Lock is not cached, so index 0 leaves its bit set.
    QTest::newRow("not cached keeps its bit") << 0x80 << int(Lock) << 0 << 0x80;
    // A negative index, an index past the list and the unlisted marker 255 all leave the byte
    // unchanged.
    QTest::newRow("negative combo index") << 0xFF << int(Mode) << -1 << 0xFF;
    QTest::newRow("combo index past the list") << 0x00 << int(Mode) << 8 << 0x00;
    QTest::newRow("unlisted marker") << 0x18 << int(Mode) << 255 << 0x18;
}

// The other fields of the byte carry the indexes of their current values, so
// only the edited field may change bits.
void EepromTreeTest::updateModel()
{
    QFETCH(int, start);
    QFETCH(int, field);
    QFETCH(int, index);
    QFETCH(int, expected);

    auto model = pageModel();
    readContent(*model, "page_model.xml");
    model->set_byte(0, 0, 0, uchar(start));
    // Byte 1 is set to 0x5A and checked afterwards, which shows that update_model writes only the
    // edited byte.
    model->set_byte(0, 0, 1, 0x5A);
    // This refresh puts into every field item the index of its current value before one field is
    // edited.
    model->update_items(-1);

    fieldValueItem(*model, 0, field)->setData(index, DecodingIndexRole);
    model->update_model(-1, -1);

    QCOMPARE(int(model->get_byte(0, 0, 0)), expected);
    QCOMPARE(int(model->get_byte(0, 0, 1)), 0x5A);
    QCOMPARE(model->item(0)->child(0, 1)->text(), byteText(expected));
}

void EepromTreeTest::updateModelVisitsOnlyTheGivenRow()
{
    auto model = pageModel();
    readContent(*model, "page_model.xml");
    fieldValueItem(*model, 0, Mode)->setData(7, DecodingIndexRole);
    fieldValueItem(*model, 2, 0)->setData(0x42, DecodingIndexRole);

    // update_model(0, 2) visits only register row 2 of group 0, which is byte 0 of row 3. The Mode
    // edit under register row 0 is therefore not written, and the byte stays 0x00.
    model->update_model(0, 2);
    QCOMPARE(int(model->get_byte(0, 0, 0)), 0x00);
    QCOMPARE(int(model->get_byte(0, 3, 0)), 0x42);

    // Neither a register row index nor a group index past the end writes anything.
    model->update_model(0, 9);
    model->update_model(5, -1);
    QCOMPARE(int(model->get_byte(0, 0, 0)), 0x00);
}

void EepromTreeTest::updateItemsVisitsOnlyTheGivenGroup()
{
    auto model = pageModel();
    readContent(*model, "page_model.xml");
    model->set_byte(0, 3, 0, 0x11);
    model->set_byte(1, 5, 0, 0x22);

    // Group index 2 does not exist, so this pass changes no text, although both bytes have been
    // set.
    model->update_items(2);
    QCOMPARE(model->item(0)->child(2, 1)->text(), QString("0x00"));
    QCOMPARE(model->item(1)->child(0, 1)->text(), QString("0x00"));

    // Only group 1 is refreshed; group 0 still shows 0x00 for its changed byte.
    model->update_items(1);
    QCOMPARE(model->item(0)->child(2, 1)->text(), QString("0x00"));
    QCOMPARE(model->item(1)->child(0, 1)->text(), QString("0x22"));
}

void EepromTreeTest::clearItemsEmptiesTheModel()
{
    auto model = pageModel();
    addGroups(*model, {{1}, {2}, {3}});
    QCOMPARE(model->rowCount(), 3);
    model->clear_items();
    QCOMPARE(model->get_group_count(), 0);
    QCOMPARE(model->rowCount(), 0);
    // clear_items empties the check box maps together with the groups and rows.
    QCOMPARE(model->get_checkbox_maps().size(), 0);
}

// The console keeps only the records: no items, and nothing may fail.
void EepromTreeTest::worksWithEmptyTemplates()
{
    // bareModel gets empty templates, so the records are kept with no items built at all.
    auto model = bareModel();
    readContent(*model, "page_model.xml");
    QCOMPARE(model->get_group_count(), 2);
    // Row 3 of group 0 has two bytes, as in the tree built with templates.
    QCOMPARE(model->get_row_size(0, 3), 2);
    QVERIFY(model->get_checkbox_maps().isEmpty());

    model->set_byte(0, 0, 0, 0x3C);
    model->update_model(-1, -1);
    model->update_items(-1);
    QCOMPARE(int(model->get_byte(0, 0, 0)), 0x3C);
    // clear_values resets the byte values in the records to zero.
    model->clear_values();
    QCOMPARE(int(model->get_byte(0, 0, 0)), 0);
}

void EepromTreeTest::worksWithShortTemplates()
{
    // There are fewer templates than the fixture has fields, and building and refreshing must
    // still succeed.
    model_eeprom_root model({"A", "B"}, {"{{256}}"}, {"{{266}}"}, {"{{278}}"});
    readContent(model, "page_model.xml");
    model.set_byte(0, 0, 0, 0x3C);
    model.update_model(-1, -1);
    model.update_items(-1);
    QCOMPARE(int(model.get_byte(0, 0, 0)), 0x3C);
    QCOMPARE(model.item(0)->child(0, 0)->text(), QString("0"));
    QCOMPARE(model.get_checkbox_maps().size(), 5);
}

VOLTARIS_TEST_GUILESS_MAIN("tree", EepromTreeTest)
#include "tst_tree.moc"
