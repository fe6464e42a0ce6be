/*
 * Fills storage_ completely before taking pointers into it, then ends the list with a null
 * pointer.
 */
#include "cstringarray.h"

CStringArray::CStringArray(const QStringList &texts)
{
    for (const QString &text : texts)
        storage_.push_back(text.toLocal8Bit());
    for (QByteArray &text : storage_)
        pointers_.push_back(text.data());
    pointers_.push_back(nullptr);
}
