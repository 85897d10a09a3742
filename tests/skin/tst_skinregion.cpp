/*
 * Checks that BuildRegion turns a mask image into the region of pixels to keep, leaving out those
 * whose colour lies between the key and the key plus a tolerance for each channel. Small masks
 * with known colours pin down the bounds, and larger ones are compared with NaiveRegion, a slow
 * pixel-by-pixel model of the same rule. SameArea makes that comparison by coverage, since the two
 * ways of building may split the same shape into different rectangles.
 */
#include <QPainter>
#include <QtTest>

#include "SkinFixtures.h"
#include "skin/SkinRegion.h"

namespace veldan {

namespace {

// The region a pixel-by-pixel reading of the rules gives, for comparison.
QRegion NaiveRegion(const QImage& mask, int lowR, int lowG, int lowB, int highR, int highG, int highB)
{
    QRegion region;
    // Converting first means indexed and alpha masks are judged by plain RGB values.
    const QImage pixels = mask.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb p = pixels.pixel(x, y);
            // Both bounds are inclusive and all three channels must fit. With a white key and no
            // tolerance, magenta stays because its green is 0.
            const bool cut = qRed(p) >= lowR && qRed(p) <= highR && qGreen(p) >= lowG && qGreen(p) <= highG
                             && qBlue(p) >= lowB && qBlue(p) <= highB;
            if (!cut)
                region += QRect(x, y, 1, 1);
        }
    }
    return region;
}

// Regions built from runs are not merged row to row, so compare the pixels they cover.
bool SameArea(const QRegion& a, const QRegion& b)
{
    // The exclusive or holds the points found in just one region, so it is empty exactly when both
    // cover the same pixels.
    return a.xored(b).isEmpty();
}

}  // namespace

class TestSkinRegion : public QObject {
    Q_OBJECT
private slots:
    void keyColorAndTolerance_data();
    void keyColorAndTolerance();
    void roundedCornersAreCut();
    void manyRunsGoThroughSeveralBlocks();
    void emptyAndTransparentMasks();
};

void TestSkinRegion::keyColorAndTolerance_data()
{
    QTest::addColumn<quint32>("key");
    QTest::addColumn<quint32>("tolerance");
    QTest::addColumn<bool>("whiteCut");
    QTest::addColumn<bool>("nearWhiteCut");  // 254 in each channel
    QTest::addColumn<bool>("magentaCut");    // 255, 0, 255
    QTest::newRow("white, no tolerance") << 0xFFFFFFu << 0u << true << false << false;
    QTest::newRow("254, tolerance 1") << 0xFEFEFEu << 0x010101u << true << true << false;
    // The low byte of the tolerance belongs to red. Red may be 254 to 255 but green and blue only
    // 254, so white, with green 255, is kept.
    QTest::newRow("254, tolerance only in red") << 0xFEFEFEu << 0x000001u << false << true << false;
    // 254 + 255 is 509. If that wrapped to 253, the upper bound would fall below the lower one and
    // nothing would be cut.
    QTest::newRow("bounds capped at 255") << 0xFEFEFEu << 0xFFFFFFu << true << true << false;
    QTest::newRow("magenta key") << 0xFF00FFu << 0u << false << false << true;
    QTest::newRow("black key, full tolerance") << 0u << 0xFFFFFFu << true << true << true;
}

void TestSkinRegion::keyColorAndTolerance()
{
    QFETCH(quint32, key);
    QFETCH(quint32, tolerance);
    QFETCH(bool, whiteCut);
    QFETCH(bool, nearWhiteCut);
    QFETCH(bool, magentaCut);
    QImage mask(4, 1, QImage::Format_RGB32);
    mask.setPixel(0, 0, qRgb(255, 255, 255));
    mask.setPixel(1, 0, qRgb(254, 254, 254));
    mask.setPixel(2, 0, qRgb(255, 0, 255));
    mask.setPixel(3, 0, qRgb(10, 20, 30));
    const QRegion region = BuildRegion(mask, key, tolerance);
    // The region holds the kept pixels, so a cut pixel is one it doesn't contain.
    QCOMPARE(!region.contains(QPoint(0, 0)), whiteCut);
    QCOMPARE(!region.contains(QPoint(1, 0)), nearWhiteCut);
    QCOMPARE(!region.contains(QPoint(2, 0)), magentaCut);
    // The dark pixel (10, 20, 30) lies within the range only in the last row, where each channel
    // runs from 0 to 255.
    const bool darkCut = key == 0 && tolerance == 0xFFFFFFu;
    QCOMPARE(!region.contains(QPoint(3, 0)), darkCut);
}

void TestSkinRegion::roundedCornersAreCut()
{
    const QImage mask = fixtures::RoundedMask(QSize(200, 100), 20);
    const QRegion region = BuildRegion(mask, 0xFFFFFF, 0);
    QVERIFY(!region.contains(QPoint(0, 0)));
    QVERIFY(!region.contains(QPoint(199, 99)));
    QVERIFY(region.contains(QPoint(100, 50)));
    QVERIFY(region.contains(QPoint(0, 50)));
    // The corners are missing, yet the straight edges still reach all four sides, so the bounds
    // stay those of the full mask.
    QCOMPARE(region.boundingRect(), QRect(0, 0, 200, 100));
    QVERIFY(SameArea(region, NaiveRegion(mask, 255, 255, 255, 255, 255, 255)));
}

void TestSkinRegion::manyRunsGoThroughSeveralBlocks()
{
    // Every other pixel opaque: 60 rows of 50 runs, 3000 rectangles, more than one block.
    QImage mask(100, 60, QImage::Format_RGB32);
    mask.fill(Qt::white);
    // Shifting odd rows by one pixel makes a checkerboard, so no two black pixels share an edge
    // and none can merge into a larger rectangle. That is why the exact count of 3000 can be
    // checked.
    for (int y = 0; y < mask.height(); ++y)
        for (int x = (y % 2); x < mask.width(); x += 2)
            mask.setPixel(x, y, qRgb(0, 0, 0));
    const QRegion region = BuildRegion(mask, 0xFFFFFF, 0);
    QVERIFY(SameArea(region, NaiveRegion(mask, 255, 255, 255, 255, 255, 255)));
    QCOMPARE(region.rectCount(), 3000);
}

void TestSkinRegion::emptyAndTransparentMasks()
{
    QVERIFY(BuildRegion(QImage(), 0xFFFFFF, 0).isEmpty());
    QImage white(30, 20, QImage::Format_RGB32);
    white.fill(Qt::white);
    // A mask that is cut entirely gives the same empty region as a null image.
    QVERIFY(BuildRegion(white, 0xFFFFFF, 0).isEmpty());
    // Indexed and alpha pictures are read through their colours.
    QImage indexed = fixtures::RoundedMask(QSize(40, 40), 10).convertToFormat(QImage::Format_Indexed8);
    QVERIFY(SameArea(BuildRegion(indexed, 0xFFFFFF, 0), BuildRegion(fixtures::RoundedMask(QSize(40, 40), 10), 0xFFFFFF, 0)));
}

}  // namespace veldan

// Only QImage and QRegion are used, so no GUI application object is needed.
QTEST_GUILESS_MAIN(veldan::TestSkinRegion)
#include "tst_skinregion.moc"
