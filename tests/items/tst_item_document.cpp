// Item documents pass a parse and a write byte for byte: Windows-1252 bytes, CDATA sections, the
// declaration and the indentation between elements.
#include <gtest/gtest.h>

#include "ChoiceFixture.h"
#include "base/Errors.h"
#include "items/ItemDocument.h"
#include "items/ItemText.h"
#include "items/XmlUtils.h"

namespace veldan {
namespace {

// Sends item XML through a parse into a pugixml tree and back to text, and compares the bytes.
// Round trips normalise the text first, while the other tests call the parser directly to look at
// a single rule: references, a missing declaration, broken input. The writer is tested for
// refusing a tree that would not load again, and for the separate indented form of a single
// element.
QByteArray RoundTrip(const QByteArray& text) {
    pugi::xml_document document;
    ParseItemDocument(NormalizeItemText(text), document);
    return SerializeItemDocument(document);
}

// A document as the client stores it: one line, declaration first, two-space indentation left
// between the elements, HTML with accents in CDATA.
const QByteArray kStoredDocument =
    "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>"
    "<datos>"
    "  <identificacion>"
    "    <encabezado><![CDATA[<b>Espa\xF1ol</b> & m\xE1s \x80 \xFF]]></encabezado>"
    "  </identificacion>"
    "  <pregunta><![CDATA[<p align=\"center\">\xBF" "Qu\xE9 es?</p>]]></pregunta>"
    "  <texto>Ni\xF1o &amp; ni\xF1" "a &lt;3</texto>"
    "  <respuestas />"
    "  <pantalla>"
    "    <pnlA attr=\"a&quot;b\xE9\">"
    "      <x>1</x>"
    "    </pnlA>"
    "  </pantalla>"
    "</datos>";

TEST(ItemDocument, StoredDocumentRoundTripsByteForByte) {
    // Some parts could be written in more than one valid way and must keep their form: the space
    // in "<respuestas />", the &quot; in the attribute and the runs of two spaces.
    EXPECT_EQ(RoundTrip(kStoredDocument), kStoredDocument);
}

TEST(ItemDocument, AuthoredDocumentIsStoredOnOneLineAndThenStable) {
    const QByteArray stored = RoundTrip(test::ChoiceDocument());
    EXPECT_FALSE(stored.contains('\n'));
    EXPECT_FALSE(stored.contains('\r'));
    EXPECT_FALSE(stored.contains('\t'));
    // Line breaks are gone, but the two spaces of indentation stay between the elements.
    EXPECT_TRUE(stored.startsWith("<?xml version=\"1.0\" encoding=\"Windows-1252\"?><datos>  <identificacion>"));
    EXPECT_TRUE(stored.contains("<encabezado><![CDATA[<b>Matem\xE1ticas</b> reactivo 1]]></encabezado>"));
    EXPECT_TRUE(stored.contains("<![CDATA[<p>veintid\xF3s</p>]]>"));
    // The first pass may change the layout; from then on another pass must change nothing.
    EXPECT_EQ(RoundTrip(stored), stored);
}

TEST(ItemDocument, ReferencesDecodeIntoTheDocumentsEncoding) {
    // Here value is what a reader of the document gets and written is what goes back out.
    // Reference 8364 is the euro sign, a single byte \x80 in Windows-1252. A quote comes back
    // unescaped because it needs no escape in text. Unknown references such as &nbsp; stay as
    // literal text, so their & is escaped on writing.
    struct Case {
        QByteArray declaration;
        QByteArray text;
        QByteArray value;
        QByteArray written;
    } cases[] = {
        {"Windows-1252", "&#233;&#xE9;&#8364;", "\xE9\xE9\x80", "\xE9\xE9\x80"},
        {"Windows-1252", "&#9731;", "?", "?"},  // not in the code page
        {"UTF-8", "&#233;", "\xC3\xA9", "\xC3\xA9"},
        {"Windows-1252", "a &lt;b&gt; &amp; &quot;c&apos;", "a <b> & \"c'", "a &lt;b&gt; &amp; \"c'"},
        {"Windows-1252", "&nbsp;&#;&#xZZ;&", "&nbsp;&#;&#xZZ;&", "&amp;nbsp;&amp;#;&amp;#xZZ;&amp;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QByteArray text = "<?xml version=\"1.0\" encoding=\"" + c.declaration + "\"?><datos><t>" + c.text + "</t></datos>";
        pugi::xml_document document;
        ParseItemDocument(text, document);
        EXPECT_EQ(ReadText("t", document), c.value);
        EXPECT_TRUE(SerializeItemDocument(document).contains("<t>" + c.written + "</t>"));
    }
}

TEST(ItemDocument, DocumentWithoutDeclarationGetsAWindows1252One) {
    pugi::xml_document document;
    ParseItemDocument("<datos><t>\xE1</t></datos>", document);
    // The input has no blanks between its elements, so the two spaces before <t> are added by the
    // writer.
    EXPECT_EQ(SerializeItemDocument(document),
              QByteArray("<?xml version=\"1.0\" encoding=\"Windows-1252\"?><datos>  <t>\xE1</t></datos>"));
}

TEST(ItemDocument, BrokenTextsAreFormatErrors) {
    // The last text gives its length, 7 + 1 + 8 = 16 bytes, because a constructor without one
    // would stop at the zero byte and test just "<datos>".
    for (const QByteArray& text : {QByteArray("<datos><a></datos>"), QByteArray("no es xml"), QByteArray(),
                                   QByteArray("<?xml version=\"1.0\"?>"), QByteArray("<datos>\0</datos>", 16)}) {
        SCOPED_TRACE(text.toStdString());
        pugi::xml_document document;
        EXPECT_THROW(ParseItemDocument(text, document), FormatError);
        // After a failure the document must hold no root element, not the part that was read
        // before the error.
        EXPECT_FALSE(document.document_element());
    }
}

TEST(ItemDocument, RefusesToStoreWhatWouldNotLoadAgain) {
    // "</a >" escapes the normalisation on loading; the written "</a>" would become "</A>".
    pugi::xml_document document;
    // The parser accepts the space in the closing tag, so this line must not throw; the refusal
    // comes on writing.
    ParseItemDocument("<datos><a><b/></a ></datos>", document);
    EXPECT_THROW(SerializeItemDocument(document), FormatError);
}

TEST(ItemDocument, GradeRecordElementSerialisesIndented) {
    pugi::xml_document document;
    ParseItemDocument("<datos><CALIFICA><TOTAL>1</TOTAL><X><![CDATA[a<b]]></X></CALIFICA></datos>", document);
    // A single element is written with line breaks and without a declaration, unlike a whole
    // document, and its CDATA keeps the bare < as it is.
    EXPECT_EQ(SerializeElement(FindChild("CALIFICA", document.document_element())),
              QByteArray("<CALIFICA>\n  <TOTAL>1</TOTAL>\n  <X><![CDATA[a<b]]></X>\n</CALIFICA>\n"));
}

}  // namespace
}  // namespace veldan
