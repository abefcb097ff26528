#pragma once
// Option values read as the program's edit boxes would hold them, shared by the commands
// that take altitudes and winds (plan, export). Bad values are a UsageError.

#include <cstddef>
#include <string>
#include <vector>

namespace korvelin::cli {

// True for a non-empty text of decimal digits only.
bool allDigits(const std::string& text);

// `text` when it has at most `width` characters (UTF-8), as the edit box would hold it.
std::string editText(const std::string& option, const std::string& text, std::size_t width);

// An altitude edit text: empty (not entered) or whole feet in digits from 0 to
// kMaxAltitudeFt (the plan's 16-bit altitudes would wrap beyond that). "4,500" or "abc", which the
// dialogs would read as 0 ft, are refused: a plan at 0 ft is never what was meant.
std::string altitudeText(const std::string& option, const std::string& text, std::size_t width);

// The rows of the per-leg altitude entry for the altitudes of legs 2, 3, ... (--altitudes)
// on a route of `legCount` legs: row 1 (leg 1's, given by --altitude) empty, then those.
// More altitudes than legs 2 to legCount is a UsageError.
std::vector<std::string> legAltitudeRows(const std::vector<std::string>& legAltitudes, int legCount);

// The items of a comma-separated list, empty ones included ("a,,b" has three).
std::vector<std::string> splitList(const std::string& text);

}  // namespace korvelin::cli
