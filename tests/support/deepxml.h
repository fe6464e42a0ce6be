#ifndef DEEPXML_H
#define DEEPXML_H

#include <QByteArray>

// XML documents nested deeper than any reader takes, or swollen by the
// entities they declare, made in the test rather than stored: a document
// element `root` with `attributes`, and below it what each one describes.
namespace DeepXml {

// The levels that bring a document far past the readers' limit and would
// overflow the stack in a DOM parser (about 600 KB of text).
constexpr int kFarTooDeep = 100000;

// The entities of a chain that nest past the readers' limit (256 levels),
// yet stay within what the DOM parser lets one entity expand to (4096
// characters): a parser that expands them builds the whole document.
constexpr int kChainPastTheLimit = 280;

// `depth` levels of one element each.
QByteArray document(const QByteArray &root, const QByteArray &attributes, int depth);

// A DTD that declares "o" as "<b>" and "c" as "</b>", then `depth` "&o;" and
// `depth` "&c;": plain text to a look at its characters, `depth` levels to a
// parser that expands them.
QByteArray entityNesting(const QByteArray &root, const QByteArray &attributes, int depth);

// A chain of `depth` entities, each an element around the one before, and in
// the document element an entity nobody declared ("&deg;"), then the last of
// the chain: a walk that stops at the first never sees the levels.
QByteArray entityChain(const QByteArray &root, const QByteArray &attributes, int depth);

// Entities that each refer ten times to the one before, `levels` deep over a
// ten-character text: a few hundred bytes that expand to 10^(levels + 1)
// characters.
QByteArray entityExpansion(const QByteArray &root, const QByteArray &attributes, int levels);

} // namespace DeepXml

#endif // DEEPXML_H
