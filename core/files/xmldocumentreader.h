#ifndef XMLDOCUMENTREADER_H
#define XMLDOCUMENTREADER_H

#include <QByteArray>
#include <QDomDocument>
#include <QString>

// Every XML document the programs read goes through here: test-interface
// descriptions, register dumps, EEPROM and LIN frame descriptions.
namespace XmlDocumentReader {

// The DOM parser descends one call level per element level, so a document
// nested deep enough (100 000 levels fit in 600 KB) overflows the stack and
// ends the program. The deepest document shipped nests 6 levels (the document
// element is level 1); 256 leaves a wide margin for hand-made files and stays
// far below what the stack of any thread holds.
constexpr int kMaxDepth = 256;

struct ParseError {
    QString message;
    int line = 0;
    int column = 0;
};

// Parses `text` with namespace processing into `document`. Nesting deeper
// than kMaxDepth is refused before the DOM parser sees the text, with the
// position of the element that goes too deep, and so is a DTD that declares
// entities (their markup nests and their text multiplies where no look at
// the characters sees it), with the position where the DTD ends. Otherwise
// `error` holds the DOM parser's own message and position when the text is
// no well-formed XML.
bool parse(const QByteArray &text, QDomDocument *document, ParseError *error);

} // namespace XmlDocumentReader

#endif // XMLDOCUMENTREADER_H
