#ifndef ANSWERGATE_H
#define ANSWERGATE_H

// Decides whether an answer the chip has ready reaches the bus: a silent chip
// answers nothing, and a number of answers can be lost after a given count of
// answers that went out.
class AnswerGate
{
public:
    AnswerGate(bool silent, int drop, int dropAfter);

    // Called once per answer the chip would send; false when it is lost.
    bool letThrough();

private:
    bool silent_;
    int drop_;
    int passBeforeDrop_;
};

#endif // ANSWERGATE_H
