#include "shell/issuereport.h"

#include "files/userfile.h"
#include "host/buildconstants.h"

#include <QCoreApplication>
#include <QFile>

namespace {

const QString kCutMarker = QStringLiteral("[... earlier lines left out ...]\n");

// Every byte of the UTF-8 text but A-Z, a-z, 0-9, "-", ".", "_" and "~" as
// "%" and two upper-case hexadecimal digits.
QString encoded(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}

// Everything of the link before the log.
QString linkHead()
{
    const QStringList pieces{
        QStringLiteral("--- Debug information ---\n"),
        QStringLiteral("VER_PRODUCTNAME_STR: %1\n").arg(QCoreApplication::applicationName()),
        QStringLiteral("VER_PRODUCTVERSION_STR: %1\n").arg(QCoreApplication::applicationVersion()),
        QStringLiteral("VER_COMPANYNAME_STR: %1\n").arg(QCoreApplication::organizationName()),
        QStringLiteral("VER_COMPANYDOMAIN_STR: %1\n").arg(QCoreApplication::organizationDomain()),
        QStringLiteral("--- Log file attachement ---\n"),
    };
    QString body = QStringLiteral("\n\n");
    for (const QString &piece : pieces)
        body += encoded(piece);
    return QStringLiteral("mailto:%1?subject=%2&body=%3")
        .arg(QString::fromLatin1(BuildConstants::supportMailAddress),
             encoded(QStringLiteral("Report issue on Voltaris")), body);
}

// The start of the line that ends just before `end` (at a line feed or at the
// end of the log).
int lineStartBefore(const QString &log, int end)
{
    return end >= 2 ? log.lastIndexOf(QLatin1Char('\n'), end - 2) + 1 : 0;
}

// The encoded log, or as many of its last lines as fit into `room`
// characters together with the cut marker.
QString encodedTail(const QString &log, int room)
{
    const QString whole = encoded(log);
    if (whole.size() <= room)
        return whole;
    QString tail;
    room -= encoded(kCutMarker).size();
    for (int start = log.size(); start > 0;) {
        const int lineStart = lineStartBefore(log, start);
        const QString line = encoded(log.mid(lineStart, start - lineStart));
        if (line.size() > room)
            break;
        room -= line.size();
        tail.prepend(line);
        start = lineStart;
    }
    return encoded(kCutMarker) + tail;
}

} // namespace

namespace IssueReport {

QString logText(const QString &logFilePath)
{
    QFile file(logFilePath);
    if (!UserFile::open(file, QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("Error retrieving log file, or logging to file has been disabled "
                              "(enable it by adding --log to executable)");
    return QString::fromUtf8(file.readAll());
}

QUrl mailLink(const QString &logText)
{
    const QString head = linkHead();
    // The two line feeds of the body's start are encoded in the link as well.
    const int headLength = QUrl(head, QUrl::TolerantMode).toEncoded().size();
    return QUrl(head + encodedTail(logText, maximumLinkLength - headLength), QUrl::TolerantMode);
}

} // namespace IssueReport
