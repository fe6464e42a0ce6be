/*
 * Reads a test interface description, an XML file, into a tree of TestInterfaceRow entries:
 * registers, their subregisters, and the fields of each. A private reader object walks the DOM
 * from readDocument() down through readRegister(), readSubregister(), readFields() and
 * readField(). Every step returns false at the first problem, after refuse() or the file checks
 * have put the reason into error_. read() hands the rows to the caller only when the whole
 * document read.
 */
#include "testinterface/testinterfacereader.h"

#include "files/userfile.h"
#include "files/xmldocumentreader.h"
#include "testinterface/testinterfaceword.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>

namespace {

const int kMaxFieldSize = 16;
const int kMaxFieldPosition = 31;

QString subregisterText(int subaddress, const QDomElement &element)
{
    // Example: subaddress 10 with name "CTRL" gives "0xa - CTRL", in lowercase hex with no zero
    // fill.
    QString text = QStringLiteral("0x%1").arg(subaddress, 1, 16);
    if (element.hasAttribute(QStringLiteral("name")))
        text += QStringLiteral(" - %1").arg(element.attribute(QStringLiteral("name")));
    return text;
}

// One text per field value, "0x" and the value zero-filled to a digit per
// four bits of the field (none below four bits).
QStringList valueTexts(int size)
{
    QStringList texts;
    // A field of size n gets 2^n texts, up to 65536 for the largest size checkField() lets
    // through; size 0 gives the single text for value 0.
    for (int value = 0; value < (1 << size); ++value)
        texts << TestInterfaceWord::hexText(value, size / 4);
    return texts;
}

} // namespace

bool TestInterfaceReader::read(const QString &fileName, QList<TestInterfaceRow> &registers,
                               QString &errorString)
{
    TestInterfaceReader reader;
    QList<TestInterfaceRow> rows;
    if (!reader.readDocument(fileName, rows)) {
        // The rows are gathered in a local list, so the caller's list stays as it was on failure.
        errorString = reader.error_;
        return false;
    }
    registers = rows;
    return true;
}

bool TestInterfaceReader::readDocument(const QString &fileName, QList<TestInterfaceRow> &registers)
{
    QFile file(fileName);
    QString reason;
    if (!UserFile::open(file, QIODevice::ReadOnly | QIODevice::Text, &reason)) {
        error_ = QStringLiteral("Cannot read file %1: %2").arg(fileName, reason);
        return false;
    }
    QDomDocument document;
    XmlDocumentReader::ParseError parseError;
    if (!XmlDocumentReader::parse(file.readAll(), &document, &parseError)) {
        error_ = QStringLiteral("Parse error at line %1, column %2:\n%3")
                     .arg(parseError.line)
                     .arg(parseError.column)
                     .arg(parseError.message);
        return false;
    }
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("ZELTTestInterface")) {
        error_ = QStringLiteral("The file is not an ZELTTestInterface file.");
        return false;
    }
    // A missing version attribute is accepted; only a different value is refused.
    if (root.hasAttribute(QStringLiteral("version")) && root.attribute(QStringLiteral("version")) != QLatin1String("1.0")) {
        error_ = QStringLiteral("The file is not an ZELTTestInterface version 1.0 file.");
        return false;
    }
    // Only direct children named register are read; other elements are ignored.
    for (QDomElement element = root.firstChildElement(QStringLiteral("register")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("register"))) {
        TestInterfaceRow row;
        if (!readRegister(element, row))
            return false;
        registers << row;
    }
    return true;
}

bool TestInterfaceReader::readRegister(const QDomElement &element, TestInterfaceRow &row)
{
    row.kind = TestInterfaceRow::Register;
    row.text = element.attribute(QStringLiteral("name"), QStringLiteral("X"));
    // Subregisters are assumed unless the attribute is exactly "no", so an absent attribute means
    // true.
    row.hasSubregisters = element.attribute(QStringLiteral("subaddress")) != QLatin1String("no");
    if (!number(element, QStringLiteral("address"), row.address))
        return false;
    if (row.address > TestInterfaceWord::kMaxAddress)
        return refuse(element, QStringLiteral("the register address %1 is above %2.")
                                   .arg(row.address).arg(TestInterfaceWord::kMaxAddress));
    // Children are taken in document order: subregister rows and field rows end up in the same
    // children list, and other tags are skipped.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("subaddress")) {
            TestInterfaceRow subregister;
            if (!readSubregister(child, row.address, subregister))
                return false;
            row.children << subregister;
        } else if (child.tagName() == QLatin1String("fields")) {
            if (!readFields(child, TestInterfaceWord::kRegisterDataBits, row.children))
                return false;
        }
    }
    return true;
}

bool TestInterfaceReader::readSubregister(const QDomElement &element, int address, TestInterfaceRow &row)
{
    row.kind = TestInterfaceRow::Subregister;
    row.address = address;
    if (!number(element, QStringLiteral("address"), row.subaddress))
        return false;
    if (row.subaddress > TestInterfaceWord::kMaxSubaddress)
        return refuse(element, QStringLiteral("the subaddress %1 is above %2.")
                                   .arg(row.subaddress).arg(TestInterfaceWord::kMaxSubaddress));
    row.text = subregisterText(row.subaddress, element);
    // Only the first child element is checked for fields; a fields element that follows another
    // child is not read.
    const QDomElement first = element.firstChildElement();
    if (first.tagName() == QLatin1String("fields"))
        return readFields(first, TestInterfaceWord::kSubregisterDataBits, row.children);
    return true;
}

bool TestInterfaceReader::readFields(const QDomElement &fields, int dataBits, QList<TestInterfaceRow> &rows)
{
    // Every child element is read as a field, whatever its tag.
    for (QDomElement element = fields.firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        TestInterfaceRow field;
        if (!readField(element, dataBits, field))
            return false;
        rows << field;
    }
    return true;
}

bool TestInterfaceReader::readField(const QDomElement &element, int dataBits, TestInterfaceRow &row)
{
    row.kind = TestInterfaceRow::Field;
    row.text = element.attribute(QStringLiteral("name"), QStringLiteral("X"));
    // Read-only unless the attribute is exactly "no".
    row.readOnly = element.attribute(QStringLiteral("readonly")) != QLatin1String("no");
    // checkField() runs before valueTexts(), so the size limit bounds the list built from it.
    if (!number(element, QStringLiteral("position"), row.position)
        || !number(element, QStringLiteral("size"), row.size) || !checkField(element, row, dataBits))
        return false;
    row.decodings = valueTexts(row.size);
    return readDecodings(element, row.decodings);
}

// Decodings with an empty text or a value the field cannot hold are skipped;
// several decodings of one value are all appended to its text.
bool TestInterfaceReader::readDecodings(const QDomElement &field, QStringList &decodings)
{
    for (QDomElement decoding = field.firstChildElement(QStringLiteral("decoding")); !decoding.isNull();
         decoding = decoding.nextSiblingElement(QStringLiteral("decoding"))) {
        const QString text = decoding.text();
        if (text.isEmpty())
            continue;
        int value = 0;
        if (!number(decoding, QStringLiteral("value"), value))
            return false;
        // Example: in a 3-bit field, a decoding of value 5 with text "TM_BG" turns "0x5" into "0x5
        // - TM_BG". A second decoding of 5 appends another " - " and its text. Values of 8 or more
        // are skipped.
        if (value < decodings.size())
            decodings[value] += QStringLiteral(" - ") + text;
    }
    return true;
}

// A field must lie in the data bits of its row: below bit 10 of a register,
// below bit 8 of a subregister, so that it never takes address bits.
bool TestInterfaceReader::checkField(const QDomElement &element, const TestInterfaceRow &row, int dataBits)
{
    // The position and size limits are checked first, so their sum stays small. A position of 6
    // and size 4 in a subregister reaches bit 9 and is refused against data bits 0 to 7.
    if (row.position > kMaxFieldPosition)
        return refuse(element, QStringLiteral("the field position %1 is above %2.")
                                   .arg(row.position).arg(kMaxFieldPosition));
    if (row.size > kMaxFieldSize)
        return refuse(element, QStringLiteral("the field size %1 is above %2.").arg(row.size).arg(kMaxFieldSize));
    if (row.position + row.size > dataBits)
        return refuse(element, QStringLiteral("the field %1 reaches bit %2, past the data bits 0 to %3.")
                                   .arg(row.text, QString::number(row.position + row.size - 1),
                                        QString::number(dataBits - 1)));
    return true;
}

bool TestInterfaceReader::number(const QDomElement &element, const QString &attribute, int &value)
{
    // A missing attribute, or one that is no decimal number, reads as 0 and is accepted; only a
    // negative number is refused.
    value = element.attribute(attribute).toInt();
    if (value < 0)
        return refuse(element, QStringLiteral("the %1 %2 is negative.").arg(attribute).arg(value));
    return true;
}

bool TestInterfaceReader::refuse(const QDomElement &element, const QString &reason)
{
    // refuse() always returns false, so callers return its result directly; the message carries
    // the element's line number.
    error_ = QStringLiteral("Line %1: %2").arg(element.lineNumber()).arg(reason);
    return false;
}
