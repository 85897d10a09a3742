/*
 * Turns formula text into a list of positioned drawing items and paints them. Build parses the
 * text into a MathNode tree, and FormulaLayouter walks it recursively, giving back for each node a
 * Box measured from its own baseline. Parents join the boxes of their children by shifting copies
 * of the items, so no painter is needed until the end. Build then moves the finished items from
 * baseline to top-left coordinates, and Paint replays them. Layout and painting must derive their
 * fonts from LevelFont alike, or text would not fit its measured places.
 */
#include "items/numeric/FormulaDrawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <array>
#include <optional>

#include "items/numeric/MathExpression.h"

namespace veldan {
namespace {

using Kind = MathNode::Kind;
using Item = FormulaDrawing::Item;

constexpr int kLevels = 3;
// Each factor applies to the base font, not to the level before: a 20 pixel font gives 20, 14 and
// 11 pixels after rounding.
constexpr std::array<qreal, kLevels> kLevelScale = {1.0, 0.72, 0.56};

const QString kMinus(QChar(0x2212));
const QString kDot(QChar(0x00B7));
const QString kPi(QChar(0x03C0));

// A QFont holds either a point size or a pixel size and reports -1 for the other, so the one that
// is set gets scaled. The floor of 1 is there because a pixel size must be above zero.
QFont LevelFont(const QFont& base, int level, bool italic) {
    QFont font(base);
    const qreal scale = kLevelScale.at(static_cast<std::size_t>(level));
    if (base.pointSizeF() > 0) font.setPointSizeF(base.pointSizeF() * scale);
    else if (base.pixelSize() > 0) font.setPixelSize(std::max(1, qRound(base.pixelSize() * scale)));
    font.setItalic(italic);
    return font;
}

// A laid-out piece: its items are placed relative to its left end (x) and its baseline (y,
// downwards positive), so pieces are joined by moving their items.
struct Box {
    // ascent and descent are both distances from the baseline, up and down, while the y of the
    // items grows downwards.
    qreal width = 0;
    qreal ascent = 0;
    qreal descent = 0;
    std::vector<Item> items;

    // Merges shifted copies of the items and grows the height, but leaves width to the caller,
    // since a piece may overlap what is there. Raising a piece of ascent 10 by y = -5 makes the
    // ascent at least 15.
    void Place(const Box& other, qreal x, qreal y) {
        for (Item item : other.items) {
            const QPointF offset(x, y);
            item.at += offset;
            item.line.translate(offset);
            item.path.translate(offset);
            items.push_back(std::move(item));
        }
        ascent = std::max(ascent, other.ascent - y);
        descent = std::max(descent, other.descent + y);
    }
    // Puts `other` after what is there, on the same baseline, `gap` further right.
    void Append(const Box& other, qreal gap = 0) {
        // Place needs the old width, so width grows afterwards. With width 10, gap 2 and a piece 5
        // wide, the piece starts at 12 and the new width is 17.
        Place(other, width + gap, 0);
        width += gap + other.width;
    }
};

// The leftmost and rightmost atoms decide where a written product shows its dot.
const MathNode& Leftmost(const MathNode& node) {
    // Follows the first operand as long as it is drawn first, so pow(x, 2) yields x. Fractions,
    // groups, signs and other calls are answered as they are.
    switch (node.kind) {
    case Kind::Binary:
    case Kind::Power: return Leftmost(node.Child(0));
    case Kind::Call: return node.text == "pow" && !node.children.empty() ? Leftmost(node.Child(0)) : node;
    default: return node;
    }
}

// Takes the last child of a binary or sign node, which must therefore have children. A power is
// returned whole, so x^2 does not count as ending in a number.
const MathNode& Rightmost(const MathNode& node) {
    switch (node.kind) {
    case Kind::Binary:
    case Kind::Sign: return Rightmost(node.children.back().operator*());
    default: return node;
    }
}

// Used where a fraction bar, root, bars or raised position already shows the extent, making
// written parentheses needless. It removes one pair: ((x)) keeps the inner one.
const MathNode& WithoutGroup(const MathNode& node) { return node.kind == Kind::Group ? node.Child(0) : node; }

}  // namespace

// Turns a MathNode tree into boxes, one font size level at a time.
class FormulaLayouter {
public:
    // Fills every level and slant up front, because Metrics dereferences the optionals unchecked.
    explicit FormulaLayouter(const QFont& font) : font_(font) {
        for (int level = 0; level < kLevels; ++level) {
            metrics_[level][0].emplace(LevelFont(font, level, false));
            metrics_[level][1].emplace(LevelFont(font, level, true));
        }
    }

    // Children are laid at their parent's level; Power is what moves an exponent to a smaller one.
    // Empty operands get a visible slot, so a half-typed formula can still be drawn when the
    // parser yields such nodes.
    Box Lay(const MathNode& node, int level) {
        switch (node.kind) {
        case Kind::Number: return Text(QString::fromLatin1(node.text), level, false);
        case Kind::Letter: return Text(QString::fromLatin1(node.text), level, true);
        case Kind::Constant: return Text(kPi, level, false);
        case Kind::Empty: return Slot(level);
        case Kind::Group: return Parenthesised(Lay(node.Child(0), level), level);
        case Kind::Sign: {
            Box box = Text(node.op == '-' ? kMinus : QStringLiteral("+"), level, false);
            box.Append(Lay(node.Child(0), level), Em(level) * 0.04);
            return box;
        }
        case Kind::Binary: return Binary(node, level);
        case Kind::Fraction: return Fraction(node.Child(0), node.Child(1), level);
        // The base keeps its parentheses if it is a group, while the exponent loses one pair.
        case Kind::Power: return Power(Lay(node.Child(0), level), WithoutGroup(node.Child(1)), level);
        case Kind::Call: return Call(node, level);
        }
        return {};
    }

private:
    const QFontMetricsF& Metrics(int level, bool italic = false) const {
        return *metrics_[level][italic ? 1 : 0];
    }
    // The line height of the font, used as the unit for gaps and strokes, so they scale with the
    // level.
    qreal Em(int level) const { return Metrics(level).height(); }
    // Never thinner than one unit: a height of 20 gives 1.1, a height of 16 would give 0.88 and is
    // lifted to 1.
    qreal Rule(int level) const { return std::max<qreal>(1.0, Em(level) * 0.055); }
    // Height above the baseline at which fraction bars lie, about the middle of the lowercase
    // letters.
    qreal Axis(int level) const { return Metrics(level).xHeight() * 0.52; }
    // Stops at the last level, so nested exponents go 0, 1, 2, 2 and the index stays inside
    // kLevelScale and metrics_.
    static int Smaller(int level) { return std::min(level + 1, kLevels - 1); }

    Box Text(const QString& text, int level, bool italic) const {
        const QFontMetricsF& fm = Metrics(level, italic);
        Box box;
        // Slanted letters lean beyond their advance, so italics get a little extra room before the
        // next piece.
        box.width = fm.horizontalAdvance(text) + (italic ? Em(level) * 0.04 : 0.0);
        // Tighter than the font's line: digits and capitals reach the cap height.
        box.ascent = fm.capHeight() + Em(level) * 0.1;
        box.descent = fm.descent() * 0.8;
        Item item;
        item.kind = Item::Kind::Text;
        item.text = text;
        item.level = level;
        item.italic = italic;
        item.at = QPointF(0, 0);
        box.items.push_back(std::move(item));
        return box;
    }

    Box Slot(int level) const {
        const qreal em = Em(level);
        const qreal height = Metrics(level).capHeight();
        Box box;
        // The outline's 0.39 plus 0.08 of space on each side makes the 0.55.
        box.width = em * 0.55;
        box.ascent = height + em * 0.1;
        box.descent = em * 0.05;
        Item item;
        item.kind = Item::Kind::Path;
        item.path.addRect(QRectF(em * 0.08, -height, em * 0.39, height));
        item.width = std::max<qreal>(0.6, Rule(level) * 0.6);
        box.items.push_back(std::move(item));
        return box;
    }

    // The box has no width, ascent or descent; callers set these themselves after placing it.
    // Stroke works the same way.
    Box Line(QLineF line, int level) const {
        Box box;
        Item item;
        item.kind = Item::Kind::Line;
        item.line = line;
        item.width = Rule(level);
        box.items.push_back(std::move(item));
        return box;
    }

    Box Stroke(QPainterPath path, int level) const {
        Box box;
        Item item;
        item.kind = Item::Kind::Path;
        item.path = std::move(path);
        item.width = Rule(level);
        box.items.push_back(std::move(item));
        return box;
    }

    // Parentheses drawn as curves that span the content, so they grow with it.
    Box Parenthesised(const Box& content, int level) const {
        const qreal em = Em(level);
        // Short content still gets parentheses somewhat taller than a capital letter.
        const qreal top = -std::max(content.ascent + em * 0.04, Metrics(level).capHeight() + em * 0.16);
        const qreal bottom = std::max(content.descent + em * 0.04, em * 0.2);
        const qreal height = bottom - top;
        // Taller parentheses bend more, up to 0.28 em. At em 20 and height 24 the bow is 3.2 + 1.2
        // = 4.4; the cap of 5.6 is reached at height 48.
        const qreal bow = std::min(em * 0.28, em * 0.16 + height * 0.05);
        const qreal side = bow + em * 0.08;

        QPainterPath open;
        open.moveTo(side - em * 0.04, top);
        open.cubicTo(side - em * 0.04 - bow, top + height * 0.3, side - em * 0.04 - bow, bottom - height * 0.3,
                     side - em * 0.04, bottom);
        QPainterPath close;
        close.moveTo(em * 0.04, top);
        close.cubicTo(em * 0.04 + bow, top + height * 0.3, em * 0.04 + bow, bottom - height * 0.3, em * 0.04,
                      bottom);

        Box box;
        box.Append(Stroke(open, level));
        // The stroke added no width, so the room for the opening curve is reserved here, before
        // the content is appended.
        box.width = side;
        box.Append(content);
        const qreal closeAt = box.width;
        box.Place(Stroke(close, level), closeAt, 0);
        box.width = closeAt + side;
        box.ascent = std::max(box.ascent, -top);
        box.descent = std::max(box.descent, bottom);
        return box;
    }

    Box Bars(const Box& content, int level) const {
        const qreal em = Em(level);
        // Unlike parentheses, the bars have no minimum height and simply follow the content.
        const qreal top = -(content.ascent + em * 0.04);
        const qreal bottom = content.descent + em * 0.04;
        const qreal side = em * 0.14;
        Box box;
        box.Place(Line(QLineF(side * 0.5, top, side * 0.5, bottom), level), 0, 0);
        box.width = side;
        box.Append(content, em * 0.04);
        box.Place(Line(QLineF(em * 0.04 + side * 0.5, top, em * 0.04 + side * 0.5, bottom), level), box.width, 0);
        box.width += em * 0.04 + side;
        box.ascent = std::max(box.ascent, -top);
        box.descent = std::max(box.descent, bottom);
        return box;
    }

    Box Binary(const MathNode& node, int level) {
        const qreal em = Em(level);
        Box box = Lay(node.Child(0), level);
        const Box right = Lay(node.Child(1), level);
        switch (node.op) {
        case '*':
            // The gaps widen as the operator binds more loosely: 0.05 or 0.1 em for products, 0.2
            // for sums, 0.28 for relations.
            if (NeedsDot(node)) {
                box.Append(Text(kDot, level, false), em * 0.1);
                box.Append(right, em * 0.1);
            } else {
                box.Append(right, em * 0.05);
            }
            return box;
        case '+':
        case '-':
            box.Append(Text(node.op == '-' ? kMinus : QStringLiteral("+"), level, false), em * 0.2);
            box.Append(right, em * 0.2);
            return box;
        default:  // relations
            box.Append(Text(QString(QChar(node.op)), level, false), em * 0.28);
            box.Append(right, em * 0.28);
            return box;
        }
    }

    // Juxtaposition would join two numbers ("2·3", "x·2") or hide a sign ("2·−3"); elsewhere a
    // product is written as juxtaposition, as in print.
    static bool NeedsDot(const MathNode& product) {
        // Looks through nested products and powers, so x*2^3 gets its dot from the 2.
        const MathNode& right = Leftmost(product.Child(1));
        if (right.kind == Kind::Number || right.kind == Kind::Sign) return true;
        // A number directly before a fraction would read as a mixed number; a letter there needs
        // no dot.
        return right.kind == Kind::Fraction && Rightmost(product.Child(0)).kind == Kind::Number;
    }

    // Both parts keep the level of the fraction; only their positions change.
    Box Fraction(const MathNode& numeratorNode, const MathNode& denominatorNode, int level) {
        const qreal em = Em(level);
        const Box numerator = Lay(WithoutGroup(numeratorNode), level);
        const Box denominator = Lay(WithoutGroup(denominatorNode), level);
        const qreal rule = Rule(level);
        const qreal gap = em * 0.1;
        const qreal pad = em * 0.08;
        const qreal margin = em * 0.06;
        const qreal barWidth = std::max(numerator.width, denominator.width) + 2 * pad;
        const qreal axis = Axis(level);

        Box box;
        box.Place(Line(QLineF(margin, -axis, margin + barWidth, -axis), level), 0, 0);
        // Centres the narrower part. At em 20 with parts 10 and 30 wide, the bar is 33.2 and the
        // numerator starts at 1.2 + 11.6 = 12.8. Vertically, its descent ends one gap above the
        // bar's upper edge; the denominator's ascent starts one gap below the lower edge.
        box.Place(numerator, margin + (barWidth - numerator.width) / 2,
                  -axis - rule / 2 - gap - numerator.descent);
        box.Place(denominator, margin + (barWidth - denominator.width) / 2,
                  -axis + rule / 2 + gap + denominator.ascent);
        box.width = barWidth + 2 * margin;
        return box;
    }

    Box Power(Box base, const MathNode& exponentNode, int level) {
        const Box exponent = Lay(exponentNode, Smaller(level));
        // Ties the exponent to the top of a tall base, but never lower than 0.85 of the x-height.
        // Base ascent 30 and exponent ascent 10 give a raise of 24.5, so the exponent tops out at
        // 34.5.
        const qreal raise = std::max(Metrics(level).xHeight() * 0.85, base.ascent - exponent.ascent * 0.55);
        base.Place(exponent, base.width + Em(level) * 0.03, -raise);
        base.width += Em(level) * 0.03 + exponent.width;
        return base;
    }

    Box Call(const MathNode& node, int level) {
        const qreal em = Em(level);
        const std::size_t arguments = node.children.size();
        // The special forms need their exact argument count; with another count the call falls
        // through to the plain name and argument list.
        if (node.text == "sqrt" && arguments == 1) return Radical(Lay(WithoutGroup(node.Child(0)), level), level);
        if (node.text == "abs" && arguments == 1) return Bars(Lay(WithoutGroup(node.Child(0)), level), level);
        if (node.text == "pow" && arguments == 2) {
            const MathNode& baseNode = node.Child(0);
            Box base = Lay(baseNode, level);
            switch (baseNode.kind) {
            case Kind::Number: case Kind::Letter: case Kind::Constant: case Kind::Empty: case Kind::Group:
            case Kind::Call:
                break;
            default:
                // Sums, signs, fractions and powers need parentheses as a base: pow(-x, 2) without
                // them would read as the negative of a square.
                base = Parenthesised(base, level);
            }
            return Power(std::move(base), WithoutGroup(node.Child(1)), level);
        }

        Box box;
        if (node.text == "log10") {
            box = Text(QStringLiteral("log"), level, false);
            const Box ten = Text(QStringLiteral("10"), Smaller(level), false);
            // A positive y lowers the 10 below the baseline as a subscript; the width is added by
            // hand because Place does not change it.
            box.Place(ten, box.width, Metrics(level).xHeight() * 0.45);
            box.width += ten.width;
        } else {
            box = Text(QString::fromLatin1(node.text), level, false);
        }
        if (arguments == 0) return box;

        Box inside;
        for (std::size_t i = 0; i < arguments; ++i) {
            if (i > 0) inside.Append(Text(QStringLiteral(","), level, false));
            inside.Append(Lay(node.Child(i), level), i > 0 ? em * 0.12 : 0.0);
        }
        box.Append(Parenthesised(inside, level), em * 0.04);
        return box;
    }

    Box Radical(const Box& content, int level) const {
        const qreal em = Em(level);
        const qreal rule = Rule(level);
        const qreal gap = em * 0.1;
        // The overbar clears the content by a gap, and low content is treated as capital height,
        // so roots of small letters do not shrink.
        const qreal top = -(std::max(content.ascent, Metrics(level).capHeight()) + gap + rule / 2);
        const qreal bottom = content.descent + rule / 2;
        // The hook widens slowly with the height: em 20 and height 30 give 10 + 1.5 = 11.5.
        const qreal sign = em * 0.5 + (bottom - top) * 0.05;
        const qreal mid = bottom - (bottom - top) * 0.42;

        QPainterPath path;
        // One continuous path, so the corners are joined: a short tick, down to the foot, up to
        // the top, then along the overbar to just past the content.
        path.moveTo(0, mid);
        path.lineTo(sign * 0.22, mid - em * 0.06);
        path.lineTo(sign * 0.55, bottom);
        path.lineTo(sign, top);
        path.lineTo(sign + em * 0.06 + content.width + em * 0.08, top);

        Box box = Stroke(path, level);
        box.Place(content, sign + em * 0.06, 0);
        box.width = sign + em * 0.06 + content.width + em * 0.12;
        // Adds half the stroke, since the path runs along the middle of the line.
        box.ascent = std::max(box.ascent, -top + rule / 2);
        box.descent = std::max(box.descent, bottom + rule / 2);
        return box;
    }

    QFont font_;
    std::optional<QFontMetricsF> metrics_[kLevels][2];
};

FormulaDrawing FormulaDrawing::Build(const QByteArray& text, const QFont& font) {
    FormulaDrawing drawing;
    const std::unique_ptr<MathNode> tree = ParseMathText(text);
    // Text that does not parse returns the drawing untouched; Paint draws nothing unless valid_ is
    // true.
    if (!tree) return drawing;
    FormulaLayouter layouter(font);
    const Box box = layouter.Lay(*tree, 0);
    drawing.valid_ = true;
    drawing.font_ = font;
    drawing.size_ = QSizeF(box.width, box.ascent + box.descent);
    drawing.baseline_ = box.ascent;
    drawing.items_ = box.items;
    // Moves the origin from the baseline to the top edge. With ascent 12 and descent 4 the height
    // is 16 and the baseline lies at 12.
    for (Item& item : drawing.items_) {
        const QPointF down(0, box.ascent);
        item.at += down;
        item.line.translate(down);
        item.path.translate(down);
    }
    return drawing;
}

void FormulaDrawing::Paint(QPainter& painter, const QPointF& topLeft, const QColor& color) const {
    if (!valid_) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(topLeft);
    std::array<std::array<QFont, 2>, kLevels> fonts;
    for (int level = 0; level < kLevels; ++level)
        for (int italic = 0; italic < 2; ++italic) fonts[level][italic] = LevelFont(font_, level, italic == 1);
    // Paths are outlines; a brush left set by the caller would fill parentheses and slots.
    painter.setBrush(Qt::NoBrush);
    for (const Item& item : items_) {
        switch (item.kind) {
        case Item::Kind::Text:
            painter.setPen(color);
            painter.setFont(fonts[item.level][item.italic ? 1 : 0]);
            // Draws from the left end of the baseline, which is what item.at holds.
            painter.drawText(item.at, item.text);
            break;
        case Item::Kind::Line:
            // Flat caps end the line exactly at its laid-out points, so a fraction bar does not
            // eat into its margins.
            painter.setPen(QPen(color, item.width, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(item.line);
            break;
        case Item::Kind::Path:
            painter.setPen(QPen(color, item.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPath(item.path);
            break;
        }
    }
    painter.restore();
}

}  // namespace veldan
