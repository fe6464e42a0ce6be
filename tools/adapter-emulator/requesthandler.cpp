/*
 * Answers the text protocol of the adapter, one request line in and one reply line out. An
 * injected error takes precedence over everything, and otherwise the first word picks a handler.
 * INFO and OPEN always work, and every other command needs a prior OPEN. Bus requests go to the
 * shared EmulatedLine, and WRITE requests are counted so that late bytes can be added before the
 * N-th one.
 */
#include "requesthandler.h"

#include "emulatedline.h"
#include "errorinjection.h"
#include "hextext.h"
#include "latebytes.h"
#include "tracelog.h"

namespace {

// D2XX status numbers the emulator answers with on its own.
constexpr int deviceNotOpened = 3;
constexpr int invalidParameter = 6;
constexpr int invalidBaudRate = 7;

const QByteArray ok = QByteArrayLiteral("OK");

QByteArray error(int status)
{
    return "ERR " + QByteArray::number(status);
}

} // namespace

RequestHandler::RequestHandler(const AdapterIdentity &identity, EmulatedLine &line,
                               ErrorInjection &errors, const LateBytes &lateBytes, TraceLog &trace)
    : identity_(identity)
    , line_(line)
    , errors_(errors)
    , lateBytes_(lateBytes)
    , trace_(trace)
{
}

QByteArray RequestHandler::handle(const QByteArray &request)
{
    trace_.request(request);
    // Injection sees the raw request before any parsing, so it also fires on malformed requests
    // and on requests made before OPEN, and those requests count towards "@N".
    const int injected = errors_.statusFor(request);
    // simplified() collapses runs of blanks, so "WRITE   55C1" still splits into two words.
    const QByteArray reply = injected ? error(injected) : serve(request.simplified().split(' '));
    trace_.reply(reply);
    return reply;
}

QByteArray RequestHandler::serve(const QList<QByteArray> &words)
{
    const QByteArray command = words.at(0).toUpper();
    if (command == "INFO" && words.size() == 1)
        return info();
    if (command == "OPEN" && words.size() == 1) {
        // A client that ended without closing is gone like a process whose
        // driver handle the system released: opening again succeeds.
        open_ = true;
        return ok;
    }
    if (!open_)
        return error(deviceNotOpened);
    if (command == "CLOSE" && words.size() == 1) {
        open_ = false;
        return ok;
    }
    if (command == "EEPROM" && words.size() == 1)
        return eeprom();
    if (command == "QUEUE" && words.size() == 1)
        return "QUEUE " + QByteArray::number(line_.queued());
    if (command == "BAUD")
        return baud(words);
    if (command == "BREAK")
        return lineBreak(words);
    if (command == "PURGE")
        return purge(words);
    if (command == "WRITE")
        return write(words);
    if (command == "READ")
        return read(words);
    return error(invalidParameter);
}

QByteArray RequestHandler::info() const
{
    // The serial comes before the description, so the description can contain blanks as the last
    // field. The USB id is eight lower-case hex digits, for example "04036001".
    return QStringLiteral("INFO %1 %2 %3 %4 %5")
        .arg(identity_.type)
        .arg(identity_.usbId, 8, 16, QLatin1Char('0'))
        .arg(identity_.location)
        .arg(identity_.serial, identity_.description)
        .toUtf8();
}

QByteArray RequestHandler::eeprom() const
{
    // Both ids come out as four upper-case hex digits: "EEPROM 0403 6001".
    return QStringLiteral("EEPROM %1 %2")
        .arg(identity_.eepromVendorId, 4, 16, QLatin1Char('0'))
        .arg(identity_.eepromProductId, 4, 16, QLatin1Char('0'))
        .toUpper()
        .toUtf8();
}

QByteArray RequestHandler::baud(const QList<QByteArray> &words)
{
    bool number = false;
    // "BAUD" with no number or a non-numeric word gives ERR 6, and "BAUD 0" gives ERR 7.
    const unsigned rate = words.size() == 2 ? words.at(1).toUInt(&number) : 0;
    if (!number)
        return error(invalidParameter);
    if (rate == 0)
        return error(invalidBaudRate);
    line_.setBaudRate(rate);
    return ok;
}

QByteArray RequestHandler::lineBreak(const QList<QByteArray> &words)
{
    const QByteArray state = words.size() == 2 ? words.at(1).toUpper() : QByteArray();
    if (state != "ON" && state != "OFF")
        return error(invalidParameter);
    line_.setBreak(state == "ON");
    return ok;
}

QByteArray RequestHandler::purge(const QList<QByteArray> &words)
{
    const QByteArray buffer = words.size() == 2 ? words.at(1).toUpper() : QByteArray();
    if (buffer == "RX")
        line_.purgeReceived();
    else if (buffer != "TX")   // the transmit side holds nothing to purge
        return error(invalidParameter);
    return ok;
}

QByteArray RequestHandler::write(const QList<QByteArray> &words)
{
    QByteArray bytes;
    if (words.size() != 2 || !HexText::decode(words.at(1), bytes) || bytes.isEmpty())
        return error(invalidParameter);
    // The counter moves only for well-formed writes, and the late bytes go into the queue ahead of
    // this write's echo.
    const QByteArray late = lateBytes_.before(++writes_);
    if (!late.isEmpty())
        line_.arrive(late);
    line_.write(bytes);
    return ok;
}

QByteArray RequestHandler::read(const QList<QByteArray> &words)
{
    bool number = false;
    // "READ 0" is accepted and answers a bare "DATA".
    const int count = words.size() == 2 ? words.at(1).toInt(&number) : -1;
    if (!number || count < 0)
        return error(invalidParameter);
    const QByteArray bytes = line_.take(count);
    // A queue of 55 C1 read with "READ 8" answers "DATA 55C1".
    return bytes.isEmpty() ? QByteArrayLiteral("DATA") : "DATA " + bytes.toHex().toUpper();
}
