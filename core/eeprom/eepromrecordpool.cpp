#include "eeprom/eepromrecordpool.h"

#include <QMutex>
#include <QMutexLocker>

#include <deque>

namespace {

// A deque never moves its elements, so handed-out pointers stay valid.
struct Records {
    QMutex mutex;
    std::deque<EEPROM_GROUP_t> groups;
    std::deque<EEPROM_CELL_t> cells;
    std::deque<EEPROM_FIELD_t> fields;
};

Records &records()
{
    // Never destroyed: a transfer may still use records while the process exits.
    static Records *const all = new Records;
    return *all;
}

template <typename Record>
Record *allocate(std::deque<Record> &pool)
{
    QMutexLocker lock(&records().mutex);
    pool.emplace_back();
    return &pool.back();
}

} // namespace

EEPROM_GROUP_t *EepromRecordPool::new_group()
{
    return allocate(records().groups);
}

EEPROM_CELL_t *EepromRecordPool::new_cell()
{
    return allocate(records().cells);
}

EEPROM_FIELD_t *EepromRecordPool::new_field()
{
    return allocate(records().fields);
}
