// The LIN batch model: frame, byte, field and delay rows with the LIN page's
// templates, batch positions, removal, write-back and record ownership.

#include "testregistry.h"
#include "lin/lindescriptionreader.h"
#include "lin/model_lin_batch.h"
#include "linrecords.h"
#include "templates/item_roles.h"

#include <QSignalSpy>
#include <QStandardItem>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Each frame row has these five columns, in the order of the Column enum below.
const QStringList kBatchHeaders{"Type", "Synch", "ID", "Data", "Status"};
// The data template holds eight byte slots joined by %%%. A slot past the frame's size is left
// out, and a TX byte not yet received shows "[-]". For example, size 4 with 2 received gives
// "[0x12][0x34][-][-]".
const QStringList kBatchFrameTemplates{
    "{{258}}", "0x{{269x}}", "0x{{256x}}",
    "[{?0x{259x}}]%%%[{?0x{260x}}]%%%[{?0x{261x}}]%%%[{?0x{262x}}]%%%"
    "[{?0x{263x}}]%%%[{?0x{264x}}]%%%[{?0x{265x}}]%%%[{?0x{266x}}]",
    "{{271}}"};
// Renders byte rows such as "Byte 1 - 0x0A". A zero byte shows as "0x0".
const QStringList kBatchByteTemplates{"Byte {{296}}%%% - {0x{297x}}"};
// Renders field rows such as "Mode: 0x0 - Off", with the value in unpadded lower-case hex.
const QStringList kBatchFieldTemplates{"{{278}}:%%% {{279}}"};

enum Column { TypeColumn, SynchColumn, IdColumn, DataColumn, StatusColumn };

} // namespace

// Covers how frames, bytes, fields and pauses become rows, and who frees what. Each slot gets a
// fresh model from init.
class TestModelLinBatch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void frameRows_data();
    void frameRows();
    void debugStatusIsShownOnce();
    void delayRows();
    void byteAndFieldRows();
    void getFrameStampsBatchIndex();
    void removeItem_data();
    void removeItem();
    void clearAndSignals();
    void updateModelWritesRxFrames();
    void updateModelMasksAndKeepsUnlisted();
    void updateModelLeavesTxAndDelays();
    void resetValues();
    void loadedRecordsBelongToTheBatch();

private:
    LIN_FRAME_t *newFrame(int type);
    LIN_DELAY_t *newDelay(int milliseconds);
    LIN_FRAME_t *describedControlFrame();

    model_lin_batch *m_batch = nullptr;
    QList<LIN_FRAME_t *> m_frames;      // inserted by the test: the test frees them
    QList<LIN_DELAY_t *> m_delays;
};

void TestModelLinBatch::init()
{
    m_batch = new model_lin_batch(kBatchHeaders, kBatchFrameTemplates, kBatchByteTemplates, kBatchFieldTemplates);
}

void TestModelLinBatch::cleanup()
{
    delete m_batch;
    // deleteFrames frees each field once, even when several frames share it, as frames copied from
    // the description reader do.
    deleteFrames(m_frames);
    qDeleteAll(m_delays);
    m_frames.clear();
    m_delays.clear();
}

LIN_FRAME_t *TestModelLinBatch::newFrame(int type)
{
    auto *frame = new LIN_FRAME_t(type);
    m_frames << frame;
    return frame;
}

LIN_DELAY_t *TestModelLinBatch::newDelay(int milliseconds)
{
    auto *delay = new LIN_DELAY_t;
    delay->delay = milliseconds;
    m_delays << delay;
    return delay;
}

// A copy of the described RX frame "Control", as the LIN page puts it into the batch.
LIN_FRAME_t *TestModelLinBatch::describedControlFrame()
{
    // Assumes the fixture's first RX frame is the one wanted here.
    const QDomDocument document = fixtureDocument(QStringLiteral("description.xml"));
    const QList<LIN_FRAME_t *> read = LinDescriptionReader::readFrames(document.documentElement(), LinFrameRx);
    LIN_FRAME_t *frame = newFrame(LinFrameRx);
    *frame = *read.first();
    delete read.first();                // the copy keeps the shared fields
    // The other frames read from the fixture are not needed, so they are freed together with their
    // fields.
    deleteFrames(read.mid(1));
    return frame;
}

void TestModelLinBatch::frameRows_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("received");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<QStringList>("texts");

    // Frame bytes show as upper-case two-digit hex, so 10 shows as 0x0A.
    QTest::newRow("RX") << 0 << 2 << 0 << QByteArray("\x01\x02", 2) << false
                        << QStringList{"RX", "0x55", "0x3C", "[0x01][0x02]", ""};
    QTest::newRow("RX zero and ten") << 0 << 2 << 0 << QByteArray("\x00\x0A", 2) << false
                                     << QStringList{"RX", "0x55", "0x3C", "[0x00][0x0A]", ""};
    QTest::newRow("TX half received") << 1 << 4 << 2 << QByteArray("\x12\x34", 2) << false
                                      << QStringList{"TX", "0x55", "0x3C", "[0x12][0x34][-][-]", ""};
    // Any type other than RX is shown as TX.
    QTest::newRow("other type") << 5 << 1 << 0 << QByteArray("\x07", 1) << false
                                << QStringList{"TX", "0x55", "0x3C", "[0x07]", ""};
    // Only a debug RX frame shows its checksum, as lower-case two-digit hex (0x5A gives 5a). A
    // debug TX shows "Debug Frame", and a debug frame of another type shows no status.
    QTest::newRow("debug RX") << 0 << 1 << 0 << QByteArray("\x07", 1) << true
                              << QStringList{"RX", "0x55", "0x3C", "[0x07]", "Debug Frame - Chk: 5a"};
    QTest::newRow("debug TX") << 1 << 1 << 1 << QByteArray("\x07", 1) << true
                              << QStringList{"TX", "0x55", "0x3C", "[0x07]", "Debug Frame"};
    QTest::newRow("debug other type") << 5 << 0 << 0 << QByteArray() << true
                                      << QStringList{"TX", "0x55", "0x3C", "", ""};
}

void TestModelLinBatch::frameRows()
{
    QFETCH(int, type);
    QFETCH(int, size);
    QFETCH(int, received);
    QFETCH(QByteArray, data);
    QFETCH(bool, debug);
    QFETCH(QStringList, texts);

    LIN_FRAME_t *frame = newFrame(type);
    frame->id = 0x3C;
    frame->size = static_cast<uint8_t>(size);
    frame->received_count = static_cast<uint8_t>(received);
    frame->debug = debug;
    // Every row carries checksum 0x5A, so the status column alone decides whether it is shown.
    frame->checksum = 0x5A;
    std::copy(data.cbegin(), data.cend(), frame->data);
    m_batch->insert_frame(0, frame);

    QCOMPARE(m_batch->columnCount(), 5);
    // Every cell of a frame row is bold and typed FrameItem. Only the first cell is checkable.
    for (int column = 0; column < texts.size(); ++column) {
        const QStandardItem *cell = m_batch->item(0, column);
        QCOMPARE(cell->text(), texts.at(column));
        QCOMPARE(cell->data(ItemTypeRole).toInt(), int(FrameItem));
        QVERIFY(cell->font().bold());
    }
    QVERIFY(m_batch->item(0)->isCheckable());
    QCOMPARE(m_batch->item(0)->checkState(), Qt::Unchecked);
    // Without fields the frame row has no byte children.
    QCOMPARE(m_batch->item(0)->rowCount(), 0);
}

void TestModelLinBatch::debugStatusIsShownOnce()
{
    LIN_FRAME_t *frame = newFrame(LinFrameRx);
    frame->debug = true;
    frame->checksum = 0x05;
    m_batch->insert_frame(0, frame);
    // A checksum of 5 is padded to "05".
    QCOMPARE(m_batch->item(0, StatusColumn)->text(), QStringLiteral("Debug Frame - Chk: 05"));
    // Refreshing the row drops the debug status shown at insert. From then on the row shows
    // frame->status, which starts out empty.
    m_batch->update_items(0);
    QCOMPARE(m_batch->item(0, StatusColumn)->text(), QString());
    frame->status = "Sent";
    // With -1 the row is refreshed as well and picks up the new status.
    m_batch->update_items(-1);
    QCOMPARE(m_batch->item(0, StatusColumn)->text(), QStringLiteral("Sent"));
}

void TestModelLinBatch::delayRows()
{
    LIN_DELAY_t *delay = newDelay(25);
    delay->delaying = true;
    m_batch->insert_delay(0, delay);
    // -1 is displayed as 4294967295 (2^32 - 1), so the delay is shown as an unsigned 32-bit value.
    m_batch->insert_delay(1, newDelay(-1));
    const QStandardItem *cell = m_batch->item(0);
    // " (Delaying...)" is appended only while delaying is set.
    QCOMPARE(cell->text(), QStringLiteral("Delay: 25 ms (Delaying...)"));
    QCOMPARE(cell->data(ItemTypeRole).toInt(), int(DelayItem));
    QCOMPARE(cell->foreground().color(), QColor(50, 50, 50));
    QVERIFY(cell->isCheckable());
    QCOMPARE(cell->checkState(), Qt::Unchecked);
    // A pause row fills only the first column.
    QVERIFY(!m_batch->item(0, 1));
    QCOMPARE(m_batch->item(1)->text(), QStringLiteral("Delay: 4294967295 ms"));

    delay->delaying = false;
    m_batch->update_items(0);
    QCOMPARE(cell->text(), QStringLiteral("Delay: 25 ms"));
    QCOMPARE(m_batch->get_delay(0), delay);
    QVERIFY(!m_batch->get_frame(0));
}

void TestModelLinBatch::byteAndFieldRows()
{
    // The described frame has two data bytes, so its row gets two byte children. Byte 1 is set to
    // 10 to give its field a non-zero value.
    LIN_FRAME_t *frame = describedControlFrame();
    frame->data[1] = 10;
    m_batch->insert_frame(0, frame);

    const QStandardItem *frameCell = m_batch->item(0);
    QCOMPARE(frameCell->rowCount(), 2);
    QCOMPARE(frameCell->child(0, 0)->text(), QStringLiteral("Byte 0 - 0x0"));
    QCOMPARE(frameCell->child(1, 0)->text(), QStringLiteral("Byte 1 - 0x0A"));
    QCOMPARE(frameCell->child(0, 0)->data(ItemTypeRole).toInt(), int(ByteItem));
    QVERIFY(frameCell->child(0, 0)->font().bold());
    QCOMPARE(frameCell->child(0, 0)->foreground().color(), QColor(0, 93, 169));
    // Byte rows fill columns 1 to 4 with items that hold no text.
    for (int column = 1; column < 5; ++column)
        QVERIFY(!frameCell->child(0, column)->data(Qt::DisplayRole).isValid());

    // Field rows sit under their byte row in a single column. Mode is the third field of byte 0.
    const QStandardItem *mode = frameCell->child(0)->child(2, 0);
    QCOMPARE(frameCell->child(0)->columnCount(), 1);
    QCOMPARE(mode->text(), QStringLiteral("Mode: 0x0 - Off"));
    QCOMPARE(mode->data(ItemTypeRole).toInt(), int(FieldItem));
    // Every listed value gets its own text. DecodingIndexRole is the position of the current value
    // in DecodingValuesRole: here value 0 at index 0.
    QCOMPARE(mode->data(DecodingTextsRole).toStringList(),
             (QStringList{"Mode: 0x0 - Off", "Mode: 0x3 - Low - Eco", "Mode: 0x5 - Mid", "Mode: 0xa - Boost"}));
    QCOMPARE(mode->data(DecodingValuesRole).toList(), (QVariantList{0, 3, 5, 10}));
    QCOMPARE(mode->data(DecodingIndexRole).toInt(), 0);
    QCOMPARE(mode->data(FieldEditableRole).toBool(), true);
    QCOMPARE(mode->data(EditorKindRole).toInt(), int(ComboEditor));
    QCOMPARE(mode->toolTip(), QStringLiteral("Mode select"));
    QVERIFY(!mode->font().italic());

    const QStandardItem *voltage = frameCell->child(1)->child(0, 0);
    // Byte 1 holds 10, the field shows it as "0xa", and its decoding index is 10.
    QCOMPARE(voltage->text(), QStringLiteral("Voltage: 0xa - 11.6V"));
    QCOMPARE(voltage->data(DecodingIndexRole).toInt(), 10);
    const QStandardItem *spare = frameCell->child(0)->child(1, 0);
    // A field marked disabled in the description gets a disabled item and FieldDisabledRole set.
    QVERIFY(!spare->isEnabled());
    QCOMPARE(spare->data(FieldDisabledRole).toBool(), true);
}

void TestModelLinBatch::getFrameStampsBatchIndex()
{
    LIN_FRAME_t *moved = newFrame(LinFrameRx);
    m_batch->insert_frame(0, moved);
    QCOMPARE(m_batch->get_frame(0), moved);
    QCOMPARE(moved->batch_index, 0);
    // Inserting at row 0 three times pushes the first frame to row 3.
    m_batch->insert_delay(0, newDelay(5));
    m_batch->insert_frame(0, newFrame(LinFrameTx));
    m_batch->insert_frame(0, newFrame(LinFrameTx));
    QCOMPARE(moved->batch_index, 0);                    // stamped only when handed out
    QCOMPARE(m_batch->get_frame(3), moved);
    QCOMPARE(moved->batch_index, 3);
    QVERIFY(!m_batch->get_frame(2));                    // a pause
    // Row 4 is past the end, and rows 0 and -1 hold no pause.
    QVERIFY(!m_batch->get_frame(4));
    QVERIFY(!m_batch->get_delay(0));
    QVERIFY(!m_batch->get_delay(-1));
}

void TestModelLinBatch::removeItem_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("left");

    // Rows out of range leave all three entries in place.
    QTest::newRow("negative") << -1 << QStringList{"RX", "Delay: 1 ms", "TX"};
    QTest::newRow("past the last") << 3 << QStringList{"RX", "Delay: 1 ms", "TX"};
    QTest::newRow("first") << 0 << QStringList{"Delay: 1 ms", "TX"};
    QTest::newRow("pause") << 1 << QStringList{"RX", "TX"};
    QTest::newRow("last") << 2 << QStringList{"RX", "Delay: 1 ms"};
}

void TestModelLinBatch::removeItem()
{
    QFETCH(int, row);
    QFETCH(QStringList, left);

    m_batch->insert_frame(0, newFrame(LinFrameRx));
    m_batch->insert_delay(1, newDelay(1));
    m_batch->insert_frame(2, newFrame(LinFrameTx));
    m_batch->remove_item(row);
    QStringList texts;
    // Column 0 is the row text: "RX" or "TX" for frames, "Delay: 1 ms" for the pause.
    for (int r = 0; r < m_batch->rowCount(); ++r)
        texts << m_batch->item(r)->text();
    QCOMPARE(texts, left);
    QCOMPARE(m_batch->get_count(), left.size());
}

void TestModelLinBatch::clearAndSignals()
{
    QSignalSpy finished(m_batch, &model_lin_batch::readFinished);
    // Clearing an empty batch is allowed.
    m_batch->clear_items();
    QCOMPARE(m_batch->get_count(), 0);

    m_batch->insert_frame(0, newFrame(LinFrameRx));
    m_batch->insert_delay(1, newDelay(1));
    // readFinished fires once for each insert, frame or pause.
    QCOMPARE(finished.count(), 2);
    m_batch->update_items();
    m_batch->update_model();
    m_batch->remove_delay(1);
    m_batch->clear_items();
    // None of the refresh, write-back, removal or clear calls emits readFinished.
    QCOMPARE(finished.count(), 2);
    QCOMPARE(m_batch->get_count(), 0);
    QCOMPARE(m_batch->rowCount(), 0);
    // Clearing removes rows but keeps the five columns and their header texts.
    QCOMPARE(m_batch->columnCount(), 5);
    QCOMPARE(m_batch->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Status"));
}

void TestModelLinBatch::updateModelWritesRxFrames()
{
    LIN_FRAME_t *frame = newFrame(LinFrameRx);
    QList<int> values;
    for (int value = 0; value < 16; ++value)
        values << value;
    // A 4-bit field in bits 4 to 7 of byte 0, listing values 0 to 15. With byte 0 at 0x0F it reads
    // 0, so index 0.
    frame->fields[0].push_back(makeField("High", 0, 4, 4, values));
    frame->size = 1;
    frame->data[0] = 0x0F;
    m_batch->insert_frame(0, frame);

    QStandardItem *high = m_batch->item(0)->child(0)->child(0, 0);
    QCOMPARE(high->data(DecodingIndexRole).toInt(), 0);
    // Choosing index 3 selects value 3. It is written to bits 4 to 7: (0x0F & 0x0F) | (3 << 4) =
    // 0x3F.
    high->setData(3, DecodingIndexRole);
    m_batch->update_model(0);
    QCOMPARE(int(frame->data[0]), 0x3F);
    QCOMPARE(high->text(), QStringLiteral("High: v3"));
    // update_model also refreshes the field text, the byte row and the data column.
    QCOMPARE(m_batch->item(0)->child(0, 0)->text(), QStringLiteral("Byte 0 - 0x3F"));
    QCOMPARE(m_batch->item(0, DataColumn)->text(), QStringLiteral("[0x3F]"));
}

// A listed value wider than the field is cut to the field's width; a field
// whose current value is not listed (-1) keeps its bits.
void TestModelLinBatch::updateModelMasksAndKeepsUnlisted()
{
    LIN_FRAME_t *frame = newFrame(LinFrameRx);
    // Low covers bits 0 to 1 and lists 0 and 7. With byte 0 at 0xF0 it reads 0, so index 0.
    frame->fields[0].push_back(makeField("Low", 0, 0, 2, {0, 7}));
    // Odd covers bits 0 to 3 of byte 1, which hold 5. Since 5 is not listed, its index is -1.
    frame->fields[1].push_back(makeField("Odd", 1, 0, 4, {0, 2}));
    frame->size = 2;
    frame->data[0] = 0xF0;
    frame->data[1] = 0x05;
    m_batch->insert_frame(0, frame);

    QStandardItem *low = m_batch->item(0)->child(0)->child(0, 0);
    const QStandardItem *odd = m_batch->item(0)->child(1)->child(0, 0);
    QCOMPARE(odd->data(DecodingIndexRole).toInt(), -1);
    // Index 1 selects 7, which is cut to the 2-bit width as 3, giving 0xF0 | 0x3 = 0xF3. Odd stays
    // 0x05.
    low->setData(1, DecodingIndexRole);
    m_batch->update_model();
    QCOMPARE(int(frame->data[0]), 0xF3);
    QCOMPARE(int(frame->data[1]), 0x05);
}

void TestModelLinBatch::updateModelLeavesTxAndDelays()
{
    LIN_FRAME_t *tx = newFrame(LinFrameTx);
    tx->fields[0].push_back(makeField("Bit", 0, 0, 1, {0, 1}));
    tx->size = 1;
    tx->received_count = 1;
    m_batch->insert_frame(0, tx);
    LIN_DELAY_t *delay = newDelay(3);
    m_batch->insert_delay(1, delay);

    // Index 1 would set bit 0, but a TX frame's data is never written back.
    m_batch->item(0)->child(0)->child(0, 0)->setData(1, DecodingIndexRole);
    tx->data[0] = 0x80;
    delay->delaying = true;
    m_batch->update_model();
    QCOMPARE(int(tx->data[0]), 0x80);
    // The row still shows the directly set 0x80, so update_model refreshes TX rows even though it
    // leaves their data alone.
    QCOMPARE(m_batch->item(0, DataColumn)->text(), QStringLiteral("[0x80]"));
    // The pause row is refreshed too, picking up its delaying flag.
    QCOMPARE(m_batch->item(1)->text(), QStringLiteral("Delay: 3 ms (Delaying...)"));
}

void TestModelLinBatch::resetValues()
{
    LIN_FRAME_t *described = describedControlFrame();
    described->data[0] = 0x31;
    described->data[1] = 0x3F;
    described->received_count = 2;
    LIN_FRAME_t *plain = newFrame(LinFrameRx);
    plain->size = 1;
    plain->data[0] = 0x44;
    m_batch->insert_frame(0, described);
    m_batch->insert_frame(1, plain);
    m_batch->insert_delay(2, newDelay(1));

    m_batch->reset_values();
    // The described frame's eight bytes and its received count are zeroed. Its field texts are
    // redrawn from the new bytes.
    for (uint8_t byte : described->data)
        QCOMPARE(int(byte), 0);
    QCOMPARE(int(described->received_count), 0);
    QCOMPARE(m_batch->item(0, DataColumn)->text(), QStringLiteral("[0x00][0x00]"));
    QCOMPARE(m_batch->item(0)->child(1)->child(0, 0)->text(), QStringLiteral("Voltage: 0x0 - 10.6V"));
    // The frame without fields keeps its byte.
    QCOMPARE(int(plain->data[0]), 0x44);
}

// Records read from a dump belong to the batch: removing, replacing, clearing
// and destroying free them exactly once (the sanitizers watch). Records put in
// by a caller stay the caller's.
void TestModelLinBatch::loadedRecordsBelongToTheBatch()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("batch.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Four entries: RX id 60 with one byte 7, a 25 ms pause, TX id 125 of size 2, and RX id 61 of
    // size 0. Only the title's start is checked, not the text of the second line.
    file.write("LIN Batch Content v2; Dump Created: now\nheads\n"
               "RX;0;85;60;01;07;;;;;;;;;\nDelay;;;;;;;;;;;;;;25\nTX;0;85;125;02;;;;;;;;;;\n"
               "RX;0;85;61;00;;;;;;;;;;\n");
    file.close();

    LIN_FRAME_t *own = newFrame(LinFrameRx);
    m_batch->insert_frame(0, own);
    QVERIFY(m_batch->load_dump(path));
    // The caller's frame plus the four loaded entries.
    QCOMPARE(m_batch->get_count(), 5);

    LIN_FRAME_t *kept = m_batch->get_frame(1);
    // Putting the same loaded frame back must not free it, so its byte 7 can still be read.
    m_batch->replace_frame(1, kept);                    // put back: stays alive
    QCOMPARE(int(m_batch->get_frame(1)->data[0]), 7);
    // Row 2 is the loaded pause. The new pause is the test's own, freed in cleanup.
    m_batch->replace_delay(2, newDelay(4));             // the loaded pause is freed
    // Row 3 is the loaded TX frame.
    m_batch->remove_item(3);                            // the loaded TX frame is freed
    // Afterwards the rows are the loaded RX 60, the new pause and the loaded RX 61.
    m_batch->remove_item(0);                            // the caller's frame stays
    // Reading the caller's frame after removal would be flagged by the sanitizers if it had been
    // freed.
    QCOMPARE(own->id, uint8_t(0));
    QCOMPARE(m_batch->get_count(), 3);

    // A second load appends four more loaded records. clear_items must free them, and the records
    // of the third load are freed when cleanup deletes the batch.
    QVERIFY(m_batch->load_dump(path));
    m_batch->clear_items();
    QVERIFY(m_batch->load_dump(path));                  // freed when the batch goes
}

VOLTARIS_TEST_GUILESS_MAIN("batchmodel", TestModelLinBatch)
#include "tst_batchmodel.moc"
