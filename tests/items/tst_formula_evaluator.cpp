// The expression evaluator: results as general number texts, variables bound by position,
// the documented syntax and nothing beyond it, errors as empty results with a Spanish reason.
#include <gtest/gtest.h>

#include <QStringList>

#include "items/numeric/FormulaEvaluator.h"

using namespace veldan;

namespace {

// Feeds formula texts to the evaluator and compares either the number text it gives or a fragment
// of its error message. Rows of formula, comma-separated values and expectation drive two
// parameterised suites, so the third string is a complete result in one and part of a message in
// the other. Plain tests then probe the length and nesting limits on both sides of their edges.
// The last two follow an error to the installed handler and check how nested handlers replace and
// restore one another.
struct Case {
    const char* formula;
    const char* values;
    const char* expected;
};

class FormulaValue : public ::testing::TestWithParam<Case> {};

TEST_P(FormulaValue, EvaluatesToTheGeneralText) {
    const Case& c = GetParam();
    const FormulaResult result = TryEvaluateFormula(c.formula, c.values);
    EXPECT_TRUE(result.Ok()) << c.formula << ": " << result.error.toStdString();
    // The result is compared as text, not as a number, so the format counts too: 7/2 has to read
    // 3.5, and 3.50 would fail.
    EXPECT_EQ(result.text.toStdString(), c.expected) << c.formula << " over " << c.values;
}

// In the less obvious rows, 2^3^2 groups from the right as 2^9 = 512, and -2^2 negates after the
// power. An empty field still takes its place: ",5" makes A 0, so A+1 is 1. A dropped "#1" does
// not, so in "#1,2" A is 2.
INSTANTIATE_TEST_SUITE_P(
    Values, FormulaValue,
    ::testing::Values(
        // Variables by position, names in any case; values that do not convert are 0; a field
        // beginning with "#" is dropped from the list like in any delimited record.
        Case{"A*B", "3,6,9", "18"}, Case{"a*b+C", "3,6,9", "27"}, Case{"2*a+b", "3,6,9", "12"},
        Case{"A+B", "x,2", "2"}, Case{"A+B", "1.5, 2.25 ", "3.75"}, Case{"A", "#1,2", "2"},
        Case{"Z", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27", "26"},
        Case{"A+1", ",5", "1"},
        // Operators, precedence and grouping.
        Case{"1+2*3", "", "7"}, Case{"(1+2)*3", "", "9"}, Case{"7/2", "", "3.5"},
        Case{"2^3^2", "", "512"}, Case{"-2^2", "", "-4"}, Case{"(-2)^2", "", "4"},
        Case{"2^-1", "", "0.5"}, Case{"2*-3", "", "-6"}, Case{"2--3", "", "5"},
        Case{" 1 + 2 ", "", "3"}, Case{".5+5.", "", "5.5"}, Case{"1.5e3", "", "1500"},
        Case{"((((((A))))))", "4", "4"}, Case{"((A)^2)", "3", "9"},
        // Functions and the constant, in any case.
        Case{"sqrt(16)", "", "4"}, Case{"SQRT(A)", "2.25", "1.5"}, Case{"abs(-2.5)", "", "2.5"},
        Case{"exp(0)", "", "1"}, Case{"ln(1)", "", "0"}, Case{"log(1000)", "", "3"},
        Case{"log10(0.01)", "", "-2"}, Case{"sin(0)+cos(0)+tan(0)", "", "1"},
        Case{"Sen(pi/2)", "", "1"}, Case{"atan(1)*4", "", "3.14159265358979"},
        Case{"pow(2,10)", "", "1024"}, Case{"POW(A,B)", "3,2", "9"},
        // The text form: 15 significant digits, exponent form for very large or small values,
        // no negative zero.
        Case{"1/3", "", "0.333333333333333"}, Case{"2/3", "", "0.666666666666667"},
        Case{"0.1+0.2", "", "0.3"}, Case{"10^20", "", "1E20"}, Case{"1/10^7", "", "1E-7"},
        Case{"-0*1", "", "0"}, Case{"123456789012345678", "", "1.23456789012346E17"}));

// Reuses the row type, but here the third string is a UTF-8 piece of the expected reason.
class FormulaError : public ::testing::TestWithParam<Case> {};

TEST_P(FormulaError, GivesAnEmptyResultAndAReason) {
    const Case& c = GetParam();
    const FormulaResult result = TryEvaluateFormula(c.formula, c.values);
    EXPECT_TRUE(result.text.isEmpty()) << c.formula << " gave " << result.text.toStdString();
    EXPECT_FALSE(result.Ok()) << c.formula;
    // An empty fragment is contained in any string, so a row without one would check nothing here.
    EXPECT_TRUE(result.error.contains(QString::fromUtf8(c.expected)))
        << c.formula << ": " << result.error.toStdString();
}

// Some literals are split after a hex escape because the escape takes in all hex digits that
// follow: without the split, the "a" after \xAD would join it. The rows 1e999 and 10^400 both
// overflow but get different reasons, one as an unreadable number and the other as a result that
// is not finite. "--2" is refused although 2--3 gives 5.
INSTANTIATE_TEST_SUITE_P(
    Errors, FormulaError,
    ::testing::Values(
        Case{"", "", "vac\xC3\xAD" "a"}, Case{"   ", "", "vac\xC3\xAD" "a"},
        Case{"D", "1,2,3", "\xC2\xAB" "D\xC2\xBB no es una variable"},
        Case{"x+1", "", "\xC2\xAB" "x\xC2\xBB"}, Case{"foo(1)", "", "foo"},
        Case{"(A", "1", "cerrar un par\xC3\xA9ntesis"}, Case{"A)", "1", "Par\xC3\xA9ntesis inesperado"},
        Case{"3+", "", "incompleta"}, Case{"2 3", "", "posici\xC3\xB3n"},
        Case{"1,2", "", "un solo resultado"}, Case{"sqrt(1,2)", "", "argumentos"},
        Case{"pow(2)", "", "argumentos"},
        // Not a finite number.
        Case{"1/0", "", "no da un n\xC3\xBAmero"}, Case{"sqrt(-1)", "", "no da un n\xC3\xBAmero"},
        Case{"ln(0)", "", "no da un n\xC3\xBAmero"}, Case{"10^400", "", "no da un n\xC3\xBAmero"},
        Case{"1e999", "", "N\xC3\xBAmero no v\xC3\xA1lido \xC2\xAB" "1e999"}, Case{"--2", "", "\xC2\xAB-\xC2\xBB"},
        // What the parser library would take beyond the documented syntax.
        Case{"A<B", "1,2", "\xC2\xAB<\xC2\xBB"}, Case{"A=5", "1", "\xC2\xAB=\xC2\xBB"},
        Case{"A?1:2", "1", "\xC2\xAB?\xC2\xBB"}, Case{"\"x\"", "", "\xC2\xAB\"\xC2\xBB"},
        Case{"_pi", "", "\xC2\xAB_\xC2\xBB"}, Case{"sum(1,2)", "", "sum"}, Case{"a&&b", "1,1", "&"},
        Case{"2\xE9", "", "de c\xC3\xB3" "digo 233"}, Case{"1\t+1", "", "de c\xC3\xB3" "digo 9"}));

TEST(FormulaLimits, LengthAndNestingAreCapped) {
    // Builds a valid sum as long as the limit allows. With a limit of 10 it would be "1" and four
    // "+1", 9 bytes, and the next line would add one space; an odd limit needs no padding.
    QByteArray longest = "1" + QByteArray("+1").repeated((kMaxFormulaLength - 1) / 2);
    longest.append(QByteArray(kMaxFormulaLength - longest.size(), ' '));
    ASSERT_EQ(longest.size(), kMaxFormulaLength);
    // The sum has 1 + (limit - 1) / 2 ones, which equals (limit + 1) / 2 in integer division for
    // odd and even limits alike: 5 for 10, 6 for 11.
    EXPECT_EQ(TryEvaluateFormula(longest, "").text, QByteArray::number((kMaxFormulaLength + 1) / 2));
    const FormulaResult tooLong = TryEvaluateFormula(longest + "1", "");
    EXPECT_TRUE(tooLong.text.isEmpty());
    // The reason is checked as well because the added digit can also break the syntax, when it
    // follows a padding space; an empty text alone would not prove that the length was the cause.
    EXPECT_TRUE(tooLong.error.contains("larga"));

    const QByteArray deepest = QByteArray(kMaxFormulaNesting, '(') + "7" + QByteArray(kMaxFormulaNesting, ')');
    EXPECT_EQ(TryEvaluateFormula(deepest, "").text, "7");
    // One more pair of parentheses around a text that was just accepted, so nothing but the depth
    // can cause the refusal.
    const FormulaResult tooDeep = TryEvaluateFormula("(" + deepest + ")", "");
    EXPECT_TRUE(tooDeep.text.isEmpty());
    EXPECT_TRUE(tooDeep.error.contains("anidados"));
    // Depth counts open parentheses at once, not in all: many shallow groups are fine.
    EXPECT_EQ(TryEvaluateFormula(QByteArray("(1)+").repeated(100) + "1", "").text, "101");
}

TEST(FormulaErrorsShown, OnlyTheShownVariantCallsTheHandler) {
    QStringList shown;
    // The lambda holds a reference to the list, which is declared first and therefore outlives the
    // handler.
    ScopedFormulaErrorHandler handler([&](const QString& message) { shown << message; });

    EXPECT_EQ(EvaluateFormula("A*B", "2,3", FormulaErrors::Shown), "6");
    // B-B is 3-3 = 0, so the formula reads correctly and fails in the division 2/0. Silent mode
    // returns the same empty text as Shown mode does below, but leaves the list empty.
    EXPECT_EQ(EvaluateFormula("A/(B-B)", "2,3", FormulaErrors::Silent), "");
    EXPECT_TRUE(shown.isEmpty());

    EXPECT_EQ(EvaluateFormula("A/(B-B)", "2,3", FormulaErrors::Shown), "");
    // Stops the test here if no message came, since first() on an empty list is not allowed.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first(), TryEvaluateFormula("A/(B-B)", "2,3").error);
}

TEST(FormulaErrorsShown, TheScopedHandlerPutsThePreviousOneBack) {
    int outer = 0;
    int inner = 0;
    ScopedFormulaErrorHandler outerHandler([&](const QString&) { ++outer; });
    {
        // While this handler is in place it takes over completely: the failure inside the block
        // must not reach the outer counter as well.
        ScopedFormulaErrorHandler innerHandler([&](const QString&) { ++inner; });
        EvaluateFormula("(", "", FormulaErrors::Shown);
    }
    // The inner handler is destroyed at the end of the block. If that merely cleared the handler
    // instead of restoring the outer one, outer would stay 0.
    EvaluateFormula("(", "", FormulaErrors::Shown);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(outer, 1);
}

}  // namespace
