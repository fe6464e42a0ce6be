/*
 * Sends four-byte commands on the RX identifier and fetches answers on the TX identifier, with the
 * checksum model given at construction. read always writes first and then fetches. readRegister
 * puts the register in the high byte of the word and checks that the answer names it.
 */
#include "registermaster.h"

RegisterMaster::RegisterMaster(LinSlave &chip, quint8 rxId, quint8 txId, LinBusFrame::Checksum checksum)
    : ChipMaster(chip, checksum)
    , rxId_(rxId)
    , txId_(txId)
{
}

QByteArray RegisterMaster::command(quint8 commandByte, quint16 word)
{
    QByteArray data(4, '\0');
    data[0] = static_cast<char>(commandByte);
    data[1] = static_cast<char>(word >> 8);
    data[2] = static_cast<char>(word & 0xFF);
    // The check byte keeps (word >> 7) & 0xF8 in its top five bits, with 0x06 below. For word
    // 0xB8A5: 0xB8A5 >> 7 = 0x171, & 0xF8 = 0x70, so the byte is 0x76.
    data[3] = static_cast<char>(((word >> 7) & 0xF8) | 0x06);
    return data;
}

void RegisterMaster::write(quint8 commandByte, quint16 word)
{
    publish(rxId_, command(commandByte, word));
}

QByteArray RegisterMaster::read(quint8 commandByte, quint16 word)
{
    write(commandByte, word);
    return fetch(txId_);
}

int RegisterMaster::readRegister(quint8 commandByte, quint8 reg)
{
    // The register goes in the high byte of the word, and the low byte is zero; register 0x38
    // gives word 0x3800.
    const QByteArray answer = read(commandByte, static_cast<quint16>(reg << 8));
    if (answer.size() != 4)
        return -1;
    if (static_cast<quint8>(answer.at(0)) != reg)
        return -2;
    return static_cast<quint8>(answer.at(1));
}

bool RegisterMaster::enter()
{
    sleep();
    write(0xE4, 0xB8A5);
    write(0xE4, 0xB95A);
    // Only the exact answer 38 A5 00 00 counts as entered; silence or "bad checksum" gives false.
    return read(0xE4, 0x3800) == QByteArray::fromHex("38A50000");
}
