#ifndef ROWCOLOURS_H
#define ROWCOLOURS_H

#include <QColor>

// The colours the EEPROM page gives a row while its transfer is pending and
// when it failed, as the tests expect them.
inline const QColor kPendingRow(140, 177, 204);
inline const QColor kPendingEvenField(200, 216, 230);
inline const QColor kPendingOddField(236, 237, 237);
inline const QColor kFailedRow(243, 145, 0);

#endif // ROWCOLOURS_H
