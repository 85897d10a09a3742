// Formulas drawn as mathematics: where the layout puts the parts of fractions, powers, roots and
// parentheses, what the formula view shows for texts it cannot read, and a picture of a few
// drawn formulas for the README.
#include <QDir>
#include <QPainter>
#include <QtTest>

#include "items/numeric/FormulaDrawing.h"
#include "items/numeric/FormulaView.h"

using namespace veldan;
using Item = FormulaDrawing::Item;

namespace {

// A single font and size for all the layout tests, so heights and positions from separate Build
// calls can be compared with one another.
QFont TestFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(16);
    return font;
}

// Returns the match numbered by occurrence, counted from 0 in the order of Items(), or nullptr.
// The && chain lowers the count just on a matching text: with occurrence 1, the first match reads
// 1 and leaves 0, so the second is returned. The pointer refers to an item of the drawing, so keep
// the drawing in a variable while using it.
const Item* FindText(const FormulaDrawing& drawing, const QString& text, int occurrence = 0) {
    for (const Item& item : drawing.Items())
        if (item.kind == Item::Kind::Text && item.text == text && occurrence-- == 0) return &item;
    return nullptr;
}

// Like FindText, this hands out pointers to the drawing's items, so the drawing has to outlive the
// list.
QList<const Item*> Lines(const FormulaDrawing& drawing) {
    QList<const Item*> lines;
    for (const Item& item : drawing.Items())
        if (item.kind == Item::Kind::Line) lines << &item;
    return lines;
}

QStringList Texts(const FormulaDrawing& drawing) {
    QStringList texts;
    for (const Item& item : drawing.Items())
        if (item.kind == Item::Kind::Text) texts << item.text;
    return texts;
}

// Height of the first stroked path (a parenthesis or radical).
qreal PathHeight(const FormulaDrawing& drawing) {
    // The order of Items() decides which path is measured when a formula has several. The result
    // is 0 when no path was drawn, so a check for more than 0 also proves that one exists.
    for (const Item& item : drawing.Items())
        if (item.kind == Item::Kind::Path) return item.path.boundingRect().height();
    return 0;
}

}  // namespace

class TestFormulaDrawing : public QObject {
    Q_OBJECT
private slots:
    void fractionsAreStackedOverABar();
    void powersAreRaisedAndSmaller();
    void parenthesesGrowWithTheirContent();
    void rootsAndAbsoluteValues();
    void productsShowADotOnlyBetweenNumbers();
    void everythingFitsTheDrawingsBounds();
    void formulaBoxPreview();
    void equationsFallBackToPlainText();
    void picturesOfDrawnFormulas();
};

void TestFormulaDrawing::fractionsAreStackedOverABar() {
    const FormulaDrawing drawing = FormulaDrawing::Build("(x+1)/(2y)", TestFont());
    QVERIFY(drawing.IsValid());
    // The written parentheses of numerator and denominator are dropped: the bar groups them.
    QCOMPARE(Texts(drawing), QStringList({"x", "+", "1", "2", "y"}));
    // The bar is the sole Line item here: a stray underline or a second bar would fail the count.
    const QList<const Item*> bars = Lines(drawing);
    QCOMPARE(bars.size(), 1);
    const QLineF bar = bars.first()->line;
    QCOMPARE(bar.y1(), bar.y2());
    // y grows downwards, so the numerator has the smaller y and the denominator the larger.
    QVERIFY(FindText(drawing, "x")->at.y() < bar.y1());
    QVERIFY(FindText(drawing, "2")->at.y() > bar.y1());
    // The bar spans the wider part and both parts are centred on it.
    const qreal numeratorLeft = FindText(drawing, "x")->at.x();
    QVERIFY(bar.x1() < numeratorLeft && bar.x1() < FindText(drawing, "2")->at.x());
    // Compares the gap left of "2" with the gap from the position of "y" to the bar's end. They
    // may differ by almost half the bar, so this catches a denominator pushed to one side, not a
    // small error in centring.
    QVERIFY(std::abs((FindText(drawing, "2")->at.x() - bar.x1()) - (bar.x2() - FindText(drawing, "y")->at.x())) <
            bar.length() / 2);
}

// The second term has no parentheses on purpose: x^y^2 must group from the right, as x^(y^2),
// which shows in the levels 0, 1 and 2 of its three parts.
void TestFormulaDrawing::powersAreRaisedAndSmaller() {
    const FormulaDrawing drawing = FormulaDrawing::Build("x^(2)+x^y^2", TestFont());
    QVERIFY(drawing.IsValid());
    QCOMPARE(Texts(drawing), QStringList({"x", "2", "+", "x", "y", "2"}));  // exponent parentheses dropped
    // Both searches take occurrence 0, so they find the "x" and "2" of the first term, x^(2). The
    // "2" above the "y" is occurrence 1.
    const Item* base = FindText(drawing, "x");
    const Item* exponent = FindText(drawing, "2");
    QCOMPARE(base->level, 0);
    QCOMPARE(exponent->level, 1);
    QVERIFY(exponent->at.y() < base->at.y());
    QVERIFY(exponent->at.x() > base->at.x());
    // A power of a power is raised again and smaller still.
    const Item* inner = FindText(drawing, "y");
    const Item* innermost = FindText(drawing, "2", 1);
    QCOMPARE(inner->level, 1);
    QCOMPARE(innermost->level, 2);
    QVERIFY(innermost->at.y() < inner->at.y());
    // Variables are set in italics and digits upright, whatever their level.
    QVERIFY(base->italic && !exponent->italic);
}

// The three formulas put one line, a fraction, and a fraction within a fraction between the outer
// parentheses, so their heights must rise in that order.
void TestFormulaDrawing::parenthesesGrowWithTheirContent() {
    const FormulaDrawing flat = FormulaDrawing::Build("(x+1)", TestFont());
    const FormulaDrawing tall = FormulaDrawing::Build("((x+1)/(x-1))", TestFont());
    const FormulaDrawing taller = FormulaDrawing::Build("((1/(1/x)))", TestFont());
    QVERIFY(flat.IsValid() && tall.IsValid() && taller.IsValid());
    // The factor 1.5 asks for real growth: a pixel or two from rounding would not pass.
    QVERIFY(PathHeight(tall) > PathHeight(flat) * 1.5);
    QVERIFY(PathHeight(taller) > PathHeight(tall));
    QVERIFY(tall.Size().height() > flat.Size().height());
}

void TestFormulaDrawing::rootsAndAbsoluteValues() {
    // The formula is written with an asterisk between the name and its parenthesis. It must still
    // be read as a root and not as a product of a variable called sqrt, so neither the name nor a
    // dot shows up among the texts.
    const FormulaDrawing root = FormulaDrawing::Build("sqrt*(x^2+1)", TestFont());
    QVERIFY(root.IsValid());
    QCOMPARE(Texts(root), QStringList({"x", "2", "+", "1"}));  // the radical replaces the name
    QVERIFY(PathHeight(root) > 0);
    const FormulaDrawing absolute = FormulaDrawing::Build("abs(x-3)", TestFont());
    // The typed hyphen is drawn as U+2212, the mathematical minus sign, so a search for "-" among
    // the drawn texts would find nothing.
    QCOMPARE(Texts(absolute), QStringList({"x", QString(QChar(0x2212)), "3"}));
    QCOMPARE(Lines(absolute).size(), 2);  // the two bars
    const FormulaDrawing named = FormulaDrawing::Build("sen(x)+log10(x)+pow(x+1,2)", TestFont());
    QVERIFY(named.IsValid());
    const Item* sen = FindText(named, "sen");
    // Function names stand upright, which sets them apart from italic variables. The null check
    // comes first so that a missing name fails the test instead of crashing it.
    QVERIFY(sen != nullptr && !sen->italic);
    QVERIFY(FindText(named, "10")->level == 1);  // the base of log10 as a subscript
    QVERIFY(FindText(named, "pow") == nullptr);  // pow is drawn as a power
}

// A dot is drawn where the factors would run together without it: 2*3 would read as 23, x*2 as x2
// and 2*-x as a subtraction. A number before a letter or a parenthesis needs none.
void TestFormulaDrawing::productsShowADotOnlyBetweenNumbers() {
    const QString dot(QChar(0x00B7));
    QVERIFY(!Texts(FormulaDrawing::Build("2*x*(x+1)", TestFont())).contains(dot));
    QVERIFY(Texts(FormulaDrawing::Build("2*3", TestFont())).contains(dot));
    QVERIFY(Texts(FormulaDrawing::Build("x*2", TestFont())).contains(dot));
    QVERIFY(Texts(FormulaDrawing::Build("2*-x", TestFont())).contains(dot));
    QVERIFY(!Texts(FormulaDrawing::Build("10x", TestFont())).contains(dot));
}

void TestFormulaDrawing::everythingFitsTheDrawingsBounds() {
    // The texts cover nested fractions, a root, signs, a negative exponent, bars and the empty
    // slots "( )/( )", which have to give a valid drawing too.
    for (const char* text : {"x^2-5x+6=0", "((x+1)/(x-1))^2", "sqrt*(1/(x^2+1))", "( )/( )", "-(-x)^(-1/2)",
                             "2pi*r^2", "abs(x)/abs(y)"}) {
        const FormulaDrawing drawing = FormulaDrawing::Build(text, TestFont());
        QVERIFY2(drawing.IsValid(), text);
        QFontMetricsF metrics(TestFont());
        // The drawing's own area widened by 1 on each side: for a width of 50 it runs from -1 to
        // 51.
        const QRectF bounds(QPointF(-1, -1), drawing.Size() + QSizeF(2, 2));
        for (const Item& item : drawing.Items()) {
            if (item.kind == Item::Kind::Text) {
                // Checks just the point where the text is placed, not how far its glyphs reach.
                QVERIFY2(bounds.contains(item.at), text);
            } else if (item.kind == Item::Kind::Line) {
                QVERIFY2(bounds.contains(item.line.p1()) && bounds.contains(item.line.p2()), text);
            } else {
                // Paths get 2 more on each side, 3 in all beyond the drawing's size.
                QVERIFY2(bounds.adjusted(-2, -2, 2, 2).contains(item.path.boundingRect()), text);
            }
        }
    }
}

void TestFormulaDrawing::formulaBoxPreview() {
    FormulaView view;
    view.resize(300, 80);
    view.SetBackground(QColor(0x20, 0x30, 0x40));
    view.SetFormulaFont(TestFont(), Qt::white);

    // The spaces around the formula must not matter. The parentheses are missing from the texts
    // because they are drawn as paths, and the implied products add no dot.
    view.ShowFormula(" 2x(x+1) ");
    QCOMPARE(view.Drawings().size(), std::size_t(1));
    QCOMPARE(Texts(view.Drawings().front()), QStringList({"2", "x", "x", "+", "1"}));
    QImage picture = view.Render();
    QVERIFY(picture.pixelColor(5, 5) == QColor(0x20, 0x30, 0x40));
    bool drawn = false;
    // The background's lightness is (0x40 + 0x20) / 2 = 48 and the formula is white, so a value
    // over 150 can come from the formula's strokes alone. Both loops stop at the first such pixel.
    for (int y = 10; y < 60 && !drawn; ++y)
        for (int x = 10; x < 150 && !drawn; ++x) drawn = picture.pixelColor(x, y).lightness() > 150;
    QVERIFY(drawn);

    // Texts the drawing cannot read leave only the background, as does an empty box.
    for (const char* text : {"2x+", "(x", "x$", ""}) {
        // On the first pass the view still holds the drawing of 2x(x+1), so an unreadable text has
        // to clear the old drawing, not just fail to add one.
        view.ShowFormula(text);
        QVERIFY2(view.Drawings().empty(), text);
        const QImage blank = view.Render();
        QCOMPARE(blank.pixelColor(40, 30), QColor(0x20, 0x30, 0x40));
    }
}

void TestFormulaDrawing::equationsFallBackToPlainText() {
    FormulaView view;
    view.resize(400, 100);
    view.SetFormulaFont(TestFont(), Qt::black);
    // The first two arguments are the equations and the third is the text to fall back on. An
    // empty second equation counts as absent, so there is one drawing, and the fallback stays
    // unused.
    view.ShowEquations("x^(2)-5*x+6=0", "", "x<sup>2</sup>-5x+6=0");
    QCOMPARE(view.Drawings().size(), std::size_t(1));
    QVERIFY(view.PlainText().isEmpty());

    view.ShowEquations("2*x+y=7", "x-y=2", "2x+y=7");
    QCOMPARE(view.Drawings().size(), std::size_t(2));

    // One unreadable equation is enough to drop both: x-y=2 could be drawn, but the view shows the
    // fallback text alone.
    view.ShowEquations("2*x+=7", "x-y=2", "2x+=7");
    QVERIFY(view.Drawings().empty());
    QCOMPARE(view.PlainText(), QString("2x+=7"));

    // Without a first equation nothing is drawn, even though the second one is readable.
    view.ShowEquations("", "x-y=2", "");
    QVERIFY(view.Drawings().empty());
    QVERIFY(view.PlainText().isEmpty());
}

void TestFormulaDrawing::picturesOfDrawnFormulas() {
    const char* formulas[] = {"x^(2)-5*x+6=0", "(x+1)/(x-1)+2*x^3", "sqrt*(b^2-4*a*c)", "((x+1)/(2*y))^2",
                              "pow(x,2)+abs(y-3)", "( )/( )"};
    // Each formula takes a row of 60: six give a height of 360, and the last panel runs from 310
    // to 360, right down to the lower edge.
    QImage sheet(420, 60 * int(std::size(formulas)), QImage::Format_RGB32);
    sheet.fill(QColor(0x4A, 0x4A, 0x4A));
    QPainter painter(&sheet);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(15);
    for (std::size_t i = 0; i < std::size(formulas); ++i) {
        const QRectF panel(10, 10 + 60.0 * i, 400, 50);
        painter.fillRect(panel, QColor(0x29, 0x29, 0x29));
        painter.setPen(QColor(0xB0, 0xB0, 0xB0));
        painter.setFont(QFont(QStringLiteral("Arial"), 8));
        painter.drawText(panel.adjusted(240, 4, -4, -4), Qt::AlignRight | Qt::AlignTop, formulas[i]);
        const FormulaDrawing drawing = FormulaDrawing::Build(formulas[i], font);
        QVERIFY2(drawing.IsValid(), formulas[i]);
        // Centres the drawing vertically in its panel: a height of 30 leaves (50 - 30) / 2 = 10
        // above it.
        drawing.Paint(painter, panel.topLeft() + QPointF(10, (panel.height() - drawing.Size().height()) / 2), Qt::white);
    }
    // The painter has to finish before the sheet is saved, so that the image is no longer being
    // painted on.
    painter.end();
    // The picture goes into the source tree, so a run of this test replaces the one the README
    // shows.
    const QString folder = QStringLiteral(VELDAN_SOURCE_DIR "/docs/screenshots");
    QDir().mkpath(folder);
    QVERIFY(sheet.save(folder + "/formulas.png"));
}

// Supplies main() with the application object that fonts and widgets need. The test class is
// declared in a .cpp file, so moc's output has to be included below it.
QTEST_MAIN(TestFormulaDrawing)
#include "tst_formula_drawing.moc"
