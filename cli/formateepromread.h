#ifndef FORMATEEPROMREAD_H
#define FORMATEEPROMREAD_H

#include <QList>
#include <QString>

// Expands the console's EEPROM read output template with the chip's row
// values (rows of all groups in order; piece "fieldN" takes value N, counted
// from 1).
//
// A piece is "field", a one- or two-digit number, "%%", its text and a closing
// "%%" that no third "%" follows. In the text the last "%id%" becomes the
// number as written and the last "%value[,B]%" the value in base B (10 when
// omitted or outside 2 to 36; lower-case digits, no leading zeros). A piece
// naming no value is left out together with the text before it; text after
// the last piece is kept. A template without pieces gives an empty text.
QString formatEepromRead(const QString &outputTemplate, const QList<quint32> &rowWords);

#endif // FORMATEEPROMREAD_H
