/*
 * Builds eight-byte commands and publishes them on identifier 0x3C with the classic checksum.
 * answer fetches on 0x7D and splits the eight data bytes into an Answer. enter chains two
 * go-to-sleeps, two entry writes and a read, and moves the caller's clock 50 ms ahead before
 * fetching the answer.
 */
#include "diagnosticmaster.h"

namespace {
constexpr quint8 masterRequest = 0x3C;
constexpr quint8 slaveResponse = 0x7D;
} // namespace

DiagnosticMaster::DiagnosticMaster(LinSlave &chip, quint8 nad)
    : ChipMaster(chip, LinBusFrame::Classic)
    , nad_(nad)
{
}

QByteArray DiagnosticMaster::request(quint8 nad, quint8 address, quint32 value, bool write, bool exit)
{
    QByteArray data(8, '\0');
    data[0] = static_cast<char>(nad);
    // Byte 4 holds bit 7 set, value bits 17–16 in bits 6–5, the exit flag in bit 4 and the address
    // in bits 3–0; value bits above 17 are dropped. For address 0x0F and value 0x15A5A: (0x15A5A
    // >> 16) & 3 = 1 gives 0x20, so byte 4 = 0x80 | 0x20 | 0x0F = 0xAF, byte 5 = 0xA5, byte 6 =
    // 0x5A.
    data[4] = static_cast<char>(0x80 | ((value >> 16) & 0x03) << 5 | (exit ? 0x10 : 0) | (address & 0x0F));
    data[5] = static_cast<char>((value >> 8) & 0xFF);
    data[6] = static_cast<char>(value & 0xFF);
    // Byte 7 is 0x06 for reads and exits, and 0x16 for writes.
    data[7] = static_cast<char>(0x06 | (write ? 0x10 : 0));
    return data;
}

void DiagnosticMaster::read(quint8 address)
{
    publish(masterRequest, request(nad_, address, 0, false));
}

void DiagnosticMaster::write(quint8 address, quint32 value)
{
    publish(masterRequest, request(nad_, address, value, true));
}

void DiagnosticMaster::exit()
{
    publish(masterRequest, request(nad_, 0, 0, false, true));
}

DiagnosticMaster::Answer DiagnosticMaster::answer()
{
    const QByteArray data = fetch(slaveResponse);
    Answer answer;
    // Silence and the ten-byte "bad checksum" text both fail this size check and leave answered
    // false.
    if (data.size() != 8)
        return answer;
    const auto byte = [&data](int i) { return static_cast<quint8>(data.at(i)); };
    answer.answered = true;
    answer.nad = byte(0);
    answer.value = quint32(byte(4)) << 16 | quint32(byte(5)) << 8 | byte(6);
    // The high nibble of byte 7 is the echo; its low four bits are the flags below, highest first.
    answer.echo = byte(7) >> 4;
    answer.lowVoltage = byte(7) & 0x08;
    answer.unstableA = byte(7) & 0x04;
    answer.unstableB = byte(7) & 0x02;
    answer.busy = byte(7) & 0x01;
    return answer;
}

DiagnosticMaster::Answer DiagnosticMaster::enter(qint64 &clock)
{
    sleep();
    sleep();
    write(0x0E, 0x0A5A5);
    write(0x0F, 0x15A5A);
    read(0x0E);
    // The clock moves before the fetch, so the answer is asked for 50 ms after the commands on
    // that clock.
    clock += 50;
    return answer();
}
