#ifndef SPIBATCHENTRY_H
#define SPIBATCHENTRY_H

// One step of an SPI batch: a test-interface word to transfer, or a pause.
struct SpiBatchEntry
{
    enum Kind { Word, Delay };

    Kind kind = Word;
    // The word, or the pause in milliseconds.
    int value = 0;

    bool operator==(const SpiBatchEntry &other) const { return kind == other.kind && value == other.value; }
};

#endif // SPIBATCHENTRY_H
