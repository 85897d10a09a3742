/*
 * Turns the text of a formula into a tree of MathNode, or into null when any part of it cannot be
 * read. The parser has one method per level of binding, from relations over sums, products, signs
 * and powers down to numbers, names and parentheses, and each calls the next tighter one. All of
 * them move the shared position pos_ forward and hand finished subtrees up by unique_ptr. The text
 * is accepted only if the whole of it is used up.
 */
#include "items/numeric/MathExpression.h"

#include <array>

namespace veldan {
namespace {

// Chains such as "x+x+x" or a run of letters deepen the tree in loops, outside the recursion
// count, so this limit is what bounds them: 1000 letters give 999 nested products.
constexpr qsizetype kMaxTextLength = 1000;
constexpr int kMaxParenthesesDepth = 40;
// Signs and powers nest without parentheses ("----x", "x^x^x^..."); bound the recursion too.
constexpr int kMaxRecursion = 200;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::unique_ptr<MathNode> MakeNode(MathNode::Kind kind, QByteArray text = {}) {
    auto node = std::make_unique<MathNode>();
    node->kind = kind;
    node->text = std::move(text);
    return node;
}

std::unique_ptr<MathNode> MakeBinary(MathNode::Kind kind, char op, std::unique_ptr<MathNode> left,
                                     std::unique_ptr<MathNode> right) {
    auto node = MakeNode(kind);
    node->op = op;
    node->children.push_back(std::move(left));
    node->children.push_back(std::move(right));
    return node;
}

// Recursive descent over the text; every Parse* returns null on the first fault and the fault
// travels up unchanged.
class Parser {
public:
    explicit Parser(const QByteArray& text) : text_(text) {}

    // The position check refuses leftovers: "x)" parses x and stops at the parenthesis, which
    // makes the whole text invalid.
    std::unique_ptr<MathNode> ParseAll() {
        auto node = ParseRelation();
        SkipSpaces();
        if (!node || pos_ != text_.size()) return nullptr;
        return node;
    }

private:
    // Counts a level for as long as the calling method runs, so that each early return gives it
    // back.
    struct DepthGuard {
        explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
        ~DepthGuard() { --depth_; }
        int& depth_;
    };

    void SkipSpaces() {
        while (pos_ < text_.size() && text_.at(pos_) == ' ') ++pos_;
    }
    // Moves pos_ past spaces as a side effect. Callers rely on this when they read
    // text_.at(pos_++) right after a successful Peek. The end of the text reads as '\0', which
    // matches no operator or operand.
    char Peek() {
        SkipSpaces();
        return pos_ < text_.size() ? text_.at(pos_) : '\0';
    }
    bool StartsOperand() {
        const char c = Peek();
        return IsDigit(c) || IsLetter(c) || c == '.' || c == '(';
    }

    bool StartsNumber() {
        const char c = Peek();
        return IsDigit(c) || c == '.';
    }
    // Two numbers side by side ("2 3", "2..3") are no product anyone writes.
    static bool EndsWithNumber(const MathNode& node) {
        // Follows the last child down to what was written last: "x^2" and "-2" end with a number,
        // "2x" does not. A group counts as closed, so "(2)3" is still a product. The kinds
        // followed here are built with children, so back() has an element.
        switch (node.kind) {
        case MathNode::Kind::Number: return true;
        case MathNode::Kind::Binary:
        case MathNode::Kind::Sign:
        case MathNode::Kind::Power:
        case MathNode::Kind::Fraction: return EndsWithNumber(*node.children.back());
        default: return false;
        }
    }

    std::unique_ptr<MathNode> ParseRelation() {
        auto left = ParseSum();
        while (left && (Peek() == '=' || Peek() == '<' || Peek() == '>')) {
            const char op = text_.at(pos_++);
            auto right = ParseSum();
            if (!right) return nullptr;
            left = MakeBinary(MathNode::Kind::Binary, op, std::move(left), std::move(right));
        }
        return left;
    }

    // The loop groups from the left: "a-b-c" becomes (a-b)-c. ParseRelation and ParseProduct work
    // the same way.
    std::unique_ptr<MathNode> ParseSum() {
        auto left = ParseProduct();
        while (left && (Peek() == '+' || Peek() == '-')) {
            const char op = text_.at(pos_++);
            auto right = ParseProduct();
            if (!right) return nullptr;
            left = MakeBinary(MathNode::Kind::Binary, op, std::move(left), std::move(right));
        }
        return left;
    }

    std::unique_ptr<MathNode> ParseProduct() {
        auto left = ParseSigned();
        while (left) {
            const char c = Peek();
            if (c == '*' || c == '/') {
                ++pos_;
                auto right = ParseSigned();
                if (!right) return nullptr;
                left = c == '*' ? MakeBinary(MathNode::Kind::Binary, '*', std::move(left), std::move(right))
                                : MakeBinary(MathNode::Kind::Fraction, '/', std::move(left), std::move(right));
            } else if (StartsOperand() && !(StartsNumber() && EndsWithNumber(*left))) {
                // Reached without a sign, since "+" and "-" do not start an operand here: "x -2"
                // stays a difference. An implied product binds like a written one, so "1/2x" is
                // the fraction 1/2 times x, and "2x^3" is 2 times x^3.
                auto right = ParsePower();
                if (!right) return nullptr;
                left = MakeBinary(MathNode::Kind::Binary, '*', std::move(left), std::move(right));
                left->implicit = true;
            } else {
                break;
            }
        }
        return left;
    }

    // A sign takes the whole power after it, so "-x^2" is the sign of x^2. Each sign costs one
    // level of recursion.
    std::unique_ptr<MathNode> ParseSigned() {
        DepthGuard guard(recursion_);
        if (recursion_ > kMaxRecursion) return nullptr;
        const char c = Peek();
        if (c == '-' || c == '+') {
            ++pos_;
            auto operand = ParseSigned();
            if (!operand) return nullptr;
            auto node = MakeNode(MathNode::Kind::Sign);
            node->op = c;
            node->children.push_back(std::move(operand));
            return node;
        }
        return ParsePower();
    }

    // The exponent is read through ParseSigned, which allows "x^-2" and groups from the right:
    // "x^y^2" is x^(y^2). Each further exponent costs two levels, one here and one in ParseSigned,
    // so 99 nested exponents fit into the limit of 200.
    std::unique_ptr<MathNode> ParsePower() {
        DepthGuard guard(recursion_);
        if (recursion_ > kMaxRecursion) return nullptr;
        auto base = ParsePrimary();
        if (!base || Peek() != '^') return base;
        ++pos_;
        auto exponent = ParseSigned();
        if (!exponent) return nullptr;
        return MakeBinary(MathNode::Kind::Power, '^', std::move(base), std::move(exponent));
    }

    std::unique_ptr<MathNode> ParsePrimary() {
        const char c = Peek();
        if (IsDigit(c) || c == '.') return ParseNumber();
        if (IsLetter(c)) return ParseName();
        if (c == '(') {
            auto inner = ParseParenthesised();
            if (!inner) return nullptr;
            // An empty pair of parentheses is returned as the Empty node itself, without a Group
            // around it.
            if (inner->kind == MathNode::Kind::Empty) return inner;
            auto group = MakeNode(MathNode::Kind::Group);
            group->children.push_back(std::move(inner));
            return group;
        }
        return nullptr;
    }

    // Accepts "3", "3.", ".5" and "3.5", but not a lone point. A second point ends the number, so
    // "2..3" reads as "2." and ".3", which ParseProduct refuses to join.
    std::unique_ptr<MathNode> ParseNumber() {
        const qsizetype start = pos_;
        while (pos_ < text_.size() && IsDigit(text_.at(pos_))) ++pos_;
        if (pos_ < text_.size() && text_.at(pos_) == '.') {
            ++pos_;
            while (pos_ < text_.size() && IsDigit(text_.at(pos_))) ++pos_;
        }
        const QByteArray digits = text_.mid(start, pos_ - start);
        if (digits == ".") return nullptr;
        return MakeNode(MathNode::Kind::Number, digits);
    }

    // "(" relation ")" or "( )"; the parentheses are consumed, the content returned.
    std::unique_ptr<MathNode> ParseParenthesised() {
        ++pos_;  // "("
        // The count is not lowered on the failing returns; that does no harm, because a null gives
        // up the whole parse.
        if (++parentheses_ > kMaxParenthesesDepth) return nullptr;
        std::unique_ptr<MathNode> inner;
        if (Peek() == ')') inner = MakeNode(MathNode::Kind::Empty);
        else inner = ParseRelation();
        if (!inner || Peek() != ')') return nullptr;
        ++pos_;
        --parentheses_;
        return inner;
    }

    std::unique_ptr<MathNode> ParseName() {
        const qsizetype start = pos_;
        while (pos_ < text_.size() && IsLetter(text_.at(pos_))) ++pos_;
        // The whole run of letters is taken as one name, so "xsin(x)" does not find the function
        // and becomes a product of x, s, i, n and the group. Lower case serves the lookup only.
        QByteArray name = text_.mid(start, pos_ - start).toLower();
        // Digits are not part of a run of letters, so the 10 has to be looked for separately.
        if (name == "log" && text_.mid(pos_, 2) == "10") {
            name = "log10";
            pos_ += 2;
        }
        if (IsKnownFunction(name)) return ParseCall(name);
        if (name == "log10") {  // "log" followed by the number 10, as a product
            pos_ -= 2;
            name = "log";
        }
        if (name == "pi") return MakeNode(MathNode::Kind::Constant, name);
        // A run of letters is a product of single letters ("xy" is x times y).
        const QByteArray written = text_.mid(start, name.size());
        // Letters keep the case they were typed in. "xyz" becomes (x*y)*z, with both products
        // marked as implied.
        auto node = MakeNode(MathNode::Kind::Letter, written.left(1));
        for (qsizetype i = 1; i < written.size(); ++i) {
            node = MakeBinary(MathNode::Kind::Binary, '*', std::move(node),
                              MakeNode(MathNode::Kind::Letter, written.mid(i, 1)));
            node->implicit = true;
        }
        return node;
    }

    // A function name, then its arguments in parentheses (also after a "*" that the implicit
    // product rewrite put there). Without parentheses the name stands alone.
    std::unique_ptr<MathNode> ParseCall(const QByteArray& name) {
        auto call = MakeNode(MathNode::Kind::Call, name);
        // Remembered so that "sin*x" can be undone: with no parenthesis after the "*", the
        // position goes back and ParseProduct reads the "*" as an ordinary product.
        const qsizetype afterName = pos_;
        if (Peek() == '*') {
            ++pos_;
            if (Peek() != '(') {
                pos_ = afterName;
                return call;
            }
        }
        if (Peek() != '(') return call;
        ++pos_;
        if (++parentheses_ > kMaxParenthesesDepth) return nullptr;
        if (Peek() == ')') {
            // "sqrt()" gets one Empty child, which keeps it distinct from a name without
            // parentheses, which has no children.
            call->children.push_back(MakeNode(MathNode::Kind::Empty));
        } else {
            for (;;) {
                auto argument = ParseRelation();
                if (!argument) return nullptr;
                call->children.push_back(std::move(argument));
                // A comma must be followed by another argument: "pow(x,)" fails in the next
                // ParseRelation. The number of arguments is not compared with the function.
                if (Peek() != ',') break;
                ++pos_;
            }
        }
        if (Peek() != ')') return nullptr;
        ++pos_;
        --parentheses_;
        return call;
    }

    // Only a reference, so the text must outlive the parser; ParseMathText uses the parser within
    // a single expression.
    const QByteArray& text_;
    qsizetype pos_ = 0;
    int parentheses_ = 0;
    int recursion_ = 0;
};

}  // namespace

// The comparison is exact, so the name has to arrive in lower case, as ParseName passes it.
bool IsKnownFunction(const QByteArray& lowerName) {
    static constexpr std::array<const char*, 14> kNames = {"sqrt", "abs", "exp",  "ln",   "log",  "log10", "sin",
                                                           "sen",  "cos", "tan",  "asin", "acos", "atan",  "pow"};
    for (const char* name : kNames)
        if (lowerName == name) return true;
    return false;
}

std::unique_ptr<MathNode> ParseMathText(const QByteArray& text) {
    if (text.isEmpty() || text.size() > kMaxTextLength) return nullptr;
    return Parser(text).ParseAll();
}

}  // namespace veldan
