#include "deepxml.h"

namespace DeepXml {

QByteArray document(const QByteArray &root, const QByteArray &attributes, int depth)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root;
    if (!attributes.isEmpty())
        text += ' ' + attributes;
    text += '>';
    text += QByteArray("<n>").repeated(depth);
    text += QByteArray("</n>").repeated(depth);
    return text + "</" + root + ">\n";
}

} // namespace DeepXml
