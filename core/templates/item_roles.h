#ifndef ITEM_ROLES_H
#define ITEM_ROLES_H

#include <Qt>

// Item data roles through which the core models tell views and delegates what a
// row is and what an editor needs. Numbered from Qt::UserRole (256) upward.
enum ItemDataRole {
    ItemTypeRole = Qt::UserRole,   // 256: one of ItemType
    DecodingTextsRole = 276,       // QStringList, ascending by value
    DecodingValuesRole = 277,      // QVariantList of int, ascending
    DecodingIndexRole = 278,       // int: position of the current value in the list
    FieldDisabledRole = 279,       // bool
    FieldEditableRole = 280,       // bool
    EditorKindRole = 281,          // int: one of EditorKind
    FieldWidthRole = 282,          // int: bits the field holds; its raw values are 0 .. 2^width - 1
    ByteKeyRole = 306,             // int: byte key of an EEPROM cell within its row
    RowKeyRole = 307               // int: row key of an EEPROM cell within its group
};

// Row kinds held in ItemTypeRole.
enum ItemType {
    FrameItem = 266,
    ByteItem = 267,
    FieldItem = 268,
    RegisterItem = 270,
    DelayItem = 271
};

// Editor kinds held in EditorKindRole.
enum EditorKind {
    ComboEditor = 287,             // choose from the value list
    SpinEditor = 288               // enter the value as a number
};

#endif // ITEM_ROLES_H
