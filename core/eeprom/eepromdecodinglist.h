#ifndef EEPROMDECODINGLIST_H
#define EEPROMDECODINGLIST_H

#include <QMap>
#include <QString>
#include <QVector>

// Collects the value entries a description lists for one bit field and turns
// them into the field's decodings. Only a complete list (as many entries as
// the field has values) gives decodings; each listed value then reads "0x",
// its hexadecimal digits and " - " plus the text of every entry for it.
class EepromDecodingList
{
public:
    explicit EepromDecodingList(int size);

    void add(int value, const QString &text);
    QMap<int, QString> decodings() const;

private:
    bool isComplete() const;
    bool holds(int value) const;
    QString label(int value) const;

    int size;
    QVector<QPair<int, QString>> entries;
};

#endif // EEPROMDECODINGLIST_H
