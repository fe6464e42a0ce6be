#ifndef CHIPIMAGE_H
#define CHIPIMAGE_H

#include <QString>
#include <QVector>

// The EEPROM rows of an emulated chip, kept in a text file so that tests can
// prepare what the chip holds and check what was programmed. One row a line,
// row address and value in hexadecimal ("03 8000"); "#" starts a comment;
// rows not listed hold 0. The file is rewritten whole (temporary file, then
// rename) on every save.
class ChipImage
{
public:
    ChipImage(int rowCount = 0, int rowBits = 16);

    // Reads the rows from `path`, which later saves write. A file that does not
    // exist yet gives rows of 0; a malformed one is refused with the reason.
    bool load(const QString &path, QString &error);
    bool save(QString &error) const;

    quint32 rowMask() const { return (1u << rowBits_) - 1; }
    bool hasRow(int address) const { return address >= 0 && address < rows_.size(); }
    // 0 for an address outside the image.
    quint32 row(int address) const;
    // Keeps the bits the row holds; an address outside the image changes nothing.
    void setRow(int address, quint32 value);

    QString text() const;
    bool parse(const QString &text, QString &error);

private:
    bool parseLine(const QString &line, QVector<bool> &seen, QString &error);

    QVector<quint32> rows_;
    int rowBits_;
    QString path_;
};

#endif // CHIPIMAGE_H
