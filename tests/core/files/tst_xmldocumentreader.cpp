// Parsing XML text into a document: nesting beyond the limit is refused
// before the DOM parser sees it; everything else is the DOM parser's verdict.

#include "testregistry.h"
#include "deepxml.h"
#include "files/xmldocumentreader.h"

#include <QtTest>

namespace {

const QString kTooDeep = QStringLiteral("the elements are nested deeper than 256 levels");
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
