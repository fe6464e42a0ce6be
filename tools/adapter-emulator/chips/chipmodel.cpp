/*
 * Shared behaviour of the emulated chips: it matches frames against the chip's identifier,
 * checksum model and size. It builds answers that first pass through the answer gate. It reads
 * rows with the configured read-back fault applied, and it programs rows into the image, saving
 * the file each time.
 */
#include "chipmodel.h"

#include "lincodec.h"

#include <QDebug>

ChipModel::ChipModel(const ChipVariant &variant, int alternator, ChipImage image, const ChipFaults &faults)
    : variant_(variant)
    , alternatorIndex_(alternator == 2 ? 1 : 0)
    , image_(std::move(image))
    , faults_(faults)
    , gate_(faults.silent, faults.dropAnswers, faults.dropAfter)
{
}

bool ChipModel::takes(const LinBusFrame &frame, quint8 pid, int size) const
{
    return frame.pid == pid && frame.kind == variant_.checksum && frame.data.size() == size;
}

QByteArray ChipModel::publish(quint8 pid, const QByteArray &data)
{
    if (!gate_.letThrough())
        return {};
    const quint8 checksum = variant_.checksum == LinBusFrame::Enhanced ? LinCodec::enhancedChecksum(pid, data)
                                                                       : LinCodec::classicChecksum(data);
    return data + QByteArray(1, static_cast<char>(checksum));
}

quint32 ChipModel::readRow(int address) const
{
    const quint32 row = image_.row(address);
    // For a 16-bit row holding 0x00FF, the faulty row reads back 0xFF00.
    return address == faults_.wrongReadbackRow ? ~row & image_.rowMask() : row;
}

void ChipModel::program(int address, quint32 value)
{
    if (!image_.hasRow(address))
        return;
    image_.setRow(address, value);
    QString error;
    if (!image_.save(error))
        qWarning().noquote() << error;
}
