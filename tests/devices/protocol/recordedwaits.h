#ifndef RECORDEDWAITS_H
#define RECORDEDWAITS_H

#include <QList>

// The waits an EEPROM object asked for, in milliseconds.
struct WaitLog {
    QList<int> waits;
};

// An EEPROM access class whose waits are recorded instead of spent, so that
// the tests run at once and can check each wait.
template <class Eeprom>
class RecordedWaits : public Eeprom, public WaitLog
{
public:
    using Eeprom::Eeprom;

    void wait_ms(int milliseconds) override { waits.append(milliseconds); }
};

#endif // RECORDEDWAITS_H
