#ifndef GUIRESOURCES_H
#define GUIRESOURCES_H

// Registers the GUI's compiled-in resource bundles (the images under
// ":/res/"). They live in a static library, so nothing registers them on its
// own; registering again is harmless.
void initGuiResources();

#endif // GUIRESOURCES_H
