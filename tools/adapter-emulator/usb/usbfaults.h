#ifndef USBFAULTS_H
#define USBFAULTS_H

#include <QString>
#include <QVector>

// USB failures on request. A rule "KIND=EFFECT@N" hits the N-th transfer of a
// kind, counted from 1 since the model started:
//   kinds    control, bulk-out, bulk-in (only bulk IN transfers that carry data count)
//   effects  stall (the endpoint answers STALL), io (a transfer error),
//            vanish (the device is gone: this and every later request fails),
//            short (bulk-in only: the transfer comes one byte short, that byte is lost)
// A failed bulk IN loses nothing: its data waits for the next one.
class UsbFaults
{
public:
    enum Transfer { Control, BulkOut, BulkIn };
    enum Effect { None, Stall, IoError, Vanish, Short };

    // False when the rule text is malformed.
    bool addRule(const QString &rule);
    // Counts one transfer of the kind and says what happens to it.
    Effect next(Transfer transfer);

private:
    struct Rule {
        Transfer transfer = Control;
        Effect effect = None;
        int position = 0;
    };
    QVector<Rule> rules_;
    int counts_[3] = {};
};

#endif // USBFAULTS_H
