// The type 3 item form, offscreen: options dragged onto the areas of the picture with real mouse
// events, markers with raised captions and leader lines, taking back, the display modes, the
// keyboard path and the stored answer.
#include <QFrame>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include "AreaFormFixture.h"
#include "AreaLabelFixture.h"
#include "base/Errors.h"
#include "items/ItemDocument.h"
#include "items/ItemFormFactory.h"
#include "items/XmlUtils.h"
#include "items/dragdrop/AreaDragTile.h"
#include "items/dragdrop/AreaLabelItemForm.h"
#include "items/dragdrop/AreaPicture.h"

using namespace veldan;
using namespace veldan::test;

namespace {

// Reads the answer back from the saved bytes, not from the form, so a test checks what was really
// written. The values come in document order, one per child of opciones: item 0 belongs to option
// 1. A value is a placed flag, a bar and the zero-based area index, so "1|2" means on the third
// area and "0|-1" means still in the panel.
QList<QByteArray> StoredAnswer(const MemoryStream& saved) {
    pugi::xml_document document;
    ParseItemDocument(saved.bytes(), document);
    QList<QByteArray> values;
    for (pugi::xml_node value : FindElement("respuestas/opciones", document.document_element()).children())
        values.append(ElementValue(value));
    return values;
}

}  // namespace

// Qt Test runs the private slots in order of declaration, initTestCase first. The slots share only
// the media directory that initTestCase fills. Forms are built anew inside a slot, so one test's
// placements can't reach the next.
class TestAreaLabelItemForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void draggingAnOptionOntoItsAreaPlacesIt();
    void captionsOnOneAreaStackUpward();
    void placedOptionsMoveAndComeBack();
    // Not a test itself: Qt Test calls it before the slot of the same name without _data, then
    // runs that slot once for each row added here.
    void displayModesChooseMarkersCaptionsAndIcons_data();
    void displayModesChooseMarkersCaptionsAndIcons();
    void comingBackShowsTheStoredPlacements();
    void keyboardAloneAnswers();
    void missingOrBrokenPictureKeepsTheItemUsable();
    void badLayoutKeysLeaveTheFormEmpty();

private:
    std::unique_ptr<AreaLabelItemForm> LoadedForm(const QByteArray& document);
    void Drop(AreaLabelItemForm& form, QWidget* source, int area);

    // Deletes the directory when the test object is destroyed. It has to be a member, since the
    // slots load pictures from it long after initTestCase has returned.
    QTemporaryDir root_;
    // Ends in a slash, because file names are appended to it directly.
    QString place_;
};

// If a check fails here, Qt Test skips the other slots. The pictures have different plain colours
// so that a test can tell from a single pixel which file a tile shows.
void TestAreaLabelItemForm::initTestCase() {
    QVERIFY(root_.isValid());
    place_ = root_.path() + "/";
    PrepareMediaKey(kAreaMediaKey);
    // The 240 by 160 size matters: the form takes the picture's size from this file, and the
    // geometry checks below expect it.
    WriteEncipheredMedia(place_ + "cuerpo.png", PngBytes(FilledImage(240, 160, QColor(0xFE, 0xF3, 0xC7))));
    WriteEncipheredMedia(place_ + "corazon.png", PngBytes(FilledImage(20, 20, Qt::red)));
    WriteEncipheredMedia(place_ + "pulmon.png", PngBytes(FilledImage(20, 20, Qt::blue)));
    WriteEncipheredMedia(place_ + "pulmon_marca.png", PngBytes(FilledImage(20, 20, Qt::cyan)));
    // Starts with the PNG signature but holds no image, so the file is found and read and only
    // decoding fails. That is a different path from a file that doesn't exist.
    WriteEncipheredMedia(place_ + "roto.png", "\x89PNG\r\n\x1A\n not really a picture");
}

// Builds the form through the factory, so the registration of the type is tested too. The place is
// set before Load, because the pictures are looked up there. The form is shown because isVisible()
// is false for a child whose window is hidden, and many checks below rely on it.
std::unique_ptr<AreaLabelItemForm> TestAreaLabelItemForm::LoadedForm(const QByteArray& document) {
    std::unique_ptr<ItemForm> form = CreateItemForm(AreaLabelItemModel::kType);
    form->SetPlace(place_);
    form->Load(MemoryStream(document));
    form->show();
    // The cast is unchecked and holds only while the factory answers kType with an
    // AreaLabelItemForm. release() hands ownership to the new pointer, so the form is still
    // deleted once.
    return std::unique_ptr<AreaLabelItemForm>(static_cast<AreaLabelItemForm*>(form.release()));
}

// Drags `source` with the mouse onto the centre of area `area` of the picture.
void TestAreaLabelItemForm::Drop(AreaLabelItemForm& form, QWidget* source, int area) {
    // Grabs the tile at (3, 3), well within its 30 by 30 pixels, and lets go at a point in the
    // picture's own coordinates. The centre is the average of the corners, so this helper suits
    // convex areas; the centre of a strongly bent one could lie outside it.
    DragWithMouse(source, QPoint(3, 3), form.Picture(), form.Labels().AreaAtIndex(area).centre);
}

void TestAreaLabelItemForm::draggingAnOptionOntoItsAreaPlacesIt() {
    auto form = LoadedForm(AreaLabelDocument());
    // Waits until the window system has really shown the window, so that layout and mouse events
    // below work on a live form.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->Picture()->geometry(), QRect(40, 120, 240, 160));
    QCOMPARE(form->OptionPanel()->geometry(), QRect(360, 120, 240, 300));
    QCOMPARE(form->OptionPicture(2)->geometry(), QRect(0, 50, 30, 30));
    // The caption starts at x = 35, which is the 30 pixels of the option picture plus a gap of 5,
    // and shares the picture's top edge.
    QCOMPARE(form->OptionCaption(2)->geometry(), QRect(35, 50, 165, 40));
    QCOMPARE(form->OptionCaption(2)->Caption(), QString::fromUtf8("Pulm\xC3\xB3n"));

    // The caption drags as well as the picture; any mouse button starts the drag.
    DragWithMouse(form->OptionCaption(1), QPoint(3, 3), form->Picture(), QPoint(35, 35), Qt::RightButton);
    QVERIFY(form->Labels().IsPlaced(1));
    AreaDragTile* marker = form->Marker(1);
    // QVERIFY returns from the slot when it fails, so the null check also protects the uses of
    // marker further down.
    QVERIFY(marker != nullptr && marker->isVisible());
    // Markers are placed in the coordinates the picture itself is placed in, not inside the
    // picture. The drop point (35, 35) is shifted by the picture's corner (40, 120), and half the
    // marker's 30 pixels is taken off to centre it: (60, 140).
    QCOMPARE(marker->geometry(), QRect(40 + 35 - 15, 120 + 35 - 15, 30, 30));
    // A placed option leaves the panel with both of its parts, so it can't be dragged from two
    // places at once.
    QVERIFY(!form->OptionPicture(1)->isVisible());
    QVERIFY(!form->OptionCaption(1)->isVisible());

    AreaDragTile* caption = form->RaisedCaption(1);
    QVERIFY(caption != nullptr);
    QCOMPARE(caption->Caption(), QString::fromUtf8("Coraz\xC3\xB3n"));
    QCOMPARE(caption->geometry().bottom() + 1, marker->y() - 10);        // 10 pixels above the marker
    QCOMPARE(caption->x(), marker->x() + 15 - caption->width() / 2);  // centred on the marker's middle
    QWidget* line = form->Line(1);
    // The line is 1 pixel wide and 14 high: 10 for the gap and 4 that run into the marker. With
    // the marker at (60, 140) it starts at (74, 130) and its last row is 143.
    QCOMPARE(line->geometry(), QRect(marker->x() + 15 - 1, caption->geometry().bottom() + 1, 1, 10 + 4));

    // The picture marker of the lung is its imagen2.
    Drop(*form, form->OptionPicture(2), 1);
    // Cyan exists only in pulmon_marca.png. Blue here would mean that the marker had taken the
    // option's panel picture instead.
    QCOMPARE(form->Marker(2)->Picture().pixelColor(5, 5), QColor(Qt::cyan));

    MemoryStream saved;
    form->SaveAnswer(saved);
    // Option 3 was never dragged, yet it has an entry. The list keeps one value per option, so
    // that position alone tells which option is meant.
    QCOMPARE(StoredAnswer(saved), QList<QByteArray>({"1|0", "1|1", "0|-1"}));
    QByteArray record;
    form->Grade(record);
    // Options 1 and 2 lie on their own areas and option 3 on none, which makes two right out of
    // three.
    QCOMPARE(form->Score(), 2.0 / 3.0);
}

// Three options share area 2. Their markers lie exactly on top of one another, so only the
// captions can keep them apart, and these are raised until they no longer overlap.
void TestAreaLabelItemForm::captionsOnOneAreaStackUpward() {
    auto form = LoadedForm(AreaLabelDocument());
    Drop(*form, form->OptionPicture(1), 2);
    Drop(*form, form->OptionPicture(2), 2);
    Drop(*form, form->OptionPicture(3), 2);
    QCOMPARE(form->Marker(1)->geometry(), form->Marker(3)->geometry());  // same centre
    const QRect first = form->RaisedCaption(1)->geometry();
    const QRect second = form->RaisedCaption(2)->geometry();
    const QRect third = form->RaisedCaption(3)->geometry();
    QVERIFY(!first.intersects(second) && !second.intersects(third) && !first.intersects(third));
    // Smaller y is higher on the screen, so a later option's caption ends above the top of the
    // earlier one.
    QVERIFY(second.bottom() < first.top() && third.bottom() < second.top());
    // bottom() + 1 is the first row below the caption, so the left side is the gap down to the
    // marker. Only its remainder by 10 is checked, since the number of steps depends on how tall
    // the captions are.
    QCOMPARE((form->Marker(2)->y() - (second.bottom() + 1)) % 10, 0);  // raised in 10-pixel steps
    // However high the caption was raised, the line still reaches its marker: rows y to y + 3 are
    // the four inside it.
    QCOMPARE(form->Line(3)->geometry().bottom(), form->Marker(3)->y() + 3);  // 4 pixels into it
}

void TestAreaLabelItemForm::placedOptionsMoveAndComeBack() {
    auto form = LoadedForm(AreaLabelDocument());
    Drop(*form, form->OptionPicture(1), 1);
    // Kept to compare pointers later: the line must survive the option's trip home, unlike the
    // marker and caption.
    QWidget* line = form->Line(1);

    // From the picture to another area: only the area changes.
    Drop(*form, form->Marker(1), 0);
    QCOMPARE(form->Labels().Placement(1), 0);
    QCOMPARE(form->Marker(1)->geometry(), QRect(40 + 35 - 15, 120 + 35 - 15, 30, 30));

    // Outside every area and outside the panel boxes: nothing changes.
    DragWithMouse(form->Marker(1), QPoint(3, 3), form->Picture(), QPoint(230, 5));
    // The panel is 300 pixels high and its option rows sit near the top, so (100, 290) is inside
    // the panel but below the boxes. The panel's background alone doesn't take an option back.
    DragWithMouse(form->Marker(1), QPoint(3, 3), form->OptionPanel(), QPoint(100, 290));
    QCOMPARE(form->Labels().Placement(1), 0);

    // Onto any option box of the panel: back to its own cell.
    DragWithMouse(form->Marker(1), QPoint(3, 3), form->OptionPanel(), QPoint(30, 80));  // box 2, right edge
    // Option 1 was let go over option 2's box and still counts as taken back, so which box is hit
    // doesn't matter. The picture there covers x 0 to 29 and y 50 to 79; (30, 80) is one pixel
    // past both, so the box reaches at least that far.
    QVERIFY(!form->Labels().IsPlaced(1));
    // After a return the marker, caption and line still exist but are hidden, so the accessors
    // give non-null pointers here. An option that was never placed has a null marker instead.
    QVERIFY(!form->Marker(1)->isVisible() && !form->RaisedCaption(1)->isVisible() && !line->isVisible());
    QVERIFY(form->OptionPicture(1)->isVisible() && form->OptionCaption(1)->isVisible());

    // Dropped again: a fresh marker and caption, the same leader line.
    Drop(*form, form->OptionPicture(1), 0);
    // Keeps the event loop running until one tile of that name is left. A plain QVERIFY could run
    // too early, while the replaced marker is still waiting for deferred deletion.
    QTRY_VERIFY(form->findChildren<AreaDragTile*>("ImgMarca1").size() == 1);
    QCOMPARE(form->Line(1), line);
    QVERIFY(line->isVisible());

    // A drag from the panel onto the panel does nothing.
    DragWithMouse(form->OptionPicture(2), QPoint(3, 3), form->OptionPanel(), QPoint(5, 5));
    QVERIFY(!form->Labels().IsPlaced(2));
}

void TestAreaLabelItemForm::displayModesChooseMarkersCaptionsAndIcons_data() {
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QSize>("markerSize");
    QTest::addColumn<bool>("caption");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<int>("lineWidth");  // 0: no line
    QTest::newRow("0 arrow, caption") << QByteArray("0") << QSize(10, 10) << true << false << 2;
    QTest::newRow("1 picture, caption") << QByteArray("1") << QSize(30, 30) << true << false << 1;
    QTest::newRow("2 picture only") << QByteArray("2") << QSize(30, 30) << false << false << 0;
    QTest::newRow("3 arrow and icon") << QByteArray("3") << QSize(10, 10) << false << true << 2;
    QTest::newRow("4 like 1") << QByteArray("4") << QSize(30, 30) << true << false << 1;
}

void TestAreaLabelItemForm::displayModesChooseMarkersCaptionsAndIcons() {
    QFETCH(QByteArray, mode);
    QFETCH(QSize, markerSize);
    QFETCH(bool, caption);
    QFETCH(bool, icon);
    QFETCH(int, lineWidth);
    auto form = LoadedForm(AreaLabelDocument({}, "<respuestas/>", mode));
    QCOMPARE(form->OptionCaption(1)->isVisible(), caption);  // hidden captions in the panel too
    Drop(*form, form->OptionPicture(1), 0);
    QCOMPARE(form->Marker(1)->size(), markerSize);
    // Parts that a mode doesn't use are never created, so the accessor gives null rather than a
    // hidden tile. Comparing with the expected flag checks presence and absence in one line.
    QCOMPARE(form->RaisedCaption(1) != nullptr, caption);
    QCOMPARE(form->Icon(1) != nullptr, icon);
    QCOMPARE(form->Line(1) != nullptr, lineWidth != 0);
    // The guard is needed because Line(1) is null in mode 2.
    if (lineWidth != 0) QCOMPARE(form->Line(1)->width(), lineWidth);
    if (icon) {
        QCOMPARE(form->Icon(1)->size(), QSize(30, 30));
        // Red is corazon.png, the option's own picture. In this mode the marker is an arrow, so
        // the icon is what shows which option was dropped.
        QCOMPARE(form->Icon(1)->Picture().pixelColor(5, 5), QColor(Qt::red));
        // The icon drags the option as well.
        Drop(*form, form->Icon(1), 1);
        QCOMPARE(form->Labels().Placement(1), 1);
    }
}

void TestAreaLabelItemForm::comingBackShowsTheStoredPlacements() {
    auto form = LoadedForm(AreaLabelDocument({}, LabelAnswer({"1|2", "0|-1", "1|2"})));
    // The third area has its centre at (70, 125), so the marker's corner is at (95, 230), the same
    // sum as after a drop with the mouse. Restoring and dropping must agree on it.
    QCOMPARE(form->Marker(1)->geometry(), QRect(40 + 70 - 15, 120 + 125 - 15, 30, 30));
    QVERIFY(form->Marker(2) == nullptr);
    // Options 1 and 3 share the area. Restoring stacks captions in option order, so the one of
    // option 3 ends up higher.
    QVERIFY(form->RaisedCaption(3)->geometry().bottom() < form->RaisedCaption(1)->geometry().top());
    QVERIFY(!form->OptionPicture(1)->isVisible());
    MemoryStream saved;
    form->SaveAnswer(saved);
    QCOMPARE(StoredAnswer(saved), QList<QByteArray>({"1|2", "0|-1", "1|2"}));

    auto again = LoadedForm(saved.bytes());
    MemoryStream savedAgain;
    again->SaveAnswer(savedAgain);
    // Loads the saved document into a second form and saves it unchanged. Equal bytes prove that
    // the answer survives and that the second save replaces the earlier result instead of adding
    // another.
    QCOMPARE(savedAgain.bytes(), saved.bytes());
}

void TestAreaLabelItemForm::keyboardAloneAnswers() {
    auto form = LoadedForm(AreaLabelDocument());
    form->activateWindow();
    // Without an active window QApplication::focusWidget() is null, and the focus checks below
    // would fail for that reason alone.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->OptionPicture(1)->setFocus(Qt::TabFocusReason);

    // Tab walks the options in order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->OptionPicture(2));
    QCOMPARE(form->OptionPicture(2)->accessibleName(), QString::fromUtf8("Etiqueta 2: Pulm\xC3\xB3n"));

    // Option 2: pick up, Right moves to the second area, Enter drops.
    QTest::keyClick(form->OptionPicture(2), Qt::Key_Space);
    QVERIFY(form->OptionPicture(2)->IsLifted());
    // Picking up moves the keyboard focus to the picture, which from then on gets the arrow, Tab,
    // Return and Escape keys. An option from the panel starts at area 0.
    QCOMPARE(QApplication::focusWidget(), form->Picture());
    QCOMPARE(form->Picture()->HighlightedArea(), 0);
    QTest::keyClick(form->Picture(), Qt::Key_Right);
    QCOMPARE(form->Picture()->HighlightedArea(), 1);
    QTest::keyClick(form->Picture(), Qt::Key_Return);
    QCOMPARE(form->Labels().Placement(2), 1);
    // Focus follows the option to its new marker, so it can be picked up again at once from the
    // keyboard.
    QCOMPARE(QApplication::focusWidget(), form->Marker(2));

    // Option 1 onto the stomach with Tab, then cancelled with Escape: nothing moves.
    form->OptionPicture(1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->OptionPicture(1), Qt::Key_Return);
    for (int i = 0; i < 3; ++i) QTest::keyClick(form->Picture(), Qt::Key_Tab);
    // Three Tabs lead from area 0 to area 3. While an option is carried, Tab steps through the
    // targets and doesn't leave the picture.
    QCOMPARE(form->Picture()->KeyboardTarget(), 3);
    QTest::keyClick(form->Picture(), Qt::Key_Escape);
    QVERIFY(!form->Labels().IsPlaced(1));
    // Cancelling returns the focus to the tile the option was picked up from.
    QCOMPARE(QApplication::focusWidget(), form->OptionPicture(1));

    // Option 1 onto its own area, option 3 onto the stomach.
    QTest::keyClick(form->OptionPicture(1), Qt::Key_Space);
    QTest::keyClick(form->Picture(), Qt::Key_Return);
    QTest::keyClick(form->OptionPicture(3), Qt::Key_Space);
    QTest::keyClick(form->Picture(), Qt::Key_Up);  // from the first area back to the last
    QTest::keyClick(form->Picture(), Qt::Key_Return);
    // Up from area 0 wrapped round to area 3, not to the panel: an option that is still in the
    // panel gets no home target.
    QCOMPARE(form->Labels().Placement(3), 3);

    // A placed option can go home: its marker picks it up, the panel is the last target.
    QTest::keyClick(form->Marker(3), Qt::Key_Space);
    // A placed option starts at the area it lies on, so Return straight away would leave it where
    // it is.
    QCOMPARE(form->Picture()->KeyboardTarget(), 3);
    QTest::keyClick(form->Picture(), Qt::Key_Right);
    QCOMPARE(form->Picture()->KeyboardTarget(), int(AreaPicture::kHomeTarget));
    // The frame round the panel is the visible sign that the panel is now the target, as no area
    // is highlighted for it.
    QCOMPARE(form->OptionPanel()->frameStyle(), int(QFrame::Box));
    QTest::keyClick(form->Picture(), Qt::Key_Enter);
    QVERIFY(!form->Labels().IsPlaced(3));
    QCOMPARE(QApplication::focusWidget(), form->OptionPicture(3));

    MemoryStream saved;
    form->SaveAnswer(saved);
    // The same answer as in the mouse test, reached without any mouse event.
    QCOMPARE(StoredAnswer(saved), QList<QByteArray>({"1|0", "1|1", "0|-1"}));
}

void TestAreaLabelItemForm::missingOrBrokenPictureKeepsTheItemUsable() {
    QByteArray missing = AreaLabelDocument();
    missing.replace("cuerpo.png", "falta.png");
    auto form = LoadedForm(missing);
    QVERIFY(form->Picture()->Picture().isNull());
    // With no picture to give a size, the widget must still hold the areas, or they couldn't be
    // hit. A largest coordinate of (200, 150) needs 201 by 151 pixels, since counting starts at 0.
    QCOMPARE(form->Picture()->size(), QSize(201, 151));  // the areas' extent
    // A missing file is passed over without a message, while a file that can't be decoded shows
    // the error label, as checked below.
    QVERIFY(!form->findChild<QLabel*>("lblErrorImagen")->isVisible());
    Drop(*form, form->OptionPicture(1), 0);
    QCOMPARE(form->Labels().Placement(1), 0);

    QByteArray broken = AreaLabelDocument();
    broken.replace("cuerpo.png", "roto.png");
    auto brokenForm = LoadedForm(broken);
    auto* error = brokenForm->findChild<QLabel*>("lblErrorImagen");
    QVERIFY(error->isVisible());
    QCOMPARE(error->text(), QString("Error, revisa el archivo de imagen, solo usar en formato \"BMP\""));

    QByteArray unsafe = AreaLabelDocument();
    unsafe.replace("cuerpo.png", "../cuerpo.png");
    QVERIFY(LoadedForm(unsafe)->Picture()->Picture().isNull());
}

void TestAreaLabelItemForm::badLayoutKeysLeaveTheFormEmpty() {
    // One form goes through all the loads below, so a failed load must also leave it fit to load
    // again.
    std::unique_ptr<ItemForm> form = CreateItemForm(AreaLabelItemModel::kType);
    form->SetPlace(place_);
    // Each pair breaks one layout key: a width that isn't a number, a column count of zero, and a
    // picture position that isn't a number.
    for (const auto& [from, to] : {std::pair<QByteArray, QByteArray>{"<AnchoImg>30", "<AnchoImg>ancho"},
                                   {"<columnas>1", "<columnas>0"}, {"<pnlImagen><x>40", "<pnlImagen><x>x"}}) {
        QByteArray document = AreaLabelDocument({}, LabelAnswer({"1|0"}));
        document.replace(from, to);
        QVERIFY_THROWS_EXCEPTION(FormatError, form->Load(MemoryStream(document)));
        // Load must fail before any tile is left behind, so that no half-built item can be used.
        QCOMPARE(form->findChildren<AreaDragTile*>().size(), 0);
        // The model keeps the stored answer, so leaving the item loses nothing.
        MemoryStream saved;
        form->SaveAnswer(saved);
        // value(0) gives an empty array when the list is empty, so a lost answer fails the
        // comparison instead of reading past the end.
        QCOMPARE(StoredAnswer(saved).value(0), QByteArray("1|0"));
    }
    // A broken title block is ignored.
    QByteArray title = AreaLabelDocument();
    title.replace("<pnlTitulo><x>360", "<pnlTitulo><x>izq");
    form->Load(MemoryStream(title));
    // Three options with a picture and a caption each make six tiles. It also shows that the three
    // failed loads left nothing behind that would add to the count.
    QCOMPARE(form->findChildren<AreaDragTile*>().size(), 6);
}

// The test class is declared in a .cpp, so its moc output has to be included below it. Without
// that the meta-object that lists the slots would be missing at link time.
QTEST_MAIN(TestAreaLabelItemForm)
#include "tst_area_label_item_form.moc"
