/*
 * Turns each top-level row of a LIN batch into a JSON object read from item data roles, and
 * collects the objects in row order.
 */
#include "linbatchjson.h"

#include <QJsonObject>
#include <QStandardItemModel>

namespace {

enum BatchRole {
    // 256 is Qt::UserRole, and the other roles follow it. The eight data bytes fill 259 to 266, so
    // delayItem starts at 267.
    FrameIdRole = 256,
    NumberOfBytesRole = 257,
    IsRxRole = 258,
    FirstDataRole = 259,
    DelayItemRole = 267,
    DelayRole = 268,
    SynchRole = 269,
    ChecksumRole = 270,
    ErrorRole = 271
};

const int kDataBytes = 8;

QJsonArray dataBytes(const QStandardItem &item)
{
    QJsonArray data;
    for (int role = FirstDataRole; role < FirstDataRole + kDataBytes; ++role)
        data.append(item.data(role).toInt());
    return data;
}

QJsonObject rowObject(const QStandardItem &item)
{
    // QJsonObject keeps its keys sorted, so the written object lists them alphabetically, not in
    // this order.
    return {
        {QStringLiteral("isRx"), item.data(IsRxRole).toBool()},
        {QStringLiteral("delayItem"), item.data(DelayItemRole).toBool()},
        {QStringLiteral("delay"), item.data(DelayRole).toInt()},
        {QStringLiteral("error"), item.data(ErrorRole).toBool()},
        {QStringLiteral("synch"), item.data(SynchRole).toInt()},
        {QStringLiteral("frameId"), item.data(FrameIdRole).toInt()},
        {QStringLiteral("checksum"), item.data(ChecksumRole).toInt()},
        {QStringLiteral("numberOfBytes"), item.data(NumberOfBytesRole).toInt()},
        {QStringLiteral("data"), dataBytes(item)},
    };
}

} // namespace

namespace LinBatchJson {

QJsonArray toJson(const QStandardItemModel &batch)
{
    QJsonArray rows;
    for (int row = 0; row < batch.rowCount(); ++row) {
        const QStandardItem *item = batch.item(row, 0);
        // A row without a first-column item still gives an object, filled with false, 0 and eight
        // zero data bytes.
        rows.append(item ? rowObject(*item) : rowObject(QStandardItem()));
    }
    return rows;
}

} // namespace LinBatchJson
