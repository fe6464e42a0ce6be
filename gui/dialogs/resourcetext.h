#ifndef RESOURCETEXT_H
#define RESOURCETEXT_H

#include <QString>

#include <optional>

// The texts that ship inside the program (":/res/..."), as the dialogs show them.
namespace ResourceText {

// The text of the file opened as text (line ends become "\n"), taken as UTF-8
// up to the first NUL byte; nothing when the file cannot be opened.
std::optional<QString> read(const QString &path);

} // namespace ResourceText

#endif // RESOURCETEXT_H
