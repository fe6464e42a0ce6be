// The LIN frame model: rows, texts and roles built from a description, the
// write-back of chosen field values, refreshes and resets.

#include "testregistry.h"
#include "lin/model_lin_root.h"
#include "linrecords.h"
#include "templates/item_roles.h"

#include <QSignalSpy>
#include <QStandardItem>
#include <QtTest>

namespace {

// Templates handed to both models unchanged; the expected texts below, such as "Control - 0xE9"
// and "Byte 0", are what the models make of them.
const QStringList kFrameTemplates{"{{273}}%%% - {0x{256x}}", "[{?0x{259x}}]%%%[{?0x{260x}}]"};
const QStringList kByteTemplates{"Byte {{296}}", "{0x{297x}}"};
const QStringList kRxFieldTemplates{"{{278}}", "{{279}}"};
// The field template list sets how many cells a field row gets: two for RX and five for TX.
const QStringList kTxFieldTemplates{"{{278}}", "{{279}}", "{{283}}", "{{281}}", "{{282}}"};
// Headers set each model's column count, apart from the template counts, as
// columnCountFollowsHeaders shows.
const QStringList kRxHeaders{"Field", "Value"};
const QStringList kTxHeaders{"Field", "Value", "Flags", "Min", "Max"};

// DecodingValuesRole is read back with toList(), so expected values are built as a QVariantList of
// ints to compare equal.
QVariantList intList(std::initializer_list<int> values)
{
    QVariantList list;
    for (int value : values)
        list << value;
    return list;
}

} // namespace

class TestModelLinRoot : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readDomReplacesRowsAndSignals();
    void columnCountFollowsHeaders();
    void frameRows_data();
    void frameRows();
    void byteRows();
    void fieldRows_data();
    void fieldRows();
    void updateModelWritesChosenValues();
    void updateModelGrowsRxFrame();
    void monitorModelKeepsChoice();
    void statisticsAndReset();
    void replaceAndClear();
    void ruleBreakingDescriptionStaysSafe();

private:
    model_lin_root *model(int type) const { return type == LinFrameRx ? m_rx : m_tx; }
    void keepFramesOf(const model_lin_root &model);
    QStandardItem *fieldCell(int type, int frame, int byte, int field, int column) const;

    QDomDocument m_description;
    // Both models are built and filled in init and deleted in cleanup, so every test starts from
    // freshly read frames.
    model_lin_root *m_rx = nullptr;
    model_lin_root *m_tx = nullptr;
    // Every frame record a model has used, collected so cleanup can free each one after the models
    // are gone; replaceAndClear shows the model leaves a replaced record alive.
    QList<LIN_FRAME_t *> m_records;
};

void TestModelLinRoot::init()
{
    m_description = fixtureDocument(QStringLiteral("description.xml"));
    m_rx = new model_lin_root(kRxHeaders, kFrameTemplates, kByteTemplates, kRxFieldTemplates, 0);
    m_tx = new model_lin_root(kTxHeaders, kFrameTemplates, kByteTemplates, kTxFieldTemplates, 1);
    m_rx->readDOM(m_description.documentElement(), LinFrameRx);
    m_tx->readDOM(m_description.documentElement(), LinFrameTx);
    keepFramesOf(*m_rx);
    keepFramesOf(*m_tx);
}

void TestModelLinRoot::cleanup()
{
    delete m_rx;
    delete m_tx;
    deleteFrames(m_records);
    m_records.clear();
}

void TestModelLinRoot::keepFramesOf(const model_lin_root &model)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        // The contains check keeps a record already collected from being added, and so freed,
        // twice.
        if (!m_records.contains(model.get_frame(row)))
            m_records << model.get_frame(row);
    }
}

QStandardItem *TestModelLinRoot::fieldCell(int type, int frame, int byte, int field, int column) const
{
    // Walks frame row, byte row, then field row and column with no null checks, so all indices
    // must exist.
    return model(type)->item(frame)->child(byte)->child(field, column);
}

void TestModelLinRoot::readDomReplacesRowsAndSignals()
{
    // The spy counts readDOMFinished from here on, after the read done in init.
    QSignalSpy finished(m_rx, &model_lin_root::readDOMFinished);
    QCOMPARE(m_rx->rowCount(), 2);

    // Type 2 empties the model yet emits nothing; a description without RX frames empties it and
    // emits once.
    m_rx->readDOM(m_description.documentElement(), 2);
    QCOMPARE(m_rx->rowCount(), 0);
    QCOMPARE(finished.count(), 0);

    QDomDocument noRx;
    QVERIFY(noRx.setContent(QStringLiteral("<LinFrameDescription><TxFrames/></LinFrameDescription>")));
    m_rx->readDOM(noRx.documentElement(), LinFrameRx);
    QCOMPARE(m_rx->rowCount(), 0);
    QCOMPARE(finished.count(), 1);

    // The records read in init stay in m_records, so rereading leaks nothing; the new ones are
    // collected too.
    m_rx->readDOM(m_description.documentElement(), LinFrameRx);
    keepFramesOf(*m_rx);
    QCOMPARE(m_rx->rowCount(), 2);
    QCOMPARE(finished.count(), 2);
    QCOMPARE(QString::fromStdString(m_rx->get_frame(1)->name), QStringLiteral("X"));
    QCOMPARE(m_rx->columnCount(), 2);
    QCOMPARE(m_rx->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Value"));
}

// Field rows hold one cell per field template and byte rows are filled up to
// the header count, while the model keeps one column per header.
void TestModelLinRoot::columnCountFollowsHeaders()
{
    // RX headers (2) with TX field templates (5): the model still has two columns while each field
    // row under byte 0 has five cells.
    model_lin_root narrow(kRxHeaders, kFrameTemplates, kByteTemplates, kTxFieldTemplates, 0);
    narrow.readDOM(m_description.documentElement(), LinFrameRx);
    keepFramesOf(narrow);
    QCOMPARE(narrow.columnCount(), 2);
    QCOMPARE(narrow.item(0)->child(0)->columnCount(), 5);

    // TX byte rows are filled up to the five headers; columns 2 to 4 exist but hold no display
    // text or item type.
    QStandardItem *frameCell = m_tx->item(0);
    QCOMPARE(frameCell->columnCount(), 5);
    QCOMPARE(frameCell->child(0, 0)->text(), QStringLiteral("Byte 0"));
    QCOMPARE(frameCell->child(0, 1)->text(), QStringLiteral("0x0"));
    for (int column = 2; column < 5; ++column) {
        QVERIFY(frameCell->child(0, column));
        QVERIFY(!frameCell->child(0, column)->data(Qt::DisplayRole).isValid());
        QVERIFY(!frameCell->child(0, column)->data(ItemTypeRole).isValid());
    }
}

void TestModelLinRoot::frameRows_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("byteRows");

    // The data column shows one bracket per byte of the frame's size, "-" for RX and the byte
    // value for TX; the TX frame without fields gets no byte rows.
    QTest::newRow("RX Control") << 0 << 0 << "Control - 0xE9" << "[-][-]" << 2;
    QTest::newRow("RX without name") << 0 << 1 << "X - 0x3C" << "[-]" << 1;
    QTest::newRow("TX Status") << 1 << 0 << "Status - 0x7D" << "[0x00][0x00]" << 2;
    QTest::newRow("TX without fields") << 1 << 1 << "Short - 0x3D" << "[0x00]" << 0;
}

void TestModelLinRoot::frameRows()
{
    QFETCH(int, type);
    QFETCH(int, row);
    QFETCH(QString, title);
    QFETCH(QString, data);
    QFETCH(int, byteRows);

    const QStandardItem *first = model(type)->item(row, 0);
    QCOMPARE(first->text(), title);
    QCOMPARE(model(type)->item(row, 1)->text(), data);
    QCOMPARE(first->rowCount(), byteRows);
    QVERIFY(first->isCheckable());
    // Frame cells are checkable and start unchecked.
    QCOMPARE(first->checkState(), Qt::Unchecked);
    for (int column = 0; column < 2; ++column) {
        const QStandardItem *cell = model(type)->item(row, column);
        QCOMPARE(cell->data(ItemTypeRole).toInt(), int(FrameItem));
        QVERIFY(cell->font().bold());
        // Frame cells are bold in (227, 0, 52); byte cells below use (0, 93, 169).
        QCOMPARE(cell->foreground().color(), QColor(227, 0, 52));
    }
}

void TestModelLinRoot::byteRows()
{
    const QStandardItem *frameCell = m_rx->item(0);
    for (int byte = 0; byte < 2; ++byte) {
        QCOMPARE(frameCell->child(byte, 0)->text(), QStringLiteral("Byte %1").arg(byte));
        // A byte's value text starts as "0x0" before any data arrives.
        QCOMPARE(frameCell->child(byte, 1)->text(), QStringLiteral("0x0"));
        for (int column = 0; column < 2; ++column) {
            const QStandardItem *cell = frameCell->child(byte, column);
            QCOMPARE(cell->data(ItemTypeRole).toInt(), int(ByteItem));
            QVERIFY(cell->font().bold());
            QCOMPARE(cell->foreground().color(), QColor(0, 93, 169));
        }
    }
    // One field row per field of the byte: three under byte 0 and two under byte 1, as in the
    // layout "0:Enable,Spare,Mode|1:Voltage,Latch".
    QCOMPARE(frameCell->child(0)->rowCount(), 3);
    QCOMPARE(frameCell->child(1)->rowCount(), 2);
}

void TestModelLinRoot::fieldRows_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("toolTip");

    // index is the position of the field's current value in the value list, and -1 with empty text
    // when that value is not listed, as for Load at 0 with only 2 listed.
    QTest::newRow("flag") << 0 << 0 << 0 << "Enable" << "0x0 - Unset"
                          << QStringList{"0x0 - Unset", "0x1 - Set"} << intList({0, 1}) << 0
                          << false << true << "Regulation on";
    QTest::newRow("disabled") << 0 << 0 << 1 << "Spare" << "0x0 - Unset"
                              << QStringList{"0x0 - Unset", "0x1 - Set"} << intList({0, 1}) << 0
                              << true << true << "";
    QTest::newRow("decodings") << 0 << 0 << 2 << "Mode" << "0x0 - Off"
                               << QStringList{"0x0 - Off", "0x3 - Low - Eco", "0x5 - Mid", "0xa - Boost"}
                               << intList({0, 3, 5, 10}) << 0 << false << true << "Mode select";
    QTest::newRow("TX flag") << 1 << 0 << 0 << "Fault" << "0x0 - Unset"
                             << QStringList{"0x0 - Unset", "0x1 - Set"} << intList({0, 1}) << 0
                             << false << false << "Any fault";
    QTest::newRow("value not listed") << 1 << 1 << 0 << "Load" << ""
                                      << QStringList{"0x2 - Half"} << intList({2}) << -1
                                      << false << false << "";
}

void TestModelLinRoot::fieldRows()
{
    QFETCH(int, type);
    QFETCH(int, byte);
    QFETCH(int, field);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QStringList, texts);
    QFETCH(QVariantList, values);
    QFETCH(int, index);
    QFETCH(bool, disabled);
    QFETCH(bool, editable);
    QFETCH(QString, toolTip);

    const QStandardItem *nameCell = fieldCell(type, 0, byte, field, 0);
    const QStandardItem *valueCell = fieldCell(type, 0, byte, field, 1);
    QCOMPARE(nameCell->text(), name);
    QCOMPARE(valueCell->text(), text);
    // Only the value cell carries FieldItem; the name cell has no item type.
    QVERIFY(!nameCell->data(ItemTypeRole).isValid());
    QCOMPARE(valueCell->data(ItemTypeRole).toInt(), int(FieldItem));
    QCOMPARE(valueCell->data(DecodingTextsRole).toStringList(), texts);
    QCOMPARE(valueCell->data(DecodingValuesRole).toList(), values);
    QCOMPARE(valueCell->data(DecodingIndexRole).toInt(), index);
    QCOMPARE(valueCell->data(FieldDisabledRole).toBool(), disabled);
    QCOMPARE(valueCell->data(FieldEditableRole).toBool(), editable);
    QCOMPARE(valueCell->toolTip(), toolTip);
    // RX rows have two cells and TX rows five; each uses the combo editor, is disabled with the
    // field, and is italic from column 2 on.
    const int columns = type == LinFrameRx ? 2 : 5;
    for (int column = 0; column < columns; ++column) {
        const QStandardItem *cell = fieldCell(type, 0, byte, field, column);
        QCOMPARE(cell->data(EditorKindRole).toInt(), int(ComboEditor));
        QCOMPARE(cell->isEnabled(), !disabled);
        QCOMPARE(cell->font().italic(), column >= 2);
    }
}

// Every field is written from its chosen entry; a field whose value is not
// listed (-1) keeps its bits.
void TestModelLinRoot::updateModelWritesChosenValues()
{
    LIN_FRAME_t *control = m_rx->get_frame(0);
    control->data[0] = 0x0B;                            // Enable 1, Spare 5 (not listed), Mode 0
    m_rx->update_items();
    // Enable sits at bit 0 and Spare at bits 1 to 3, so 0x0B gives Enable list index 1 and Spare,
    // 0b101 and not listed, index -1.
    QCOMPARE(fieldCell(0, 0, 0, 0, 1)->data(DecodingIndexRole).toInt(), 1);
    QCOMPARE(fieldCell(0, 0, 0, 1, 1)->data(DecodingIndexRole).toInt(), -1);

    fieldCell(0, 0, 0, 2, 1)->setData(2, DecodingIndexRole);    // Mode: 0x5 - Mid
    m_rx->update_model(5);                              // no such row
    QCOMPARE(int(control->data[0]), 0x0B);
    // update_model with no row writes every frame: Mode's index 2 is value 5, moved to bit 4 that
    // is 0x50, and ORed with the kept bits 0x0B it gives 0x5B.
    m_rx->update_model();
    QCOMPARE(int(control->data[0]), 0x5B);
    QCOMPARE(int(control->data[1]), 0);
    QCOMPARE(m_rx->item(0)->child(0, 1)->text(), QStringLiteral("0x5B"));
    QCOMPARE(fieldCell(0, 0, 0, 2, 1)->text(), QStringLiteral("0x5 - Mid"));
    QCOMPARE(fieldCell(0, 0, 0, 0, 1)->text(), QStringLiteral("0x1 - Set"));
    QCOMPARE(fieldCell(0, 0, 0, 1, 1)->text(), QString());
    QCOMPARE(m_rx->item(0, 1)->text(), QStringLiteral("[-][-]"));    // frame texts stay
}

void TestModelLinRoot::updateModelGrowsRxFrame()
{
    // A frame of size 2 with a 1-bit field in each of bytes 0 to 3, inserted at row 0; m_records
    // takes it so cleanup frees it.
    auto *frame = new LIN_FRAME_t(LinFrameRx);
    frame->size = 2;
    for (int byte = 0; byte < 4; ++byte)
        frame->fields[byte].push_back(makeField("Bit", byte, 2, 1, {0, 1}));
    m_records << frame;
    m_rx->insert_frame(0, frame);

    // Choosing index 1 for the byte 3 field writes 1 at bit 2, giving 0x04, and the frame size
    // grows to 4 so that byte lies inside it; received_count stays 0.
    fieldCell(0, 0, 3, 0, 1)->setData(1, DecodingIndexRole);
    m_rx->update_model(0);
    QCOMPARE(int(frame->size), 4);
    QCOMPARE(int(frame->data[3]), 0x04);
    QCOMPARE(m_rx->item(0)->child(3, 1)->text(), QStringLiteral("0x04"));
    QCOMPARE(int(frame->received_count), 0);
}

void TestModelLinRoot::monitorModelKeepsChoice()
{
    // Index 7 is past the two-entry list; on the TX model update_items keeps that stored index and
    // refreshes only the text from the data.
    fieldCell(1, 0, 0, 0, 1)->setData(7, DecodingIndexRole);
    m_tx->get_frame(0)->data[0] = 0x01;
    m_tx->update_items();
    QCOMPARE(fieldCell(1, 0, 0, 0, 1)->data(DecodingIndexRole).toInt(), 7);
    QCOMPARE(fieldCell(1, 0, 0, 0, 1)->text(), QStringLiteral("0x1 - Set"));
}

// Statistic cells follow every refresh; a reset clears data and statistics of
// frames with byte rows and leaves frame texts, size and status alone.
void TestModelLinRoot::statisticsAndReset()
{
    LIN_FRAME_t *status = m_tx->get_frame(0);
    LIN_FRAME_t *shortFrame = m_tx->get_frame(1);
    shortFrame->data[0] = 0x77;
    status->data[0] = 0x01;                             // Fault set, Temp 1
    status->data[1] = 0x02;                             // Load 2
    // Two refreshes with Fault set make its count 2, while the 8-bit Temp gets no count text.
    m_tx->update_items(0);
    m_tx->update_items(0);
    QCOMPARE(fieldCell(1, 0, 0, 0, 2)->text(), QStringLiteral("2"));       // Fault count
    QCOMPARE(fieldCell(1, 0, 0, 1, 2)->text(), QString());                 // Temp: 8 bits
    QCOMPARE(fieldCell(1, 0, 0, 1, 3)->text(), QStringLiteral("0x00 - -40C - Invalid"));
    QCOMPARE(fieldCell(1, 0, 0, 1, 4)->text(), QString());                 // max 1: not listed
    QCOMPARE(fieldCell(1, 0, 1, 0, 4)->text(), QStringLiteral("0x2 - Half"));

    // reset_values zeroes data, received_count and counts of frames with byte rows; afterwards
    // Temp's max cell shows the listed 0x00 entry and Load's, at 0 and not listed, goes empty.
    m_tx->reset_values();
    for (uint8_t byte : status->data)
        QCOMPARE(int(byte), 0);
    QCOMPARE(int(status->received_count), 0);
    QCOMPARE(int(status->size), 2);
    QCOMPARE(QString::fromStdString(status->status), QStringLiteral("LIN TX frame not yet fully received"));
    QCOMPARE(fieldCell(1, 0, 0, 0, 2)->text(), QStringLiteral("0"));
    QCOMPARE(fieldCell(1, 0, 0, 1, 4)->text(), QStringLiteral("0x00 - -40C - Invalid"));
    QCOMPARE(fieldCell(1, 0, 1, 0, 4)->text(), QString());
    QCOMPARE(m_tx->item(0)->child(1, 1)->text(), QStringLiteral("0x0"));
    QCOMPARE(m_tx->item(0, 1)->text(), QStringLiteral("[0x00][0x00]"));
    QCOMPARE(int(shortFrame->data[0]), 0x77);           // no byte rows: kept
    QCOMPARE(int(shortFrame->received_count), 1);
}

void TestModelLinRoot::replaceAndClear()
{
    // Both records go into m_records at once, since the model does not free them.
    auto *appended = new LIN_FRAME_t(LinFrameRx);
    auto *replacement = new LIN_FRAME_t(LinFrameRx);
    appended->name = "Appended";
    replacement->name = "Replacement";
    m_records << appended << replacement;
    LIN_FRAME_t *replaced = m_rx->get_frame(0);

    // Row 2 equals the row count, so replace_frame appends; at row 0 it swaps the record and
    // rebuilds the title, with id 0 shown as 0x00.
    m_rx->replace_frame(2, appended);
    QCOMPARE(m_rx->rowCount(), 3);
    QCOMPARE(m_rx->get_frame(2), appended);
    m_rx->replace_frame(0, replacement);
    QCOMPARE(m_rx->rowCount(), 3);
    QCOMPARE(m_rx->get_frame(0), replacement);
    QCOMPARE(m_rx->item(0)->text(), QStringLiteral("Replacement - 0x00"));
    QCOMPARE(QString::fromStdString(replaced->name), QStringLiteral("Control"));  // not freed
    // Rows outside 0 to rowCount - 1 give nullptr.
    QVERIFY(!m_rx->get_frame(-1));
    QVERIFY(!m_rx->get_frame(3));

    m_rx->clear_items();
    QCOMPARE(m_rx->rowCount(), 0);
    QVERIFY(!m_rx->get_frame(0));
    // A second clear on an empty model changes nothing, and the two headers remain.
    m_rx->clear_items();
    QCOMPARE(m_rx->columnCount(), 2);
    QCOMPARE(m_rx->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Field"));
}

// Byte rows follow the keys the description left (1 and 3 here), and choices
// that address no listed value leave the bits alone.
void TestModelLinRoot::ruleBreakingDescriptionStaysSafe()
{
    const QDomDocument document = fixtureDocument(QStringLiteral("malformed_description.xml"));
    m_rx->readDOM(document.documentElement(), LinFrameRx);
    keepFramesOf(*m_rx);
    QCOMPARE(m_rx->rowCount(), 2);
    LIN_FRAME_t *kept = m_rx->get_frame(1);
    QStandardItem *frameCell = m_rx->item(1);
    // Byte rows follow the map keys, so the kept frame shows Byte 1 and Byte 3 as rows 0 and 1.
    QCOMPARE(frameCell->rowCount(), 2);
    QCOMPARE(frameCell->child(0, 0)->text(), QStringLiteral("Byte 1"));
    QCOMPARE(frameCell->child(1, 0)->text(), QStringLiteral("Byte 3"));

    kept->data[1] = 0x3F;
    // Byte 1 keeps 0x3F under the text index, while index 1 on byte 3 writes 0x01 and the size
    // becomes 3 + 1 = 4.
    frameCell->child(0)->child(0, 1)->setData(QStringLiteral("many"), DecodingIndexRole);
    frameCell->child(1)->child(0, 1)->setData(1, DecodingIndexRole);
    m_rx->update_model();
    QCOMPARE(int(kept->data[1]), 0x3F);
    QCOMPARE(int(kept->data[3]), 0x01);
    QCOMPARE(int(kept->size), 4);
    QCOMPARE(frameCell->child(1, 1)->text(), QStringLiteral("0x01"));
    QCOMPARE(frameCell->child(1)->child(0, 1)->text(), QStringLiteral("0x01 - Set"));

    // Index 99 leaves the 0x01 in place; reset_values then clears it to 0.
    frameCell->child(1)->child(0, 1)->setData(99, DecodingIndexRole);
    m_rx->update_model();
    QCOMPARE(int(kept->data[3]), 0x01);
    m_rx->reset_values();
    QCOMPARE(int(kept->data[3]), 0);
}

VOLTARIS_TEST_GUILESS_MAIN("framemodel", TestModelLinRoot)
#include "tst_framemodel.moc"
