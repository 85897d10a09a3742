// The rich-text label of item texts: mini-markup, link clicks, pictures from the store only.
#include <QBuffer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "items/HtmlLabel.h"
#include "items/HtmlMarkup.h"
#include "items/PictureStore.h"

using namespace veldan;

namespace {

QImage Square(int size, QColor color) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// The first point of the label whose link target is `target`.
QPoint PointOnLink(const HtmlLabel& label, const QString& target) {
    for (int y = 0; y < label.height(); y += 2)
        for (int x = 0; x < label.width(); x += 2)
            if (label.LinkAt(QPoint(x, y)) == target) return QPoint(x, y);
    return QPoint(-1, -1);
}

}  // namespace

class TestHtmlLabel : public QObject {
    Q_OBJECT
private slots:
    void convertsMarkup_data();
    void convertsMarkup();
    void reportsLinkClicksByTarget();
    void drawsPicturesFromTheStoreOnly();
    void decodesWindows1252();
};

void TestHtmlLabel::convertsMarkup_data() {
    QTest::addColumn<QByteArray>("markup");
    QTest::addColumn<QString>("expected");
    QTest::newRow("font colour and size in points")
        << QByteArray("<FONT COLOR=\"#FF0000\" SIZE=\"14\">x</FONT>")
        << QString("<span style=\"color:#FF0000;font-size:14pt\">x</span>");
    QTest::newRow("highlight, face, colour number")
        << QByteArray("<font bgcolor='$00FFFF' face=Arial color=clNavy>y</font>")
        << QString("<span style=\"background-color:#FFFF00;font-family:'Arial';color:#000080\">y</span>");
    QTest::newRow("named colour, bad size dropped")
        << QByteArray("<Font Color=\"red\" size=\"grande\">z</Font>")
        << QString("<span style=\"color:#FF0000\">z</span>");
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
    QVERIFY(QTest::qWaitForWindowExposed(&label));

    QSignalSpy links(&label, &HtmlLabel::linkClicked);
    QSignalSpy clicks(&label, &HtmlLabel::clicked);
    const QPoint onDos = PointOnLink(label, "dos");
    QVERIFY(onDos.x() >= 0);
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
    QTest::mousePress(&label, Qt::LeftButton, {}, onUno);
    QTest::mouseRelease(&label, Qt::LeftButton, {}, onDos);
    QTest::mouseClick(&label, Qt::RightButton, {}, onDos);
    QCOMPARE(links.count(), 2);
    QCOMPARE(clicks.count(), 4);
}

void TestHtmlLabel::drawsPicturesFromTheStoreOnly() {
    QTemporaryDir folder;
    const QString onDisk = folder.filePath("grande.png");
    QVERIFY(Square(120, Qt::blue).save(onDisk));

    PictureStore store;
    store.Add("figura 1.png", Square(80, Qt::red));
    HtmlLabel label;
    label.resize(300, 200);
    label.SetPictureStore(&store);

    label.SetMarkup("<IMG SRC=\"figura 1.png\">");
    QVERIFY(label.ContentHeight() >= 80);
    label.SetMarkup(("<IMG SRC=\"" + onDisk + "\">").toUtf8());
    QVERIFY(label.ContentHeight() < 80);
    label.SetMarkup(("<IMG SRC=\"file://" + onDisk + "\">").toUtf8());
    QVERIFY(label.ContentHeight() < 80);
    label.SetPictureStore(nullptr);
    label.SetMarkup("<IMG SRC=\"figura 1.png\">");
    QVERIFY(label.ContentHeight() < 80);
}

void TestHtmlLabel::decodesWindows1252() {
    HtmlLabel label;
    label.resize(300, 40);
    label.SetMarkup("<B>Ni\xF1o</B> &amp; \x80");
    QCOMPARE(label.PlainText(), QString::fromUtf8("Ni\xC3\xB1o & \xE2\x82\xAC"));
}

QTEST_MAIN(TestHtmlLabel)
#include "tst_htmllabel.moc"
