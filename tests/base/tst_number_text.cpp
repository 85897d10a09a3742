/*
 * Checks number formatting and parsing against tables of exact texts. Formatting covers a fixed
 * number of decimals and a shortest form; parsing returns an empty optional for text it refuses,
 * so callers can tell a bad number from zero.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "base/NumberText.h"

using namespace veldan;

namespace {

// Rounding starts from the value's 16 significant digits, not its exact binary value. The double
// for 1.005 lies just below it, but 16 digits read 1.005000000000000, giving 1.01. A result that
// rounds to zero loses its minus sign.
TEST(NumberText, FixedRoundsHalfAwayFromZeroAfter16Digits) {
    struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {2.345, 2, "2.35"},   {12.375, 2, "12.38"}, {0.125, 2, "0.13"},  {-0.25, 3, "-0.250"},
        {-2.345, 2, "-2.35"}, {1.005, 2, "1.01"},   {0.5, 0, "1"},       {-0.5, 0, "-1"},
        {9.995, 2, "9.99"} /* 16 digits: 9.994999999999999 */, {9.9999, 2, "10.00"},  {0, 3, "0.000"},      {-0.001, 2, "0.00"}, {123456.789, 3, "123456.789"},
        {1e-20, 3, "0.000"},  {0.1 + 0.2, 16, "0.3000000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), QByteArray(c.text)) << c.value;
}

// Precision also decides when the exponent appears: with 12 digits, 123456789012 is written out,
// but one digit more gives 1.23456789012E12.
TEST(NumberText, GeneralIsTheShortestText) {
    struct {
        double value;
        int precision;
        const char* text;
    } cases[] = {
        {0.5, 15, "0.5"},       {1, 15, "1"},           {0.9375, 15, "0.9375"}, {-1.25, 15, "-1.25"},
        {0.1 + 0.2, 15, "0.3"}, {1.0 / 3, 12, "0.333333333333"}, {2.0 / 3, 15, "0.666666666666667"},
        {100, 15, "100"},       {1e20, 15, "1E20"},     {1.5e-7, 15, "1.5E-7"}, {0.00001, 15, "0.00001"},
        {0, 15, "0"},           {123456789012, 12, "123456789012"}, {1234567890123, 12, "1.23456789012E12"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.value, c.precision), QByteArray(c.text)) << c.value;
}

TEST(NumberText, ParsingUsesThePointWhateverTheLocale) {
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // may not exist; the point must rule either way
    EXPECT_EQ(ParseFloat("2.5"), 2.5);
    EXPECT_EQ(ParseFloat(" -0.25 "), -0.25);
    EXPECT_EQ(ParseFloat(".5"), 0.5);
    EXPECT_EQ(ParseFloat("1e3"), 1000);
    for (const char* bad : {"", "2,5", "abc", "1.2.3", "inf", "nan", "0x10", "1e", "-", "."})
        EXPECT_FALSE(ParseFloat(bad).has_value()) << bad;
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, "C");
}

// Hex fills all 32 bits, so $ffffffff is -1, while decimal 2147483648 is refused as too large.
// Leading blanks are accepted, trailing ones are not.
TEST(NumberText, IntegersDecimalOrDollarHex) {
    EXPECT_EQ(ParseInt("42"), 42);
    EXPECT_EQ(ParseInt("-7"), -7);
    EXPECT_EQ(ParseInt("  3"), 3);
    EXPECT_EQ(ParseInt("$FF0000"), 0xFF0000);
    EXPECT_EQ(ParseInt("$ffffffff"), -1);
    EXPECT_EQ(ParseInt("-2147483648"), INT32_MIN);
    for (const char* bad : {"", "1.5", "$", "$G", "2147483648", "12a", "3 ", "$123456789"})
        EXPECT_FALSE(ParseInt(bad).has_value()) << bad;
    EXPECT_EQ(ParseIntOr("x", 9), 9);
}

}  // namespace
