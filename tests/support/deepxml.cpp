/*
 * Builds the test documents as text. Each public function assembles its content, and for the
 * entity cases a DTD, and withDtd wraps it in the XML declaration and the document element.
 * Nothing is parsed here; depth and levels only set how often text repeats.
 */
#include "deepxml.h"

namespace DeepXml {

namespace {

const QByteArray kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// The declaration, the DTD with `entities` on a line of its own, and the
// document element around `content`.
QByteArray withDtd(const QByteArray &root, const QByteArray &attributes, const QByteArray &entities,
                   const QByteArray &content)
{
    QByteArray text = kDeclaration;
    // Without entities no DOCTYPE is written, so document() yields plain nested elements.
    if (!entities.isEmpty())
        text += "<!DOCTYPE " + root + " [" + entities + "]>\n";
    text += '<' + root;
    if (!attributes.isEmpty())
        text += ' ' + attributes;
    return text + '>' + content + "</" + root + ">\n";
}

QByteArray entity(const QByteArray &name, const QByteArray &value)
{
    return "<!ENTITY " + name + " \"" + value + "\">";
}

} // namespace

QByteArray document(const QByteArray &root, const QByteArray &attributes, int depth)
{
    // Depth 3 gives <n><n><n></n></n></n>.
    return withDtd(root, attributes, QByteArray(),
                   QByteArray("<n>").repeated(depth) + QByteArray("</n>").repeated(depth));
}

QByteArray entityNesting(const QByteArray &root, const QByteArray &attributes, int depth)
{
    return withDtd(root, attributes, entity("o", "<b>") + entity("c", "</b>"),
                   QByteArray("&o;").repeated(depth) + QByteArray("&c;").repeated(depth));
}

QByteArray entityChain(const QByteArray &root, const QByteArray &attributes, int depth)
{
    QByteArray entities = entity("e0", "<b/>");
    for (int i = 1; i < depth; ++i)
        entities += entity('e' + QByteArray::number(i), "<b>&e" + QByteArray::number(i - 1) + ";</b>");
    // With depth 1 only e0 exists and the content is &deg;&e0;.
    return withDtd(root, attributes, entities, "&deg;&e" + QByteArray::number(depth - 1) + ';');
}

QByteArray entityExpansion(const QByteArray &root, const QByteArray &attributes, int levels)
{
    QByteArray entities = entity("x0", "0123456789");
    for (int i = 1; i <= levels; ++i)
        entities += entity('x' + QByteArray::number(i), ("&x" + QByteArray::number(i - 1) + ';').repeated(10));
    return withDtd(root, attributes, entities, "&x" + QByteArray::number(levels) + ';');
}

} // namespace DeepXml
