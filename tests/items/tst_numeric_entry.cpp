// The numeric answer box's rules without a widget: accepted edits, what a box holds and shows,
// the zero display rule for restored answers and the exit rule.
#include <gtest/gtest.h>

#include "items/numeric/NumericEntry.h"

namespace veldan {
namespace {

using Kind = NumericEntry::Kind;

NumericEntry Box(Kind kind = Kind::Decimal, int maxLength = 0) {
    NumericEntry entry;
    entry.SetKind(kind);
    entry.SetMaxLength(maxLength);
    return entry;
}

TEST(NumericEntry, AcceptsDigitsOnePointAndOneLeadingSign) {
    struct Case {
        const char* before;
        const char* after;
        Kind kind;
        int maxLength;
        bool accepted;
    } cases[] = {
        {"", "7", Kind::Decimal, 0, true},
        {"12", "12.", Kind::Decimal, 0, true},
        {"12.5", "12.5.", Kind::Decimal, 0, false},  // a second point
        {"", ".", Kind::Decimal, 0, true},
        {"", "-", Kind::Decimal, 0, true},
        {"", "+", Kind::Decimal, 0, true},
        {"5", "-5", Kind::Decimal, 0, true},          // sign typed in front of digits
        {"-5", "--5", Kind::Decimal, 0, false},
        {"5", "5-", Kind::Decimal, 0, false},         // a sign only leads
        {"-", "-+", Kind::Decimal, 0, false},
        {"1", "1,", Kind::Decimal, 0, false},         // "," is shown, never typed
        {"1", "1e", Kind::Decimal, 0, false},
        {"1", "1 ", Kind::Decimal, 0, false},
        {"", "x", Kind::Decimal, 0, false},
        {"1", "1.", Kind::Whole, 0, false},
        {"", "-3", Kind::Whole, 0, true},
        {"1234", "12345", Kind::Decimal, 5, true},
        {"12345", "123456", Kind::Decimal, 5, false},  // over the limit
        {"-12.3", "-12.34", Kind::Decimal, 5, false},  // sign and point count
        {"12345678", "1234567", Kind::Decimal, 5, true},  // a long restored text can be shortened
        {"12345678", "12345679", Kind::Decimal, 5, true},  // or replaced by one of its length
        {"1234567", "12345678", Kind::Decimal, 5, false},
        {"5", "", Kind::Decimal, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
        EXPECT_EQ(Box(c.kind, c.maxLength).AcceptsEdit(c.before, c.after), c.accepted);
    }
}

TEST(NumericEntry, TextPutInKeepsWhatTheBoxAccepts) {
    struct Case {
        const char* text;
        Kind kind;
        const char* typed;
    } cases[] = {
        {"1,234.50", Kind::Decimal, "1234.50"},  // a stored shown text comes back as a number
        {"-1,234.50", Kind::Decimal, "-1234.50"},
        {" 12.5 ", Kind::Decimal, "12.5"},
        {"1.2.3", Kind::Decimal, "1.23"},
        {"3-4", Kind::Decimal, "34"},
        {"abc", Kind::Decimal, ""},
        {"+.5", Kind::Decimal, "+.5"},
        {"12.50", Kind::Whole, "12"},
        {"1,234", Kind::Whole, "1234"},
        {"123456789012", Kind::Decimal, "123456789012"},  // not cut to the length limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        NumericEntry entry = Box(c.kind, 5);
        entry.SetText(c.text);
        EXPECT_EQ(entry.TypedText(), QByteArray(c.typed));
    }
}

TEST(NumericEntry, ShowsTheValueWithItsDecimalsAndThousands) {
    struct Case {
        const char* typed;
        int decimals;
        bool zeroHiding;
        const char* shown;
        double value;
    } cases[] = {
        {"1234.5", 2, false, "1,234.50", 1234.5},
        {"-1234567.891", 2, false, "-1,234,567.89", -1234567.891},
        {"999.995", 2, false, "1,000.00", 999.995},  // halves round away from zero
        {"2.345", 2, false, "2.35", 2.345},
        {"0.5", 0, false, "1", 0.5},
        {"123", 0, false, "123", 123},
        {"12.", 1, false, "12.0", 12},
        {".5", 3, false, "0.500", 0.5},
        {"-0", 2, false, "0.00", 0},
        {"0", 2, false, "0.00", 0},
        {"0", 2, true, "", 0},                        // zero-hiding
        {"0.000", 2, true, "", 0},
        {"7", 2, true, "7.00", 7},
        {"", 2, false, "", 0},                        // an empty box shows nothing
        {"-", 2, false, "", 0},                       // nor does one without a digit
        {".", 2, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        NumericEntry entry;
        entry.SetDecimals(c.decimals);
        entry.SetZeroHiding(c.zeroHiding);
        entry.SetTypedText(c.typed);
        EXPECT_EQ(entry.ShownText(), QByteArray(c.shown));
        EXPECT_DOUBLE_EQ(entry.Value(), c.value);
    }

    NumericEntry whole = Box(Kind::Whole);
    whole.SetTypedText("-12345");
    EXPECT_EQ(whole.ShownText(), QByteArray("-12345"));

    NumericEntry typedShown;
    typedShown.SetShowsTypedText(true);
    typedShown.SetTypedText("0.670");
    EXPECT_EQ(typedShown.ShownText(), QByteArray("0.670"));
    EXPECT_DOUBLE_EQ(typedShown.Value(), 0.67);
}

TEST(NumericEntry, ZeroDisplayRuleShowsAnAnsweredZeroOnly) {
    struct Case {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"0", "0.00"},
        {"0.00", "0.00"},
        {"", ""},
        {"0.0", ""},    // not one of the visible zero texts: hidden
        {"00", ""},
        {"3.50", "3.50"},
        {"1,234.50", "1,234.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        NumericEntry entry;
        entry.SetZeroHiding(true);
        entry.RestoreText(c.stored);
        EXPECT_EQ(entry.ShownText(), QByteArray(c.shown));
    }
    NumericEntry onlyZero;
    onlyZero.RestoreText("0.00", {"0"});
    EXPECT_EQ(onlyZero.ShownText(), QByteArray());

    // Any written zero comes back visible, whatever decimals it was stored with.
    struct AnyZero {
        const char* stored;
        bool hidden;
    } anyZero[] = {{"0", false}, {"0.0", false}, {"-00.000", false}, {"0,000.0", false}, {"", true},
                   {".", true}, {"-", true}, {"5", true}, {"10", true}};
    for (const AnyZero& c : anyZero) {
        SCOPED_TRACE(c.stored);
        NumericEntry entry;
        entry.SetDecimals(1);
        entry.RestoreTextShowingAnyZero(c.stored);
        EXPECT_EQ(entry.ZeroHiding(), c.hidden);
        if (!c.hidden) {
            EXPECT_EQ(entry.ShownText(), QByteArray("0.0"));
        }
    }
}

TEST(NumericEntry, ExitRuleDecidesWhetherAZeroShows) {
    struct Case {
        const char* typed;
        bool hidingBefore;
        bool hidingAfter;
        const char* typedAfter;
        const char* shownAfter;
    } cases[] = {
        {"0", true, false, "0", "0.00"},       // a typed zero stays visible
        {"-0.0", true, false, "-0.0", "0.00"},
        {"5", false, true, "5", "5.00"},       // no "0": hiding on, which a non-zero ignores
        {"", false, true, "", ""},
        {"10", true, true, "10", "10.00"},     // a "0" but not zero: unchanged
        {"10", false, false, "10", "10.00"},
        {"-", false, true, "", ""},            // a lone sign is no answer
        {".", false, true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        NumericEntry entry;
        entry.SetExitRule(true, 7);
        entry.SetZeroHiding(c.hidingBefore);
        entry.Enter();
        entry.SetTypedText(c.typed);
        EXPECT_EQ(entry.DisplayText(), QByteArray(c.typed));  // the typed text while focused
        entry.Leave();
        EXPECT_EQ(entry.ZeroHiding(), c.hidingAfter);
        EXPECT_EQ(entry.TypedText(), QByteArray(c.typedAfter));
        EXPECT_EQ(entry.DisplayText(), QByteArray(c.shownAfter));
        EXPECT_EQ(entry.MaxLength(), 7);
    }

    // Without an exit rule only a text without a digit is dropped.
    NumericEntry plain;
    plain.SetZeroHiding(true);
    plain.Enter();
    plain.SetTypedText("0");
    plain.Leave();
    EXPECT_TRUE(plain.ZeroHiding());
    EXPECT_EQ(plain.ShownText(), QByteArray());
    EXPECT_EQ(plain.MaxLength(), 0);
}

TEST(NumericEntry, SettledIsTheBoxAsItWillBeOnceLeft) {
    NumericEntry entry;
    entry.SetExitRule(true);
    entry.SetZeroHiding(true);
    entry.Enter();
    entry.SetTypedText("0");
    EXPECT_EQ(entry.ShownText(), QByteArray());          // hiding still on while focused
    EXPECT_EQ(entry.Settled().ShownText(), QByteArray("0.00"));
    EXPECT_TRUE(entry.IsFocused());                      // the entry itself is untouched
    entry.Leave();
    EXPECT_EQ(entry.Settled().ShownText(), QByteArray("0.00"));
}

}  // namespace
}  // namespace veldan
