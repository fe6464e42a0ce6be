#ifndef ENTRYSEQUENCE_H
#define ENTRYSEQUENCE_H

// Follows the two entry commands that put a chip into test mode: the second
// must come right after the first, any other command in between starts over.
class EntrySequence
{
public:
    enum Step { Other, First, Second };

    // Feeds the next command the chip took; true when it completed the sequence.
    bool advance(Step step);
    void reset() { firstSeen_ = false; }

private:
    bool firstSeen_ = false;
};

#endif // ENTRYSEQUENCE_H
