// Writes pictures of the skin controls, the calculator and the grid to <build>/screenshots for
// review by eye. The checks here only make sure that every picture was written.
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "SkinFixtures.h"
#include "grid/NavigationGrid.h"
#include "skin/CalculatorFrame.h"
#include "skin/SkinForm.h"
#include "skin/SkinFrame.h"

namespace veldan {

namespace {

// Delivers the move straight to the widget and synchronously, so its handler has run when this
// returns and the desktop pointer stays where it is. `pos` is in the widget's own coordinates.
void MoveTo(QWidget* widget, const QPoint& pos, Qt::MouseButtons held = Qt::NoButton)
{
    // The button argument is NoButton because a move is caused by none; buttons kept down during
    // it go in `held`.
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), widget->mapToGlobal(QPointF(pos)), Qt::NoButton, held,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

// Takes the first area with this id. An unknown id gives (0, 0), the panel's top left corner, with
// no failure, so a mistyped id shows only in the picture.
QPoint CentreOf(const SkinForm* skin, const QString& id)
{
    for (const SkinHotArea& area : skin->Areas())
        if (area.id == id)
            return area.Rect().center();
    return {};
}

}  // namespace

// Qt Test runs initTestCase first, and a failure there skips the other slots. Each picture test
// builds its own host and shares only the two folders below.
class TestSkinScreenshots : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sampleSkinLooks();
    void menuBar();
    void calculator();
    void grids();

private:
    // Saves the host (a light backdrop showing the panel's shape), scaled by `zoom`.
    void Save(QWidget* host, const QString& name, int zoom = 1);

    // Deleted with its contents when the test object goes, while the pictures in `out_` stay. Each
    // test writes its skin here under a different name.
    QTemporaryDir skins_;
    QDir out_;
};

void TestSkinScreenshots::initTestCase()
{
    QVERIFY(skins_.isValid());
    out_ = QDir(QStringLiteral(VELDAN_BINARY_DIR "/screenshots"));
    // Also succeeds when the folder already exists, so a later run overwrites pictures of the same
    // name.
    QVERIFY(out_.mkpath("."));
}

// A failed QVERIFY here marks the running test as failed but returns only from Save; the caller
// goes on to its next picture.
void TestSkinScreenshots::Save(QWidget* host, const QString& name, int zoom)
{
    QImage shot = host->grab().toImage();
    // Fast transformation repeats pixels instead of blending them, so single-pixel edges stay
    // sharp when enlarged.
    if (zoom > 1)
        shot = shot.scaled(shot.size() * zoom, Qt::KeepAspectRatio, Qt::FastTransformation);
    const QString path = out_.filePath(name + ".png");
    QVERIFY(shot.save(path));
    qInfo("wrote %s", qPrintable(path));
}

void TestSkinScreenshots::sampleSkinLooks()
{
    // The host lives on the stack and deletes the frame as its child, hence no delete for the
    // `new` below.
    QWidget host;
    host.resize(340, 160);
    host.setStyleSheet("background: #d8d8d8");
    auto* frame = new SkinFrame(&host);
    frame->move(20, 20);
    frame->LoadSkin(fixtures::WriteSkin(skins_.path(), "sample", fixtures::SampleSkin()));
    frame->SetValidButtons({"BTN_A", "RADIO_1", "RADIO_2", "RADIO_3", "CHECK", "SHARED"});
    frame->Skin()->SetAreaText("SHARED", 1, "12");
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    SkinForm* skin = frame->Skin();

    Save(&host, "skin_normal");
    MoveTo(skin, CentreOf(skin, "BTN_A"));
    Save(&host, "skin_hover");
    // Pressed without a release, so the button is still down when the next picture is taken.
    QTest::mousePress(skin, Qt::LeftButton, {}, CentreOf(skin, "CHECK"));
    Save(&host, "skin_pressed");
    QTest::mouseRelease(skin, Qt::LeftButton, {}, CentreOf(skin, "CHECK"));
    frame->SetValidButtons({});
    Save(&host, "skin_disabled");
}

void TestSkinScreenshots::menuBar()
{
    QWidget host;
    host.resize(840, 90);
    host.setStyleSheet("background: #d8d8d8");
    auto* frame = new SkinFrame(&host);
    frame->move(20, 20);
    frame->LoadSkin(fixtures::WriteSkin(skins_.path(), "menu", fixtures::MenuSkin()));
    frame->SetValidButtons({"MENU_0", "MENU_1", "MENU_2", "MENU_4", "MENU_5", "MENU_6", "MENU_7", "MENU_8"});
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    MoveTo(frame->Skin(), CentreOf(frame->Skin(), "MENU_2"));
    Save(&host, "menu_hover");
}

void TestSkinScreenshots::calculator()
{
    QWidget host;
    host.resize(271, 326);
    // The selector keeps the backdrop on the host alone; a bare declaration would cascade to the
    // child widgets. It matches through the object name set next.
    host.setStyleSheet("QWidget#host { background: #d8d8d8 }");
    host.setObjectName("host");
    auto* calculator = new CalculatorFrame(&host);
    calculator->move(20, 20);
    calculator->LoadSkin(fixtures::WriteSkin(skins_.path(), "calc", fixtures::CalculatorSkin()));
    calculator->SetValidButtons(fixtures::CalculatorKeys());
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The keys enter 1234.5 / 8. The equals key is only hovered afterwards, so the division is
    // still pending in the picture.
    for (const char* key : {"CALCULADORA_1", "CALCULADORA_2", "CALCULADORA_3", "CALCULADORA_4", "CALCULADORA_PUNTO",
                            "CALCULADORA_5", "CALCULADORA_DIVISION", "CALCULADORA_8"})
        calculator->PressKey(key);
    MoveTo(calculator->Skin(), CentreOf(calculator->Skin(), "CALCULADORA_IGUAL"));
    Save(&host, "calculator");
}

void TestSkinScreenshots::grids()
{
    QWidget host;
    host.resize(280, 500);
    host.setStyleSheet("QWidget#host { background: #303030 }");
    host.setObjectName("host");
    QFont bold("Arial");
    bold.setPixelSize(10);
    bold.setBold(true);
    const CellFont white{bold, Qt::white};
    const CellFont dark{bold, QColor(20, 20, 20)};

    auto* strip = new NavigationGrid(&host);
    auto* plain = new NavigationGrid(&host);
    int x = 10;
    // The grids stand at x = 10 and x = 140. Five columns of 20 pixels take 100, and 180 cells
    // make 36 rows of 12, or 432 pixels, within the host's 500 (gaps between cells not counted).
    for (NavigationGrid* grid : {strip, plain}) {
        grid->move(x, 10);
        x += 130;
        if (grid == strip)
            grid->SetStrip(fixtures::GridStrip(20, 12));
        else {
            grid->SetButtonWidth(20);
            grid->SetButtonHeight(12);
        }
        grid->SetButtonCount(180);
        grid->SetColumns(5);
        grid->SetEnabledCount(23);
        grid->SetFont(dark);
        grid->SetDownFont(grid == strip ? white : dark);
        grid->SetAnsweredUpFont(white);
        for (int n : {1, 2, 3, 5, 8, 9})
            grid->StoreValue(n, 1);
        grid->StoreValue(4, 2);
        grid->StoreValue(12, 2);
        grid->RedrawAll();
    }
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    for (NavigationGrid* grid : {strip, plain}) {
        // Three pixels in from the cell's corner lands inside the cell, not on its edge.
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellOrigin(9) + QPoint(3, 3));
        // Set after the click, so cell 9 ends with value 1 whatever the click did to it.
        grid->SetValue(9, 1);
    }
    // Focus may arrive only after events are processed, so the next line polls for it. Only one
    // widget can hold it, so the strip grid is drawn without.
    plain->setFocus();
    QTRY_VERIFY(plain->hasFocus());
    plain->KeyMove(NavigationGrid::kKeyDown);
    Save(&host, "grid", 2);
}

}  // namespace veldan

// Q_OBJECT is used in a .cpp here, so the moc output has to be included below, under this file's
// base name.
QTEST_MAIN(veldan::TestSkinScreenshots)
#include "tst_skinscreenshots.moc"
