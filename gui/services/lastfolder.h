#ifndef LASTFOLDER_H
#define LASTFOLDER_H

#include <QString>

// The one remembered folder of the pages' file dialogs (settings "Paths" /
// "LastFilepath"): whichever page chose a file last decides where the next
// dialog opens.
namespace LastFolder {

// The absolute folder a file dialog starts in: the remembered one while it
// still exists, else defaultDocumentsPath(). Nothing is written: a folder that
// has gone stays remembered until a file is chosen.
QString start();

// Remembers the folder of `filePath` when that file exists, also after a load
// or save of it failed; a file name that names nothing changes nothing.
void remember(const QString &filePath);

} // namespace LastFolder

#endif // LASTFOLDER_H
