// Saving a LIN batch to a dump file and loading it back: the exact lines, the
// reading rules, every failure with its message, and malformed files.

#include "testregistry.h"
#include "filesizelimit.h"
#include "linrecords.h"
#include "lin/model_lin_batch.h"

#include <QRegularExpression>
#include <QStandardItem>
#include <QTemporaryDir>
#include <QtTest>


namespace {

// Second line of every saved dump: 15 semicolon-separated names (Type, Debug, Synch Byte, Id Byte,
// Size, eight byte columns, Checksum, Delay). This is the column count the loader demands of each
// entry line.
const char *const kColumnHeads =
    "Type;Debug;Synch Byte;Id Byte;Size;Byte 1;Byte 2;Byte 3;Byte 4;Byte 5;Byte 6;Byte 7;Byte 8;Checksum;Delay";
// QTest::ignoreMessage matches text exactly, so these strings must equal the model's debug output
// word for word. An expected message that never arrives also fails the test.
const char *const kMissingFile = "LIN Batch load dump failed due to missing file (or missing permissions).";
const char *const kWrongHeader = "LIN Batch load dump failed due to wrong dump version (header incorrect).";
const char *const kConversion =
    "LIN Batch load dump failed due to improper file structure (dec value conversion error).";
const char *const kWriteProtected =
    "LIN Batch save dump failed due to write protected file (or missing permissions).";

// The real column count is filled in. For example, a blank line counts as 1 column, giving "...
// --> 1 instead of 15).".
QString columnsMessage(int columns)
{
    // Unlike the other messages, this expected text carries literal double quotes, so the printed
    // message must include them.
    return QStringLiteral("\"LIN Batch load dump failed due to wrong dump version "
                          "(number of columns don't fit --> %1 instead of 15).\"").arg(columns);
}

// Fixtures for these tests live in the batch subfolder of the test data directory.
QString batchFixture(const QString &name)
{
    return fixturePath(QStringLiteral("batch/") + name);
}

// Only the status column's output (column 4) is read back by describe. The data template here
// holds just two byte slots, which is enough because describe reads the raw bytes instead of the
// data text.
model_lin_batch *newBatch()
{
    return new model_lin_batch({"Type", "Synch", "ID", "Data", "Status"},
                               {"{{258}}", "0x{{269x}}", "0x{{256x}}", "[{?0x{259x}}]%%%[{?0x{260x}}]", "{{271}}"},
                               {"Byte {{296}}%%% - {0x{297x}}"}, {"{{278}}:%%% {{279}}"});
}

// One entry in a comparable form: the kept fields of a frame with the status
// its row showed when inserted (showing it clears it), or the pause.
QString describe(model_lin_batch &batch, int row)
{
    // get_delay returns null for frame rows, so a non-null result marks a pause. The cast prints
    // the delay as an unsigned 32-bit number.
    if (const LIN_DELAY_t *delay = batch.get_delay(row))
        return QStringLiteral("Delay %1").arg(quint32(delay->delay));
    const LIN_FRAME_t *frame = batch.get_frame(row);
    // All eight data bytes are taken regardless of size, so unused bytes show as zeros. For
    // example, size 2 holding 01 02 becomes "0102000000000000".
    const QByteArray data(reinterpret_cast<const char *>(frame->data), 8);
    // The status is quoted so that an empty status still shows up in the text, as ''.
    return QStringLiteral("%1 synch %2 id %3 size %4 data %5 debug %6 chk %7 rc %8 '%9'")
        .arg(frame->type == LinFrameRx ? "RX" : "TX")
        .arg(frame->synch_byte).arg(frame->id).arg(frame->size)
        .arg(QString::fromLatin1(data.toHex()))
        .arg(frame->debug).arg(frame->checksum).arg(frame->received_count)
        .arg(batch.item(row, 4)->text());
}

QStringList describeAll(model_lin_batch &batch)
{
    QStringList entries;
    for (int row = 0; row < batch.get_count(); ++row)
        entries << describe(batch, row);
    return entries;
}

// The text is read as Latin-1, and one trailing line feed is dropped so that a file ending in '\n'
// yields no empty last entry. An unreadable file gives an empty list. A '\r' is not stripped.
QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromLatin1(file.readAll());
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

// Swallows every message type, so the thousands of failure messages from damagedFilesNeverCrash
// are not printed.
void discardMessages(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

// Each slot gets a fresh model from init. Frames and delays made here are tracked so cleanup frees
// them, since the batch does not free records a caller inserted.
class TestLinBatchDump : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void roundTripWritesExactLines();
    void savedLines_data();
    void savedLines();
    void emptyBatch();
    void loadedEntries_data();
    void loadedEntries();
    void failedLoadsChangeNothing_data();
    void failedLoadsChangeNothing();
    void saveToUnwritablePlace();
    void saveReplacesOldFile();
    void writeErrorKeepsOldFile();
    void damagedFilesNeverCrash();

private:
    // The frame's size is taken from data's length, and that many bytes are copied into its 8-byte
    // data array. Callers must therefore pass at most 8 bytes.
    LIN_FRAME_t *newFrame(int type, int id, QByteArray data);

    // The directory lives as long as the test object, so each test uses its own file name inside
    // it.
    QTemporaryDir m_dir;
    model_lin_batch *m_batch = nullptr;
    QList<LIN_FRAME_t *> m_frames;
    QList<LIN_DELAY_t *> m_delays;
};

void TestLinBatchDump::init()
{
    // A failing QVERIFY in init fails the test function about to run.
    QVERIFY(m_dir.isValid());
    m_batch = newBatch();
}

void TestLinBatchDump::cleanup()
{
    // The model is deleted first, while the records it points to still exist.
    delete m_batch;
    // A plain qDeleteAll is enough because these frames never get fields.
    qDeleteAll(m_frames);
    qDeleteAll(m_delays);
    m_frames.clear();
    m_delays.clear();
}

LIN_FRAME_t *TestLinBatchDump::newFrame(int type, int id, QByteArray data)
{
    auto *frame = new LIN_FRAME_t(type);
    frame->id = static_cast<uint8_t>(id);
    frame->size = static_cast<uint8_t>(data.size());
    std::copy(data.cbegin(), data.cend(), frame->data);
    m_frames << frame;
    return frame;
}

void TestLinBatchDump::roundTripWritesExactLines()
{
    auto *delay = new LIN_DELAY_t;
    delay->delay = 25;
    m_delays << delay;
    // Id 0x3C is saved as decimal 60, and the two bytes as "01;02".
    m_batch->insert_frame(0, newFrame(LinFrameRx, 0x3C, QByteArray("\x01\x02", 2)));
    // A TX frame of eight bytes: the dump keeps its size (08) but writes none of its data bytes.
    m_batch->insert_frame(1, newFrame(LinFrameTx, 0x7D, QByteArray(8, '\x33')));
    m_batch->insert_delay(2, delay);
    const QString path = m_dir.filePath(QStringLiteral("round.csv"));
    QVERIFY(m_batch->save_dump(path));

    const QStringList lines = fileLines(path);
    QCOMPARE(lines.size(), 5);
    // Version v2 followed by a timestamp of any two words, a day, a time and a four-digit year.
    // This keeps the check independent of the clock and the locale's names.
    const QRegularExpression title(QStringLiteral(
        "^LIN Batch Content v2; Dump Created: \\S+ \\S+ \\d{1,2} \\d\\d:\\d\\d:\\d\\d \\d{4}$"));
    QVERIFY2(title.match(lines.at(0)).hasMatch(), qPrintable(lines.at(0)));
    QCOMPARE(lines.at(1), QLatin1String(kColumnHeads));
    // The size is written with two digits and the bytes in decimal. The remaining byte, checksum
    // and delay columns are empty.
    QCOMPARE(lines.at(2), QStringLiteral("RX;0;85;60;02;01;02;;;;;;;;"));
    QCOMPARE(lines.at(3), QStringLiteral("TX;0;85;125;08;;;;;;;;;;"));
    // A pause fills only the last column.
    QCOMPARE(lines.at(4), QStringLiteral("Delay;;;;;;;;;;;;;;25"));

    model_lin_batch *loaded = newBatch();
    QVERIFY(loaded->load_dump(path));
    // On reload the TX bytes come back as zero and its received count equals its size (8). That TX
    // row shows the "not yet fully received" status, while the RX row shows none.
    QCOMPARE(describeAll(*loaded), (QStringList{
        "RX synch 85 id 60 size 2 data 0102000000000000 debug 0 chk 0 rc 0 ''",
        "TX synch 85 id 125 size 8 data 0000000000000000 debug 0 chk 0 rc 8 "
        "'LIN TX frame not yet fully received'",
        "Delay 25"}));
    // A loaded frame gets no name and no fields, so its row has no byte children. It gets the
    // fixed baud rate and time the loader sets.
    const LIN_FRAME_t *frame = loaded->get_frame(0);
    QVERIFY(frame->name.empty());
    QVERIFY(frame->fields.empty());
    QCOMPARE(frame->baudrate, 19200u);
    QCOMPARE(frame->time_us, 937);
    QCOMPARE(loaded->item(0)->rowCount(), 0);
    delete loaded;
}

void TestLinBatchDump::savedLines_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<QString>("line");

    // Bytes are written in decimal with at least two digits: 5 gives "05", 200 gives "200", 0
    // gives "00". Only a debug RX line writes its checksum (0x5A as 90). Type 2 is written as
    // "Undefined".
    QTest::newRow("RX of no byte") << 0 << QByteArray() << false << "RX;0;85;60;00;;;;;;;;;;";
    QTest::newRow("RX of three bytes") << 0 << QByteArray("\x05\xC8\x00", 3) << false
                                       << "RX;0;85;60;03;05;200;00;;;;;;;";
    QTest::newRow("debug RX keeps its checksum") << 0 << QByteArray("\x07", 1) << true
                                                 << "RX;1;85;60;01;07;;;;;;;;90;";
    QTest::newRow("debug TX") << 1 << QByteArray("\x07\x08", 2) << true << "TX;1;85;60;02;;;;;;;;;;";
    QTest::newRow("other type") << 2 << QByteArray("\x07", 1) << false << "Undefined;0;85;60;01;;;;;;;;;;";
}

void TestLinBatchDump::savedLines()
{
    QFETCH(int, type);
    QFETCH(QByteArray, data);
    QFETCH(bool, debug);
    QFETCH(QString, line);

    LIN_FRAME_t *frame = newFrame(type, 0x3C, data);
    frame->debug = debug;
    // 0x5A ends up in the Checksum column as 90, but only for the debug RX row.
    frame->checksum = debug ? 0x5A : 0;
    // A filler frame at row 0 puts the tested frame at row 1, so its line is index 3 (after title,
    // heads and filler) and its batch_index is expected to be 1.
    m_batch->insert_frame(0, newFrame(LinFrameRx, 0, QByteArray()));
    m_batch->insert_frame(1, frame);
    const QString path = m_dir.filePath(QStringLiteral("lines.csv"));
    QVERIFY(m_batch->save_dump(path));
    QCOMPARE(fileLines(path).value(3), line);
    QCOMPARE(frame->batch_index, 1);

    model_lin_batch *loaded = newBatch();
    QVERIFY(loaded->load_dump(path));
    // An Undefined line is skipped on load, so only the filler comes back.
    QCOMPARE(loaded->get_count(), type == 2 ? 1 : 2);
    // Only RX rows are compared, because TX data is not saved and a reloaded TX gets a received
    // count equal to its size.
    if (type == LinFrameRx)
        QCOMPARE(describe(*loaded, 1), describe(*m_batch, 1));
    delete loaded;
}

void TestLinBatchDump::emptyBatch()
{
    // An empty batch writes just the title and column heads. Loading that file succeeds and
    // appends nothing.
    const QString path = m_dir.filePath(QStringLiteral("empty.csv"));
    QVERIFY(m_batch->save_dump(path));
    QCOMPARE(fileLines(path).size(), 2);
    QVERIFY(m_batch->load_dump(path));
    QCOMPARE(m_batch->get_count(), 0);
}

void TestLinBatchDump::loadedEntries_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("entries");

    // Expected entry shared by the fixtures that hold the same RX frame and a 25 ms pause.
    const QString rx = QStringLiteral("RX synch 85 id 60 size 2 data 0102000000000000 debug 0 chk 0 rc 0 ''");
    QTest::newRow("CR LF line ends") << "crlf.csv" << QStringList{rx, "Delay 25"};
    QTest::newRow("last line without line feed") << "no_final_newline.csv" << QStringList{rx, "Delay 25"};
    QTest::newRow("low 8 bits, debug only when 1") << "low_bits.csv" << QStringList{
        "RX synch 44 id 60 size 1 data 0100000000000000 debug 0 chk 0 rc 0 ''",
        "TX synch 85 id 125 size 8 data 0000000000000000 debug 0 chk 0 rc 8 "
        "'LIN TX frame not yet fully received'"};
    QTest::newRow("other types are skipped") << "skipped_types.csv" << QStringList{"Delay 7"};
    QTest::newRow("debug frames") << "debug.csv" << QStringList{
        "RX synch 85 id 60 size 1 data 0700000000000000 debug 1 chk 90 rc 0 'Debug Frame - Chk: 5a'",
        "TX synch 85 id 125 size 2 data 0000000000000000 debug 1 chk 0 rc 2 'Debug Frame'"};
    QTest::newRow("unread pieces may hold anything") << "ignored_pieces.csv" << QStringList{
        "RX synch 85 id 60 size 1 data 0700000000000000 debug 0 chk 0 rc 0 ''",
        "TX synch 85 id 125 size 1 data 0000000000000000 debug 0 chk 0 rc 1 ''", "Delay 9"};
    QTest::newRow("eight bytes") << "full_frame.csv" << QStringList{
        "RX synch 85 id 60 size 8 data 01020304050607ff debug 0 chk 0 rc 0 ''"};
    QTest::newRow("title alone") << "title_only.csv" << QStringList();
    QTest::newRow("line cut at a NUL byte") << "nul_byte.csv" << QStringList{
        "RX synch 85 id 60 size 0 data 0000000000000000 debug 0 chk 0 rc 0 ''"};
}

void TestLinBatchDump::loadedEntries()
{
    QFETCH(QString, file);
    QFETCH(QStringList, entries);

    // A frame already in the batch shows that loading appends instead of replacing. mid(1) drops
    // that frame before comparing.
    m_batch->insert_frame(0, newFrame(LinFrameTx, 1, QByteArray()));
    QVERIFY(m_batch->load_dump(batchFixture(file)));
    QCOMPARE(describeAll(*m_batch).mid(1), entries);
}

void TestLinBatchDump::failedLoadsChangeNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");

    QTest::newRow("missing file") << "missing.csv" << kMissingFile;
    // An empty message means the load must fail without any expected debug message, so none is
    // ignored.
    QTest::newRow("empty file") << "empty.csv" << "";
    QTest::newRow("empty title") << "empty_title.csv" << "";
    QTest::newRow("title of separators") << "semicolon_title.csv" << "";
    QTest::newRow("other version") << "header_version.csv" << kWrongHeader;
    QTest::newRow("blank in the title") << "header_blank.csv" << kWrongHeader;
    QTest::newRow("16 fields") << "columns_16.csv" << columnsMessage(16);
    QTest::newRow("blank line") << "blank_line.csv" << columnsMessage(1);
    // Undecodable bytes still split into fields. This file yields 2 columns, so it fails on the
    // column count.
    QTest::newRow("not UTF-8") << "garbage.csv" << columnsMessage(2);
    QTest::newRow("debug without checksum") << "debug_no_checksum.csv" << kConversion;
    QTest::newRow("size 9") << "size_9.csv" << kConversion;
    QTest::newRow("size 264") << "size_264.csv" << kConversion;
    QTest::newRow("hexadecimal byte") << "bad_byte.csv" << kConversion;
    QTest::newRow("empty size") << "empty_size.csv" << kConversion;
    QTest::newRow("negative delay") << "negative_delay.csv" << kConversion;
    QTest::newRow("delay beyond 32 bits") << "delay_33_bits.csv" << kConversion;
}

// A failing file appends nothing, not even the entries before the bad line.
void TestLinBatchDump::failedLoadsChangeNothing()
{
    QFETCH(QString, file);
    QFETCH(QString, message);

    auto *delay = new LIN_DELAY_t;
    m_delays << delay;
    m_batch->insert_frame(0, newFrame(LinFrameRx, 1, QByteArray("\x01", 1)));
    m_batch->insert_delay(1, delay);
    const QStringList before = describeAll(*m_batch);
    // The message is only ignored when one is expected. Otherwise a missing message would fail the
    // test.
    if (!message.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(message));
    QVERIFY(!m_batch->load_dump(batchFixture(file)));
    // The snapshot includes each row's status text, so even a refreshed status would show up as a
    // change.
    QCOMPARE(describeAll(*m_batch), before);
    // rowCount checks the underlying Qt model as well, not just get_count, so no stray row was
    // added.
    QCOMPARE(m_batch->rowCount(), 2);
}

void TestLinBatchDump::saveToUnwritablePlace()
{
    QTest::ignoreMessage(QtDebugMsg, kWriteProtected);
    // A path inside a folder that does not exist, and a path that names a directory, both fail
    // with the same message.
    QVERIFY(!m_batch->save_dump(m_dir.filePath(QStringLiteral("no/such/folder/batch.csv"))));
    QTest::ignoreMessage(QtDebugMsg, kWriteProtected);
    QVERIFY(!m_batch->save_dump(m_dir.path()));
}

void TestLinBatchDump::saveReplacesOldFile()
{
    const QString path = m_dir.filePath(QStringLiteral("replace.csv"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // 4096 bytes, far longer than an empty batch's two lines. The check below proves the file is
    // truncated rather than overwritten in place.
    old.write(QByteArray(4096, 'x'));
    old.close();
    QVERIFY(m_batch->save_dump(path));
    QCOMPARE(fileLines(path).size(), 2);
    QCOMPARE(fileLines(path).at(1), QLatin1String(kColumnHeads));
}

// A save that cannot write its lines fails and leaves the older file whole.
void TestLinBatchDump::writeErrorKeepsOldFile()
{
#ifdef Q_OS_UNIX
    const QString path = m_dir.filePath(QStringLiteral("kept.csv"));
    // Forty full RX frames make the kept file much larger than the 64-byte limit used below.
    for (int row = 0; row < 40; ++row)
        m_batch->insert_frame(row, newFrame(LinFrameRx, row, QByteArray(8, '\x11')));
    QVERIFY(m_batch->save_dump(path));
    const QStringList saved = fileLines(path);
    m_batch->clear_items();
    m_batch->insert_frame(0, newFrame(LinFrameRx, 7, QByteArray(8, '\x22')));

    // Files may not grow beyond 64 bytes while the batch saves.
    bool result = true;
    {
        // The limit lasts only for this scope. It is lifted before the file is read back, so the
        // comparison itself is not limited.
        const FileSizeLimit limit(64);
        QVERIFY(limit.isSet());
        QTest::ignoreMessage(QtDebugMsg, "LIN Batch save dump failed due to write error.");
        // The title and heads alone exceed 64 bytes, so this save must hit a write error.
        result = m_batch->save_dump(path);
    }

    QVERIFY(!result);
    // An identical file shows the failed save neither truncated nor partly overwrote the old
    // content.
    QCOMPARE(fileLines(path), saved);
#else
    QSKIP("needs a file size limit");
#endif
}

// Every prefix of a good file, and the file with any one byte turned into a
// separator, a digit or a line feed, loads or fails cleanly.
void TestLinBatchDump::damagedFilesNeverCrash()
{
    QFile good(batchFixture(QStringLiteral("debug.csv")));
    QVERIFY(good.open(QIODevice::ReadOnly));
    // A pause line is appended so that the damage also reaches a delay entry. A good load thus has
    // at most three entries: the fixture's two debug frames plus this pause.
    const QByteArray content = good.readAll() + "Delay;;;;;;;;;;;;;;25\n";
    QList<QByteArray> damaged;
    // One prefix per length, from empty up to one byte short of the whole file.
    for (int length = 0; length < content.size(); ++length)
        damaged << content.left(length);
    for (int at = 0; at < content.size(); ++at) {
        // Three variants per byte position. For example, a 300-byte content gives 300 prefixes
        // plus 900 substitutions.
        for (char replacement : {';', '9', '\n'}) {
            QByteArray copy = content;
            copy[at] = replacement;
            damaged << copy;
        }
    }

    const QString path = m_dir.filePath(QStringLiteral("damaged.csv"));
    const QtMessageHandler previous = qInstallMessageHandler(discardMessages);
    int loaded = 0;
    for (const QByteArray &bytes : damaged) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        // Empty headers and templates are enough, because only loading and counting are checked.
        model_lin_batch batch({}, {}, {}, {});
        if (batch.load_dump(path)) {
            ++loaded;
            QVERIFY(batch.get_count() <= 3);
        }
    }
    qInstallMessageHandler(previous);
    // At least one variant must load, so the loop also exercises the success path rather than only
    // failures.
    QVERIFY(loaded > 0);
}

VOLTARIS_TEST_GUILESS_MAIN("batchdump", TestLinBatchDump)
#include "tst_batchdump.moc"
