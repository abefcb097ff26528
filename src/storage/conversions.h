#pragma once
// Conversions between typed text and numbers. Text that is not a number gives 0,
// never an error: every figure a user types is stored as text and converted here.

#include <cstdint>
#include <string>
#include <string_view>

namespace korvelin {

// Leading blanks, optional sign, then decimal digits or '$' and hex digits; anything
// else (a trailing blank, a point, an empty text) gives 0. Wraps to 16 bits.
std::int16_t textToInt(std::string_view text);

// Leading blanks, optional sign, digits with an optional point and exponent; else 0.
double textToReal(std::string_view text);

std::string intToText(long value);

// Fixed-point text with exactly `decimals` digits (at most 11), halves away from zero,
// '-' kept when a negative value rounds to zero, padded on the left to `width`.
std::string realToText(double value, int width, int decimals);

// Nearest whole number, halves away from zero (a half at twelve significant digits);
// beyond the range of a long, the largest long of its sign; not a number gives 0.
long roundHalfAway(double value);

// The value held to -32768..32767 (the range of the program's 16-bit Integer values),
// then taken to the nearest whole number like roundHalfAway; NaN gives 0. Unlike
// textToInt, which wraps, a value beyond the range stays at its end.
int roundClampedToInt16(double value);

// Changes only 'a' to 'z'; every other byte stays.
std::string upperAscii(std::string_view text);

// Distances and courses are held to a tenth: Int(x * 10 + 0.5) / 10.
double roundToTenth(double value);

}  // namespace korvelin
