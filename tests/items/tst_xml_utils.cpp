// Item document functions: element lookup, value reading, colours, normalisation, streams.
#include <gtest/gtest.h>

#include <sstream>

#include "base/Errors.h"
#include "items/ColorUtils.h"
#include "items/ItemDocument.h"
#include "items/ItemText.h"
#include "items/LayoutBlock.h"
#include "items/XmlUtils.h"

namespace veldan {
namespace {

// Returns the document by value, and the caller must keep it in a variable while it uses nodes
// from it: a pugi::xml_node is just a handle into its document.
pugi::xml_document Parse(const QByteArray& text) {
    pugi::xml_document document;
    ParseItemDocument(text, document);
    return document;
}

// One input shared by the lookup, text and number tests. The bytes are Latin-1, so \xED is a
// single byte and must come back as such. The escape ends at the t that follows it; a letter from
// a to f there would be read as part of the number.
const QByteArray kLookupDocument =
    "<datos>"
    "<Identificacion><encabezado><![CDATA[<b>T\xEDtulo</b>]]></encabezado></Identificacion>"
    "<pantalla><pnlOpciones><x>10</x><X>99</X></pnlOpciones><pnlOpciones><x>20</x></pnlOpciones></pantalla>"
    "<valor>propio<hijo>ignorado</hijo></valor>"
    "<padre><hijo>del hijo</hijo></padre>"
    "<vacio></vacio>"
    "<numeros><a>42</a><b>-7</b><c>$1F</c><d> 12</d><e>abc</e><f>1.5</f><g>2.34567</g><h>x1</h></numeros>"
    "</datos>";

// Paths start below the node passed in, here the root element datos, so no path names datos
// itself. Both pnlOpciones and x have twins, and the value 10 shows that the first one is taken at
// each step, not 20 or 99.
TEST(FindElement, FollowsPathsIgnoringAsciiCaseAndTakesTheFirstOfTwins) {
    const pugi::xml_document document = Parse(kLookupDocument);
    const pugi::xml_node root = document.document_element();
    struct Case {
        const char* path;
        const char* expected;  // nullptr: no element
    } cases[] = {
        {"pantalla/pnlOpciones/x", "10"},
        {"PANTALLA/PNLOPCIONES/X", "10"},   // "X" matches the first of x and X
        {"pantalla/pnlOpciones/", "10"},     // trailing "/" is ignored (value of first child)
        {"pantalla//pnlOpciones", nullptr},  // an empty step finds nothing
        {"pantalla/pnlNada/x", nullptr},
        {"", nullptr},
        {"/pantalla", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const pugi::xml_node found = FindElement(c.path, root);
        if (c.expected == nullptr) {
            EXPECT_FALSE(found);
        } else {
            // Stops the test here, because reading the value of an absent node would only add a
            // misleading second failure.
            ASSERT_TRUE(found);
            EXPECT_EQ(ElementValue(found), QByteArray(c.expected));
        }
    }
    // Searching below an empty node yields an empty node again, which is what lets lookups be
    // chained without a check after each step.
    EXPECT_FALSE(FindChild("x", pugi::xml_node()));
}

// Own text wins over a child's: valor gives "propio" although it also has a hijo. padre has no
// text of its own, so the value comes from its first child, "del hijo". An empty element, a
// missing path and a document without a root all give empty bytes, so a caller can't tell them
// apart by the result.
TEST(ReadText, ReadsOwnValueThenFirstChildAndCdataVerbatim) {
    const pugi::xml_document document = Parse(kLookupDocument);
    EXPECT_EQ(ReadText("identificacion/encabezado", document), QByteArray("<b>T\xEDtulo</b>"));
    EXPECT_EQ(ReadText("valor", document), QByteArray("propio"));
    EXPECT_EQ(ReadText("padre", document), QByteArray("del hijo"));
    EXPECT_EQ(ReadText("vacio", document), QByteArray());
    EXPECT_EQ(ReadText("no/existe", document), QByteArray());
    EXPECT_EQ(ReadText("valor", pugi::xml_document()), QByteArray());
}

TEST(ElementValue, ACdataValueHoldingItsOwnEndReadsBackWhole) {
    // The writer splits such a value into CDATA sections back to back.
    for (const char* value : {"a]]>b", "]]>", "x]]>]]>y", "plain"}) {
        SCOPED_TRACE(value);
        pugi::xml_document written;
        // A CDATA section ends at the first "]]>", so a value holding that mark can't be stored in
        // one section. The round trip proves that the split on writing and the joining on reading
        // match.
        AppendCdataElement(written.append_child("datos"), "seleccionado", value);
        std::ostringstream text;
        // Raw format without indentation adds no line breaks or blanks between nodes, which could
        // otherwise mix with the value that is read back.
        written.save(text, "", pugi::format_raw);
        const pugi::xml_document read = Parse(QByteArray::fromStdString(text.str()));
        EXPECT_EQ(ReadText("seleccionado", read), QByteArray(value));
    }
    // A CDATA section followed by other nodes keeps only its own run.
    EXPECT_EQ(ReadText("v", Parse("<datos><v><![CDATA[a]]><![CDATA[b]]><i>c</i><![CDATA[d]]></v></datos>")),
              QByteArray("ab"));
}

// A leading "$" marks hexadecimal: $1F is 1 * 16 + 15 = 31. A leading blank is accepted, and empty
// or missing elements count as 0.
TEST(ReadInt, ConvertsDecimalAndDollarHexAndRefusesOtherText) {
    const pugi::xml_document document = Parse(kLookupDocument);
    EXPECT_EQ(ReadInt("numeros/a", document), 42);
    EXPECT_EQ(ReadInt("numeros/b", document), -7);
    EXPECT_EQ(ReadInt("numeros/c", document), 31);
    EXPECT_EQ(ReadInt("numeros/d", document), 12);
    EXPECT_EQ(ReadInt("vacio", document), 0);
    EXPECT_EQ(ReadInt("numeros/falta", document), 0);
    // Text that is present but is no whole number must throw instead of turning into 0, or damaged
    // data would look like an absent value.
    for (const char* path : {"numeros/e", "numeros/f", "numeros/h"}) {
        SCOPED_TRACE(path);
        EXPECT_THROW(ReadInt(path, document), FormatError);
    }
}

// The last two arguments are a width and the number of decimals: 2.34567 with 3 decimals becomes
// 2.346. A missing element gives 0, as with ReadInt, while "abc" throws.
TEST(ReadFixed, RoundsThroughAFixedText) {
    const pugi::xml_document document = Parse(kLookupDocument);
    EXPECT_DOUBLE_EQ(ReadFixed("numeros/g", document, 16, 3), 2.346);
    EXPECT_DOUBLE_EQ(ReadFixed("numeros/f", document, 16, 0), 2.0);  // a half rounds away from zero
    EXPECT_DOUBLE_EQ(ReadFixed("numeros/falta", document, 16, 3), 0.0);
    EXPECT_THROW(ReadFixed("numeros/e", document, 16, 3), FormatError);
}

// A flag is set only by the number 1: FontBold is 1 and true, FontItalic is 2 and false, and the
// absent FontUnderline is false too.
TEST(LayoutBlock, MissingBlockPlacesAtOriginAndFlagsNeedExactlyOne) {
    const pugi::xml_document document = Parse(
        "<datos><pantalla><pnlA><x>5</x><y>6</y><w>7</w><h>8</h><FontName>Arial</FontName>"
        "<FontColor>$0000FF</FontColor><FontSize>11</FontSize><FontBold>1</FontBold>"
        "<FontItalic>2</FontItalic></pnlA><pnlMal><x>1.5</x></pnlMal></pantalla></datos>");
    const LayoutBlock block = ReadLayoutBlock(document, "pnlA");
    EXPECT_EQ(block.bounds(), QRect(5, 6, 7, 8));
    EXPECT_EQ(block.fontName, QByteArray("Arial"));
    EXPECT_EQ(block.fontColor, 0xFF);
    EXPECT_EQ(block.fontSize, 11);
    EXPECT_TRUE(block.fontBold);
    EXPECT_FALSE(block.fontItalic);
    EXPECT_FALSE(block.fontUnderline);
    EXPECT_EQ(ReadLayoutBlock(document, "pnlNinguno").bounds(), QRect(0, 0, 0, 0));
    // A missing block is allowed, but a coordinate such as 1.5 inside a present one is refused.
    EXPECT_THROW(ReadLayoutBlock(document, "pnlMal"), FormatError);
}

// The number holds blue in its high byte and red in its low byte, the reverse of HTML. $2BC1FF is
// blue 2B, green C1, red FF, and so becomes #FFC12B; plain 255 is pure red.
TEST(Colors, ReadBgrNumbersAndWriteHtml) {
    EXPECT_EQ(ColorFromText("$2BC1FF"), 0x2BC1FF);
    EXPECT_EQ(ColorToHtml(ColorFromText("$2BC1FF")), QByteArray("#FFC12B"));
    EXPECT_EQ(ColorFromText("255"), 255);
    EXPECT_EQ(ColorToHtml(255), QByteArray("#FF0000"));
    EXPECT_EQ(ColorToHtml(0x0A0B0C), QByteArray("#0C0B0A"));
    EXPECT_EQ(ColorFromText(""), 0);
    EXPECT_EQ(ColorFromText("clRed"), 0);
    EXPECT_EQ(ColorToQColor(0x2BC1FF), QColor(0xFF, 0xC1, 0x2B));
}

// Markup changes are selective: "</a>" becomes "</A>" and "<a href" becomes "<A HREF", while a
// bare "<a>" keeps its case. Removals have to come before these replacements are final:
// "hr&#x1F;ef" becomes "href" only once the entity is gone, and then turns into "HREF".
TEST(NormalizeItemText, AppliesEveryStepInOrder) {
    struct Case {
        QByteArray input;
        QByteArray expected;
    } cases[] = {
        {"<a>\r\n\t<b>x</b>\n</a>", "<a><b>x</b></A>"},
        {"<a href=\"u\">v</a>", "<A HREF=\"u\">v</A>"},
        {"<A href=\"u\">", "<A HREF=\"u\">"},
        {"&ldquo;cita&rdquo;", "\"cita\""},
        {"a&#x1F;b\x1F" "c&#x1E;d\x1E" "e", "abcde"},
        // What a removal joins together goes as well, so a second normalisation changes nothing.
        {"&#x1&#x1F;F;", ""},
        {"&#&#x1E;x1E;", ""},
        {"&#x1E\x1E;x", "x"},
        {"hr&#x1F;ef &l\x1E" "dquo;", "HREF \""},
        {"<p>&nbsp;</p>", "<p>&nbsp;</p>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        EXPECT_EQ(NormalizeItemText(c.input), c.expected);
        // Feeding the expected text back in must leave it as it is, so text may be normalised more
        // than once without drifting.
        EXPECT_EQ(NormalizeItemText(c.expected), c.expected);
    }
}

// The old contents are longer than the new text and the position is in the middle, so the test
// fails if TextToStream leaves a tail behind or writes from the current position.
TEST(Streams, TextToStreamRewindsAndStreamToTextReadsFromTheStart) {
    MemoryStream stream(QByteArray("contenido anterior largo"));
    stream.seek(5);
    TextToStream("nuevo", stream);
    EXPECT_EQ(stream.bytes(), QByteArray("nuevo"));
    EXPECT_EQ(stream.position(), 0);
    // Moves off the start again, so that a read from the current position would return just "vo".
    stream.seek(3);
    EXPECT_EQ(StreamToText(stream), QByteArray("nuevo"));
}

}  // namespace
}  // namespace veldan
