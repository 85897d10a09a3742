/*
 * Checks the two delimiter splitters, ReplaceAll and the Windows-1252 conversion, mostly with
 * tables of input and expected result. Both splitters run through one shared table and must agree
 * on it; separate tests then cover joining, editing and what each one keeps between calls.
 */
#include <gtest/gtest.h>

#include "base/PerTextDelimiterFields.h"
#include "base/FixedDelimiterFields.h"
#include "base/TextUtils.h"

using namespace veldan;

namespace {

struct SplitCase {
    const char* text;
    QByteArrayList fields;
};

class SplitTable : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTable, BothSplittersAgree) {
    const SplitCase& c = GetParam();
    FixedDelimiterFields a;
    a.Parse(c.text);
    PerTextDelimiterFields b;
    b.Parse(c.text, ",");
    ASSERT_EQ(a.Count(), c.fields.size());
    ASSERT_EQ(b.Count(), c.fields.size());
    for (int i = 0; i < c.fields.size(); ++i) {
        // Fields are numbered from 1 and the expected list from 0, hence i + 1.
        EXPECT_EQ(a.Field(i + 1), c.fields[i]) << "field " << i + 1;
        EXPECT_EQ(b.Field(i + 1), c.fields[i]) << "field " << i + 1;
    }
}

// A delimiter ends a field, and nothing after the last one means no further field: "a," has one
// field, "a,," has two. A field beginning with # is left out and those after it move up, so
// "a,#b,c" gives a and c.
INSTANTIATE_TEST_SUITE_P(Fields, SplitTable,
                         ::testing::Values(SplitCase{"a,b,c", {"a", "b", "c"}}, SplitCase{"a,,b", {"a", "", "b"}},
                                           SplitCase{",a", {"", "a"}}, SplitCase{"a,", {"a"}},
                                           SplitCase{"a,,", {"a", ""}}, SplitCase{",", {""}},
                                           SplitCase{"", {}}, SplitCase{"a,#b,c", {"a", "c"}},
                                           SplitCase{"#a", {}}, SplitCase{"a;b", {"a;b"}},
                                           SplitCase{" a , b ", {" a ", " b "}}));

// Join doesn't always undo Parse: ",a" parses to an empty field and a, but joins to "a". Empty
// fields after the first filled one keep their delimiter.
TEST(FixedDelimiterFields, JoinSkipsLeadingEmptyFieldsOnly) {
    struct {
        QByteArrayList fields;
        const char* joined;
    } cases[] = {{{"a", "", "b"}, "a,,b"}, {{"", "a"}, "a"}, {{"", "", "b"}, "b"}, {{"a", ""}, "a,"}, {{}, ""}};
    for (const auto& c : cases) {
        FixedDelimiterFields d;
        for (const QByteArray& f : c.fields) d.AddField(f);
        EXPECT_EQ(d.Join(), QByteArray(c.joined));
    }
}

// Only AddField makes the list longer. Past the end, SetField does nothing and ReplaceField
// returns false, but index 0 throws.
TEST(FixedDelimiterFields, FieldsBeyondTheCountAreEmptyAndNotReplaced) {
    FixedDelimiterFields d;
    d.Parse("a,b,c");
    EXPECT_EQ(d.Field(4), "");
    EXPECT_FALSE(d.ReplaceField(4, "x"));
    d.SetField(4, "x");
    EXPECT_EQ(d.Join(), "a,b,c");
    EXPECT_TRUE(d.ReplaceField(2, "x"));
    EXPECT_EQ(d.Join(), "a,x,c");
    d.AddField("0");
    EXPECT_EQ(d.Count(), 4);
    EXPECT_EQ(d.Field(4), "0");
    EXPECT_THROW(d.Field(0), std::out_of_range);
}

TEST(FixedDelimiterFields, ItemTableLineRoundTripsOnPipe) {
    FixedDelimiterFields d;
    // The delimiter must be set before Parse, which splits with it; Join uses it again.
    d.delimiter = "|";
    d.Parse("R001.xml|1|3|0|1");
    d.SetField(5, "2");
    EXPECT_EQ(d.Join(), "R001.xml|1|3|0|2");
}

// Empty text clears the fields but not the rest, so Source() can still hold "a|b" while Count() is
// 0.
TEST(PerTextDelimiterFields, EmptyParseKeepsPreviousDelimiterAndSource) {
    PerTextDelimiterFields d;
    ASSERT_TRUE(d.Parse("a|b", "|"));
    EXPECT_FALSE(d.Parse("", ","));
    EXPECT_EQ(d.Count(), 0);
    EXPECT_EQ(d.Field(1), "");
    EXPECT_EQ(d.Delimiter(), "|");
    EXPECT_EQ(d.Source(), "a|b");
}

TEST(PerTextDelimiterFields, EmptyDelimiterIsNeverFound) {
    PerTextDelimiterFields d;
    ASSERT_TRUE(d.Parse("a,b", ""));
    EXPECT_EQ(d.Count(), 1);
    EXPECT_EQ(d.Field(1), "a,b");
}

TEST(ReplaceAll, Cases) {
    struct {
        const char *text, *oldText, *newText, *result;
    } cases[] = {
        {"#A + #A", "#A", "3", "3 + 3"},
        {"aaa", "a", "aa", "aaaaaa"},  // inserted text is not searched again
        {"x<p>&nbsp;</p>y", "<p>&nbsp;</p>", "", "xy"},
        {"Abc", "a", "z", "Abc"},  // case counts
        {"abc", "", "z", "abc"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReplaceAll(c.text, c.oldText, c.newText), QByteArray(c.result)) << c.text;
}

TEST(Cp1252, HighBytesDecodeAndEncodeBack) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    // Each byte becomes one QChar, so a byte's value is also its index in the text. All 256 must
    // come back unchanged, including those Windows-1252 leaves unassigned.
    const QString text = DecodeCp1252(all);
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0xE9], QChar(0xE9));  // é
    EXPECT_EQ(text[0xF1], QChar(0xF1));  // ñ
    EXPECT_EQ(EncodeCp1252(text), all);
    EXPECT_EQ(EncodeCp1252(QString::fromUtf8("año €")), QByteArray("a\xF1o \x80"));
    EXPECT_EQ(EncodeCp1252(QString::fromUtf8("日")), QByteArray("?"));
}

}  // namespace
