#ifndef TESTFILES_H
#define TESTFILES_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// Whole files as tests prepare and check them.
namespace TestFiles {

// The file's bytes; empty when it cannot be read.
QByteArray read(const QString &path);
// The file's non-empty lines, read as text in Latin-1; none when it cannot be read.
QStringList lines(const QString &path);
// Makes `bytes` the file's content; the test fails when it cannot.
void write(const QString &path, const QByteArray &bytes);

} // namespace TestFiles

#endif // TESTFILES_H
