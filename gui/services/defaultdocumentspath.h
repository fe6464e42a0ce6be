#ifndef DEFAULTDOCUMENTSPATH_H
#define DEFAULTDOCUMENTSPATH_H

#include <QString>

// The folder the pages' file dialogs start in when none is remembered: the
// platform's first documents folder, created with its missing parents. Where
// the platform names none or it cannot be created, the home folder, so that a
// dialog never opens at the file-system root or wherever the program was
// started from.
QString defaultDocumentsPath();

// The path a save dialog proposes for a file called `name` (e.g. "spi_log.csv"):
// on Windows in C:/UserData/, the bench PCs' data folder; elsewhere in
// defaultDocumentsPath().
QString defaultFilePath(const QString &name);

#endif // DEFAULTDOCUMENTSPATH_H
