/*
 * Diagnostic frames map to the whole-row access, every other kind to the shared byte access.
 */
#include "transfer/rowaccess.h"

#include "transfer/byterowaccess.h"
#include "transfer/wholerowaccess.h"

const RowAccess &RowAccess::of(EepromAccess access)
{
    static const ByteRowAccess bytes;
    static const WholeRowAccess rows;
    if (access == EepromAccess::DiagnosticFrames)
        return rows;
    return bytes;
}
