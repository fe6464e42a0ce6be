#ifndef CHIPMASTER_H
#define CHIPMASTER_H

#include "linbusframe.h"

#include <QByteArray>

class LinSlave;

// Plays the LIN master against a chip model, without a line in between:
// publishes frames with a checksum of the chosen model and fetches answers.
class ChipMaster
{
public:
    ChipMaster(LinSlave &chip, LinBusFrame::Checksum checksum);

    void publish(quint8 pid, const QByteArray &data);
    void publish(quint8 pid, const QByteArray &data, LinBusFrame::Checksum checksum);
    // The answer's data bytes; empty when the chip stays silent, "bad checksum"
    // when the answer's checksum is not the chip's model.
    QByteArray fetch(quint8 pid);
    void sleep();

    static quint8 checksum(quint8 pid, const QByteArray &data, LinBusFrame::Checksum model);

private:
    LinSlave &chip_;
    LinBusFrame::Checksum checksum_;
};

#endif // CHIPMASTER_H
