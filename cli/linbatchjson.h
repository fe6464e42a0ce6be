#ifndef LINBATCHJSON_H
#define LINBATCHJSON_H

#include <QJsonArray>

class QStandardItemModel;

// The LIN quick run's output: one JSON object per top-level row of a batch,
// built from the item data of the row's first-column item. Keys and roles:
// "frameId" 256, "numberOfBytes" 257, "isRx" 258, "data" 259 to 266 (eight
// integers), "delayItem" 267, "delay" 268, "synch" 269, "checksum" 270,
// "error" 271. A role without data gives false or 0.
namespace LinBatchJson {

QJsonArray toJson(const QStandardItemModel &batch);

} // namespace LinBatchJson

#endif // LINBATCHJSON_H
