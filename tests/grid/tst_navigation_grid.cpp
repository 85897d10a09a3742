/*
 * Tests the exam's button grid by setting its properties, driving it with mouse, keys and direct
 * calls, and reading back numbers, signals and pixels of its canvas. The looks are checked through
 * a fixture strip whose seven frames differ in fill colour, so one pixel tells which frame a
 * button was drawn with. Each test builds its own grid and shares no state with the others. Values
 * put in with StoreValue are followed by RedrawAll before a frame is read, which also settles the
 * full repaint a new grid has pending.
 */
#include <QSignalSpy>
#include <QtTest>

#include "SkinFixtures.h"
#include "grid/NavigationGrid.h"

namespace veldan {

namespace {

// The exam window's grid: 180 buttons in 5 columns of 20 by 12 pixels with a strip.
struct ExamGrid {
    // The handler comes first so that a refusal in the later setters would land in messages. The
    // strip gives the 20 by 12 button size, and the count precedes the columns and the enabled
    // count because both are checked against it.
    ExamGrid(int enabled)
    {
        grid.SetMessageHandler([this](const QString& message) { messages << message; });
        grid.SetStrip(fixtures::GridStrip(20, 12));
        grid.SetButtonCount(180);
        grid.SetColumns(5);
        grid.SetEnabledCount(enabled);
    }
    NavigationGrid grid;
    QStringList messages;
};

// The strip frame a button shows, read at its bottom-left where no number is written.
int FrameShown(const NavigationGrid& grid, int n)
{
    // For a 12 pixel high button this is row 9 of the cell, inside the border and one row above
    // the bar that answered buttons carry.
    const QPoint p = grid.CellOrigin(n) + QPoint(2, grid.ButtonHeight() - 3);
    const QRgb pixel = grid.Canvas().pixel(p);
    for (int k = 0; k < 7; ++k) {
        if (fixtures::StripFrameColor(k).rgb() == pixel)
            return k;
    }
    // No frame colour matched, so a comparison with an expected frame fails instead of passing by
    // chance.
    return -1;
}

// Counts a pixel as ink when it has neither the fill colour nor the darker border shade of the
// frame shown. It works only on a grid drawn with the fixture strip, since the border shade is
// derived from the frame number.
bool HasNumberInk(const NavigationGrid& grid, int n)
{
    const QImage cell = grid.Canvas().copy(QRect(grid.CellOrigin(n), QSize(grid.ButtonWidth(), grid.ButtonHeight())));
    const QRgb fill = cell.pixel(2, cell.height() - 3);
    const QRgb border = fixtures::StripFrameColor(FrameShown(grid, n)).darker(170).rgb();
    // The outermost row and column on each side are skipped, so only the inside of the button can
    // count as ink.
    for (int y = 1; y < cell.height() - 1; ++y)
        for (int x = 1; x < cell.width() - 1; ++x)
            if (cell.pixel(x, y) != fill && cell.pixel(x, y) != border)
                return true;
    return false;
}

}  // namespace

// Qt Test runs the private slots in the order declared here, and calls a slot ending in _data
// first to fill the rows for the test of the same name.
class TestNavigationGrid : public QObject {
    Q_OBJECT
private slots:
    void defaults();
    void geometry_data();
    void geometry();
    void propertyLimits();
    void columnsMustDivideTheCount_data();
    void columnsMustDivideTheCount();
    void stripSetsTheButtonSize();
    void unavailableButtonsAreDownAndSilent();
    void clickChoosesAButton();
    void valuesAndLooks();
    void keyMove_data();
    void keyMove();
    void keyMoveEnterChoosesTheCurrentButton();
    void keyboardFocusDrivesKeyMove();
    void fullRepaintResetsValues();
    void plainButtonsWithoutStrip();
    void answeredLookAddsToEveryValue();
    void chooseCellActsAsAClick();
};

void TestNavigationGrid::defaults()
{
    NavigationGrid grid;
    QCOMPARE(grid.ButtonCount(), 100);
    QCOMPARE(grid.EnabledCount(), 100);
    QCOMPARE(grid.Columns(), 10);
    QCOMPARE(grid.ButtonWidth(), 25);
    QCOMPARE(grid.ButtonHeight(), 20);
    // There is a gap pixel after each 25 pixel button except in the last column, while every row
    // of 20 keeps its gap: 259 by 210.
    QCOMPARE(grid.size(), QSize(10 * 26 - 1, 10 * 21));
    // Nothing is selected at first, yet button 1 is already the current one, from which the keys
    // start.
    QCOMPARE(grid.SelectedNumber(), 0);
    QCOMPARE(grid.CurrentNumber(), 1);
    QVERIFY(grid.FullRepaintPending());
    QCOMPARE(grid.Value(1), 0);
}

// A button's origin is its column times (width + 1) and its row times (height + 1), both counted
// from 0. Button 180 in 5 columns stands in column 4 and row 35, so at 4 * 21 = 84 and 35 * 13 =
// 455.
void TestNavigationGrid::geometry_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QSize>("size");
    QTest::newRow("button 6 of 5 columns") << 180 << 5 << 20 << 12 << 6 << QPoint(0, 13) << QSize(104, 36 * 13);
    QTest::newRow("button 5 of 5 columns") << 180 << 5 << 20 << 12 << 5 << QPoint(84, 0) << QSize(104, 36 * 13);
    QTest::newRow("button 180") << 180 << 5 << 20 << 12 << 180 << QPoint(84, 35 * 13) << QSize(104, 36 * 13);
    QTest::newRow("one column") << 3 << 1 << 50 << 50 << 3 << QPoint(0, 102) << QSize(50, 153);
    QTest::newRow("default size") << 100 << 10 << 25 << 20 << 11 << QPoint(0, 21) << QSize(259, 210);
}

void TestNavigationGrid::geometry()
{
    QFETCH(int, count);
    QFETCH(int, columns);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, button);
    QFETCH(QPoint, origin);
    QFETCH(QSize, size);
    NavigationGrid grid;
    grid.SetButtonCount(count);
    grid.SetColumns(columns);
    grid.SetButtonWidth(width);
    grid.SetButtonHeight(height);
    QCOMPARE(grid.CellOrigin(button), origin);
    QCOMPARE(grid.size(), size);
    QCOMPARE(grid.Canvas().size(), size);
    // One pixel in from the origin must lead back to the same button, so CellAt is checked as the
    // inverse of CellOrigin.
    QCOMPARE(grid.CellAt(origin + QPoint(1, 1)), button);
}

void TestNavigationGrid::propertyLimits()
{
    ExamGrid exam(23);
    NavigationGrid& grid = exam.grid;
    grid.SetButtonCount(1001);
    grid.SetButtonCount(-1);
    QCOMPARE(grid.ButtonCount(), 180);
    // One message for each refused call, and the count stays at 180.
    QCOMPARE(exam.messages, QStringList(2, QString::fromUtf8("Sólo se permiten valores entre 0 y 1000")));
    exam.messages.clear();
    grid.SetEnabledCount(0);
    // The upper limit in force is the button count: 181 is refused because the grid has 180
    // buttons.
    grid.SetEnabledCount(181);
    QCOMPARE(grid.EnabledCount(), 23);
    QCOMPARE(exam.messages, QStringList(2, QString::fromUtf8("Sólo se permiten valores entre 1 y 1000")));
    exam.messages.clear();
    // 0 and 51 lie just outside the range of a side; 50, set below, is still accepted.
    for (int side : {0, 51, -3}) {
        grid.SetButtonWidth(side);
        grid.SetButtonHeight(side);
    }
    QCOMPARE(grid.ButtonWidth(), 20);
    QCOMPARE(grid.ButtonHeight(), 12);
    grid.SetButtonWidth(50);
    QCOMPARE(grid.ButtonWidth(), 50);
    QVERIFY(exam.messages.isEmpty());  // sizes are refused silently
    grid.SetButtonCount(1000);
    QCOMPARE(grid.ButtonCount(), 1000);
    // An empty grid is allowed, unlike an enabled count of 0; with no rows its height is 0.
    grid.SetButtonCount(0);
    QCOMPARE(grid.ButtonCount(), 0);
    QCOMPARE(grid.size().height(), 0);
}

// The grid has its default 100 buttons in 10 columns, so an expected 10 means that the call was
// refused. 100 leaves a remainder of 2 for 7, while 4 gives 25 full rows.
void TestNavigationGrid::columnsMustDivideTheCount_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("expected");
    QTest::newRow("7 does not divide 100") << 7 << 10;
    QTest::newRow("4 divides 100") << 4 << 4;
    QTest::newRow("zero") << 0 << 10;
    QTest::newRow("more than the count") << 200 << 10;
    QTest::newRow("all in one row") << 100 << 100;
}

void TestNavigationGrid::columnsMustDivideTheCount()
{
    QFETCH(int, columns);
    QFETCH(int, expected);
    NavigationGrid grid;
    grid.SetColumns(columns);
    QCOMPARE(grid.Columns(), expected);
}

void TestNavigationGrid::stripSetsTheButtonSize()
{
    NavigationGrid grid;
    grid.SetStrip(fixtures::GridStrip(20, 12));
    QCOMPARE(grid.ButtonWidth(), 20);
    QCOMPARE(grid.ButtonHeight(), 12);
    // Only the size of this image matters here; its pixels are not looked at.
    QImage odd(100, 10, QImage::Format_RGB32);
    grid.SetStrip(odd);
    QCOMPARE(grid.ButtonWidth(), 14);  // 100 / 7 rounded
    QCOMPARE(grid.ButtonHeight(), 10);
}

// With 23 enabled, 23 is the last available button and 24 the first that is not. An unavailable
// button is drawn with the down frame and without its number.
void TestNavigationGrid::unavailableButtonsAreDownAndSilent()
{
    ExamGrid exam(23);
    NavigationGrid& grid = exam.grid;
    grid.RedrawAll();
    QCOMPARE(FrameShown(grid, 23), 0);
    QVERIFY(HasNumberInk(grid, 23));
    for (int n : {24, 100, 180}) {
        QCOMPARE(FrameShown(grid, n), 1);
        QVERIFY(!HasNumberInk(grid, n));
    }
    QSignalSpy chosen(&grid, &NavigationGrid::CellChosen);
    QSignalSpy released(&grid, &NavigationGrid::OnMouseUp);
    QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.CellOrigin(24) + QPoint(5, 5));
    QCOMPARE(chosen.count(), 0);
    QCOMPARE(grid.SelectedNumber(), 0);
    // The mouse-up is reported even over an unavailable button, so a receiver of OnMouseUp can't
    // take it as a choice.
    QCOMPARE(released.count(), 1);
    // Values above EnabledCount are refused.
    grid.SetValue(24, 1);
    grid.StoreValue(181, 1);
    grid.SetValue(0, 1);
    QCOMPARE(grid.Value(24), 0);
}

void TestNavigationGrid::clickChoosesAButton()
{
    ExamGrid exam(23);
    NavigationGrid& grid = exam.grid;
    grid.StoreValue(7, 1);
    grid.RedrawAll();
    QSignalSpy chosen(&grid, &NavigationGrid::CellChosen);
    QSignalSpy released(&grid, &NavigationGrid::OnMouseUp);
    const QPoint inside = grid.CellOrigin(7) + QPoint(4, 4);
    QTest::mousePress(&grid, Qt::LeftButton, {}, inside);
    // The press already selects the button; CellChosen waits for the release and carries the
    // number and its stored value.
    QCOMPARE(grid.SelectedNumber(), 7);
    QCOMPARE(grid.CurrentNumber(), 7);
    QCOMPARE(chosen.count(), 0);
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, inside);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen[0][0].toInt(), 7);
    QCOMPARE(chosen[0][1].toInt(), 1);
    QCOMPARE(FrameShown(grid, 7), 4);  // answered, down
    // The right button only raises the grid's own mouse-up; the selection stays.
    QTest::mouseClick(&grid, Qt::RightButton, {}, grid.CellOrigin(2) + QPoint(4, 4));
    QCOMPARE(chosen.count(), 1);
    // The first mouse-up came from the left click above, so the right one is at index 1.
    QCOMPARE(released.count(), 2);
    QCOMPARE(released[1][0].value<Qt::MouseButton>(), Qt::RightButton);
    QCOMPARE(grid.SelectedNumber(), 7);
    // The one-pixel gap belongs to the button on its left.
    QCOMPARE(grid.CellAt(grid.CellOrigin(1) + QPoint(20, 0)), 1);
}

// The value picks a pair of frames, up and down: 0 gives 0 and 1, 1 gives 3 and 4, 2 gives 5 and
// 6. The current button shows the down one.
void TestNavigationGrid::valuesAndLooks()
{
    ExamGrid exam(23);
    NavigationGrid& grid = exam.grid;
    grid.StoreValue(2, 1);
    grid.StoreValue(3, 2);
    grid.RedrawAll();
    QCOMPARE(FrameShown(grid, 1), 0);  // not answered, up
    QCOMPARE(FrameShown(grid, 2), 3);  // answered, up
    QCOMPARE(FrameShown(grid, 3), 5);  // marked, up
    grid.show();
    // The marked button as the current one: frame 6.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.CellOrigin(3) + QPoint(4, 4));
    QCOMPARE(FrameShown(grid, 3), 6);
    // SetValue redraws the button and keeps the current one down.
    grid.SetValue(5, 1);
    QCOMPARE(FrameShown(grid, 5), 3);
    QCOMPARE(FrameShown(grid, 3), 6);
    grid.SetValue(3, 1);
    QCOMPARE(FrameShown(grid, 3), 4);  // answered, current: down
    // Not answered and current: frame 1.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.CellOrigin(9) + QPoint(4, 4));
    QCOMPARE(FrameShown(grid, 9), 1);
    // Button 3 rises again once 9 is current, and keeps the value 1 it was given.
    QCOMPARE(FrameShown(grid, 3), 3);
}

// The keys are 37 left, 38 up, 39 right and 40 down, on a grid with 23 of 180 buttons enabled in 5
// columns. The result equals the selected number, not whether the key moved: a blocked key gives 0
// before the first choice and the old number after it.
void TestNavigationGrid::keyMove_data()
{
    QTest::addColumn<QList<int>>("keys");       // pressed in turn from button 1
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("result");            // of the last key
    QTest::addColumn<int>("events");
    QTest::newRow("right") << QList<int>{39} << 2 << 2 << 1;
    QTest::newRow("left at the first button") << QList<int>{37} << 1 << 0 << 0;
    QTest::newRow("up in the first row") << QList<int>{38} << 1 << 0 << 0;
    QTest::newRow("down") << QList<int>{40, 40} << 11 << 11 << 2;
    QTest::newRow("right wraps to the next row") << QList<int>{39, 39, 39, 39, 39} << 6 << 6 << 5;
    QTest::newRow("left wraps back") << QList<int>{40, 37} << 5 << 5 << 2;
    // Four moves reach 6, 11, 16 and 21; the fifth would land on 26, above 23, so it raises no
    // event.
    QTest::newRow("down stops above unavailable") << QList<int>{40, 40, 40, 40, 40} << 21 << 21 << 4;
    QTest::newRow("right stops at the last available")
        << QList<int>{40, 40, 40, 40, 39, 39, 39, 39} << 23 << 23 << 6;
    // 65 is no movement key: it raises no event, and the result is still the 2 chosen before.
    QTest::newRow("other keys do nothing") << QList<int>{39, 65} << 2 << 2 << 1;
}

void TestNavigationGrid::keyMove()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, current);
    QFETCH(int, result);
    QFETCH(int, events);
    ExamGrid exam(23);
    exam.grid.RedrawAll();
    QSignalSpy chosen(&exam.grid, &NavigationGrid::CellChosen);
    int last = -1;
    for (int key : keys)
        last = exam.grid.KeyMove(key);
    QCOMPARE(exam.grid.CurrentNumber(), current);
    QCOMPARE(last, result);
    QCOMPARE(chosen.count(), events);
    // Without a move nothing was chosen, so there is no last signal to read and no selection to
    // compare.
    if (events > 0) {
        QCOMPARE(chosen.last()[0].toInt(), current);
        QCOMPARE(exam.grid.SelectedNumber(), current);
        // A button reached by key takes frame 2, where a click on an unanswered one gives frame 1.
        QCOMPARE(FrameShown(exam.grid, current), 2);  // focused
    }
}

void TestNavigationGrid::keyMoveEnterChoosesTheCurrentButton()
{
    ExamGrid exam(23);
    exam.grid.StoreValue(1, 2);
    exam.grid.RedrawAll();
    QSignalSpy chosen(&exam.grid, &NavigationGrid::CellChosen);
    // Button 1 is current from the start, so Enter can choose it before any arrow or click.
    QCOMPARE(exam.grid.KeyMove(NavigationGrid::kKeyEnter), 1);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen[0][0].toInt(), 1);
    QCOMPARE(chosen[0][1].toInt(), 2);
    QCOMPARE(exam.grid.CurrentNumber(), 1);  // no move
}

void TestNavigationGrid::keyboardFocusDrivesKeyMove()
{
    QWidget window;
    // The window owns the grid and deletes it at the end of the test.
    auto* grid = new NavigationGrid(&window);
    grid->SetButtonCount(20);
    grid->SetColumns(5);
    grid->SetEnabledCount(20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    grid->setFocus();
    // Focus may arrive only after the event loop has run, and key events are of use here only once
    // the grid has it.
    QTRY_VERIFY(grid->hasFocus());
    QSignalSpy chosen(grid, &NavigationGrid::CellChosen);
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(grid->CurrentNumber(), 7);
    QTest::keyClick(grid, Qt::Key_Return);
    // Right goes to 2, Down to 7, and Return chooses 7 again: three choices in all.
    QCOMPARE(chosen.count(), 3);
    QCOMPARE(chosen.last()[0].toInt(), 7);
    // The focus frame marks the current button on screen.
    const QImage screen = grid->grab().toImage();
    const QPoint edge = grid->CellOrigin(7) + QPoint(1, grid->ButtonHeight() / 2);
    QCOMPARE(screen.pixelColor(edge), QColor(255, 215, 0));
}

// A paint that finds a full repaint pending sets values, selection and current button back to
// their start. Code that changes the look of a grid in use must therefore call RedrawAll before
// the next paint to keep the candidate's values.
void TestNavigationGrid::fullRepaintResetsValues()
{
    QWidget window;
    auto* grid = new NavigationGrid(&window);
    grid->SetButtonCount(20);
    grid->SetColumns(5);
    grid->SetEnabledCount(10);
    grid->StoreValue(2, 1);
    grid->RedrawAll();  // clears the pending full repaint
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // repaint paints at once, without waiting for the event loop, so the next check sees its
    // effect.
    grid->repaint();
    QCOMPARE(grid->Value(2), 1);
    // Moves selection and current button off their start, so that the reset below can be seen on
    // both.
    grid->KeyMove(NavigationGrid::kKeyRight);
    QCOMPARE(grid->SelectedNumber(), 2);

    grid->SetFont(CellFont{QFont("Arial"), Qt::red});
    QVERIFY(grid->FullRepaintPending());
    grid->repaint();
    QCOMPARE(grid->Value(2), 0);
    QCOMPARE(grid->SelectedNumber(), 0);
    QCOMPARE(grid->CurrentNumber(), 1);
    QVERIFY(!grid->FullRepaintPending());
    // A change of button size only asks for a full repaint: RedrawAll before it keeps the values.
    grid->StoreValue(4, 1);
    grid->SetButtonWidth(30);
    grid->RedrawAll();
    grid->repaint();
    QCOMPARE(grid->Value(4), 1);
    // A change of count resets the values at once.
    grid->StoreValue(3, 1);
    grid->SetEnabledCount(5);
    // Button 3 is still within the 5 enabled, so its 0 comes from the reset and not from being out
    // of range.
    QCOMPARE(grid->Value(3), 0);
}

void TestNavigationGrid::plainButtonsWithoutStrip()
{
    NavigationGrid grid;
    grid.SetButtonCount(10);
    grid.SetColumns(5);
    grid.SetColor(QColor(10, 200, 10));
    grid.StoreValue(2, 1);
    grid.StoreValue(3, 2);
    grid.RedrawAll();
    // This point lies inside the bevel and away from the number, so it shows the plain face
    // colour.
    const auto inner = [&](int n) { return grid.Canvas().pixelColor(grid.CellOrigin(n) + QPoint(3, grid.ButtonHeight() - 4)); };
    QCOMPARE(inner(1), QColor(10, 200, 10));
    QCOMPARE(inner(2), grid.palette().color(QPalette::Highlight));
    QCOMPARE(inner(3), QColor(255, 200, 40));  // marked: amber
    // A red flag in the marked button's corner.
    QCOMPARE(grid.Canvas().pixelColor(grid.CellOrigin(3) + QPoint(2, 2)), QColor(200, 30, 30));
    // Bevel: up is white at the top-left, down dark.
    QCOMPARE(grid.Canvas().pixelColor(grid.CellOrigin(1)), QColor(Qt::white));
    grid.KeyMove(NavigationGrid::kKeyDown);  // to 6, focused: grey
    QCOMPARE(inner(6), QColor(Qt::gray));
}

// The answered flag is kept apart from the value: any value may go with it, and the bar depends on
// the flag alone.
void TestNavigationGrid::answeredLookAddsToEveryValue()
{
    ExamGrid exam(10);
    NavigationGrid& grid = exam.grid;
    const QColor bar(163, 230, 53);
    const auto barShown = [&](int n) {
        // In a 20 by 12 button this is (10, 10), the row just below the one that FrameShown reads.
        return grid.Canvas().pixelColor(grid.CellOrigin(n) + QPoint(grid.ButtonWidth() / 2, grid.ButtonHeight() - 2)) == bar;
    };
    // value, answered: the bar shows exactly on answered buttons, over the visited and marked faces.
    const QList<QPair<int, bool>> cases = {{0, false}, {1, false}, {1, true}, {2, false}, {2, true}, {0, true}};
    for (int i = 0; i < cases.size(); ++i) {
        grid.StoreValue(i + 1, cases[i].first);
        grid.SetAnswered(i + 1, cases[i].second);
    }
    grid.RedrawAll();
    for (int i = 0; i < cases.size(); ++i) {
        QCOMPARE(barShown(i + 1), cases[i].second);
        QCOMPARE(grid.Value(i + 1), cases[i].first);
    }
    QCOMPARE(FrameShown(grid, 2), 3);  // the visited face is kept above the bar
    grid.show();
    grid.SetAnswered(2, true);
    QVERIFY(barShown(2));  // redrawn at once
    grid.SetAnswered(2, false);
    QVERIFY(!barShown(2));
    grid.SetAnswered(11, true);  // not available
    QVERIFY(!grid.IsAnswered(11));
    grid.SetEnabledCount(9);  // a new count clears the flags with the values
    // Button 3 was flagged by the third case and is still among the 9 enabled, so only the reset
    // can have cleared it.
    QVERIFY(!grid.IsAnswered(3));
}

void TestNavigationGrid::chooseCellActsAsAClick()
{
    ExamGrid exam(10);
    NavigationGrid& grid = exam.grid;
    grid.StoreValue(7, 2);
    grid.RedrawAll();
    QSignalSpy chosen(&grid, &NavigationGrid::CellChosen);
    grid.ChooseCell(7);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.at(0), (QVariantList{7, 2}));
    QCOMPARE(grid.SelectedNumber(), 7);
    QCOMPARE(grid.CurrentNumber(), 7);
    QCOMPARE(FrameShown(grid, 7), 6);  // marked and current
    // 0 is no button, 11 is above the 10 enabled and 181 above the count; none of them signals or
    // moves the selection.
    for (int refused : {0, 11, 181}) grid.ChooseCell(refused);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(grid.SelectedNumber(), 7);
}

}  // namespace veldan

QTEST_MAIN(veldan::TestNavigationGrid)
#include "tst_navigation_grid.moc"
