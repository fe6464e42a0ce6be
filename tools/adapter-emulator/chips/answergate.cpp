/*
 * A silent gate drops every answer. Otherwise the first dropAfter answers pass, the next drop
 * answers are lost, and all later ones pass.
 */
#include "answergate.h"

AnswerGate::AnswerGate(bool silent, int drop, int dropAfter)
    : silent_(silent)
    , drop_(drop)
    , passBeforeDrop_(dropAfter)
{
}

bool AnswerGate::letThrough()
{
    if (silent_)
        return false;
    if (passBeforeDrop_ > 0) {
        --passBeforeDrop_;
        return true;
    }
    if (drop_ > 0) {
        --drop_;
        return false;
    }
    return true;
}
