#ifndef NVMDUMPWRITER_H
#define NVMDUMPWRITER_H

#include <QString>

class model_eeprom_root;

// Writes the byte values of an EEPROM model as an NVM dump: two header lines,
// then "row;0xhex;0bByte0;0bByte1;0bByte2" per register row, groups in list
// order and rows by key. The file is written beside the target and renamed
// over it only when every byte reached the disk, so a failed save leaves an
// older file as it was.
class NvmDumpWriter
{
public:
    static bool save(const model_eeprom_root &model, const QString &path);

private:
    static QString data_line(const model_eeprom_root &model, int group, int row);
};

#endif // NVMDUMPWRITER_H
