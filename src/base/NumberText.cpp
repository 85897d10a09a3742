/*
 * Turns doubles into decimal text and text into numbers. Both formatters take their digits from
 * ToDigits, which lets snprintf round to the wanted number of significant digits; FormatFixed then
 * rounds that digit string a second time by hand, while FormatGeneral only strips zeros and places
 * the point. The parsers return nullopt for text they do not accept, and the Or variants turn that
 * into the caller's fallback.
 */
#include "base/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace veldan {

namespace {

// The value as `digits` significant decimal digits and the exponent of the first one:
// value == 0.d1d2d3... * 10^(exponent + 1), digits without sign.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

DecimalDigits ToDigits(double value, int significant) {
    // Room for the callers' at most 17 digits plus sign, point and exponent: 24 characters and the
    // final zero.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, value);
    DecimalDigits d;
    const char* p = buffer;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') d.digits += *p;
    d.exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    return d;
}

QByteArray NonFinite(double value) {
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

bool AllZero(const std::string& s) { return s.find_first_not_of('0') == std::string::npos; }

}  // namespace

QByteArray FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    // From 1e16 on the integer part has at least 17 digits, more than the 16 taken below.
    if (std::fabs(value) >= 1e16) return FormatGeneral(value, 16);
    decimals = std::max(decimals, 0);
    const DecimalDigits d = ToDigits(value, 16);

    // Place the 16 digits on a grid: intDigits before the point, then decimals after it.
    const int pointAt = d.exponent + 1;  // digits before the decimal point (may be <= 0)
    std::string grid;                   // integer part followed by `decimals` fraction digits
    // Leading zeros bring the digits into place: 0.05 has exponent -2, so pointAt is -1 and the
    // grid starts "005".
    if (pointAt <= 0) grid = std::string(1 - pointAt, '0') + d.digits;
    else grid = d.digits;
    const int intLen = std::max(pointAt, 1);
    const int keep = intLen + decimals;
    if (static_cast<int>(grid.size()) < keep) grid.append(keep - grid.size(), '0');

    // Only the first dropped digit decides. For 2.345 with 2 decimals keep is 3, grid[3] is '5',
    // and "234" becomes "235".
    bool roundUp = static_cast<int>(grid.size()) > keep && grid[keep] >= '5';
    grid.resize(keep);
    for (int i = keep - 1; roundUp && i >= 0; --i) {
        if (grid[i] == '9') grid[i] = '0';
        else {
            ++grid[i];
            roundUp = false;
        }
    }
    // The carry ran through all digits: 9.99 with 1 decimal goes from "99" to "00" to "100".
    // integerLen is taken from the longer grid, giving "10.0".
    if (roundUp) grid.insert(grid.begin(), '1');

    const int integerLen = static_cast<int>(grid.size()) - decimals;
    std::string out;
    if (d.negative && !AllZero(grid)) out += '-';
    out.append(grid, 0, integerLen);
    if (decimals > 0) {
        out += '.';
        out.append(grid, integerLen, decimals);
    }
    return QByteArray::fromStdString(out);
}

QByteArray FormatGeneral(double value, int precision) {
    if (!std::isfinite(value)) return NonFinite(value);
    // Also true for -0.0, which so loses its sign.
    if (value == 0) return "0";
    precision = std::clamp(precision, 1, 17);
    DecimalDigits d = ToDigits(value, precision);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();

    std::string out = d.negative ? "-" : "";
    const int ndig = static_cast<int>(d.digits.size());
    // The exponent is that of the rounded value: 999.6 at precision 3 becomes 1.00e+03, so it is
    // written "1E3".
    if (d.exponent >= precision || d.exponent < -5) {
        out += d.digits[0];
        if (ndig > 1) out += '.' + d.digits.substr(1);
        out += 'E' + std::to_string(d.exponent);
    } else if (d.exponent < 0) {
        out += "0." + std::string(-d.exponent - 1, '0') + d.digits;
    } else {
        const int intLen = d.exponent + 1;
        // Zeros stripped above may belong to the integer part: 1200 is left with "12" and exponent
        // 3, and gets two back.
        if (ndig <= intLen) {
            out += d.digits + std::string(intLen - ndig, '0');
        } else {
            out += d.digits.substr(0, intLen) + '.' + d.digits.substr(intLen);
        }
    }
    return QByteArray::fromStdString(out);
}

std::optional<double> ParseFloat(const QByteArray& text) {
    const QByteArray t = text.trimmed();
    const char* p = t.constData();
    const char* end = p + t.size();
    // Validate the shape ourselves: from_chars would also accept "inf", "nan" and hex forms.
    const char* q = p;
    if (q < end && (*q == '+' || *q == '-')) ++q;
    const char* mantissa = q;
    bool digits = false;
    while (q < end && std::isdigit(static_cast<unsigned char>(*q))) ++q, digits = true;
    if (q < end && *q == '.') {
        ++q;
        while (q < end && std::isdigit(static_cast<unsigned char>(*q))) ++q, digits = true;
    }
    // "5." and ".5" pass; a sign or point alone does not.
    if (!digits) return std::nullopt;
    if (q < end && (*q == 'e' || *q == 'E')) {
        ++q;
        if (q < end && (*q == '+' || *q == '-')) ++q;
        const char* expDigits = q;
        while (q < end && std::isdigit(static_cast<unsigned char>(*q))) ++q;
        if (q == expDigits) return std::nullopt;
    }
    if (q != end) return std::nullopt;

    double value = 0;
    // Starts after the sign because from_chars takes no '+'; a minus is applied at the return. A
    // value beyond double's range, such as "1e999", fails here.
    const auto [ptr, ec] = std::from_chars(mantissa, end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return *p == '-' ? -value : value;
}

double ParseFloatOr(const QByteArray& text, double fallback) { return ParseFloat(text).value_or(fallback); }

std::optional<int> ParseInt(const QByteArray& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i == text.size()) return std::nullopt;
    if (text[i] == '$') {
        const QByteArray hex = text.mid(i + 1);
        // Eight digits fill the 32 bits exactly, so the loop cannot lose a digit.
        if (hex.isEmpty() || hex.size() > 8) return std::nullopt;
        quint32 value = 0;
        for (const char c : hex) {
            const int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : (c >= 'a' && c <= 'f')                   ? c - 'a' + 10
                          : (c >= 'A' && c <= 'F')                   ? c - 'A' + 10
                                                                     : -1;
            if (v < 0) return std::nullopt;
            value = value * 16 + static_cast<quint32>(v);
        }
        return static_cast<int>(value);
    }
    const bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+') ++i;
    if (i == text.size()) return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked at each digit, so value cannot overflow however long the text is. The limit is
        // one above the largest int to let "-2147483648" through; without the minus the check
        // below refuses it.
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > 2147483647LL) return std::nullopt;
    return static_cast<int>(value);
}

int ParseIntOr(const QByteArray& text, int fallback) { return ParseInt(text).value_or(fallback); }

}  // namespace veldan
