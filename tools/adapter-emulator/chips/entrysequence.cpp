/*
 * Completes only when Second directly follows First; any other step restarts the sequence.
 */
#include "entrysequence.h"

bool EntrySequence::advance(Step step)
{
    const bool completed = firstSeen_ && step == Second;
    firstSeen_ = step == First;
    return completed;
}
