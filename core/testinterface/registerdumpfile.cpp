/*
 * Writes and reads the register value dump with Qt's XML classes. Writing composes the whole
 * document in memory and hands it to WholeFile only when the stream writer reports no error. Each
 * entry becomes one Register element, carrying either a Value, Subaddress children, or nothing.
 * Reading parses the document into a DOM, then turns each Register element and its Subaddress
 * children back into entries, leaving Field elements aside.
 */
#include "testinterface/registerdumpfile.h"

#include "files/userfile.h"
#include "files/wholefile.h"
#include "files/xmldocumentreader.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QXmlStreamWriter>

namespace {

const char *const kRoot = "TestInterfaceValues";
const char *const kRegister = "Register";
const char *const kSubaddress = "Subaddress";
const char *const kField = "Field";
const char *const kName = "Name";
const char *const kValue = "Value";

void writeFields(QXmlStreamWriter &xml, const RegisterDumpEntry &entry)
{
    for (const auto &field : entry.fields) {
        xml.writeEmptyElement(QLatin1String(kField));
        xml.writeAttribute(QLatin1String(kName), field.first);
        xml.writeAttribute(QLatin1String(kValue), field.second);
    }
}

// A row with a value and, on request, its fields; an empty element when there is nothing inside.
void writeValueRow(QXmlStreamWriter &xml, const char *tag, const RegisterDumpEntry &entry, bool withFields)
{
    // An entry without fields, or any entry when fields are not requested, gets an empty element,
    // so no end tag is written for it.
    const bool fields = withFields && !entry.fields.isEmpty();
    if (fields)
        xml.writeStartElement(QLatin1String(tag));
    else
        xml.writeEmptyElement(QLatin1String(tag));
    xml.writeAttribute(QLatin1String(kName), entry.name);
    // An entry without a value is written as 0.
    xml.writeAttribute(QLatin1String(kValue), QString::number(entry.value.value_or(0)));
    if (fields) {
        writeFields(xml, entry);
        xml.writeEndElement();
    }
}

void writeRegister(QXmlStreamWriter &xml, const RegisterDumpEntry &entry, bool withFields)
{
    // There are three shapes. A register without subregisters carries its own value. One with
    // subregisters but none listed is written with its name only. Otherwise each subregister
    // becomes a Subaddress child and the register itself has no Value.
    if (!entry.hasSubregisters) {
        writeValueRow(xml, kRegister, entry, withFields);
        return;
    }
    if (entry.subregisters.isEmpty()) {
        xml.writeEmptyElement(QLatin1String(kRegister));
        xml.writeAttribute(QLatin1String(kName), entry.name);
        return;
    }
    xml.writeStartElement(QLatin1String(kRegister));
    xml.writeAttribute(QLatin1String(kName), entry.name);
    for (const RegisterDumpEntry &subregister : entry.subregisters)
        writeValueRow(xml, kSubaddress, subregister, withFields);
    xml.writeEndElement();
}

std::optional<int> readValue(const QDomElement &element)
{
    if (!element.hasAttribute(QLatin1String(kValue)))
        return std::nullopt;
    bool ok = false;
    // Decimal only: "0x5" or "12a" fail the conversion and leave the value absent, just like a
    // missing attribute.
    const int value = element.attribute(QLatin1String(kValue)).toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// A register's or subregister's name and value.
RegisterDumpEntry readNamedValue(const QDomElement &element)
{
    RegisterDumpEntry entry;
    entry.name = element.attribute(QLatin1String(kName));
    entry.value = readValue(element);
    return entry;
}

RegisterDumpEntry readRegister(const QDomElement &element)
{
    RegisterDumpEntry entry = readNamedValue(element);
    for (QDomElement child = element.firstChildElement(QLatin1String(kSubaddress)); !child.isNull();
         child = child.nextSiblingElement(QLatin1String(kSubaddress)))
        entry.subregisters << readNamedValue(child);
    // Whether a read register has subregisters depends only on the Subaddress children found, not
    // on any Value attribute beside them.
    entry.hasSubregisters = !entry.subregisters.isEmpty();
    return entry;
}

} // namespace

bool RegisterDumpFile::write(const QString &fileName, const QList<RegisterDumpEntry> &registers, bool withFields,
                             QString &errorString)
{
    QByteArray document;
    QXmlStreamWriter xml(&document);
    // The codec set here is the encoding that writeStartDocument() declares.
    xml.setCodec("UTF-8");
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE Testregisters>"));
    xml.writeStartElement(QLatin1String(kRoot));
    for (const RegisterDumpEntry &entry : registers)
        writeRegister(xml, entry, withFields);
    // writeEndDocument() closes the root element and any element still open.
    xml.writeEndDocument();
    if (xml.hasError()) {
        errorString = QStringLiteral("The register dump could not be composed");
        return false;
    }
    return WholeFile::write(fileName, document, &errorString);
}

bool RegisterDumpFile::read(const QString &fileName, QList<RegisterDumpEntry> &registers)
{
    QFile file(fileName);
    QDomDocument document;
    XmlDocumentReader::ParseError parseError;
    if (!UserFile::open(file, QIODevice::ReadOnly)
        || !XmlDocumentReader::parse(file.readAll(), &document, &parseError))
        return false;
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String(kRoot))
        return false;
    // The caller's list is cleared only after the file opened, parsed and has the right root; on
    // any earlier failure it is left as it was.
    registers.clear();
    for (QDomElement element = root.firstChildElement(QLatin1String(kRegister)); !element.isNull();
         element = element.nextSiblingElement(QLatin1String(kRegister)))
        registers << readRegister(element);
    return true;
}
