#ifndef CSVFILEDIALOG_H
#define CSVFILEDIALOG_H

#include "services/prompts.h"

#include <QString>

#include <functional>

class QWidget;

// The pages' dialog for one CSV file (an NVM dump, a LIN batch, the LIN frame
// log): a modal file dialog in detail view that takes any file name, with the
// filters "CSV Files (*.csv)" and "All Files (*.*)" and the default suffix
// "csv", opening in the remembered folder (LastFolder).
namespace CsvFileDialog {

// Does something with the chosen file (its absolute path); returns the text
// of the warning to show, or an empty text when it succeeded.
using Use = std::function<QString(const QString &path)>;

// Asks for the file and hands it to `use`; a failure is shown as a warning
// with the application's name as its title. The file's folder is remembered
// whenever the file exists afterwards, also after a failure. A cancelled
// dialog does nothing.
void run(QWidget *parent, Prompts::FileRequest::Mode mode, const QString &title, const Use &use);

} // namespace CsvFileDialog

#endif // CSVFILEDIALOG_H
