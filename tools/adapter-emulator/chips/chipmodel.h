#ifndef CHIPMODEL_H
#define CHIPMODEL_H

#include "answergate.h"
#include "chipfaults.h"
#include "chipimage.h"
#include "chipvariant.h"
#include "linslave.h"

// What every emulated regulator chip has: its variant, the alternator whose
// identifiers it listens to, its EEPROM image and the faults it shows.
class ChipModel : public LinSlave
{
public:
    // `alternator` is 1 or 2.
    ChipModel(const ChipVariant &variant, int alternator, ChipImage image, const ChipFaults &faults);

    const ChipImage &image() const { return image_; }

protected:
    const ChipVariant &variant() const { return variant_; }
    const ChipFaults &faults() const { return faults_; }
    quint8 rxId() const { return variant_.rxIds[alternatorIndex_]; }
    quint8 txId() const { return variant_.txIds[alternatorIndex_]; }
    quint8 nad() const { return variant_.nads[alternatorIndex_]; }

    // A frame with the chip's checksum model, on `pid`, with `size` data bytes.
    bool takes(const LinBusFrame &frame, quint8 pid, int size) const;
    // The answer's data bytes and checksum as they go on the bus; nothing
    // when the answer is lost.
    QByteArray publish(quint8 pid, const QByteArray &data);
    // The row as a read delivers it (inverted for the row with a wrong read-back).
    quint32 readRow(int address) const;
    // Stores the row and writes the image file back.
    void program(int address, quint32 value);

private:
    const ChipVariant variant_;
    const int alternatorIndex_;
    ChipImage image_;
    const ChipFaults faults_;
    AnswerGate gate_;
};

#endif // CHIPMODEL_H
