#ifndef PROGRAMLOOK_H
#define PROGRAMLOOK_H

// Gives the test application the programs' identity (organisation and
// application names, so titles, texts and settings are the programs') and the
// font the programs get on a desktop without a theme.
void applyProgramLook();

#endif // PROGRAMLOOK_H
