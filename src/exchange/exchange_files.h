#pragma once
// Reading the exchange files (route files of the simulators, GPX) whole, and the text
// conversions their contents need.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "codepage/windows1252.h"  // windows1252ToUtf8, appendUtf8

namespace korvelin {

// Route files larger than this are refused unread.
constexpr std::size_t kMaxExchangeFileBytes = 10 * 1024 * 1024;

// The whole file. ExchangeError when it cannot be read or is larger than kMaxExchangeFileBytes
// (the message says what such a file is: `kind`, e.g. "a winds aloft bulletin").
std::string readExchangeFile(const std::string& path, std::string_view kind = "a route file");

// `text` without leading and trailing blanks, tabs, carriage returns and line feeds.
std::string_view trimmed(std::string_view text);

// `value` with exactly `decimals` digits after the point, '.' whatever the locale; a
// value that shows as zero has no minus sign.
std::string fixedText(double value, int decimals);

// A whole decimal number with an optional sign and point ("-122.375", "+13", "5500."),
// nothing else around it; nothing when the text is not such a number.
std::optional<double> parseDecimal(std::string_view text);

// Text for XML character data: & < > as references, the control characters XML does
// not allow as '?'.
std::string xmlText(std::string_view utf8);
// The same for an attribute value in double quotes: " as a reference too.
std::string xmlAttribute(std::string_view utf8);

}  // namespace korvelin
