/*
 * Checks option values against what the program's edit boxes would hold, throwing UsageError
 * naming the option on any bad value. Widths are counted in UTF-8 characters. Altitudes must be
 * empty or all digits, within the width, and at most kMaxAltitudeFt; altitudeText builds on
 * allDigits, editText and parseWholeNumber. legAltitudeRows turns the --altitudes list into entry
 * rows, keeping row 1 empty for --altitude. splitList keeps empty items, so a skipped position
 * stays in its place.
 */
#include "cli/option_texts.h"

#include <algorithm>

#include "cli/cli_args.h"
#include "flight/plan_inputs.h"

namespace korvelin::cli {

namespace {

// Characters of UTF-8 text (every byte that does not continue a character).
std::size_t characterCount(const std::string& text) {
    // Counts the bytes that are not of the form 10xxxxxx, i.e. lead bytes and ASCII. For example,
    // "é" (two bytes) counts as 1.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

bool allDigits(const std::string& text) {
    // The empty string is refused explicitly, since find_first_not_of on it would also return
    // npos.
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

std::string editText(const std::string& option, const std::string& text, std::size_t width) {
    // The text is returned unchanged; only its length is checked.
    if (characterCount(text) > width)
        throw UsageError("option " + option + ": '" + text + "' is longer than " + std::to_string(width) +
                         " characters");
    return text;
}

std::string altitudeText(const std::string& option, const std::string& text, std::size_t width) {
    // Empty means "not entered" and passes without any check.
    if (text.empty()) return text;
    if (!allDigits(text))
        throw UsageError("option " + option + ": altitude '" + text +
                         "' is not whole feet in digits, e.g. 4500");
    // The width check runs before parsing, so an overlong digit string is refused before
    // parseWholeNumber sees it.
    editText(option, text, width);
    if (*parseWholeNumber(text) > kMaxAltitudeFt)
        throw UsageError("option " + option + ": altitude " + text + " is above " + std::to_string(kMaxAltitudeFt) +
                         " ft, the highest a flight plan holds");
    return text;
}

std::vector<std::string> legAltitudeRows(const std::vector<std::string>& legAltitudes, int legCount) {
    // A route of n legs takes at most n-1 altitudes, e.g. 3 legs allow 2. A route of 0 legs takes
    // none, since the count is clamped at 0.
    const int wanted = std::max(legCount - 1, 0);
    if (static_cast<int>(legAltitudes.size()) > wanted)
        throw UsageError("option --altitudes: the route has " + std::to_string(legCount) + " legs, so at most " +
                         std::to_string(wanted) + " altitudes (legs 2 on)");
    std::vector<std::string> rows{""};  // row 1 belongs to --altitude
    rows.insert(rows.end(), legAltitudes.begin(), legAltitudes.end());
    return rows;
}

std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // When no comma is found, comma - start reaches past the end, so substr takes the rest.
        // "a,,b" gives "a", "", "b", and "" gives one empty item.
        items.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) return items;
        start = comma + 1;
    }
}

}  // namespace korvelin::cli
