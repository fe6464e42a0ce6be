#ifndef FAKEEEPROM_H
#define FAKEEEPROM_H

#include <interfaces/ieeprom.h>

#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QStringList>

#include <functional>

// An EEPROM access object over rows kept in memory, for the transfer logic
// without a bus. It serves both row accesses: bytes go through the selected
// row and land at wait_ready, whole rows are read and written at once. Every
// call is recorded; selecting or preparing a row costs `rowCostMs` on the
// fake clock; failures happen where a test puts them.
class FakeEeprom : public IEEPROM
{
public:
    ~FakeEeprom() override;

    void set_frame_ids(uint8_t rxId, uint8_t txId, int32_t checksumModel, uint8_t nad) override;
    bool enter_programming_mode(EEPROM::error_code &code, long &err) override;
    bool exit_programming_mode(EEPROM::error_code &code, long &err) override;
    bool select_address(int row, long &err) override;
    uint8_t read_byte(int byte, long &err) override;
    uint32_t read_row(int row, long &err) override;
    bool check_status(EEPROM::error_code &code, long &err) override;
    bool prepare_write(int row, long &err) override;
    bool write_byte(int byte, uint8_t value, long &err) override;
    bool write_row(int row, uint32_t value, long &err) override;
    bool write_word(uint16_t value, long &err) override;
    bool wait_ready(EEPROM::error_code &code, long &err) override;
    void wait_ms(int milliseconds) override;

    // The clock a transfer under test keeps time with.
    std::function<qint64()> clock() const;

    // The chip's EEPROM: row address -> value.
    QMap<int, uint32_t> rows;
    QStringList calls;

    qint64 now = 0;
    qint64 rowCostMs = 0;
    QList<EEPROM::error_code> failingEntries;      // the next entries fail with these codes
    QSet<int> refusedRows;                         // select_address fails
    QSet<int> unpreparedRows;                      // prepare_write fails: the address did not go out
    QSet<int> unreadableRows;                      // reads leave err 1
    QSet<QPair<int, int>> failingWrites;           // (row, byte); byte -1: a whole-row write
    QMap<int, EEPROM::error_code> unreadyRows;     // wait_ready fails with this code
    QSet<int> statusFaultRows;                     // check_status fails
    QSet<int> wrongReadbackRows;                   // read back inverted
    std::function<void(int row)> onSelect;         // runs inside select_address
    bool *destroyed = nullptr;                     // set when the object goes

private:
    uint32_t readable(int row) const;
    void program(uint32_t mask, uint32_t value);

    int selected = -1;
    int prepared = -1;
    uint32_t pendingMask = 0;
    uint32_t pendingValue = 0;
};

#endif // FAKEEEPROM_H
