/*
 * Turns typed figures into 16-bit integers and doubles, turns doubles back into fixed-point text,
 * and provides the rounding helpers that stored figures go through. Parsing checks the whole text
 * by hand before building any value, so a malformed entry gives 0 rather than a partial number or
 * an error. Formatting and rounding both work at twelve significant digits, so a binary value a
 * hair off a decimal half still rounds as the half.
 */
#include "storage/conversions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace korvelin {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Only the space character counts as a blank, so a leading tab makes textToInt and textToReal give
// 0.
std::size_t skipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    return i;
}

}  // namespace

std::int16_t textToInt(std::string_view text) {
    std::size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const bool hex = i < text.size() && text[i] == '$';
    if (hex) ++i;
    // A text of only blanks, a sign or '$' has no digits and gives 0.
    if (i == text.size()) return 0;
    std::uint32_t value = 0;  // kept modulo 2^16, the width of the result
    for (; i < text.size(); ++i) {
        if (hex) {
            const int digit = hexValue(text[i]);
            if (digit < 0) return 0;
            // Masking at each step keeps the value modulo 2^16, so "$FFFF" gives -1, and the
            // negation below gives "-1" the same 0xFFFF.
            value = ((value << 4) | static_cast<std::uint32_t>(digit)) & 0xFFFF;
        } else {
            if (!isDigit(text[i])) return 0;
            // "40000" ends as 40000, which reads back as -25536.
            value = (value * 10 + static_cast<std::uint32_t>(text[i] - '0')) & 0xFFFF;
        }
    }
    if (negative) value = (0x10000 - value) & 0xFFFF;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

double textToReal(std::string_view text) {
    std::size_t i = skipBlanks(text);
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < text.size() && isDigit(text[i])) ++i, ++expDigits;
        if (expDigits == 0) return 0.0;
    }
    // strtod only runs on text the scan accepted whole; a trailing blank or letter gives 0
    // instead.
    if (i != text.size()) return 0.0;
    const std::string number(text.substr(start));
    const double value = std::strtod(number.c_str(), nullptr);
    // An overflow such as "1e400" comes back from strtod as infinity and is returned as 0.
    return std::isfinite(value) ? value : 0.0;
}

std::string intToText(long value) { return std::to_string(value); }

std::string realToText(double value, int width, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 11) decimals = 11;
    if (!std::isfinite(value)) value = 0.0;
    const bool negative = value < 0.0;
    // The stored reals carry about 12 significant digits: take the value to those digits
    // first, then round the decimal text at the last wanted digit, halves away from zero.
    char buffer[64];
    // 2.5 prints as "2.50000000000e+00", so the digits are "250000000000" and the exponent is 0.
    std::snprintf(buffer, sizeof buffer, "%.11e", std::fabs(value));
    std::string digits;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (isDigit(*p)) digits += *p;
    const int exponent = std::atoi(p + 1);  // value = 0.d1d2... * 10^(exponent + 1)
    // Position of the decimal point within `digits`.
    int point = exponent + 1;
    // For 0.05 the exponent is -2, so one '0' is put in front and the point moves to 0.
    if (point < 0) {
        digits.insert(0, static_cast<std::size_t>(-point), '0');
        point = 0;
    }
    // The zeros make sure the digit after the last kept one exists to be tested, as for 1e15 with
    // 2 decimals, where the point is at 16.
    if (static_cast<int>(digits.size()) < point + decimals + 1)
        digits.append(static_cast<std::size_t>(point + decimals + 1 - static_cast<int>(digits.size())), '0');
    const bool roundUp = digits[static_cast<std::size_t>(point + decimals)] >= '5';
    digits.resize(static_cast<std::size_t>(point + decimals));
    // A carry runs through trailing nines: 9.96 with 1 decimal keeps "99", carries to "100" and
    // moves the point, giving "10.0".
    if (roundUp) {
        int k = static_cast<int>(digits.size()) - 1;
        while (k >= 0 && digits[static_cast<std::size_t>(k)] == '9')
            digits[static_cast<std::size_t>(k--)] = '0';
        if (k >= 0) {
            ++digits[static_cast<std::size_t>(k)];
        } else {
            digits.insert(0, "1");
            ++point;
        }
    }
    std::string whole = digits.substr(0, static_cast<std::size_t>(point));
    const std::size_t firstNonZero = whole.find_first_not_of('0');
    // An empty whole part becomes "0", so 0.05 with 1 decimal gives "0.1".
    whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);
    std::string text = negative ? "-" + whole : whole;
    if (decimals > 0) text += "." + digits.substr(static_cast<std::size_t>(point));
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width - static_cast<int>(text.size())), ' ');
    return text;
}

long roundHalfAway(double value) {
    if (!std::isfinite(value)) return 0;
    // A value computed as an exact half (34 * 60 / 16 = 127.5) may come out a hair below
    // it in binary; at the twelve digits the stored reals carry it is still the half.
    const double magnitude = std::fabs(value);
    // Beyond what a long holds (a damaged or hostile figure) it stays at the largest.
    if (magnitude >= 9.0e18) return value < 0 ? -std::numeric_limits<long>::max() : std::numeric_limits<long>::max();
    // 127.4999999999 gains about 1.3e-10, reaches 127.5 and gives 128, while 127.49 still gives
    // 127.
    const long rounded = static_cast<long>(std::floor(magnitude + magnitude * 1e-12 + 0.5));
    return value < 0 ? -rounded : rounded;
}

int roundClampedToInt16(double value) {
    // NaN passes std::clamp unchanged and roundHalfAway turns it into 0; 40000.4 is held to 32767.
    return static_cast<int>(roundHalfAway(std::clamp(value, -32768.0, 32767.0)));
}

std::string upperAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return result;
}

// 3.16 gives 31.6 + 0.5 = 32.1, truncated to 32, so 3.2.
double roundToTenth(double value) { return std::trunc(value * 10.0 + 0.5) / 10.0; }

}  // namespace korvelin
