#ifndef APPLICATIONIDENTITY_H
#define APPLICATIONIDENTITY_H

// First start-up step of both programs, right after the application object
// exists: adds <program folder>/plugins to the library paths (each plug-in
// finds its own file there to read its metadata) and sets the application and
// organisation names that key the settings store and the default log folder.
void applyApplicationIdentity();

#endif // APPLICATIONIDENTITY_H
