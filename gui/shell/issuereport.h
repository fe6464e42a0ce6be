#ifndef ISSUEREPORT_H
#define ISSUEREPORT_H

#include <QString>
#include <QUrl>

// The mail that reports an issue to the maker's support: the product's
// version data and the debug log, as a mailto link for the desktop's mail
// program.
namespace IssueReport {

// The longest link handed to the desktop, in characters once encoded: mail
// programs refuse much longer ones.
constexpr int maximumLinkLength = 32000;

// The log the report carries: the whole file taken as UTF-8, or a notice
// when it cannot be read.
QString logText(const QString &logFilePath);

// mailto:<support address>?subject=...&body=..., every piece percent-encoded
// as UTF-8 except the two line feeds that open the body. Of a log too long
// for maximumLinkLength only the last lines that fit are kept, starting at a
// line start and marked as cut.
QUrl mailLink(const QString &logText);

} // namespace IssueReport

#endif // ISSUEREPORT_H
