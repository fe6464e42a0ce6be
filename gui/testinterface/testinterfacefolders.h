#ifndef TESTINTERFACEFOLDERS_H
#define TESTINTERFACEFOLDERS_H

#include <QString>

// Where the test-interface page's file dialogs start. On Windows the default
// files lie in C:/UserData/, the bench PCs' data folder; elsewhere, and for
// the description files, in the user's documents folder (defaultDocumentsPath).
class TestInterfaceFolders
{
public:
    // The default path of a file the page offers to save, e.g. "spi_log.csv".
    static QString defaultFile(const QString &name);
};

#endif // TESTINTERFACEFOLDERS_H
