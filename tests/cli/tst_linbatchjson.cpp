/*
 * Checks LinBatchJson::toJson, which turns each row of a QStandardItemModel into one JSON object,
 * in row order, taking the fields from item data roles. Roles that are not set give zero numbers,
 * false flags and eight zero data bytes. compact() serialises without whitespace, so expected
 * texts compare byte for byte, with keys in sorted order.
 */
#include "testregistry.h"
#include "linbatchjson.h"

#include <QtTest>

#include <QJsonDocument>
#include <QStandardItemModel>

class TestLinBatchJson : public QObject
{
    Q_OBJECT

private slots:
    void emptyBatch();
    void rowWithOnlyAnIdentifier();
    void rowsInOrderWithEveryValue();
};

namespace {

QByteArray compact(const QJsonArray &rows)
{
    return QJsonDocument(rows).toJson(QJsonDocument::Compact);
}

} // namespace

void TestLinBatchJson::emptyBatch()
{
    // An empty model gives an empty array.
    QCOMPARE(compact(LinBatchJson::toJson(QStandardItemModel())), QByteArray("[]"));
}

void TestLinBatchJson::rowWithOnlyAnIdentifier()
{
    QStandardItemModel batch;
    auto *item = new QStandardItem;
    // Only role 256 is set, and it becomes frameId; every other key keeps its default.
    item->setData(60, 256);
    batch.appendRow(item);

    QCOMPARE(compact(LinBatchJson::toJson(batch)),
             QByteArray("[{\"checksum\":0,\"data\":[0,0,0,0,0,0,0,0],\"delay\":0,\"delayItem\":false,"
                        "\"error\":false,\"frameId\":60,\"isRx\":false,\"numberOfBytes\":0,\"synch\":0}]"));
}

void TestLinBatchJson::rowsInOrderWithEveryValue()
{
    QStandardItemModel batch;
    auto *frame = new QStandardItem;
    // Values for roles 256 to 271 in order: 0x3C comes out as frameId 60, 2 as numberOfBytes, 1 to
    // 8 as data, 0x55 as synch 85 and 0xA5 as checksum 165.
    const QList<int> values{0x3C, 2, true, 1, 2, 3, 4, 5, 6, 7, 8, false, 0, 0x55, 0xA5, true};
    for (int role = 256; role <= 271; ++role)
        frame->setData(values.at(role - 256), role);
    auto *delay = new QStandardItem;
    // The delay row sets only roles 267 and 268, which appear as delayItem and delay; its frame
    // fields stay at their defaults.
    delay->setData(true, 267);
    delay->setData(250, 268);
    batch.appendRow(frame);
    batch.appendRow(delay);

    QCOMPARE(compact(LinBatchJson::toJson(batch)),
             QByteArray("[{\"checksum\":165,\"data\":[1,2,3,4,5,6,7,8],\"delay\":0,\"delayItem\":false,"
                        "\"error\":true,\"frameId\":60,\"isRx\":true,\"numberOfBytes\":2,\"synch\":85},"
                        "{\"checksum\":0,\"data\":[0,0,0,0,0,0,0,0],\"delay\":250,\"delayItem\":true,"
                        "\"error\":false,\"frameId\":0,\"isRx\":false,\"numberOfBytes\":0,\"synch\":0}]"));
}

VOLTARIS_TEST_GUILESS_MAIN("linbatchjson", TestLinBatchJson)
#include "tst_linbatchjson.moc"
