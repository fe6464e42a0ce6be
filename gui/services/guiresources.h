#ifndef GUIRESOURCES_H
#define GUIRESOURCES_H

// Registers the GUI's compiled-in resource bundles under ":/res/": the images
// and the texts (change log, terms, licence, open-source notice). They live
// in a static library, so nothing registers them on its own; registering
// again is harmless.
void initGuiResources();

#endif // GUIRESOURCES_H
