// Parsing XML text into a document: nesting beyond the limit and entity
// declarations are refused before the DOM parser sees them; everything else
// is the DOM parser's verdict.

#include "testregistry.h"
#include "deepxml.h"
#include "files/xmldocumentreader.h"

#include <QtTest>

namespace {

const QString kTooDeep = QStringLiteral("the elements are nested deeper than 256 levels");
const QString kEntities = QStringLiteral("the document declares entities, which are not accepted");
const int kLimit = XmlDocumentReader::kMaxDepth;

} // namespace

class TestXmlDocumentReader : public QObject
{
    Q_OBJECT

private slots:
    void parses_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");

        // The document element is the first level.
        QTest::newRow("at the limit") << DeepXml::document("r", "", kLimit - 1) << true << "" << 0 << 0;
        QTest::newRow("one level beyond") << DeepXml::document("r", "", kLimit) << false << kTooDeep << 2
                                          << 3 + 3 * kLimit;
        QTest::newRow("far too deep") << DeepXml::document("r", "a=\"1\"", DeepXml::kFarTooDeep) << false
                                      << kTooDeep << 2 << 9 + 3 * kLimit;
        QTest::newRow("malformed, shallow") << QByteArray("<r>\n<a></b>\n</r>") << false << "tag mismatch" << 2
                                            << 7;
        // Past something the walk cannot read, the levels are counted by their "<".
        QByteArray broken = "<r>&undeclared;";
        broken += QByteArray("<n>").repeated(kLimit) + QByteArray("</n>").repeated(kLimit) + "</r>";
        QTest::newRow("too many levels after a flaw")
            << broken << false << "Entity 'undeclared' not declared." << 1 << 15;

        // Any entity declaration is refused where the DTD ends, however
        // harmless; a DTD without one, or one kept in another file, is read.
        QTest::newRow("entities nesting far too deep")
            << DeepXml::entityNesting("r", "", DeepXml::kFarTooDeep) << false << kEntities << 2 << 50;
        QTest::newRow("entity chain after an undeclared entity")
            << DeepXml::entityChain("r", "", DeepXml::kChainPastTheLimit) << false << kEntities << 2 << 8186;
        QTest::newRow("entities expanding to megabytes")
            << DeepXml::entityExpansion("r", "", 6) << false << kEntities << 2 << 370;
        QTest::newRow("one plain entity") << QByteArray("<!DOCTYPE r [<!ENTITY v \"1\">]><r>&v;</r>") << false
                                          << kEntities << 1 << 30;
        // The stream reader passes over declarations after a parameter entity
        // reference; the DOM parser would expand them.
        QTest::newRow("entities after a parameter entity")
            << QByteArray("<!DOCTYPE r [<!ENTITY % p SYSTEM \"p.dtd\"> %p; <!ENTITY o \"<b>\">]><r>&o;</r>") << false
            << kEntities << 1 << 65;
        // A DTD the walk cannot read whole, in UTF-16, which the DOM parser
        // would read and expand.
        const QString unreadableDtd = QStringLiteral("<!DOCTYPE r [<!ENTITY o \"<b>\"><!ENTITY c \"</b>\"><!NOTATION n>]><r>")
                                      + QStringLiteral("&o;").repeated(DeepXml::kFarTooDeep)
                                      + QStringLiteral("&c;").repeated(DeepXml::kFarTooDeep) + QStringLiteral("</r>");
        QByteArray utf16(reinterpret_cast<const char *>(unreadableDtd.utf16()), unreadableDtd.size() * 2);
        QTest::newRow("entities in an unreadable DTD, UTF-16")
            << QByteArray("\xff\xfe") + utf16 << false << kEntities << 1 << 61;
        QTest::newRow("DTD without entities") << QByteArray("<!DOCTYPE r [<!ELEMENT r ANY>]><r/>") << true << ""
                                              << 0 << 0;
        QTest::newRow("DTD in another file") << QByteArray("<!DOCTYPE r SYSTEM \"r.dtd\"><r/>") << true << "" << 0
                                             << 0;
    }

    void parses()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, parsed);
        QFETCH(QString, message);
        QFETCH(int, line);
        QFETCH(int, column);

        QDomDocument document;
        XmlDocumentReader::ParseError error;
        QCOMPARE(XmlDocumentReader::parse(text, &document, &error), parsed);

        QCOMPARE(error.message, message);
        QCOMPARE(error.line, line);
        QCOMPARE(error.column, column);
        if (parsed)
            QCOMPARE(document.documentElement().tagName(), QStringLiteral("r"));
    }
};

VOLTARIS_TEST_GUILESS_MAIN("xmldocumentreader", TestXmlDocumentReader)
#include "tst_xmldocumentreader.moc"
