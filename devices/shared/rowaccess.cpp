/*
 * Diagnostic frames get the whole-row access; every other access kind gets the byte one.
 */
#include "rowaccess.h"

#include "byterowaccess.h"
#include "wholerowaccess.h"

const RowAccess &RowAccess::of(EepromAccess access)
{
    static const ByteRowAccess bytes;
    static const WholeRowAccess rows;
    if (access == EepromAccess::DiagnosticFrames)
        return rows;
    return bytes;
}
