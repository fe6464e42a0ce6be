/*
 * Dispatches each control request by its type to a vendor-out setting, a vendor-in query or a
 * standard descriptor request, and each of these fills in a readable meaning. Bulk OUT passes
 * straight to the emulated line. Bulk IN drains the line's received bytes into packets that start
 * with status bytes. latencyMs_ is the only value changed here. The baud rate, break and received
 * queue are kept by the line, so each setting reaches the line as it arrives.
 */
#include "ft232rmodel.h"

#include "emulatedline.h"
#include "ft232rbaudrate.h"
#include "hextext.h"

#include <QtEndian>

#include <algorithm>

namespace {

constexpr quint8 standardIn = 0x80;
constexpr quint8 vendorOutType = 0x40;
constexpr quint8 vendorInType = 0xC0;
constexpr quint8 getDescriptor = 0x06;
constexpr quint8 setConfiguration = 0x09;

// FTDI vendor requests.
enum : quint8 {
    resetRequest = 0x00,
    modemControl = 0x01,
    setFlowControl = 0x02,
    setBaudRate = 0x03,
    setData = 0x04,
    getModemStatus = 0x05,
    setEventChar = 0x06,
    setErrorChar = 0x07,
    setLatencyTimer = 0x09,
    getLatencyTimer = 0x0A,
    readEeprom = 0x90,
    writeEeprom = 0x91,
    eraseEeprom = 0x92,
};

// Values of the reset request. The purge names are the host's: RX is what
// the chip received and holds for the host, TX what the host sent.
constexpr quint16 resetAll = 0;
constexpr quint16 purgeTx = 1;
constexpr quint16 purgeRx = 2;

// Bit 14 of the set-data value raises or clears a break on the line.
constexpr quint16 breakBit = 1u << 14;   // in the data characteristics
// First packet byte: modem status (bits 3-0 always 0001); second: line
// status, transmitter holding register and transmitter empty.
const QByteArray statusBytes("\x01\x60", 2);
constexpr int statusLength = 2;
constexpr qint64 nsPerMs = 1000000;

QString onOff(quint16 value)
{
    // Bit 8 of the event and error character requests switches that character on.
    return value & 0x100 ? QStringLiteral("on") : QStringLiteral("off");
}

// Data bytes that a transfer of `length` bytes carries in packets of 64.
int dataCapacity(int length)
{
    // Each full packet gives 2 of its 64 bytes to status, and a partial one holds its remainder
    // less 2. So 130 bytes carry 2 × 62 + 0 = 124.
    const int full = length / Ft232rDescriptors::packetSize;
    const int rest = length % Ft232rDescriptors::packetSize;
    return full * (Ft232rDescriptors::packetSize - statusLength) + std::max(0, rest - statusLength);
}

} // namespace

Ft232rModel::Ft232rModel(const Ft232rDescriptors &descriptors, const Ft232rEeprom &eeprom, EmulatedLine &line)
    : descriptors_(descriptors)
    , eeprom_(eeprom)
    , line_(line)
{
}

bool Ft232rModel::control(UsbControlRequest &request, QByteArray &reply)
{
    // Cleared first, so a stalled request never returns data left from the previous one.
    reply.clear();
    bool taken = false;
    if (request.requestType == vendorOutType)
        taken = vendorOut(request);
    else if (request.requestType == vendorInType)
        taken = vendorIn(request, reply);
    else
        taken = standard(request, reply);
    // A handler's own meaning, such as the EEPROM refusal, is kept even when the request stalls.
    if (!taken && request.meaning.isEmpty())
        request.meaning = QStringLiteral("unknown request");
    // A reply longer than the host asked for is cut. The 32-byte configuration asked for with
    // length 9 returns only its first 9 bytes.
    reply.truncate(request.length);
    return taken;
}

bool Ft232rModel::vendorOut(UsbControlRequest &request)
{
    switch (request.request) {
    case resetRequest:
        request.meaning = purge(request.value);
        // Values 0 to 2 are taken; any higher value still gets a meaning but stalls.
        return request.value <= purgeRx;
    case setBaudRate:
        request.meaning = baudRate(request.value, request.index);
        return true;
    case setData:
        request.meaning = dataCharacteristics(request.value);
        return true;
    case setLatencyTimer:
        // Only the low byte is kept, so a value of 0x0110 sets 16 ms.
        latencyMs_ = request.value & 0xFF;
        request.meaning = QStringLiteral("latency timer %1 ms").arg(latencyMs_);
        return true;
    case writeEeprom:
    case eraseEeprom:
        // Nothing here changes the adapter's EEPROM; the model keeps it as made.
        request.meaning = QStringLiteral("EEPROM change refused");
        // The meaning is set before stalling, so the refused request is still named.
        return false;
    default:
        // Requests not listed above go to recordedSetting, where an empty meaning marks an unknown
        // request, which stalls.
        request.meaning = recordedSetting(request);
        return !request.meaning.isEmpty();
    }
}

// Settings that the chip takes but that change nothing on the emulated line.
QString Ft232rModel::recordedSetting(const UsbControlRequest &request) const
{
    const quint16 value = request.value;
    switch (request.request) {
    case modemControl: return QStringLiteral("modem control ") + HexText::number(value, 4);
    case setFlowControl: return flowControl(value, request.index);
    case setEventChar:
        return QStringLiteral("event character %1 %2").arg(HexText::number(value & 0xFF, 2), onOff(value));
    case setErrorChar:
        return QStringLiteral("error character %1 %2").arg(HexText::number(value & 0xFF, 2), onOff(value));
    default: return QString();
    }
}

bool Ft232rModel::vendorIn(UsbControlRequest &request, QByteArray &reply)
{
    switch (request.request) {
    case getModemStatus:
        request.meaning = QStringLiteral("modem status");
        reply = statusBytes;
        return true;
    case getLatencyTimer:
        request.meaning = QStringLiteral("get latency timer");
        reply = QByteArray(1, static_cast<char>(latencyMs_));
        return true;
    case readEeprom: {
        // request.index is taken as a word address, which Ft232rEeprom::word wraps at 64 words.
        const quint16 word = eeprom_.word(request.index);
        request.meaning = QStringLiteral("EEPROM word %1").arg(HexText::number(request.index, 2));
        // Two bytes, low byte first.
        reply.resize(sizeof(word));
        qToLittleEndian(word, reply.data());
        return true;
    }
    default:
        return false;
    }
}

bool Ft232rModel::standard(UsbControlRequest &request, QByteArray &reply)
{
    // A standard OUT request to the device: only configuration 1 exists, and any other value
    // stalls.
    if (request.requestType == 0x00 && request.request == setConfiguration) {
        request.meaning = QStringLiteral("set configuration %1").arg(request.value);
        return request.value == 1;
    }
    if (request.requestType != standardIn || request.request != getDescriptor)
        return false;
    // The high byte of value is the descriptor type and the low byte its index, so value 0x0303
    // asks for string 3.
    const int type = request.value >> 8;
    const int index = request.value & 0xFF;
    if (type == 1) {
        request.meaning = QStringLiteral("device descriptor");
        reply = descriptors_.device();
    } else if (type == 2) {
        request.meaning = QStringLiteral("configuration descriptor");
        reply = descriptors_.configuration();
    } else if (type == 3) {
        request.meaning = QStringLiteral("string %1").arg(index);
        reply = descriptors_.string(index);
    }
    // Unknown types, and string indices string() does not know, leave the reply empty, so the
    // request stalls.
    return !reply.isEmpty();
}

QString Ft232rModel::purge(quint16 value)
{
    // A full reset and an RX purge both drop the bytes the line has received and not yet returned.
    if (value == resetAll || value == purgeRx)
        line_.purgeReceived();
    switch (value) {
    case resetAll: return QStringLiteral("reset");
    // Bulk OUT goes on the line at once: the chip holds nothing to send.
    case purgeTx: return QStringLiteral("purge TX");
    case purgeRx: return QStringLiteral("purge RX");
    default: return QStringLiteral("reset %1").arg(value);
    }
}

QString Ft232rModel::baudRate(quint16 value, quint16 index)
{
    // The line switches rate at once. For example, value 0x4138 with index 0 decodes to 9600.
    const unsigned baud = Ft232rBaudRate::decode(value, index);
    line_.setBaudRate(baud);
    return QStringLiteral("baud rate %1").arg(baud);
}

QString Ft232rModel::dataCharacteristics(quint16 value)
{
    static const char parities[] = "NOEMS";
    // Bits 10-8 pick a letter from "NOEMS" and bits 13-11 the stop bits, while the low byte is the
    // data bit count. For example, 0x0008 reads "data 8N1".
    const unsigned parity = (value >> 8) & 0x7;
    const unsigned stopBits = (value >> 11) & 0x7;
    const bool lineBreak = value & breakBit;
    // Sent to the line on every set-data request, so a request without bit 14 ends a break.
    line_.setBreak(lineBreak);
    QString text = QStringLiteral("data %1%2%3")
                       .arg(value & 0xFF)
                       .arg(parity < 5 ? QLatin1Char(parities[parity]) : QLatin1Char('?'))
                       .arg(stopBits == 0 ? QStringLiteral("1") : stopBits == 1 ? QStringLiteral("1.5")
                                                                                   : QStringLiteral("2"));
    if (lineBreak)
        text += QStringLiteral(" break");
    return text;
}

QString Ft232rModel::flowControl(quint16 value, quint16 index) const
{
    // The flow mode is the index's high byte. XON/XOFF takes its two characters from value's low
    // and high bytes.
    switch (index >> 8) {
    case 0x00: return QStringLiteral("flow control none");
    case 0x01: return QStringLiteral("flow control RTS/CTS");
    case 0x02: return QStringLiteral("flow control DTR/DSR");
    case 0x04:
        return QStringLiteral("flow control XON/XOFF %1 %2")
            .arg(HexText::number(value & 0xFF, 2), HexText::number(value >> 8, 2));
    default: return QStringLiteral("flow control %1").arg(HexText::number(index >> 8, 2));
    }
}

void Ft232rModel::bulkOut(const QByteArray &bytes)
{
    line_.write(bytes);
}

qint64 Ft232rModel::inDelayNs(int length, qint64 waitedNs) const
{
    // If enough bytes are queued to fill every data slot, the transfer is answered now.
    if (line_.queued() >= dataCapacity(length))
        return 0;
    // Otherwise the transfer waits out what is left of the latency timer: 16 ms with 10 ms waited
    // gives 6000000 ns, and never less than zero.
    return std::max<qint64>(0, latencyMs_ * nsPerMs - waitedNs);
}

bool Ft232rModel::hasReceived() const
{
    return line_.queued() > 0;
}

// A transfer ends with a packet shorter than 64 bytes or when it is full.
QByteArray Ft232rModel::bulkIn(int length, bool loseLastByte)
{
    QByteArray transfer;
    int lastData = -1;   // offset of the last data byte in `transfer`
    int room = length;
    // Each pass builds one packet of status bytes followed by up to 62 data bytes taken from the
    // line. A transfer shorter than 2 bytes gets no packet at all.
    while (room >= statusLength) {
        const int packet = std::min(room, Ft232rDescriptors::packetSize);
        const QByteArray data = line_.take(packet - statusLength);
        transfer += statusBytes + data;
        if (!data.isEmpty())
            lastData = transfer.size() - 1;
        room -= statusLength + data.size();
        // A packet under 64 bytes ends the transfer, so an empty line still yields a single 2-byte
        // status packet.
        if (statusLength + data.size() < Ft232rDescriptors::packetSize)
            break;
    }
    // The byte removed was already taken from the line, so it is gone for good. A transfer that
    // carries no data is left whole.
    if (loseLastByte && lastData >= 0)
        transfer.remove(lastData, 1);
    return transfer;
}
