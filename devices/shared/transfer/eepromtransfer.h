#ifndef EEPROMTRANSFER_H
#define EEPROMTRANSFER_H

#include "transfer/rowaccess.h"
#include "transfer/testmodesession.h"
#include "transfer/transferevents.h"

#include <interfaces/ieeprom.h>

#include <QStringList>

#include <memory>

class TransferPlan;
class model_eeprom_root;
class t_checkbox_map;
struct RowPlan;

// One EEPROM read or write between the chip and an EEPROM content model, for
// the positions a selection list asks for. It keeps the EEPROM access object
// it was given alive for its whole run, whatever loads happen meanwhile, and
// renews test mode before each row once the session's interval has passed.
//
// Progress: (0, 0) at the start; (1, 0) when test mode cannot be entered;
// otherwise (N, 0), (N, done) after each stored or written unit, and (N, 0)
// at the end and on every failure but a refused row address. A selection
// naming positions the walk cannot reach is refused before any of it.
class EepromTransfer
{
public:
    enum class Outcome {
        Aborted,                 // stopped on the way; the message says why
        Completed,               // every selected position written (and verified)
        CompletedWithFailures    // ran to its end, but some positions failed
    };

    // `context` is the translation context of the user texts (the plug-in's
    // class name); `clock` replaces the session's own timer.
    EepromTransfer(std::shared_ptr<IEEPROM> eeprom, const RowAccess &access,
                   TransferEvents events, const char *context,
                   TestModeSession::Clock clock = {});

    // True when every selected position was read into the model.
    bool read(model_eeprom_root &model, const t_checkbox_map &selection);
    // Sets `result` of each position written (false) or failed (true).
    Outcome write(model_eeprom_root &model, t_checkbox_map &selection, bool verify);

private:
    bool accepts(const TransferPlan &plan);
    bool start(const TransferPlan &plan);
    void finish();
    bool readRow(model_eeprom_root &model, const RowPlan &row);
    void writeRow(const model_eeprom_root &model, t_checkbox_map &selection, const RowPlan &row);
    void record(t_checkbox_map &selection, const RowPlan &row, int byte, bool failed);
    void recordRow(t_checkbox_map &selection, const RowPlan &row, bool failed);
    bool waitReady(const RowPlan &row);
    bool verifyRow(const model_eeprom_root &model, const RowPlan &row);
    // Sends a failure's text to the host and writes it to the log, the second
    // with the row it happened at.
    void report(const QString &text);
    void reportAt(const RowPlan &row, const QString &text);
    void advance(int units);
    QString tr(const char *text) const;

    const std::shared_ptr<IEEPROM> eeprom;
    const RowAccess &access;
    const TransferEvents events;
    const char *const context;
    TestModeSession session;
    EEPROM::error_code code = EEPROM::programming_error;
    long err = 0;
    int total = 0;                 // selected entries: the progress maximum
    int done = 0;
    QStringList failedPositions;   // "row/byte" of each failed write
};

#endif // EEPROMTRANSFER_H
