/*
 * Builds the resource paths of a chip's EEPROM and LIN frame descriptions, and loads them. Loading
 * reads the resource whole, parses it with XmlDocumentReader, and checks the root element's tag
 * and version before returning it. Both read methods share the private parse step; they differ
 * only in the roots and versions they accept and in how their error texts are worded and
 * translated. Callers build a name first and then read it. A null element with the error string
 * left unchanged means the resource does not exist.
 */
#include "plugin/descriptionresources.h"

#include "files/xmldocumentreader.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>

QString DescriptionResources::eepromName(const QString &devname, const QString &step,
                                         bool orvAccess)
{
    // Device code and step are joined with no separator: devname "X" and step "B1" give
    // ":/XML/EEPROM_XB1", and the orvaccess suffix comes before the extension.
    QString name = QStringLiteral(":/XML/EEPROM_%1%2").arg(devname, step);
    if (orvAccess)
        name += QLatin1String("_orvaccess");
    return name + QLatin1String(".xml");
}

QString DescriptionResources::linName(const QString &devname, const QString &step,
                                      int alternatorNumber, const QString &configuration)
{
    // Alternator 2 with configuration "A" ends the name in "_Reg2_A.xml", after the joined device
    // code and step.
    return QStringLiteral(":/XML/LIN_%1%2_Reg%3_%4.xml")
        .arg(devname, step, QString::number(alternatorNumber), configuration);
}

bool DescriptionResources::parse(const QString &resource, QDomDocument *document,
                                 XmlDocumentReader::ParseError *error)
{
    QFile file(resource);
    // Only the message is set when the resource cannot be opened; the line and column of the
    // ParseError are not touched here.
    if (!file.open(QIODevice::ReadOnly)) {
        error->message = file.errorString();
        return false;
    }
    return XmlDocumentReader::parse(file.readAll(), document, error);
}

QDomElement DescriptionResources::readEeprom(const QString &resource, const char *context,
                                             QString *error)
{
    // This is checked first so that a device without this description is not an error: the caller
    // gets a null element and its error string stays as it was.
    if (!QFile::exists(resource))
        return {};
    QDomDocument document;
    XmlDocumentReader::ParseError parseError;
    if (!parse(resource, &document, &parseError)) {
        *error = QCoreApplication::translate(context, "Parse error at line %1, column %2:\n%3")
                     .arg(QString::number(parseError.line), QString::number(parseError.column),
                          parseError.message);
        return {};
    }
    const QDomElement root = document.documentElement();
    // An HSFRFILE root is returned as it is, without any version check.
    if (root.tagName() == QLatin1String("HSFRFILE"))
        return root;
    if (root.tagName() != QLatin1String("EEPROMContent")) {
        *error = QStringLiteral("%1 is not an EEPROM Memory Map file.").arg(resource);
        return {};
    }
    const QString version = root.attribute(QStringLiteral("version"));
    // A root with no version attribute yields an empty string here and so is refused; the message
    // then reports "unknown" rather than an empty version.
    if (version != QLatin1String("1.0") && version != QLatin1String("1.5")) {
        *error = QCoreApplication::translate(context,
                     "The file is not an EEPROM Memory Map version 1.0 or 1.5 file, but version %1 file!")
                     .arg(root.hasAttribute(QStringLiteral("version")) ? version
                                                                       : QStringLiteral("unknown"));
        return {};
    }
    return root;
}

QDomElement DescriptionResources::readLin(const QString &resource, QString *error)
{
    if (!QFile::exists(resource))
        return {};
    QDomDocument document;
    XmlDocumentReader::ParseError parseError;
    if (!parse(resource, &document, &parseError)) {
        *error = QStringLiteral("%1: Parse error at line %2, column %3:\n%4")
                     .arg(resource, QString::number(parseError.line),
                          QString::number(parseError.column), parseError.message);
        return {};
    }
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("LinFrameDescription")) {
        *error = resource + QStringLiteral(" is not a LIN Frame Description file.");
        return {};
    }
    // Unlike the EEPROM check, a missing version attribute passes here; only a version that is
    // present and is not "1.0" is refused.
    if (root.hasAttribute(QStringLiteral("version"))
        && root.attribute(QStringLiteral("version")) != QLatin1String("1.0")) {
        *error = QStringLiteral("%1 is not a LIN Frame Description version 1.0 file.").arg(resource);
        return {};
    }
    return root;
}
