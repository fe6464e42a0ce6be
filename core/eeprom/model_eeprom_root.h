#ifndef MODEL_EEPROM_ROOT_H
#define MODEL_EEPROM_ROOT_H

#include "eeprom/eeprom_group_t.h"
#include "interfaces/t_checkbox_map.h"

#include <QDomNode>
#include <QList>
#include <QStandardItemModel>
#include <QStringList>

class EepromFieldSource;

// The in-memory image of a chip's EEPROM: groups of register rows of one to
// three bytes, their bit fields and decodings. It is the data store that the
// device plug-ins read into and program from, and the tree that the EEPROM
// page shows: group row -> one checkable register row per byte -> field rows.
//
// The records (groups, cells, fields) are shared by a model and all its
// copies and are never freed, so a transfer on another thread can keep using
// them. The accessors touch only the records and never emit a signal; the
// tree shows new values after update_items().
//
// Keys: the row key is the row's EEPROM address, the byte key the byte's index
// within its row (0 = least significant). Whatever walks a group walks row
// keys 0 .. get_row_count() - 1 and byte keys 0 .. get_row_size() - 1; absent
// keys read 0 and ignore writes.
class model_eeprom_root : public QStandardItemModel
{
    Q_OBJECT

public:
    // One template per column for each row kind; the column count is the
    // number of headers. Empty lists give a model without tree items.
    model_eeprom_root(const QStringList &headers, const QStringList &group_template,
                      const QStringList &row_template, const QStringList &field_template,
                      QObject *parent = nullptr);

    // A new model without parent over the same records, every register row
    // unchecked; made for a transfer on a worker thread.
    model_eeprom_root(const model_eeprom_root &source);
    ~model_eeprom_root() override;

    // Replace the content by an EEPROMContent or an HSFR description; both
    // end with readDOMFinished().
    void readDOM(const QDomNode &root);
    void read_HSFR(const QDomNode &root);

    // NVM dump of all register rows; false (with the cause in the debug log)
    // when nothing or not all could be written or read. A failed load leaves
    // every value as it was.
    bool save_dump(const QString &path) const;
    bool load_dump(const QString &path);

    int get_group_count() const;
    int get_row_count(int group) const;
    int get_total_rows() const;
    int get_row_size(int group, uchar row_key) const;
    uchar get_byte(int group, uchar row_key, uchar byte_key) const;
    void set_byte(int group, uchar row_key, uchar byte_key, uchar value);
    qint32 get_row_value(int group, uchar row_key) const;   // little-endian

    // Bytes counted over all groups, rows and bytes in walking order.
    int get_byte_count() const;
    void set_byte_at(int index, uchar value);

    // Every byte becomes 0; the tree, decodings and check states stay.
    void clear_values();

    // One entry per register row of the tree, in tree order; checked is 1
    // only for a fully checked row.
    t_checkbox_map get_checkbox_maps() const;

    void insert_group(int pos, EEPROM_GROUP_t *group);
    void clear_items();

public slots:
    // Recomputes column 1 of the register and field rows of one group (all
    // when negative) from the byte values.
    void update_items(int _pos_group = -1);

    // Writes the values chosen in the view (DecodingIndexRole of column 1 of
    // each field row) into the bytes of one register row, one group or all
    // (-1), then update_items(_pos_group). A field that is not cached, or whose
    // index names no listed value, keeps its bits; no field changes another's.
    void update_model(int _pos_group = -1, int _pos_row = -1);

signals:
    void readDOMFinished();

private:
    EEPROM_GROUP_t *group_at(int group) const;
    EEPROM_CELL_t *cell_at(int group, uchar row_key, uchar byte_key) const;
    void build_register_row(QStandardItem *parent, int row, quint8 row_key, quint8 byte_key,
                            const EEPROM_CELL_t &cell);
    void build_field_row(QStandardItem *registerItem, quint8 field_key, const EEPROM_CELL_t &cell,
                         const EEPROM_FIELD_t &field);
    QStandardItem *make_field_item(const QString &element, const EEPROM_CELL_t &cell,
                                   const EEPROM_FIELD_t &field);
    void fill_columns(QStandardItem *parent, int row, int firstColumn);
    void update_register_row(int group, QStandardItem *registerItem, QStandardItem *valueItem);
    void update_fields_of_row(int group, QStandardItem *registerItem);
    void apply_chosen_values(int group, const QStandardItem *registerItem);
    EEPROM_CELL_t *cell_of_item(int group, const QStandardItem *registerItem) const;

    QList<EEPROM_GROUP_t *> groups;
    QStringList group_template;
    QStringList row_template;
    QStringList field_template;
    QStringList headers;
};

#endif // MODEL_EEPROM_ROOT_H
