/*
 * Turns the RxFrames or TxFrames list of a frame description XML into newly allocated LIN_FRAME_t
 * records. readFrames passes each Frame element to readFrame, which sets the frame's head and
 * zeroed data, then readBytes walks its Byte and Field elements through readField. readField
 * checks that the field's bits fit the byte, builds one display text per possible value with
 * valueTexts, picks the listed values with listedValues and keeps only their texts in the field's
 * decodings. An element that fails a check gives null and is left out.
 */
#include "lin/lindescriptionreader.h"

#include <QDomElement>
#include <QStringList>

namespace {

const int kBitsPerByte = 8;

// Display texts of every value of a field: "0x" + hex value, then the
// physical value when the field has a Value element.
QStringList valueTexts(int size, const QDomElement &valueElement)
{
    QStringList texts;
    // A field of size bits has 2^size values, so 2 to 256 texts for sizes 1 to 8. Hex width is
    // size/4 digits: size 8 gives "0x00" to "0xff", while size 2 gives width 0 and plain "0x3".
    const int valueCount = 1 << size;
    for (int v = 0; v < valueCount; ++v)
        texts << QStringLiteral("0x%1").arg(v, size / 4, 16, QLatin1Char('0'));
    if (valueElement.isNull())
        return texts;
    const double start = valueElement.attribute(QStringLiteral("start")).toDouble();
    const double step = valueElement.attribute(QStringLiteral("step")).toDouble();
    const QString unit = valueElement.attribute(QStringLiteral("unit"));
    for (int v = 0; v < valueCount; ++v)
        texts[v] += QStringLiteral(" - %1%2").arg(QString::number(start + v * step, 'g', 6), unit);
    return texts;
}

// Appends the decoding texts and returns the decoded values in document order.
// The walk starts at the first element named exactly "decoding" and from
// there takes every sibling whose name is "decoding" in any letter case.
QList<int> readDecodings(const QDomElement &fieldElement, QStringList &texts)
{
    QList<int> values;
    for (QDomElement decoding = fieldElement.firstChildElement(QStringLiteral("decoding"));
         !decoding.isNull(); decoding = decoding.nextSiblingElement()) {
        const QString text = decoding.text();
        if (decoding.tagName().toLower() != QLatin1String("decoding") || text.isEmpty())
            continue;
        // A missing or non-numeric value attribute reads as 0; values beyond the field's texts are
        // dropped below.
        const int value = decoding.attribute(QStringLiteral("value")).toInt();
        if (value < 0 || value >= texts.size())
            continue;
        // Several decodings of one value list it once and append all their texts: two for value 3
        // give "0x3 - A - B".
        if (!values.contains(value))
            values << value;
        texts[value] += QStringLiteral(" - %1").arg(text);
    }
    return values;
}

QList<int> listedValues(const QDomElement &fieldElement, const QDomElement &valueElement,
                        QStringList &texts)
{
    // Any exact "decoding" child makes the decodings the only listed values, even when none of
    // them passes the checks.
    if (!fieldElement.firstChildElement(QStringLiteral("decoding")).isNull())
        return readDecodings(fieldElement, texts);
    QList<int> values;
    if (valueElement.isNull()) {
        // size is at least 1, so texts[0] and texts[1] exist.
        texts[0] = QStringLiteral("%1 - %2").arg(texts[0], QStringLiteral("Unset"));
        texts[1] = QStringLiteral("%1 - %2").arg(texts[1], QStringLiteral("Set"));
        values << 0 << 1;
    } else {
        for (int v = 0; v < texts.size(); ++v)
            values << v;
    }
    return values;
}

LIN_FIELD_t *readField(const QDomElement &fieldElement, int byteIndex, int type)
{
    const int position = fieldElement.attribute(QStringLiteral("position")).toInt();
    const int size = fieldElement.attribute(QStringLiteral("size")).toInt();
    // A field must lie inside its byte: position 6 with size 4 would need bits 6 to 9, so it is
    // dropped.
    if (size < 1 || position < 0 || position + size > kBitsPerByte)
        return nullptr;

    auto *field = new LIN_FIELD_t;
    field->name = fieldElement.attribute(QStringLiteral("name"), QStringLiteral("X")).toStdString();
    field->position = static_cast<uint8_t>(position);
    field->byte = static_cast<uint8_t>(byteIndex);
    field->size = static_cast<uint8_t>(size);
    // The smallest value seen starts at the largest the field can hold, so the
    // first refresh moves it down to a value that was really met.
    field->min = static_cast<uint8_t>(0xFFu >> (kBitsPerByte - size));
    field->disabled = fieldElement.attribute(QStringLiteral("disabled")) == QLatin1String("1");
    field->description = fieldElement.attribute(QStringLiteral("description")).toStdString();

    const QDomElement valueElement = fieldElement.firstChildElement(QStringLiteral("Value"));
    QStringList texts = valueTexts(size, valueElement);
    const QList<int> values = listedValues(fieldElement, valueElement, texts);
    for (int value : values)
        field->decodings[value] = texts.at(value).toStdString();
    // A field whose decodings all failed lists nothing and is not editable; TX fields never are.
    field->editable = !values.isEmpty() && type == LinFrameRx;
    return field;
}

void readBytes(const QDomElement &frameElement, LIN_FRAME_t &frame)
{
    for (QDomElement byteElement = frameElement.firstChildElement(QStringLiteral("Byte"));
         !byteElement.isNull(); byteElement = byteElement.nextSiblingElement(QStringLiteral("Byte"))) {
        const int number = byteElement.attribute(QStringLiteral("number")).toInt();
        // Byte numbers are 1-based. Any other number, including a missing attribute read as 0,
        // skips the whole Byte element.
        if (number < 1 || number > kLinMaxDataBytes)
            continue;
        const int byteIndex = number - 1;
        for (QDomElement fieldElement = byteElement.firstChildElement(QStringLiteral("Field"));
             !fieldElement.isNull(); fieldElement = fieldElement.nextSiblingElement(QStringLiteral("Field"))) {
            if (LIN_FIELD_t *field = readField(fieldElement, byteIndex, frame.type))
                frame.fields[static_cast<uint8_t>(byteIndex)].push_back(field);
        }
    }
}

// The identifier is hexadecimal, with or without "0x"; only its low 8 bits count.
uint8_t readId(const QString &text)
{
    QString digits = text;
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        digits.remove(0, 2);
    // Example: "0xE9" and "e9" both give 233; text that is not hexadecimal gives 0.
    return static_cast<uint8_t>(digits.toUInt(nullptr, 16));
}

LIN_FRAME_t *readFrame(const QDomElement &frameElement, int type)
{
    // A missing bytes attribute reads as 0 and gives a frame with no data bytes.
    const int bytes = frameElement.attribute(QStringLiteral("bytes")).toInt();
    if (bytes < 0 || bytes > kLinMaxDataBytes)
        return nullptr;

    auto *frame = new LIN_FRAME_t(type);
    // Every frame read here gets the synch byte 0x55.
    frame->synch_byte = 0x55;
    frame->size = static_cast<uint8_t>(bytes);
    frame->id = readId(frameElement.attribute(QStringLiteral("id")));
    frame->name = frameElement.attribute(QStringLiteral("name"), QStringLiteral("X")).toStdString();
    // A TX frame starts as fully received, with the status its bytes leave.
    for (int i = 0; i < bytes; ++i)
        frame->set_data_byte(i, 0);
    frame->checksum = 0;
    readBytes(frameElement, *frame);
    return frame;
}

} // namespace

QList<LIN_FRAME_t *> LinDescriptionReader::readFrames(const QDomElement &root, int type)
{
    QList<LIN_FRAME_t *> frames;
    const QString listName = type == LinFrameRx ? QStringLiteral("RxFrames") : QStringLiteral("TxFrames");
    // Only the first list element of that name is read; without one, the loop does not run and the
    // list is empty.
    const QDomElement list = root.firstChildElement(listName);
    for (QDomElement frameElement = list.firstChildElement(QStringLiteral("Frame"));
         !frameElement.isNull(); frameElement = frameElement.nextSiblingElement(QStringLiteral("Frame"))) {
        if (LIN_FRAME_t *frame = readFrame(frameElement, type))
            frames << frame;
    }
    return frames;
}
