#ifndef DEEPXML_H
#define DEEPXML_H

#include <QByteArray>

// XML documents nested deeper than any reader takes, made in the test rather
// than stored: a document element `root` with `attributes`, and below it
// `depth` levels of one element each.
namespace DeepXml {

// The levels that bring a document far past the readers' limit and would
// overflow the stack in a DOM parser (about 600 KB of text).
constexpr int kFarTooDeep = 100000;

QByteArray document(const QByteArray &root, const QByteArray &attributes, int depth);

} // namespace DeepXml

#endif // DEEPXML_H
