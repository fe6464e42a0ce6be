#include "files/xmldocumentreader.h"

#include <QXmlStreamReader>

namespace XmlDocumentReader {

namespace {

const char kEntityDeclaration[] = "<!ENTITY";
const char kEntitiesRefused[] = "the document declares entities, which are not accepted";

ParseError errorAt(const QXmlStreamReader &reader, const QString &message)
{
    return ParseError{message, static_cast<int>(reader.lineNumber()), static_cast<int>(reader.columnNumber())};
}

// Entities declared in the document's own DTD put markup and text into it
// that no look at its characters shows: an entity holding "<b>", referred to
// 100 000 times, nests as deep as 100 000 elements, and entities referring to
// entities multiply a few bytes into megabytes. The DOM parser expands them
// all, even declarations the stream reader passes over (those after a
// parameter entity reference), so the DTD's text is searched rather than the
// declarations the reader lists. No document the programs read declares
// entities.
bool declaresEntities(const QXmlStreamReader &reader)
{
    return reader.text().contains(QLatin1String(kEntityDeclaration));
}

// Whether the text holds an entity declaration, in whatever encoding: UTF-16
// and UTF-32 put NUL bytes between the characters of the markup.
bool mentionsEntityDeclaration(const QByteArray &text)
{
    return QByteArray(text).replace('\0', "").contains(kEntityDeclaration);
}

// Walks the elements without building anything (QXmlStreamReader keeps no
// call level per element) and stops at the first one deeper than kMaxDepth,
// or at a DTD that declares entities.
bool refusedBeforeParsing(const QByteArray &text, ParseError *error)
{
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    int depth = 0;
    bool documentElementReached = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
        } else if (token == QXmlStreamReader::StartElement) {
            documentElementReached = true;
            if (++depth > kMaxDepth) {
                *error = errorAt(reader, QStringLiteral("the elements are nested deeper than %1 levels").arg(kMaxDepth));
                return true;
            }
        } else if (token == QXmlStreamReader::DTD && declaresEntities(reader)) {
            *error = errorAt(reader, QString::fromLatin1(kEntitiesRefused));
            return true;
        }
    }
    if (!reader.hasError())
        return false;
    // The walk ended early at something it could not read; the DOM parser
    // reports that in its own words, but only when what it would read cannot
    // open more levels than allowed. Before the document element, that
    // something may be a DTD the walk could not read whole, which the DOM
    // parser may read all the same: whether it declares entities is then seen
    // in the text itself. Past the DTD, each level needs a "<". The offset
    // counts characters, never more than the bytes read, so the count never
    // falls short.
    const bool entitiesUnseen = !documentElementReached && mentionsEntityDeclaration(text);
    const int rest = text.mid(static_cast<int>(reader.characterOffset())).count('<');
    if (!entitiesUnseen && depth + rest <= kMaxDepth)
        return false;
    *error = errorAt(reader, entitiesUnseen ? QString::fromLatin1(kEntitiesRefused) : reader.errorString());
    return true;
}

} // namespace

bool parse(const QByteArray &text, QDomDocument *document, ParseError *error)
{
    if (refusedBeforeParsing(text, error))
        return false;
    return document->setContent(text, true, &error->message, &error->line, &error->column);
}

} // namespace XmlDocumentReader
