#include "files/xmldocumentreader.h"

#include <QXmlStreamReader>

namespace XmlDocumentReader {

namespace {

// Walks the elements without building anything (QXmlStreamReader keeps no
// call level per element) and stops at the first one deeper than kMaxDepth.
bool nestsTooDeep(const QByteArray &text, ParseError *error)
{
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
        } else if (token == QXmlStreamReader::StartElement && ++depth > kMaxDepth) {
            *error = ParseError{QStringLiteral("the elements are nested deeper than %1 levels").arg(kMaxDepth),
                                static_cast<int>(reader.lineNumber()), static_cast<int>(reader.columnNumber())};
            return true;
        }
    }
    if (!reader.hasError())
        return false;
    // The walk ended early at something it could not read; the DOM parser
    // reports that in its own words, but only when the unread rest cannot open
    // more levels than allowed: each level needs a "<". The offset counts
    // characters, never more than the bytes read, so the count never falls short.
    const int rest = text.mid(static_cast<int>(reader.characterOffset())).count('<');
    if (depth + rest <= kMaxDepth)
        return false;
    *error = ParseError{reader.errorString(), static_cast<int>(reader.lineNumber()),
                        static_cast<int>(reader.columnNumber())};
    return true;
}

} // namespace

bool parse(const QByteArray &text, QDomDocument *document, ParseError *error)
{
    if (nestsTooDeep(text, error))
        return false;
    return document->setContent(text, true, &error->message, &error->line, &error->column);
}

} // namespace XmlDocumentReader
