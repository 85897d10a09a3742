#include <QAccessible>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "SkinFixtures.h"
#include "base/Errors.h"
#include "skin/SkinForm.h"
#include "skin/SkinFrame.h"

namespace veldan {

using fixtures::FacePicture;

namespace {

// Delivers a mouse move straight to the control (QTest::mouseMove drops a move to the place the
// pointer already is, which the tests reach again and again).
void MoveTo(QWidget* widget, const QPoint& pos, Qt::MouseButtons held = Qt::NoButton)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), widget->mapToGlobal(QPointF(pos)), Qt::NoButton, held,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

}  // namespace

// A sample skin loaded into a shown frame; pixels are compared with the face pictures.
class TestSkinForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void loadGivesTheParentSizeAndShape();
    void faceOfEachAreaAfterLoad();
    void invalidAreaIsEngravedAndSilent();
    void pressAndReleaseOnValidArea();
    void releaseOutsideAllAreasReportsEmptyId();
    void radioGroup();
    void checkArea();
    void hoverAndPressPreview();
    void withoutHoverPictureNoHoverLook();
    void sharedIdTextChangesEveryArea();
    void setAreaStateTakesTheFirstExactId();
    void unchangedButtonsAndTextsKeepTheCanvas();
    void hintShowsAfterPauseAndHides();
    void hintHidesWhenLeavingAllAreas();
    void easyMoveDragsThePanelInsideItsWindow();
    void moveRegionDragsEvenWithoutEasyMove();
    void missingMaskLeavesTheSkinUnapplied();
    void damagedSkinKeepsThePreviousOne();
    void toleranceTakesEffectAtTheNextLoad();
    void keyboardWalksTheValidAreasAndClicks();
    void screenReadersSeeEveryArea();

private:
    QPoint Centre(const QString& id, int entry = 0) const;
    QRgb CanvasAt(const QPoint& p) const { return frame_->Skin()->Canvas().pixel(p); }
    QRgb Face(const QString& face, const QPoint& p) const { return FacePicture(dir_->path(), "sample", face).pixel(p); }
    // A point inside the area's face, away from its text.
    QPoint FacePoint(const QString& id, int entry = 0) const;

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QWidget> window_;
    SkinFrame* frame_ = nullptr;
    QString iniPath_;
};

void TestSkinForm::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    iniPath_ = fixtures::WriteSkin(dir_->path(), "sample", fixtures::SampleSkin());
    window_ = std::make_unique<QWidget>();
    window_->resize(600, 400);
    frame_ = new SkinFrame(window_.get());
    frame_->move(20, 20);
    frame_->LoadSkin(iniPath_);
    frame_->SetValidButtons({"BTN_A", "RADIO_1", "RADIO_2", "RADIO_3", "CHECK", "SHARED"});
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TestSkinForm::cleanup()
{
    window_.reset();
    dir_.reset();
}

QPoint TestSkinForm::Centre(const QString& id, int entry) const
{
    int seen = 0;
    for (const SkinHotArea& area : frame_->Skin()->Areas()) {
        if (area.id == id && seen++ == entry)
            return area.Rect().center();
    }
    return QPoint(-1, -1);
}

QPoint TestSkinForm::FacePoint(const QString& id, int entry) const
{
    const QPoint centre = Centre(id, entry);
    return QPoint(centre.x(), centre.y() - 9);
}

void TestSkinForm::loadGivesTheParentSizeAndShape()
{
    SkinForm* skin = frame_->Skin();
    QCOMPARE(frame_->size(), QSize(300, 120));
    QCOMPARE(skin->geometry(), QRect(0, 0, 300, 120));
    QVERIFY(!frame_->mask().isEmpty());
    QVERIFY(!frame_->mask().contains(QPoint(0, 0)));        // rounded corner cut away
    QVERIFY(frame_->mask().contains(QPoint(150, 60)));
    QCOMPARE(int(skin->Areas().size()), 8);
    QVERIFY(skin->EasyMove());
    QVERIFY(skin->HoverDrawing());
}

void TestSkinForm::faceOfEachAreaAfterLoad()
{
    // RADIO_1 starts on: pressed face. The others show the normal face.
    QCOMPARE(CanvasAt(FacePoint("RADIO_1")), Face("down", FacePoint("RADIO_1")));
    QCOMPARE(CanvasAt(FacePoint("RADIO_2")), Face("up", FacePoint("RADIO_2")));
    QCOMPARE(CanvasAt(FacePoint("BTN_A")), Face("up", FacePoint("BTN_A")));
    // The title is drawn inside its MoveRegion: some pixels there differ from the face.
    const QImage& canvas = frame_->Skin()->Canvas();
    const QImage up = FacePicture(dir_->path(), "sample", "up");
    bool titleDrawn = false;
    for (int x = 10; x < 150 && !titleDrawn; ++x)
        for (int y = 92; y < 110 && !titleDrawn; ++y)
            titleDrawn = canvas.pixel(x, y) != up.pixel(x, y);
    QVERIFY(titleDrawn);
}

void TestSkinForm::invalidAreaIsEngravedAndSilent()
{
    SkinForm* skin = frame_->Skin();
    QVERIFY(!skin->IsValid("BTN_B"));
    QVERIFY(skin->IsValid("btn_a"));  // the list is compared without regard to case
    // Engraved text: both white and black pixels inside BTN_B.
    const SkinHotArea& b = skin->Areas()[1];
    bool white = false, black = false;
    for (int x = b.x; x < b.x + b.w; ++x) {
        for (int y = b.y; y < b.y + b.h; ++y) {
            white |= CanvasAt({x, y}) == qRgb(255, 255, 255);
            black |= CanvasAt({x, y}) == qRgb(0, 0, 0);
        }
    }
    QVERIFY(white && black);

    QSignalSpy down(skin, &SkinForm::OnMouseDownNotify);
    QSignalSpy up(skin, &SkinForm::OnMouseUpNotify);
    QTest::mousePress(skin, Qt::LeftButton, {}, Centre("BTN_B"));
    QTest::mouseRelease(skin, Qt::LeftButton, {}, Centre("BTN_B"));
    QCOMPARE(down.count(), 0);
    QCOMPARE(up.count(), 0);
    QCOMPARE(CanvasAt(FacePoint("BTN_B")), Face("up", FacePoint("BTN_B")));
}

void TestSkinForm::pressAndReleaseOnValidArea()
{
    SkinForm* skin = frame_->Skin();
    QSignalSpy down(skin, &SkinForm::OnMouseDownNotify);
    QSignalSpy up(skin, &SkinForm::OnMouseUpNotify);
    QTest::mousePress(skin, Qt::LeftButton, Qt::ShiftModifier, Centre("BTN_A"));
    QCOMPARE(down.count(), 1);
    QCOMPARE(down[0][0].toString(), QString("BTN_A"));
    QCOMPARE(down[0][1].value<Qt::MouseButton>(), Qt::LeftButton);
    QCOMPARE(down[0][2].value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(Qt::ShiftModifier));
    QCOMPARE(down[0][3].toInt(), Centre("BTN_A").x());
    QCOMPARE(CanvasAt(FacePoint("BTN_A")), Face("down", FacePoint("BTN_A")));
    QCOMPARE(skin->CurrentId(), QString("BTN_A"));

    QTest::mouseRelease(skin, Qt::LeftButton, {}, Centre("BTN_A"));
    QCOMPARE(up.count(), 1);
    QCOMPARE(up[0][0].toString(), QString("BTN_A"));
    QCOMPARE(CanvasAt(FacePoint("BTN_A")), Face("up", FacePoint("BTN_A")));

    // A right-button press does nothing, its release still reports.
    QTest::mousePress(skin, Qt::RightButton, {}, Centre("BTN_A"));
    QCOMPARE(down.count(), 1);
    QTest::mouseRelease(skin, Qt::RightButton, {}, Centre("BTN_A"));
    QCOMPARE(up.count(), 2);
    QCOMPARE(up[1][1].value<Qt::MouseButton>(), Qt::RightButton);
}

void TestSkinForm::releaseOutsideAllAreasReportsEmptyId()
{
    SkinForm* skin = frame_->Skin();
    skin->SetEasyMove(false);
    QSignalSpy up(skin, &SkinForm::OnMouseUpNotify);
    QTest::mousePress(skin, Qt::LeftButton, {}, Centre("BTN_A"));
    QTest::mouseRelease(skin, Qt::LeftButton, {}, QPoint(150, 45));
    QCOMPARE(up.count(), 1);
    QCOMPARE(up[0][0].toString(), QString());
    QCOMPARE(skin->CurrentId(), QString());
    // Pressed on an area, released over an invalid one: nothing.
    QTest::mousePress(skin, Qt::LeftButton, {}, Centre("BTN_A"));
    QTest::mouseRelease(skin, Qt::LeftButton, {}, Centre("BTN_B"));
    QCOMPARE(up.count(), 1);
}

void TestSkinForm::radioGroup()
{
    SkinForm* skin = frame_->Skin();
    const auto states = [&] {
        return QList<bool>{skin->Areas()[2].on, skin->Areas()[3].on, skin->Areas()[4].on};
    };
    QCOMPARE(states(), (QList<bool>{true, false, false}));
    QTest::mouseClick(skin, Qt::LeftButton, {}, Centre("RADIO_2"));
    QCOMPARE(states(), (QList<bool>{false, true, false}));
    QCOMPARE(CanvasAt(FacePoint("RADIO_1")), Face("up", FacePoint("RADIO_1")));
    QCOMPARE(CanvasAt(FacePoint("RADIO_2")), Face("down", FacePoint("RADIO_2")));
    // Pressing the "on" radio again switches it off: none is on.
    QTest::mouseClick(skin, Qt::LeftButton, {}, Centre("RADIO_2"));
    QCOMPARE(states(), (QList<bool>{false, false, false}));
    QCOMPARE(CanvasAt(FacePoint("RADIO_2")), Face("up", FacePoint("RADIO_2")));
    // The check area of another group leaves the radios alone.
    QTest::mouseClick(skin, Qt::LeftButton, {}, Centre("RADIO_3"));
    QTest::mouseClick(skin, Qt::LeftButton, {}, Centre("CHECK"));
    QCOMPARE(states(), (QList<bool>{false, false, true}));
}

void TestSkinForm::checkArea()
{
    SkinForm* skin = frame_->Skin();
    QSignalSpy up(skin, &SkinForm::OnMouseUpNotify);
    QTest::mouseClick(skin, Qt::LeftButton, {}, Centre("CHECK"));
    QVERIFY(skin->Areas()[5].on);
    QCOMPARE(CanvasAt(FacePoint("CHECK")), Face("down", FacePoint("CHECK")));
    QTest::mouseClick(skin, Qt::LeftButton, {}, Centre("CHECK"));
    QVERIFY(!skin->Areas()[5].on);
    QCOMPARE(CanvasAt(FacePoint("CHECK")), Face("up", FacePoint("CHECK")));
    QCOMPARE(up.count(), 2);
}

void TestSkinForm::hoverAndPressPreview()
{
    SkinForm* skin = frame_->Skin();
    QSignalSpy moves(skin, &SkinForm::OnMouseMoveNotify);
    MoveTo(skin, Centre("BTN_A"));
    QCOMPARE(moves.count(), 1);
    QCOMPARE(moves.last()[0].toString(), QString("BTN_A"));
    QCOMPARE(CanvasAt(FacePoint("BTN_A")), Face("on", FacePoint("BTN_A")));
    // Hover shows on invalid areas too.
    MoveTo(skin, Centre("BTN_B"));
    QCOMPARE(moves.count(), 2);
    QCOMPARE(CanvasAt(FacePoint("BTN_B")), Face("on", FacePoint("BTN_B")));
    QCOMPARE(CanvasAt(FacePoint("BTN_A")), Face("up", FacePoint("BTN_A")));
    // Away from all areas: empty ID, normal faces.
    MoveTo(skin, QPoint(150, 45));
    QCOMPARE(moves.count(), 3);
    QCOMPARE(moves.last()[0].toString(), QString());
    QCOMPARE(CanvasAt(FacePoint("BTN_B")), Face("up", FacePoint("BTN_B")));

    // Dragging with the button held over a valid area previews the press.
    QTest::mousePress(skin, Qt::LeftButton, {}, Centre("BTN_A"));
    MoveTo(skin, Centre("BTN_A") + QPoint(3, 0), Qt::LeftButton);
    QCOMPARE(CanvasAt(FacePoint("BTN_A")), Face("down", FacePoint("BTN_A")));
    QTest::mouseRelease(skin, Qt::LeftButton, {}, Centre("BTN_A"));

    // Leaving the control removes the hover look.
    MoveTo(skin, Centre("BTN_A"));
    QCOMPARE(CanvasAt(FacePoint("BTN_A")), Face("on", FacePoint("BTN_A")));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(skin, &leave);
    QCOMPARE(CanvasAt(FacePoint("BTN_A")), Face("up", FacePoint("BTN_A")));
}

void TestSkinForm::withoutHoverPictureNoHoverLook()
{
    fixtures::FixtureSkin sample = fixtures::SampleSkin();
    sample.separateHover = false;
    frame_->LoadSkin(fixtures::WriteSkin(dir_->path(), "sample", sample));
    SkinForm* skin = frame_->Skin();
    QVERIFY(!skin->HoverDrawing());
    MoveTo(skin, Centre("BTN_A"));
    QCOMPARE(skin->CurrentId(), QString("BTN_A"));
    QCOMPARE(CanvasAt(FacePoint("BTN_A")), Face("up", FacePoint("BTN_A")));
    // An area that is on shows the pressed face under the pointer.
    MoveTo(skin, Centre("RADIO_1"));
    QCOMPARE(skin->CurrentId(), QString("RADIO_1"));
    QCOMPARE(CanvasAt(FacePoint("RADIO_1")), Face("down", FacePoint("RADIO_1")));
}

void TestSkinForm::sharedIdTextChangesEveryArea()
{
    SkinForm* skin = frame_->Skin();
    const QImage before = skin->Canvas();
    skin->SetAreaText("SHARED", 1, "88");
    skin->SetAreaText("SHARED", 2, "de 99");
    QCOMPARE(skin->Areas()[6].text, QString("88"));
    QCOMPARE(skin->Areas()[7].text, QString("88"));
    QCOMPARE(skin->Areas()[7].text2, QString("de 99"));
    // Both drawings changed.
    for (int entry : {0, 1}) {
        const QRect rect = skin->Areas()[std::size_t(6 + entry)].Rect();
        QVERIFY(skin->Canvas().copy(rect) != before.copy(rect));
    }
    skin->SetAreaText("NOT_THERE", 1, "x");  // ignored
    skin->SetAreaText("shared", 1, "x");     // exact comparison: ignored
    QCOMPARE(skin->Areas()[6].text, QString("88"));
}

void TestSkinForm::setAreaStateTakesTheFirstExactId()
{
    SkinForm* skin = frame_->Skin();
    skin->SetAreaState("SHARED", true);
    QVERIFY(skin->Areas()[6].on);
    QVERIFY(!skin->Areas()[7].on);
    skin->SetAreaState("radio_1", false);  // exact comparison: no change
    QVERIFY(skin->Areas()[2].on);
    skin->SetAreaState("RADIO_1", false);
    QVERIFY(!skin->Areas()[2].on);
    // No repaint until RedrawSkin.
    QCOMPARE(CanvasAt(FacePoint("RADIO_1")), Face("down", FacePoint("RADIO_1")));
    skin->RedrawSkin();
    QCOMPARE(CanvasAt(FacePoint("RADIO_1")), Face("up", FacePoint("RADIO_1")));
}

// The shell sets the menu's buttons and texts on every item change, mostly to what they are: the
// canvas is drawn again only when something changed (a text only where it is), and a state set
// since the last drawing counts as a change.
void TestSkinForm::unchangedButtonsAndTextsKeepTheCanvas()
{
    SkinForm* skin = frame_->Skin();
    const QStringList buttons = skin->ValidButtons();
    const QPoint face = FacePoint("BTN_A");
    QImage canvas = skin->Canvas();
    canvas.setPixel(face, qRgb(1, 2, 3));  // a mark that a full redraw would wipe
    const_cast<QImage&>(skin->Canvas()) = canvas;
    skin->SetValidButtons(buttons);
    skin->SetAreaText("SHARED", 1, skin->Areas()[6].text);
    QCOMPARE(CanvasAt(face), qRgb(1, 2, 3));

    skin->SetAreaState("RADIO_1", false);
    skin->SetValidButtons(buttons);
    QCOMPARE(CanvasAt(FacePoint("RADIO_1")), Face("up", FacePoint("RADIO_1")));
    skin->SetAreaState("RADIO_1", true);
    skin->SetAreaText("SHARED", 1, skin->Areas()[6].text);
    QCOMPARE(CanvasAt(FacePoint("RADIO_1")), Face("down", FacePoint("RADIO_1")));
    // A changed text draws its areas again, and only them, as a whole drawing draws them.
    const_cast<QImage&>(skin->Canvas()).setPixel(face, qRgb(1, 2, 3));
    skin->SetAreaText("SHARED", 1, "77");
    QCOMPARE(skin->Areas()[6].text, QString("77"));
    QCOMPARE(CanvasAt(face), qRgb(1, 2, 3));
    const QImage changed = skin->Canvas();
    skin->RedrawSkin();
    QCOMPARE(CanvasAt(face), Face("up", face));
    for (int entry : {6, 7}) {
        const QRect rect = skin->Areas()[std::size_t(entry)].Rect();
        QCOMPARE(changed.copy(rect), skin->Canvas().copy(rect));
    }
    QVERIFY(changed.copy(skin->Areas()[6].Rect()) != canvas.copy(skin->Areas()[6].Rect()));
}

void TestSkinForm::hintShowsAfterPauseAndHides()
{
    SkinForm* skin = frame_->Skin();
    skin->SetHintPauseHide(400);
    QElapsedTimer clock;
    clock.start();
    MoveTo(skin, Centre("BTN_A"));
    QVERIFY(skin->HintPending());
    QVERIFY(!skin->HintShowing());
    QTRY_VERIFY_WITH_TIMEOUT(skin->HintShowing(), 2000);
    QVERIFY(clock.elapsed() >= SkinForm::kHintDelayMs - 20);
    QCOMPARE(skin->HintText(), QString("Acepta la respuesta"));
    QTRY_VERIFY_WITH_TIMEOUT(!skin->HintShowing(), 2000);
    QVERIFY(clock.elapsed() >= SkinForm::kHintDelayMs + 400 - 40);
    // Moving within the same area does not show it again.
    MoveTo(skin, Centre("BTN_A") + QPoint(2, 0));
    QVERIFY(!skin->HintPending());
    QVERIFY(!skin->HintShowing());
}

void TestSkinForm::hintHidesWhenLeavingAllAreas()
{
    SkinForm* skin = frame_->Skin();
    MoveTo(skin, Centre("BTN_A"));
    QTRY_VERIFY_WITH_TIMEOUT(skin->HintShowing(), 2000);
    MoveTo(skin, QPoint(150, 45));
    QVERIFY(!skin->HintShowing());
    // An area without a hint shows none; leaving before the pause cancels the hint.
    MoveTo(skin, Centre("BTN_A"));
    MoveTo(skin, Centre("BTN_B"));
    QVERIFY(!skin->HintPending());
    MoveTo(skin, Centre("BTN_A"));
    QVERIFY(skin->HintPending());
    MoveTo(skin, QPoint(150, 45));
    QVERIFY(!skin->HintPending());
    QVERIFY(!skin->HintShowing());
    // Hiding the panel takes a showing hint along.
    MoveTo(skin, Centre("BTN_A"));
    QTRY_VERIFY_WITH_TIMEOUT(skin->HintShowing(), 2000);
    frame_->hide();
    QVERIFY(!skin->HintShowing());
    // With hints off none is shown.
    frame_->show();
    skin->SetShowHints(false);
    MoveTo(skin, QPoint(150, 45));
    MoveTo(skin, Centre("BTN_A"));
    QVERIFY(!skin->HintPending());
    QVERIFY(!skin->HintShowing());
}

void TestSkinForm::easyMoveDragsThePanelInsideItsWindow()
{
    SkinForm* skin = frame_->Skin();
    QSignalSpy up(skin, &SkinForm::OnMouseUpNotify);
    const QPoint start(150, 45);  // outside all areas and outside the MoveRegion
    QTest::mousePress(skin, Qt::LeftButton, {}, start);
    MoveTo(skin, start + QPoint(30, 40), Qt::LeftButton);
    QCOMPARE(frame_->pos(), QPoint(50, 60));
    // Far beyond the window: the panel stops at its edge.
    MoveTo(skin, start + QPoint(5000, 5000), Qt::LeftButton);
    QCOMPARE(frame_->pos(), QPoint(600 - 300, 400 - 120));
    QTest::mouseRelease(skin, Qt::LeftButton, {}, start);
    QCOMPARE(up.count(), 0);  // the end of a drag is no click

    skin->SetEasyMove(false);
    const QPoint before = frame_->pos();
    QTest::mousePress(skin, Qt::LeftButton, {}, start);
    MoveTo(skin, start + QPoint(30, 40), Qt::LeftButton);
    QTest::mouseRelease(skin, Qt::LeftButton, {}, start);
    QCOMPARE(frame_->pos(), before);
}

void TestSkinForm::moveRegionDragsEvenWithoutEasyMove()
{
    SkinForm* skin = frame_->Skin();
    skin->SetEasyMove(false);
    const QPoint start(200, 110);  // inside MoveRegion 0,85 - 299,119
    QTest::mousePress(skin, Qt::LeftButton, {}, start);
    MoveTo(skin, start + QPoint(10, 10), Qt::LeftButton);
    QTest::mouseRelease(skin, Qt::LeftButton, {}, start);
    QCOMPARE(frame_->pos(), QPoint(30, 30));
}

void TestSkinForm::missingMaskLeavesTheSkinUnapplied()
{
    QWidget host;
    SkinFrame frame(&host);
    frame.resize(77, 55);
    QFile ini(dir_->filePath("nomask.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[BITMAPINFO]\nMaskBitmap=absent.png\n[HOTAREAINFO]\nCount=1\n1=X, 0, 0, 10, 10\n");
    ini.close();
    frame.LoadSkin(ini.fileName());
    QCOMPARE(frame.size(), QSize(77, 55));
    QVERIFY(frame.mask().isEmpty());
    QVERIFY(frame.Skin()->Canvas().isNull());
    // A skin file that does not exist at all is an error.
    QVERIFY_THROWS_EXCEPTION(FileError, frame.LoadSkin(dir_->filePath("absent.ini")));
}

void TestSkinForm::damagedSkinKeepsThePreviousOne()
{
    QFile ini(dir_->filePath("damaged.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[BITMAPINFO]\nMaskBitmap=sample_mask.png\n[HOTAREAINFO]\nCount=1\n1=X, 0, zero, 10, 10\n");
    ini.close();
    QVERIFY_THROWS_EXCEPTION(FormatError, frame_->LoadSkin(ini.fileName()));
    QCOMPARE(int(frame_->Skin()->Areas().size()), 8);
    // A face picture that is not a picture.
    QFile broken(dir_->filePath("broken_up.png"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    QFile ini2(dir_->filePath("broken.ini"));
    QVERIFY(ini2.open(QIODevice::WriteOnly));
    ini2.write("[BITMAPINFO]\nMaskBitmap=sample_mask.png\nMouseUpBitmap=broken_up.png\n");
    ini2.close();
    QVERIFY_THROWS_EXCEPTION(FileError, frame_->LoadSkin(ini2.fileName()));
    QCOMPARE(int(frame_->Skin()->Areas().size()), 8);
}

void TestSkinForm::toleranceTakesEffectAtTheNextLoad()
{
    // Key colour black with full tolerance cuts every pixel, but only once the skin is reloaded.
    SkinForm* skin = frame_->Skin();
    skin->SetKeyColor(0);
    frame_->SetSkinTolerance(0x0A0A0A);
    QCOMPARE(skin->Tolerance(), 0x0A0A0Au);
    QVERIFY(frame_->mask().contains(QPoint(150, 60)));
    frame_->LoadSkin(iniPath_);
    QVERIFY(!skin->SkinRegion().contains(QPoint(150, 60)));  // the black body is cut now
    QVERIFY(skin->SkinRegion().contains(QPoint(0, 0)));       // the white corners stay
}

void TestSkinForm::keyboardWalksTheValidAreasAndClicks()
{
    SkinForm* skin = frame_->Skin();
    auto* before = new QLineEdit(window_.get());
    auto* after = new QLineEdit(window_.get());
    QWidget::setTabOrder(before, skin);
    QWidget::setTabOrder(skin, after);
    before->show();
    after->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QCOMPARE(skin->focusPolicy(), Qt::TabFocus);  // a click never takes the focus from an edit
    before->setFocus();
    QSignalSpy up(skin, &SkinForm::OnMouseUpNotify);

    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(skin->hasFocus());
    QCOMPARE(skin->FocusedId(), QStringLiteral("BTN_A"));  // BTN_B is not valid: never marked
    QTest::keyClick(skin, Qt::Key_Left);  // already the first
    QCOMPARE(skin->FocusedId(), QStringLiteral("BTN_A"));
    QTest::keyClick(skin, Qt::Key_Right);
    QTest::keyClick(skin, Qt::Key_Right);
    QCOMPARE(skin->FocusedId(), QStringLiteral("RADIO_2"));
    QTest::keyClick(skin, Qt::Key_Space);  // a click: the radio group follows, the release reports
    QCOMPARE(up.size(), 1);
    QCOMPARE(up.at(0).at(0).toString(), QStringLiteral("RADIO_2"));
    QVERIFY(skin->Areas()[3].on && !skin->Areas()[2].on);
    for (const char* id : {"RADIO_3", "CHECK", "SHARED"}) {
        QTest::keyClick(skin, Qt::Key_Tab);
        QCOMPARE(skin->FocusedId(), QString::fromLatin1(id));
    }
    QTest::keyClick(skin, Qt::Key_Tab);  // past the last area: on to the next control
    QVERIFY(after->hasFocus());
    QTest::keyClick(after, Qt::Key_Backtab);
    QCOMPARE(skin->FocusedId(), QStringLiteral("SHARED"));
    QTest::keyClick(skin, Qt::Key_Return);
    QCOMPARE(up.size(), 2);

    // A mark on an area that stops being valid goes; without valid areas Tab passes by.
    skin->SetValidButtons({"BTN_A"});
    QVERIFY(skin->FocusedId().isEmpty());
    skin->SetValidButtons({});
    QCOMPARE(skin->focusPolicy(), Qt::NoFocus);
    skin->ClickArea("BTN_A");  // not valid: nothing
    QCOMPARE(up.size(), 2);
}

void TestSkinForm::screenReadersSeeEveryArea()
{
    SkinForm* skin = frame_->Skin();
    frame_->setAccessibleName(QStringLiteral("Panel de prueba"));
    skin->SetAreaAccessibleName("CHECK", QStringLiteral("Marcar para revisión"));
    QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(skin);
    QVERIFY(panel);
    QCOMPARE(panel->text(QAccessible::Name), QStringLiteral("Panel de prueba"));
    QCOMPARE(panel->childCount(), 8);
    const auto area = [&](int i) { return panel->child(i); };
    QCOMPARE(area(0)->role(), QAccessible::Button);
    QCOMPARE(area(0)->text(QAccessible::Name), QStringLiteral("Aceptar"));  // its TEXTO
    QCOMPARE(area(0)->text(QAccessible::Description), QStringLiteral("Acepta la respuesta"));
    QVERIFY(!area(0)->state().disabled);
    QVERIFY(area(1)->state().disabled);  // BTN_B is not valid
    QCOMPARE(area(5)->text(QAccessible::Name), QStringLiteral("Marcar para revisión"));
    QVERIFY(area(5)->state().checkable && !area(5)->state().checked);
    QCOMPARE(area(6)->text(QAccessible::Value), QStringLiteral("1 de 9"));
    QCOMPARE(area(0), panel->child(0));  // one interface per area
    QCOMPARE(panel->indexOfChild(area(5)), 5);
    QCOMPARE(area(5)->rect().center(), skin->mapToGlobal(Centre("CHECK")));
    // The press action clicks the area.
    area(5)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(area(5)->state().checked);
}

}  // namespace veldan

QTEST_MAIN(veldan::TestSkinForm)
#include "tst_skinform.moc"
