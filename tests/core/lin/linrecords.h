#ifndef LINRECORDS_H
#define LINRECORDS_H

// Helpers shared by the LIN model tests: fixture descriptions and the release
// of the records that the description reader hands out (the models never free
// them, so the tests do, to keep the leak checker quiet).

#include "interfaces/lin_frame.h"

#include <QDomDocument>
#include <QFile>
#include <QList>
#include <QSet>
#include <QString>
#include <QtTest>

inline QString fixturePath(const QString &name)
{
    return QStringLiteral(VOLTARIS_TEST_DATA_DIR "/") + name;
}

inline QDomDocument fixtureDocument(const QString &name)
{
    QDomDocument document;
    QFile file(fixturePath(name));
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        qFatal("cannot read fixture %s", qPrintable(name));
    return document;
}

inline void deleteFrames(const QList<LIN_FRAME_t *> &frames)
{
    QSet<LIN_FIELD_t *> fields;
    for (LIN_FRAME_t *frame : frames) {
        for (const auto &byteFields : frame->fields)
            for (LIN_FIELD_t *field : byteFields.second)
                fields.insert(field);
    }
    qDeleteAll(fields);
    qDeleteAll(frames);
}

// A field with the given value list, each value's text "v<value>".
inline LIN_FIELD_t *makeField(const char *name, int byte, int position, int size, QList<int> values)
{
    auto *field = new LIN_FIELD_t;
    field->name = name;
    field->byte = static_cast<uint8_t>(byte);
    field->position = static_cast<uint8_t>(position);
    field->size = static_cast<uint8_t>(size);
    field->min = static_cast<uint8_t>((1 << size) - 1);  // as the description reader starts it
    for (int value : values)
        field->decodings[value] = "v" + std::to_string(value);
    field->editable = true;
    return field;
}

#endif // LINRECORDS_H
