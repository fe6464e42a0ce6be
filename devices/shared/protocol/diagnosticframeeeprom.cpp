#include "protocol/diagnosticframeeeprom.h"

#include "protocol/linchecksum.h"

#include <interfaces/icommunication.h>

#include <QtDebug>

namespace {

constexpr uint8_t masterRequestId = 0x3C;
constexpr uint8_t slaveResponseId = 0x7D;   // protected identifier of frame 0x3D
constexpr uint8_t diagnosticFrameSize = 8;
constexpr int32_t enhancedChecksum = 1;
constexpr long lowVoltageError = 5;         // err of an answer that flags a too-low voltage

constexpr int rowReadAttempts = 3;          // answers a row read examines
constexpr int answerDelayMs = 50;           // the chip needs it to fetch a row
constexpr int busyRepolls = 5;
constexpr int busyRepollDelayMs = 10;
// A row programs within a few milliseconds; 20 re-polls 10 ms apart give the
// chip some 200 ms, well beyond one programming cycle, before the write is
// given up on a chip that stays busy, silent or on another row.
constexpr int writeRepolls = 20;

LinspiCommand commandOf(const TestModeEntry::DiagnosticCommand &entryCommand)
{
    LinspiCommand command;
    command.address = entryCommand.address;
    command.write_flag = entryCommand.write ? 1 : 0;
    command.data = entryCommand.value;
    return command;
}

// An answered row read: its flags decide err.
LinspiAnswer settled(const LinspiAnswer &answer, long &err)
{
    err = 0;
    if (answer.unstable_a || answer.unstable_b)
        qDebug("EEPROM content not stable!");
    if (answer.low_voltage_flag)
        err = lowVoltageError;
    return answer;
}

} // namespace

DiagnosticFrameEeprom::DiagnosticFrameEeprom(const eeprom_settings_t &settings,
                                             ICommunication *profile, IDevice *plugin,
                                             const TestModeEntry::DiagnosticEntry &entry)
    : LinspiEeprom(settings, profile, plugin)
    , entry(entry)
{
}

void DiagnosticFrameEeprom::set_frame_ids(uint8_t rxId, uint8_t txId, int32_t checksumModel,
                                          uint8_t nad)
{
    LinspiEeprom::set_frame_ids(rxId, txId, checksumModel, nad);
    checksum_model = checksumModel;
    this->nad = nad;
}

// Every frame of the entry sequence must go out; an attempt that lost one
// fails, and the next attempt starts afresh with the go-to-sleep requests.
bool DiagnosticFrameEeprom::enter_programming_mode(EEPROM::error_code &code, long &err)
{
    std::optional<LinspiAnswer> check;
    if (goToSleep(err) && goToSleep(err) && send_command(commandOf(entry.first), err)
        && send_command(commandOf(entry.second), err))
        check = query_row(entry.checkRow, err);
    if (check && check->echo == entry.checkRow) {
        code = check->low_voltage_flag ? EEPROM::low_voltage : EEPROM::programming_mode_entered;
        return !check->low_voltage_flag;
    }
    qWarning("Programming Mode enter failed! Address:\t0x%04x", unsigned(check ? check->echo : 0));
    code = EEPROM::programming_mode_failed;
    return false;
}

bool DiagnosticFrameEeprom::exit_programming_mode(EEPROM::error_code &code, long &err)
{
    LinspiCommand exit;
    exit.exit_flag = 1;
    send_command(exit, err);
    goToSleep(err);
    code = EEPROM::programming_mode_left;
    return true;
}

bool DiagnosticFrameEeprom::select_address(int, long &)
{
    return true;
}

uint8_t DiagnosticFrameEeprom::read_byte(int, long &)
{
    return 0;
}

uint32_t DiagnosticFrameEeprom::read_row(int row, long &err)
{
    const std::optional<LinspiAnswer> answer = query_row(static_cast<uint8_t>(row), err);
    return answer ? answer->value : 0;
}

bool DiagnosticFrameEeprom::check_status(EEPROM::error_code &code, long &)
{
    code = EEPROM::status_ok;
    return true;
}

bool DiagnosticFrameEeprom::prepare_write(int, long &)
{
    return true;
}

bool DiagnosticFrameEeprom::write_byte(int, uint8_t, long &)
{
    return true;
}

// The chip answers busy while it programs and echoes the row it works on.
// An answer that is not busy but echoes another row means the chip has not
// taken the command yet: it is asked again for the row, without writing it.
// An exchange that failed counts as one re-poll. A chip that ends programming
// with the low-voltage flag has not written the row: err 5. Nor has it when
// the write command did not go out, whatever it answers after.
bool DiagnosticFrameEeprom::write_row(int row, uint32_t value, long &err)
{
    const auto address = static_cast<uint8_t>(row);
    LinspiCommand command;
    command.data = value;
    command.address = address;
    command.write_flag = 1;
    if (!send_command(command, err))
        return false;
    std::optional<LinspiAnswer> answer = fetch_answer(err);
    for (int repoll = 0;; ++repoll) {
        if (answer && !answer->busy_flag && answer->echo == (address & 0x0F)) {
            err = answer->low_voltage_flag ? lowVoltageError : 0;
            return err == 0;
        }
        if (repoll == writeRepolls) {
            err = 1;
            return false;
        }
        wait_ms(busyRepollDelayMs);
        if (answer && !answer->busy_flag) {
            command.write_flag = 0;
            send_command(command, err);
        }
        answer = fetch_answer(err);
    }
}

bool DiagnosticFrameEeprom::write_word(uint16_t, long &)
{
    return true;
}

bool DiagnosticFrameEeprom::wait_ready(EEPROM::error_code &code, long &)
{
    code = EEPROM::ready;
    return true;
}

// The line shows the request's first four data bytes: the node address and
// the three bytes before the command.
bool DiagnosticFrameEeprom::send_command(const LinspiCommand &command, long &err)
{
    LIN_FRAME_t request = masterRequest(command);
    const bool sent = profile->send(request, err, 0);
    logCommand(request.data);
    return sent;
}

std::optional<LinspiAnswer> DiagnosticFrameEeprom::fetch_answer(long &err)
{
    LIN_FRAME_t response = frame(LinFrameTx, slaveResponseId, diagnosticFrameSize);
    const bool received = profile->receive(response, err, 0);
    if (!usable(received, response, checksumModel()))
        return std::nullopt;
    return LinspiAnswer::decode(response);
}

// Up to three examined requests of the row, each answer re-polled while the
// chip is busy; a fourth request goes out, but its answer is not looked at. A
// chip still busy after the last re-poll fails the read.
std::optional<LinspiAnswer> DiagnosticFrameEeprom::query_row(uint8_t address, long &err)
{
    LinspiCommand read;
    read.address = address;
    LIN_FRAME_t request = masterRequest(read);
    for (int attempt = 0;; ++attempt) {
        if (attempt > 0)
            logResponseFailure(attempt);
        std::optional<LinspiAnswer> answer = requestRow(request, err);
        if (attempt == rowReadAttempts)
            break;
        for (int repoll = 0; answer && answer->busy_flag && repoll < busyRepolls; ++repoll) {
            wait_ms(busyRepollDelayMs);
            answer = fetch_answer(err);
        }
        if (answer && answer->busy_flag)
            break;
        if (answer)
            return settled(*answer, err);
    }
    err = 1;
    return std::nullopt;
}

std::optional<LinspiAnswer> DiagnosticFrameEeprom::requestRow(LIN_FRAME_t &request, long &err)
{
    if (!profile->send(request, err, 0))
        return std::nullopt;
    wait_ms(answerDelayMs);
    return fetch_answer(err);
}

LIN_FRAME_t DiagnosticFrameEeprom::masterRequest(const LinspiCommand &command) const
{
    LIN_FRAME_t request = frame(LinFrameRx, masterRequestId, diagnosticFrameSize);
    request.data[0] = nad;
    const std::array<uint8_t, 4> bytes = command.encode();
    for (int i = 0; i < 4; ++i)
        request.data[4 + i] = bytes[i];
    request.checksum = LinChecksum::compute(request, checksumModel());
    return request;
}

ChecksumModel DiagnosticFrameEeprom::checksumModel() const
{
    return checksum_model == enhancedChecksum ? ChecksumModel::Enhanced : ChecksumModel::Classic;
}
