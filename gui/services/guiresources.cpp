/*
 * Registers the images and texts resource bundles with Qt.
 */
#include "services/guiresources.h"

#include <QtGlobal>

void initGuiResources()
{
    Q_INIT_RESOURCE(images);
    Q_INIT_RESOURCE(texts);
}
