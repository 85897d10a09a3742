// What a formula box does to the candidate's text: the implicit-product rewrite, the evaluator
// syntax, the operator buttons, and how the drawing reads a formula.
#include <gtest/gtest.h>

#include "items/numeric/FormulaEvaluator.h"
#include "items/numeric/FormulaSyntax.h"
#include "items/numeric/MathExpression.h"

using namespace veldan;

namespace {

// Takes a candidate's formula through the text steps around the evaluator: implied products get a
// *, names become the evaluator's variable letters, and operator buttons change both text and
// caret. Results are compared byte for byte, and one rewritten formula is also evaluated to show
// that the two sides fit together. ParseMathText reads formulas into a tree for drawing, and Shape
// turns that tree back into bracketed text so that precedence and grouping can be compared as
// strings.
TEST(ImplicitProduct, InsertsTheProductsThatAreImplied) {
    // The name pow keeps its bracket in any mix of case, while shorter tails do not: ow(2) becomes
    // ow*(2). Letter runs are not all split: abs turns into a*b*s, but sqrt and qx stay whole.
    // Blanks vanish, and between two factors they become a product, as in "x 2".
    const std::pair<const char*, const char*> cases[] = {
        {"2x(x+1)", "2*x*(x+1)"}, {"pow(x,2)", "pow(x,2)"},   {"POW(X,2)", "POW(X,2)"},
        {"PoW(x,2)", "PoW(x,2)"}, {"3xy", "3*x*y"},           {"(x+1)(x-1)", "(x+1)*(x-1)"},
        {"x 2", "x*2"},           {" 2 x + y ", "2*x+y"},     {"w(2)", "w*(2)"},
        {"ow(2)", "ow*(2)"},      {"aw(2)", "aw*(2)"},        {"2(3)", "2*(3)"},
        {"x(2)", "x*(2)"},        {"((x))", "((x))"},         {"x^(2)", "x^(2)"},
        {"x/(2)", "x/(2)"},       {"-(x)", "-(x)"},           {"x2", "x*2"},
        {")2", ")*2"},             {"(x)2", "(x)*2"},          {"(x)y", "(x)*y"},
        {"2.5x", "2.5*x"},        {"abs(x)", "a*b*s*(x)"},    {"sqrt(x)", "sqrt*(x)"},
        {"qx", "qx"},             {"ZtSnCb", "Z*t*S*n*C*b"},  {"", ""},
        {"   ", ""},              {"\t2x\r\n", "2*x"},        {"x", "x"},
    };
    for (const auto& [text, expected] : cases) {
        const QByteArray once = ImplicitProduct(text);
        EXPECT_EQ(once, QByteArray(expected)) << text;
        // The rewrite must leave its own output alone: 2x gives 2*x, and the * now between the
        // factors means no second one goes in.
        EXPECT_EQ(ImplicitProduct(once), once) << "second rewrite of " << text;
    }
}

TEST(ToEvaluatorSyntax, RenamesVariablesAndRewritesPow) {
    // A pow call opens two brackets and its comma becomes ")^", so the base is grouped and the
    // closing bracket of the call ends the whole power.
    EXPECT_EQ(ToEvaluatorSyntax("POW(X,2)", FormulaVariables::XY), "((A)^2)");
    EXPECT_EQ(ToEvaluatorSyntax("pow(x,2)+y", FormulaVariables::XY), "((A)^2)+B");
    // With XY an n is merely put in upper case and so reads the fourteenth value. With XYN, as the
    // next line shows, n and x both become A and share the first value.
    EXPECT_EQ(ToEvaluatorSyntax("2*n+x", FormulaVariables::XY), "2*N+A");
    EXPECT_EQ(ToEvaluatorSyntax("2*n+x", FormulaVariables::XYN), "2*A+A");
    // Names are not spared: the items never could use exp or sin in a formula box.
    EXPECT_EQ(ToEvaluatorSyntax("exp(x)", FormulaVariables::XY), "EAP(A)");
    EXPECT_EQ(ToEvaluatorSyntax("sin(x)", FormulaVariables::XYN), "SIA(A)");
    // The exponent of a pow is not grouped: pow(x+1,y-4) reads (x+1)^y-4.
    EXPECT_EQ(ToEvaluatorSyntax("pow(x+1,y-4)", FormulaVariables::XY), "((A+1)^B-4)");
    // A is 3 and B is 6, so ((A+1)^B) is 4^6 = 4096; the 9 is not used.
    EXPECT_EQ(EvaluateFormula(ToEvaluatorSyntax("pow(x+1,y)", FormulaVariables::XY), "3,6,9"), "4096");
}

TEST(OperatorButtons, WrapTheSelectionOrAppend) {
    struct Case {
        OperatorButton button;
        int start, length;
        const char* text;
        int caret;
    };
    const QByteArray box = "2x+y";
    // With nothing selected the operator goes to the end whatever the start is: Subtract at 2
    // still gives "2x+y-". With a selection, the selected part is bracketed and the operator
    // follows it. The caret lands where typing goes on: for Divide over "2x" it is 6, just inside
    // the empty denominator of "(2x)/( )+y", and without a selection it is 5, inside the empty
    // numerator.
    const Case cases[] = {
        {OperatorButton::Multiply, 4, 0, "2x+y*", 5},     {OperatorButton::Add, 0, 0, "2x+y+", 5},
        {OperatorButton::Subtract, 2, 0, "2x+y-", 5},     {OperatorButton::Group, 4, 0, "2x+y( )", 7},
        {OperatorButton::Divide, 4, 0, "2x+y( )/( )", 5}, {OperatorButton::Power, 1, 0, "2x+y^", 5},
        {OperatorButton::Multiply, 0, 2, "(2x)*+y", 7},   {OperatorButton::Add, 0, 2, "(2x)++y", 7},
        {OperatorButton::Subtract, 3, 1, "2x+(y)-", 7},   {OperatorButton::Group, 0, 4, "(2x+y)", 6},
        {OperatorButton::Divide, 0, 2, "(2x)/( )+y", 6},  {OperatorButton::Power, 3, 1, "2x+(y)^", 7},
        // Selections reaching outside the text are clamped to it.
        {OperatorButton::Group, 3, 10, "2x+(y)", 6},      {OperatorButton::Power, -5, 0, "2x+y^", 5},
    };
    for (const Case& c : cases) {
        const OperatorEdit edit = ApplyOperatorButton(box, c.start, c.length, c.button);
        EXPECT_EQ(edit.text, QByteArray(c.text)) << int(c.button) << " at " << c.start << "+" << c.length;
        EXPECT_EQ(edit.caret, c.caret) << c.text;
    }
    // The appended "( )/( )" starts at 0 here, so the caret inside its first bracket is 1.
    EXPECT_EQ(ApplyOperatorButton("", 0, 0, OperatorButton::Divide).caret, 1);
}

// The drawing's reading of a formula, written back in a bracketed form that shows the tree.
QByteArray Shape(const MathNode& node) {
    using Kind = MathNode::Kind;
    switch (node.kind) {
    case Kind::Number:
    case Kind::Letter:
    case Kind::Constant: return node.text;
    case Kind::Empty: return "[]";
    case Kind::Group: return "(" + Shape(node.Child(0)) + ")";
    case Kind::Sign: return QByteArray(1, node.op) + Shape(node.Child(0));
    case Kind::Binary:
        // A product that was only implied prints as a space and a written one as its sign, so 2x
        // gives {2 x} and 2*x gives {2*x}.
        return "{" + Shape(node.Child(0)) + (node.implicit ? QByteArray(" ") : QByteArray(1, node.op)) +
               Shape(node.Child(1)) + "}";
    case Kind::Fraction: return "{" + Shape(node.Child(0)) + " over " + Shape(node.Child(1)) + "}";
    case Kind::Power: return "{" + Shape(node.Child(0)) + "^" + Shape(node.Child(1)) + "}";
    // No argument and an empty argument look different: log10 alone prints log10[], while sqrt()
    // has one Empty child and prints sqrt[[]].
    case Kind::Call: {
        QByteArray text = node.text + "[";
        for (std::size_t i = 0; i < node.children.size(); ++i) text += (i ? "," : "") + Shape(node.Child(i));
        return text + "]";
    }
    }
    // Reached only for a kind that no case lists; it keeps the function from ending without a
    // value.
    return {};
}

TEST(MathExpression, ReadsFormulasWithTheUsualPrecedence) {
    // Sums, products and fractions group from the left and powers from the right, and = binds
    // loosest, so an equation is one Binary node at the top. A sign covers the power after it:
    // -x^2 is -{x^2}. The form sqrt*(x+1), which ImplicitProduct writes for sqrt(x+1), still reads
    // as a call, and the call takes over the brackets instead of holding a Group.
    const std::pair<const char*, const char*> cases[] = {
        {"1+2*3", "{1+{2*3}}"},
        {"a-b-c", "{{a-b}-c}"},
        {"a/b/c", "{{a over b} over c}"},
        {"2^3^2", "{2^{3^2}}"},
        {"-x^2", "-{x^2}"},
        {"x^-1", "{x^-1}"},
        {"2*-3", "{2*-3}"},
        {"2x^2+3x-5=0", "{{{{2 {x^2}}+{3 x}}-5}=0}"},
        {"10x", "{10 x}"},
        {"xy", "{x y}"},
        {"(x+1)(x-1)", "{({x+1}) ({x-1})}"},
        {"(x+1)/(x-1)", "{({x+1}) over ({x-1})}"},
        {"x^(2)", "{x^(2)}"},
        {"sqrt*(x+1)", "sqrt[{x+1}]"},
        {"SQRT(x)", "sqrt[x]"},
        {"pow(x,2)", "pow[x,2]"},
        {"log10(x)", "log10[x]"},
        {"log10", "log10[]"},
        {"2pi", "{2 pi}"},
        {"( )/( )", "{[] over []}"},
        {"sqrt()", "sqrt[[]]"},
        {"sin*x", "{sin[]*x}"},
        {"x<2", "{x<2}"},
        {".5", ".5"},
        {"3.", "3."},
    };
    for (const auto& [text, shape] : cases) {
        const auto tree = ParseMathText(text);
        // Stops before a null tree is dereferenced in the next line.
        ASSERT_TRUE(tree) << text;
        EXPECT_EQ(Shape(*tree), QByteArray(shape)) << text;
    }
}

TEST(MathExpression, RefusesWhatCannotBeDrawn) {
    // A number may be followed directly by a letter but not by another number, so "2 3" and "x^2
    // 3" are refused. A half-finished power or call is refused too, though empty brackets are
    // accepted as a placeholder.
    for (const char* text : {"", " ", "x+", "*x", "(x", "x)", "()x)", "x,y", "2\xE9", "x!", "2..3", "2 3", "x^2 3", ".", "x^",
                             "sqrt(x", "pow(x,)", "x==2"})
        EXPECT_FALSE(ParseMathText(text)) << text;
    // Bounded: long and deep texts are refused instead of exhausting the stack.
    EXPECT_TRUE(ParseMathText(QByteArray(40, '(') + "x" + QByteArray(40, ')')));
    // One bracket more than the 40 accepted above.
    EXPECT_FALSE(ParseMathText(QByteArray(41, '(') + "x" + QByteArray(41, ')')));
    // This text and the next two contain no brackets, so counting brackets would not stop them:
    // they grow through signs, through powers nested to the right, and through a sum of 601 terms.
    EXPECT_FALSE(ParseMathText(QByteArray(100000, '-') + "x"));
    EXPECT_FALSE(ParseMathText("x" + QByteArray("^x").repeated(500)));
    EXPECT_FALSE(ParseMathText(QByteArray("x+").repeated(600) + "x"));
}

}  // namespace
