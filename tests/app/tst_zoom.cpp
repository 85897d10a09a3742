// The exam drawn larger than its 800x600 design. FitZoom and --zoom are checked as tables; the
// pointer checks run once per scale factor (ctest sets QT_SCALE_FACTOR to 1, 1.35, 1.8 and 2):
// the pointer is sent as the window system reports it, in whole device pixels, and every kind
// of target - skin hot areas, grid buttons, polygon areas and drags onto them - must take the
// pixels the candidate sees on it.
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>
#include <cmath>

#include "AreaFormFixture.h"
#include "AreaLabelFixture.h"
#include "SkinFixtures.h"
#include "app/ClientOptions.h"
#include "app/ScreenZoom.h"
#include "data/MediaCipher.h"
#include "grid/NavigationGrid.h"
#include "items/ItemFormFactory.h"
#include "items/dragdrop/AreaDragTile.h"
#include "items/dragdrop/AreaLabelItemForm.h"
#include "items/dragdrop/AreaPicture.h"
#include "skin/SkinForm.h"
#include "skin/SkinFrame.h"

using namespace veldan;
using namespace veldan::test;

namespace {

// The window system's pointer: device pixels of `widget`'s top-level window.
class DevicePointer {
public:
    explicit DevicePointer(QWidget* widget) : window_(widget->window()->windowHandle()) {}

    qreal Factor() const { return window_->devicePixelRatio(); }

    void Press(QPoint device) { Send(device, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton); }
    void Move(QPoint device) { Send(device, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton); }
    void Release(QPoint device) { Send(device, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton); }
    void Click(QPoint device) {
        Press(device);
        Release(device);
    }

    // Device pixels on the target `rect` (in `widget`'s design coordinates) as the candidate sees
    // it: its centre, its first drawn pixel and the last one on it. A device pixel that falls on
    // a half design pixel belongs to the next design pixel (the toolkit rounds), so the last
    // pixel is the last one below the target's far edge less half a design pixel.
    QList<QPoint> PixelsOn(QWidget* widget, const QRect& rect) const {
        const QRectF onWindow(widget->mapTo(widget->window(), rect.topLeft()), QSizeF(rect.size()));
        const qreal f = Factor();
        const int left = int(std::ceil(onWindow.left() * f - 1e-9));
        const int top = int(std::ceil(onWindow.top() * f - 1e-9));
        const int right = int(std::ceil((onWindow.right() - 0.5) * f - 1e-9)) - 1;
        const int bottom = int(std::ceil((onWindow.bottom() - 0.5) * f - 1e-9)) - 1;
        return {QPoint((left + right) / 2, (top + bottom) / 2), QPoint(left, top), QPoint(right, bottom),
                QPoint(left, bottom), QPoint(right, top)};
    }

    // The device pixel the toolkit takes for design point `design` of `widget`.
    QPoint PixelAt(QWidget* widget, QPoint design) const {
        const QPointF onWindow = widget->mapTo(widget->window(), design);
        return QPoint(qRound(onWindow.x() * Factor()), qRound(onWindow.y() * Factor()));
    }

private:
    void Send(QPoint device, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons) {
        // qt_handleMouseEvent takes design coordinates and hands the window system's device
        // pixels (times the factor) on; a device pixel is therefore sent as device / factor.
        const QPointF local = QPointF(device) / Factor();
        // Apart by more than a double-click interval: every click is a click of its own.
        timestamp_ += 1000;
        qt_handleMouseEvent(window_, local, window_->mapToGlobal(local), buttons, button, type, {}, timestamp_);
        QCoreApplication::processEvents();
    }

    QWindow* window_;
    int timestamp_ = 1000;
};

}  // namespace

class TestZoom : public QObject {
    Q_OBJECT
private slots:
    void fitFillsTheScreenInTheDesignsProportions_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("zoom");
        QTest::newRow("the design") << QSize(800, 600) << 1.0;
        QTest::newRow("1024x768") << QSize(1024, 768) << 1.28;
        QTest::newRow("1366x768 (height decides)") << QSize(1366, 768) << 1.28;
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 1.8;
        QTest::newRow("1280x1024 (width decides)") << QSize(1280, 1024) << 1.6;
        QTest::newRow("portrait 1080x1920") << QSize(1080, 1920) << 1.35;
        QTest::newRow("rounded down: 1000x700") << QSize(1000, 700) << 1.16;
        QTest::newRow("smaller screen") << QSize(640, 480) << 0.8;
        QTest::newRow("tiny screen") << QSize(200, 150) << 0.5;
        QTest::newRow("huge screen") << QSize(7680, 4320) << 4.0;
        QTest::newRow("no screen") << QSize() << 1.0;
    }
    void fitFillsTheScreenInTheDesignsProportions() {
        QFETCH(QSize, screen);
        QFETCH(double, zoom);
        QCOMPARE(FitZoom(screen), zoom);
        if (screen.isValid() && zoom > 0.5 && zoom < 4.0) {
            QVERIFY(kDesignSize.width() * zoom <= screen.width() + 1e-9);
            QVERIFY(kDesignSize.height() * zoom <= screen.height() + 1e-9);
        }
    }

    void zoomOption_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("zoom");
        QTest::newRow("default is fit") << QStringList{} << true << 0.0;
        QTest::newRow("fit") << QStringList{"--zoom", "fit"} << true << 0.0;
        QTest::newRow("design size") << QStringList{"--zoom", "1"} << true << 1.0;
        QTest::newRow("fixed") << QStringList{"--zoom=1.5"} << true << 1.5;
        QTest::newRow("toolkit options pass") << QStringList{"-platform", "offscreen", "--zoom", "2", "-reverse"} << true << 2.0;
        QTest::newRow("too small") << QStringList{"--zoom", "0.2"} << false << 0.0;
        QTest::newRow("too large") << QStringList{"--zoom", "9"} << false << 0.0;
        QTest::newRow("not a number") << QStringList{"--zoom", "grande"} << false << 0.0;
        QTest::newRow("not a number either") << QStringList{"--zoom", "nan"} << false << 0.0;
    }
    void zoomOption() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, accepted);
        QFETCH(double, zoom);
        ClientOptions options;
        QString message;
        int exitCode = -1;
        QCOMPARE(ParseClientOptions(QStringList{"veldan"} + arguments, options, message, exitCode), accepted);
        if (accepted) {
            QCOMPARE(options.zoom, zoom);
        } else {
            QCOMPARE(exitCode, 2);
            QVERIFY(message.contains("--zoom"));
        }
    }

    void theWindowIsDrawnAtTheFactor() {
        QWidget window;
        window.resize(kDesignSize);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const qreal f = window.windowHandle()->devicePixelRatio();
        QCOMPARE(f, qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
        const QPixmap shot = window.grab();
        QCOMPARE(shot.size(), QSize(qRound(800 * f), qRound(600 * f)));
    }

    void skinHotAreasTakeTheirPixels() {
        QTemporaryDir dir;
        QWidget window;
        window.resize(600, 400);
        auto* frame = new SkinFrame(&window);
        frame->move(20, 20);
        frame->LoadSkin(fixtures::WriteSkin(dir.path(), "sample", fixtures::SampleSkin()));
        frame->SetValidButtons({"BTN_A", "RADIO_1", "RADIO_2", "RADIO_3", "CHECK", "SHARED"});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        SkinForm* skin = frame->Skin();
        DevicePointer pointer(skin);
        QSignalSpy up(skin, &SkinForm::OnMouseUpNotify);
        for (const SkinHotArea& area : skin->Areas()) {
            if (!skin->IsValid(area.id) || area.id == "SHARED") continue;  // silent; two areas of one name
            for (const QPoint& pixel : pointer.PixelsOn(skin, area.Rect())) {
                up.clear();
                pointer.Click(pixel);
                QVERIFY2(up.count() == 1, qPrintable(QString("%1 at device %2,%3").arg(area.id).arg(pixel.x()).arg(pixel.y())));
                QVERIFY2(up.first().at(0).toString() == area.id,
                         qPrintable(QString("%1 at device %2,%3 gave '%4'").arg(area.id).arg(pixel.x()).arg(pixel.y()).arg(up.first().at(0).toString())));
            }
        }
    }

    void gridButtonsTakeTheirPixels() {
        QWidget window;
        window.resize(200, 600);
        auto* grid = new NavigationGrid(&window);
        grid->move(21, 78);  // where the exam window puts it
        grid->SetColumns(5);
        grid->SetButtonWidth(20);
        grid->SetButtonHeight(12);
        grid->SetButtonCount(180);
        grid->SetEnabledCount(60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        DevicePointer pointer(grid);
        QSignalSpy chosen(grid, &NavigationGrid::CellChosen);
        for (int n : {1, 2, 5, 6, 7, 23, 59, 60}) {
            const QRect cell(grid->CellOrigin(n), QSize(20, 12));
            for (const QPoint& pixel : pointer.PixelsOn(grid, cell)) {
                chosen.clear();
                pointer.Click(pixel);
                QVERIFY2(chosen.count() == 1, qPrintable(QString("button %1 at device %2,%3").arg(n).arg(pixel.x()).arg(pixel.y())));
                QCOMPARE(chosen.first().at(0).toInt(), n);
            }
        }
    }

    void polygonAreasTakeTheirPixels() {
        QWidget window;
        window.resize(400, 300);
        auto* picture = new AreaPicture(&window);
        picture->move(37, 41);
        picture->SetPicture(QImage(), QSize(240, 160));
        // A square, a triangle and a thin bar: the triangle's slanted edge is where rounding
        // would show first.
        picture->SetAreas({QPolygon({QPoint(10, 10), QPoint(60, 10), QPoint(60, 60), QPoint(10, 60)}),
                           QPolygon({QPoint(100, 10), QPoint(160, 70), QPoint(100, 70)}),
                           QPolygon({QPoint(20, 100), QPoint(220, 100), QPoint(220, 104), QPoint(20, 104)})});
        picture->SetMarkingEnabled(true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        DevicePointer pointer(picture);
        QSignalSpy clicked(picture, &AreaPicture::areaClicked);
        const QList<QPair<int, QPoint>> points = {{0, {11, 11}}, {0, {59, 59}}, {0, {35, 35}}, {1, {101, 69}},
                                                  {1, {103, 15}}, {1, {158, 69}}, {2, {21, 101}}, {2, {219, 103}}};
        for (const auto& [area, design] : points) {
            clicked.clear();
            pointer.Click(pointer.PixelAt(picture, design));
            QCOMPARE(clicked.count(), 1);
            QCOMPARE(clicked.first().at(0).toInt(), area);
        }
        // Just outside the triangle's slanted edge: nothing.
        clicked.clear();
        pointer.Click(pointer.PixelAt(picture, QPoint(140, 40)));
        QCOMPARE(clicked.count(), 0);
    }

    void dragsLandOnTheAreaUnderThePointer() {
        QTemporaryDir root;
        const QString place = root.path() + "/";
        PrepareMediaKey(kAreaMediaKey);
        WriteEncipheredMedia(place + "cuerpo.png", PngBytes(FilledImage(240, 160, QColor(0xFE, 0xF3, 0xC7))));
        WriteEncipheredMedia(place + "corazon.png", PngBytes(FilledImage(20, 20, Qt::red)));
        std::unique_ptr<ItemForm> created = CreateItemForm(AreaLabelItemModel::kType);
        auto* form = static_cast<AreaLabelItemForm*>(created.get());
        form->SetPlace(place);
        form->Load(MemoryStream(AreaLabelDocument()));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        DevicePointer pointer(form);
        AreaDragTile* heart = form->OptionPicture(1);
        // Onto the far corner of the square area (design 59,59 of the picture), then back.
        const QPoint start = pointer.PixelAt(heart, QPoint(5, 5));
        const QPoint end = pointer.PixelAt(form->Picture(), QPoint(59, 59));
        pointer.Press(start);
        pointer.Move((start + end) / 2);
        pointer.Move(end);
        pointer.Release(end);
        QVERIFY(form->Labels().IsPlaced(1));
        QCOMPARE(form->Labels().Placement(1), 0);
    }
};

QTEST_MAIN(TestZoom)
#include "tst_zoom.moc"
