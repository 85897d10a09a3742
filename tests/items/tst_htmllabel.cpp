// The rich-text label of item texts: mini-markup, link clicks, pictures from the store only.
#include <QBuffer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "items/HtmlLabel.h"
#include "items/HtmlMarkup.h"
#include "items/PictureStore.h"
#include "base/TextUtils.h"

#include <memory>

using namespace veldan;

namespace {

// Checks the conversion of item markup and then the HtmlLabel widget itself, through its signals,
// focus, pixels and accessibility objects. Tests that send mouse or keyboard events show the
// widget and wait until it is exposed. Link positions are asked of the label instead of being
// written down, so they follow the font in use. Plain coloured squares stand for pictures, and the
// content height or a pixel colour tells whether one was drawn.
QImage Square(int size, QColor color) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// The first point of the label whose link target is `target`.
QPoint PointOnLink(const HtmlLabel& label, const QString& target) {
    // Scans row by row in steps of 2 pixels, fine enough for a line of text, and returns the first
    // hit, which lies near the top edge of the link.
    for (int y = 0; y < label.height(); y += 2)
        for (int x = 0; x < label.width(); x += 2)
            if (label.LinkAt(QPoint(x, y)) == target) return QPoint(x, y);
    // This point lies outside the label, so callers check that x is not negative before they
    // click.
    return QPoint(-1, -1);
}

// True when some pixel of `area` in the label's picture is close to `color`.
bool Shows(HtmlLabel& label, const QRect& area, QColor color) {
    // grab() renders the widget even when it has not been shown, which the picture tests at the
    // end rely on. Widget coordinates match the image's pixels at a device pixel ratio of 1.
    const QImage picture = label.grab().toImage();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            // The area has to lie inside the label, because pixelColor gives an invalid colour
            // outside the image.
            const QColor pixel = picture.pixelColor(x, y);
            // The three channel differences are added up, which leaves room for smoothed edges:
            // (20,10,250) is 35 away from pure blue and counts, while white is 510 away and does
            // not.
            if (qAbs(pixel.red() - color.red()) + qAbs(pixel.green() - color.green()) + qAbs(pixel.blue() - color.blue()) < 40)
                return true;
        }
    return false;
}

// The second link changes to bold part of the way and holds a Windows-1252 byte, so it consists of
// several pieces that must still count as one link.
const QByteArray kThreeLinks = "<P>Uno <A HREF=\"a\">primero</A>, <A HREF=\"b\"><B>segundo</B> y m\xE1s</A> y "
                               "<A HREF=\"c\">tercero</A>.</P>";

}  // namespace

// Qt Test runs the private slots one after another and calls convertsMarkup once for each row that
// its _data slot adds.
class TestHtmlLabel : public QObject {
    Q_OBJECT
private slots:
    void convertsMarkup_data();
    void convertsMarkup();
    void reportsLinkClicksByTarget();
    void drawsPicturesFromTheStoreOnly();
    void decodesWindows1252();
    void keyboardWalksTheLinks();
    void linksTakeTheirStyleAndHoverColour();
    void screenReadersSeeEveryLink();
    void labelsWithoutWrapShareOnlyWhatTheyShowAlike();
};

void TestHtmlLabel::convertsMarkup_data() {
    // The column names and types must match the QFETCH lines in convertsMarkup, or the fetch fails
    // at run time.
    QTest::addColumn<QByteArray>("markup");
    QTest::addColumn<QString>("expected");
    QTest::newRow("font colour and size in points")
        << QByteArray("<FONT COLOR=\"#FF0000\" SIZE=\"14\">x</FONT>")
        << QString("<span style=\"color:#FF0000;font-size:14pt\">x</span>");
    // A colour number with $ has its bytes in the order blue, green, red: $00FFFF is blue 00,
    // green FF and red FF, so it comes out as #FFFF00. The styles follow the order of the
    // attributes, and these may be in single quotes or none.
    QTest::newRow("highlight, face, colour number")
        << QByteArray("<font bgcolor='$00FFFF' face=Arial color=clNavy>y</font>")
        << QString("<span style=\"background-color:#FFFF00;font-family:'Arial';color:#000080\">y</span>");
    // A size that is not a number loses its own style but leaves the colour next to it in place.
    QTest::newRow("named colour, bad size dropped")
        << QByteArray("<Font Color=\"red\" size=\"grande\">z</Font>")
        << QString("<span style=\"color:#FF0000\">z</span>");
    // The quote and the semicolon are taken out of the name, so what remains, Acolor:red, is still
    // a single quoted family.
    QTest::newRow("face cannot break out of the style")
        << QByteArray("<FONT FACE=\"A';color:red\">w</FONT>")
        << QString("<span style=\"font-family:'Acolor:red'\">w</span>");
    QTest::newRow("other tags pass")
        << QByteArray("<P ALIGN=\"center\"><B>n</B><BR><SUP>2</SUP><A HREF=\"h\">l</A></P>")
        << QString("<P ALIGN=\"center\"><B>n</B><BR><SUP>2</SUP><A HREF=\"h\">l</A></P>");
}

void TestHtmlLabel::convertsMarkup() {
    QFETCH(QByteArray, markup);
    QFETCH(QString, expected);
    QCOMPARE(ItemHtmlToRichText(markup), expected);
}

void TestHtmlLabel::reportsLinkClicksByTarget() {
    HtmlLabel label;
    label.resize(400, 60);
    label.SetMarkup("<P>Elige <A HREF=\"uno\">primero</A> o <A HREF=\"dos\">segundo</A> aqu\xED.</P>");
    label.show();
    // Mouse events need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&label));

    // The two signals are watched together because a click on a link raises both, while a click
    // elsewhere raises clicked alone.
    QSignalSpy links(&label, &HtmlLabel::linkClicked);
    QSignalSpy clicks(&label, &HtmlLabel::clicked);
    const QPoint onDos = PointOnLink(label, "dos");
    QVERIFY(onDos.x() >= 0);
    // The second link is clicked first, so a label that reported its first link for any click
    // would fail.
    QTest::mouseClick(&label, Qt::LeftButton, {}, onDos);
    QCOMPARE(links.count(), 1);
    QCOMPARE(links.at(0).at(0).toString(), QString("dos"));
    QCOMPARE(clicks.count(), 1);

    const QPoint onUno = PointOnLink(label, "uno");
    QVERIFY(onUno.x() >= 0);
    QTest::mouseClick(&label, Qt::LeftButton, {}, onUno);
    QCOMPARE(links.count(), 2);
    QCOMPARE(links.at(1).at(0).toString(), QString("uno"));

    // Plain text and a press that leaves the link are no link clicks.
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(2, 50));
    // Press and release fall on different links, so no link was clicked, though the label as a
    // whole was.
    QTest::mousePress(&label, Qt::LeftButton, {}, onUno);
    QTest::mouseRelease(&label, Qt::LeftButton, {}, onDos);
    QTest::mouseClick(&label, Qt::RightButton, {}, onDos);
    QCOMPARE(links.count(), 2);
    // Four left-button clicks in total: two on links, one on plain text and one that moved between
    // links. The right button adds none.
    QCOMPARE(clicks.count(), 4);
}

void TestHtmlLabel::drawsPicturesFromTheStoreOnly() {
    QTemporaryDir folder;
    const QString onDisk = folder.filePath("grande.png");
    // The file has to exist, or the checks below would pass simply because there was nothing to
    // load. At 120 pixels it would also push the content height past 80 if it were drawn.
    QVERIFY(Square(120, Qt::blue).save(onDisk));

    PictureStore store;
    store.Add("figura 1.png", Square(80, Qt::red));
    // Declared after the store, so the label is destroyed first and its store pointer stays valid
    // for its whole life.
    HtmlLabel label;
    label.resize(300, 200);
    label.SetPictureStore(&store);

    label.SetMarkup("<IMG SRC=\"figura 1.png\">");
    // The picture is 80 pixels high, so the content can be this tall only if the store's picture
    // was found, here under a name with a space.
    QVERIFY(label.ContentHeight() >= 80);
    label.SetMarkup(("<IMG SRC=\"" + onDisk + "\">").toUtf8());
    QVERIFY(label.ContentHeight() < 80);
    label.SetMarkup(("<IMG SRC=\"file://" + onDisk + "\">").toUtf8());
    QVERIFY(label.ContentHeight() < 80);
    // Without a store even the name that worked before finds nothing. The markup is set again so
    // that the lookup happens anew.
    label.SetPictureStore(nullptr);
    label.SetMarkup("<IMG SRC=\"figura 1.png\">");
    QVERIFY(label.ContentHeight() < 80);
}

void TestHtmlLabel::decodesWindows1252() {
    HtmlLabel label;
    label.resize(300, 40);
    // The byte \x80 is the euro sign in Windows-1252 but a control character in Latin-1, so it
    // tells the two decodings apart.
    label.SetMarkup("<B>Ni\xF1o</B> &amp; \x80");
    QCOMPARE(label.PlainText(), QString::fromUtf8("Ni\xC3\xB1o & \xE2\x82\xAC"));
}

void TestHtmlLabel::keyboardWalksTheLinks() {
    QWidget window;
    // The three children are created in the order that Tab will visit them: before, label, after.
    // The window is their parent and deletes them.
    auto* before = new QWidget(&window);
    before->setFocusPolicy(Qt::StrongFocus);
    auto* label = new HtmlLabel(&window);
    label->setGeometry(0, 20, 400, 60);
    auto* after = new QWidget(&window);
    after->setFocusPolicy(Qt::StrongFocus);
    label->SetMarkup(kThreeLinks);
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);  // links are for the mouse unless asked
    label->SetLinksFocusable(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(label->LinkCount(), 3);
    QCOMPARE(label->LinkTarget(1), QString("b"));
    // The text of a link runs on across the end of the bold part.
    QCOMPARE(label->LinkText(1), QString::fromUtf8("segundo y m\xC3\xA1s"));
    // At 400 pixels the links share one line, so the first must end before the second begins.
    QVERIFY(label->LinkRect(0).right() < label->LinkRect(1).left());

    QSignalSpy activated(label, &HtmlLabel::linkActivated);
    before->setFocus();
    // Entering the label with Tab puts the focus on the first link; further Tabs move within the
    // label before leaving it.
    QTest::keyClick(&window, Qt::Key_Tab);
    QVERIFY(label->hasFocus());
    QCOMPARE(label->FocusedLink(), 0);
    QTest::keyClick(label, Qt::Key_Tab);
    QCOMPARE(label->FocusedLink(), 1);
    // Space activates link 1, Right moves on to link 2 and Return activates that one, which gives
    // the targets b and c in this order.
    QTest::keyClick(label, Qt::Key_Space);
    QTest::keyClick(label, Qt::Key_Right);
    QTest::keyClick(label, Qt::Key_Return);
    QCOMPARE(activated.count(), 2);
    QCOMPARE(activated.at(0).at(0).toString(), QString("b"));
    QCOMPARE(activated.at(1).at(0).toString(), QString("c"));
    QTest::keyClick(label, Qt::Key_Tab);  // past the last link focus leaves the label
    QVERIFY(after->hasFocus());
    // Coming back with Backtab enters at the last link, not at the first one or at a remembered
    // position.
    QTest::keyClick(after, Qt::Key_Backtab);
    QVERIFY(label->hasFocus());
    QCOMPARE(label->FocusedLink(), 2);

    // A label whose links go away stops being a Tab stop.
    label->SetMarkup("sin enlaces");
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    // The focused link was 2, an index that no longer exists, so it has to go back to -1.
    QCOMPARE(label->FocusedLink(), -1);
}

void TestHtmlLabel::linksTakeTheirStyleAndHoverColour() {
    HtmlLabel label;
    label.resize(400, 60);
    QFont big = label.font();
    big.setPointSize(20);
    // Large bold strokes contain pixels of the pure link colour; thin smoothed text might show
    // blends alone, which the colour check would miss.
    big.setBold(true);
    label.setFont(big);
    label.SetMarkup(kThreeLinks);
    label.SetLinkStyle(QColor(0, 0, 255), QColor(255, 0, 0), false);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    const QRect first = label.LinkRect(0);
    QVERIFY(Shows(label, first, Qt::blue));
    // Shows that no red is there before the hover, so that the red found later can only come from
    // the mouse.
    QVERIFY(!Shows(label, first, Qt::red));

    QSignalSpy hovered(&label, &HtmlLabel::linkHovered);
    QTest::mouseMove(&label, first.center());
    QCOMPARE(label.HoveredLink(), QString("a"));
    QCOMPARE(hovered.count(), 1);
    QVERIFY(Shows(label, first, Qt::red));
    // The hover colour belongs to the link under the mouse and must not spread to the others.
    QVERIFY(!Shows(label, label.LinkRect(2), Qt::red));
    // Twenty pixels to the left is plain text still inside the label, so the hover ends without
    // the mouse leaving the widget.
    QTest::mouseMove(&label, QPoint(first.left() - 20, first.center().y()));
    QCOMPARE(label.HoveredLink(), QString());
    // Leaving a link is signalled as well as entering it, hence two signals.
    QCOMPARE(hovered.count(), 2);

    label.SetLinkColor("c", QColor(0, 160, 0));
    QVERIFY(Shows(label, label.LinkRect(2), QColor(0, 160, 0)));
    // An invalid colour removes the link's own colour and brings back the general style.
    label.SetLinkColor("c", QColor());
    QVERIFY(!Shows(label, label.LinkRect(2), QColor(0, 160, 0)));
}

void TestHtmlLabel::screenReadersSeeEveryLink() {
    HtmlLabel label;
    label.resize(400, 60);
    label.SetMarkup(kThreeLinks);
    label.SetLinksFocusable(true);
    label.SetLinkRole(QAccessible::CheckBox);
    // The describer builds the name that a screen reader gets from target and text, so the name
    // checked below starts with "Frase b".
    label.SetLinkDescriber([](const QString& target, const QString& text) { return "Frase " + target + ": " + text; });
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));

    // Qt keeps and owns this object, so the test must not delete it.
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&label);
    QVERIFY(access != nullptr);
    QCOMPARE(access->childCount(), 3);
    QAccessibleInterface* second = access->child(1);
    QCOMPARE(second->role(), QAccessible::CheckBox);
    QCOMPARE(second->text(QAccessible::Name), QString::fromUtf8("Frase b: segundo y m\xC3\xA1s"));
    // Walking down to a child and back up must agree, both by index and by parent.
    QCOMPARE(access->indexOfChild(second), 1);
    QCOMPARE(second->parent(), access);

    QSignalSpy activated(&label, &HtmlLabel::linkActivated);
    // Pressing through the accessibility interface takes the same route as the keyboard: it emits
    // linkActivated and moves the focus to that link.
    second->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).toString(), QString("b"));
    QCOMPARE(label.FocusedLink(), 1);

    label.SetMarkup("nada");
    QCOMPARE(access->childCount(), 0);
    // The pointer is still held after its link has gone, so the object must answer that it is no
    // longer valid instead of describing an old link.
    QVERIFY(!second->isValid());
}

// Labels that do not wrap share one document for the same text and font: whatever one of them
// changes afterwards (wrapping, text) must leave the others as they were, and labels with another
// font or other pictures must not share at all.
void TestHtmlLabel::labelsWithoutWrapShareOnlyWhatTheyShowAlike() {
    const QByteArray text = "Una frase bastante larga para que se parta en varias l\xEDneas";
    // Builds labels that differ in their font alone. Wrapping is turned off before the markup is
    // set, and a width of 80 is far too narrow for the sentence, so turning wrapping on later must
    // change the height.
    const auto make = [&](const QFont& font) {
        auto label = std::make_unique<HtmlLabel>();
        label->resize(80, 200);
        label->setFont(font);
        label->SetWordWrap(false);
        label->SetMarkup(text);
        return label;
    };
    QFont small;
    small.setPointSize(9);
    QFont big = small;
    big.setPointSize(18);
    auto first = make(small);
    auto second = make(small);
    auto large = make(big);
    // The unwrapped height serves as the measure for the checks below.
    const int oneLine = first->ContentHeight();
    QCOMPARE(second->ContentHeight(), oneLine);
    QVERIFY(large->ContentHeight() > oneLine);

    second->SetWordWrap(true);
    // More than twice the height means at least three lines.
    QVERIFY(second->ContentHeight() > 2 * oneLine);
    // If wrapping had changed a document that both labels use, this height would have grown as
    // well.
    QCOMPARE(first->ContentHeight(), oneLine);
    first->SetMarkup("Otra");
    // A new label with the old text must get that text, even though one label sharing it has since
    // been wrapped and another has changed its markup.
    QCOMPARE(make(small)->PlainText(), DecodeCp1252(text));
    QCOMPARE(first->PlainText(), QString("Otra"));

    // Pictures come from each label's own store.
    PictureStore redStore, blueStore;
    redStore.Add("p.png", Square(30, Qt::red));
    blueStore.Add("p.png", Square(30, Qt::blue));
    HtmlLabel red, blue;
    // Font, size and markup are the same for both labels, so the store is the one thing that tells
    // them apart. It is set before the markup that needs it.
    for (auto [label, store] : {std::pair{&red, &redStore}, std::pair{&blue, &blueStore}}) {
        label->resize(60, 40);
        label->SetWordWrap(false);
        label->SetPictureStore(store);
        label->SetMarkup("<IMG SRC=\"p.png\">");
    }
    QVERIFY(Shows(red, QRect(0, 0, 40, 40), Qt::red));
    QVERIFY(Shows(blue, QRect(0, 0, 40, 40), Qt::blue));
    // Had the second label reused the first one's document, the red square would appear here.
    QVERIFY(!Shows(blue, QRect(0, 0, 40, 40), Qt::red));
}

// Creates the application object that widgets need and then runs the slots. The include below
// brings in the moc output, needed because the Q_OBJECT class is declared in a source file and not
// in a header.
QTEST_MAIN(TestHtmlLabel)
#include "tst_htmllabel.moc"
