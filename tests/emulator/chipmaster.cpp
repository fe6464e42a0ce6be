/*
 * Drives a LinSlave directly, with no line in between. publish builds a frame, computes its
 * checksum with the chosen model and hands it to onFrame. fetch sends a header through onHeader
 * and checks the trailing checksum against the master's own model.
 */
#include "chipmaster.h"

#include "linslave.h"

ChipMaster::ChipMaster(LinSlave &chip, LinBusFrame::Checksum checksum)
    : chip_(chip)
    , checksum_(checksum)
{
}

void ChipMaster::publish(quint8 pid, const QByteArray &data)
{
    publish(pid, data, checksum_);
}

void ChipMaster::publish(quint8 pid, const QByteArray &data, LinBusFrame::Checksum checksum)
{
    LinBusFrame frame;
    frame.pid = pid;
    frame.data = data;
    frame.kind = checksum;
    frame.checksum = ChipMaster::checksum(pid, data, checksum);
    chip_.onFrame(frame);
}

QByteArray ChipMaster::fetch(quint8 pid)
{
    const QByteArray bytes = chip_.onHeader(pid);
    if (bytes.isEmpty())
        return {};
    // The last byte of the answer is its checksum; the bytes before it are the data.
    const QByteArray data = bytes.left(bytes.size() - 1);
    // A valid answer in the other checksum model also yields "bad checksum", because only
    // checksum_ is used here.
    if (static_cast<quint8>(bytes.back()) != checksum(pid, data, checksum_))
        return QByteArrayLiteral("bad checksum");
    return data;
}

void ChipMaster::sleep()
{
    chip_.onGoToSleep();
}

// Inverted 8-bit sum with end-around carry, over the identifier too for the enhanced model.
quint8 ChipMaster::checksum(quint8 pid, const QByteArray &data, LinBusFrame::Checksum model)
{
    unsigned sum = model == LinBusFrame::Enhanced ? pid : 0;
    for (const char byte : data) {
        sum += static_cast<quint8>(byte);
        // Folding the carry back in keeps the sum in 8 bits: 0xFF + 0x01 = 0x100 becomes 0x00 +
        // 0x01 = 0x01, which inverts to 0xFE.
        sum = (sum & 0xFF) + (sum >> 8);
    }
    return static_cast<quint8>(~sum);
}
