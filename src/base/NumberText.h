#pragma once

#include <QByteArray>
#include <optional>

namespace veldan {

// Number texts as the program writes and reads them. The decimal separator is always ".",
// whatever the system locale.

// Fixed-point text: the value is first rounded to 16 significant digits, then the decimal text is
// rounded to `decimals` places with an exact half rounding away from zero.
// FormatFixed(2.345, 2) == "2.35", FormatFixed(-0.25, 3) == "-0.250". A value that rounds to zero
// is written without a sign. Values of 1e16 and more fall back to the general form.
QByteArray FormatFixed(double value, int decimals);

// General text: the shortest text of the value rounded to `precision` significant digits
// (15 by default, 12 for the calculator's display): "0.5", "1", "0.9375", "-1.25". Values below
// 0.00001 or with more integer digits than `precision` use the exponent form "1.5E-7", "1E20".
QByteArray FormatGeneral(double value, int precision = 15);

// Reads a decimal number with "." (optional sign, digits, point, exponent; spaces around are
// ignored). Nothing else converts: no thousands separators, no "inf" or "nan".
std::optional<double> ParseFloat(const QByteArray& text);
double ParseFloatOr(const QByteArray& text, double fallback);

// Reads a 32-bit integer: decimal with an optional sign, or "$" and up to 8 hexadecimal digits
// (wrapping to negative above $7FFFFFFF). Leading spaces are skipped; anything else fails.
std::optional<int> ParseInt(const QByteArray& text);
int ParseIntOr(const QByteArray& text, int fallback);

}  // namespace veldan
