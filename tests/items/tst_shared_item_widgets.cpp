// Shared widgets of the item forms that do their work late or once: stretched pictures kept
// between forms, drop-down lists whose open list is made when it first opens, labels that start
// without a document read from markup, and box captions laid out when first painted.
#include <QAbstractItemView>
#include <QPainter>
#include <QtTest>

#include "items/HtmlLabel.h"
#include "items/LazyPopupComboBox.h"
#include "items/PictureView.h"
#include "items/dragdrop/SlotBox.h"

using namespace veldan;

namespace {

// A picture with detail in every pixel, so that any difference in stretching shows.
QImage Gradient(QSize size, bool withAlpha) {
    QImage picture(size, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixelColor(x, y, QColor((x * 37) % 256, (y * 53) % 256, (x * y) % 256,
                                               withAlpha ? (x + y) % 256 : 255));
    return picture;
}

// `picture` drawn over a ground of `ground` as the picture widgets drew it before: stretched by
// the painter at every paint.
QImage DrawnDirectly(const QImage& picture, QSize size, QColor ground) {
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    target.fill(ground);
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size), picture);
    return target;
}

QImage DrawnStretched(const QImage& picture, QSize size, QColor ground) {
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    target.fill(ground);
    QPainter painter(&target);
    painter.drawImage(QPoint(0, 0), StretchedPicture(picture, size, 1.0));
    return target;
}

class CountingList : public LazyPopupComboBox {
public:
    using LazyPopupComboBox::LazyPopupComboBox;
    int prepared = 0;

protected:
    void PreparePopup() override { ++prepared; }
};

}  // namespace

class TestSharedItemWidgets : public QObject {
    Q_OBJECT
private slots:
    void stretchedPicturesLookLikeDirectDrawing_data();
    void stretchedPicturesLookLikeDirectDrawing();
    void stretchedPicturesAreKeptPerPictureAndSize();
    void listsMakeTheirOpenListWhenItFirstOpens();
    void emptyLabelsMeasureLikeEmptiedOnes();
    void captionsCentreOnTheSizeTheBoxEndsWith();
};

void TestSharedItemWidgets::stretchedPicturesLookLikeDirectDrawing_data() {
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<bool>("withAlpha");
    QTest::newRow("shrunk, opaque") << QSize(97, 61) << QSize(40, 30) << false;
    QTest::newRow("grown, opaque") << QSize(13, 9) << QSize(70, 50) << false;
    QTest::newRow("grown, translucent") << QSize(13, 9) << QSize(70, 50) << true;
    QTest::newRow("same size") << QSize(30, 20) << QSize(30, 20) << true;
}

void TestSharedItemWidgets::stretchedPicturesLookLikeDirectDrawing() {
    QFETCH(QSize, pictureSize);
    QFETCH(QSize, area);
    QFETCH(bool, withAlpha);
    const QImage picture = Gradient(pictureSize, withAlpha);
    for (const QColor ground : {QColor(0x4A, 0x4A, 0x4A), QColor(Qt::white)}) {
        const QImage direct = DrawnDirectly(picture, area, ground);
        const QImage stretched = DrawnStretched(picture, area, ground);
        // Translucent pixels go through one more blend: at most one step of rounding apart.
        int worst = 0;
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x) {
                const QRgb a = direct.pixel(x, y), b = stretched.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        QVERIFY2(worst <= (withAlpha ? 1 : 0), qPrintable(QString("pixels differ by %1").arg(worst)));
    }
}

void TestSharedItemWidgets::stretchedPicturesAreKeptPerPictureAndSize() {
    const QImage picture = Gradient(QSize(50, 40), false);
    const QImage first = StretchedPicture(picture, QSize(25, 20), 1.0);
    QCOMPARE(StretchedPicture(QImage(picture), QSize(25, 20), 1.0).cacheKey(), first.cacheKey());
    QVERIFY(StretchedPicture(picture, QSize(26, 20), 1.0).cacheKey() != first.cacheKey());
    // A picture changed in place is a new picture.
    QImage changed = picture;
    changed.setPixelColor(0, 0, Qt::red);
    QVERIFY(StretchedPicture(changed, QSize(25, 20), 1.0).cacheKey() != first.cacheKey());
    // Device pixels: twice as many at a ratio of 2, drawn over the same logical area.
    const QImage sharp = StretchedPicture(picture, QSize(25, 20), 2.0);
    QCOMPARE(sharp.size(), QSize(50, 40));
    QCOMPARE(sharp.deviceIndependentSize(), QSizeF(25, 20));
    QVERIFY(StretchedPicture(picture, QSize(), 1.0).isNull());
}

void TestSharedItemWidgets::listsMakeTheirOpenListWhenItFirstOpens() {
    QWidget window;
    window.resize(300, 200);
    auto* list = new CountingList(&window);
    list->addItems({"uno", "dos", "tres"});
    list->setGeometry(10, 10, 150, 24);
    QFont big = list->font();
    big.setPointSize(21);
    list->setFont(big);
    QCOMPARE(list->prepared, 0);
    // The size hint follows a font set before the open list exists.
    const int bigHeight = list->sizeHint().height();
    QCOMPARE(list->prepared, 1);
    big.setPointSize(7);
    list->setFont(big);
    QVERIFY(list->sizeHint().height() < bigHeight);

    auto* late = new CountingList(&window);
    late->addItems({"uno", "dos"});
    late->setGeometry(10, 50, 150, 24);
    late->setFont(big);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    late->showPopup();
    QCOMPARE(late->prepared, 1);
    QTRY_VERIFY(late->view()->isVisible());
    // The open list has the font that reached the box while the list did not exist.
    QCOMPARE(late->view()->font().pointSize(), 7);
    late->hidePopup();
    late->showPopup();
    QCOMPARE(late->prepared, 1);
    late->hidePopup();
}

void TestSharedItemWidgets::emptyLabelsMeasureLikeEmptiedOnes() {
    for (const int points : {8, 13, 30}) {
        for (const bool wrap : {true, false}) {
            QFont font;
            font.setPointSize(points);
            HtmlLabel fresh;
            fresh.SetWordWrap(wrap);
            fresh.setFont(font);
            fresh.resize(200, 50);
            HtmlLabel emptied;
            emptied.SetWordWrap(wrap);
            emptied.setFont(font);
            emptied.resize(200, 50);
            emptied.SetMarkup("<B>texto</B> largo que <I>ocupa</I> varias l\xEDneas de la etiqueta");
            emptied.SetMarkup({});
            QCOMPARE(fresh.ContentHeight(), emptied.ContentHeight());
            QCOMPARE(fresh.PlainText(), emptied.PlainText());
            // Text set later takes the width and font the label has by then.
            fresh.SetMarkup("una dos tres cuatro cinco seis siete ocho nueve diez once doce trece");
            emptied.SetMarkup(fresh.Markup());
            QCOMPARE(fresh.ContentHeight(), emptied.ContentHeight());
        }
    }
}

void TestSharedItemWidgets::captionsCentreOnTheSizeTheBoxEndsWith() {
    BoxLook look;
    look.fill = QColor(0xDD, 0xEE, 0xFF);
    look.caption = "Mam\xED" "feros que viven en el agua";
    look.captionColor = Qt::black;
    look.placement = CaptionPlacement::Centre;
    QWidget window;
    auto* sizedFirst = new SlotBox(&window);
    sizedFirst->setGeometry(0, 0, 90, 80);
    sizedFirst->SetLook(look);
    auto* lookFirst = new SlotBox(&window);
    lookFirst->SetLook(look);
    lookFirst->setGeometry(100, 0, 90, 80);
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(lookFirst->grab().toImage(), sizedFirst->grab().toImage());
    // A box that grows lays its caption out again and centres it on its new size.
    lookFirst->resize(60, 120);
    sizedFirst->resize(60, 120);
    QCOMPARE(lookFirst->grab().toImage(), sizedFirst->grab().toImage());
    auto* fresh = new SlotBox(&window);
    fresh->setGeometry(0, 0, 60, 120);
    fresh->SetLook(look);
    fresh->show();
    QCOMPARE(fresh->grab().toImage(), sizedFirst->grab().toImage());
}

QTEST_MAIN(TestSharedItemWidgets)
#include "tst_shared_item_widgets.moc"
