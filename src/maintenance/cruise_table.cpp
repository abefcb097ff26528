/*
 * Converts between an aircraft's IAS entries 1..50 and the ten editable altitude/IAS rows.
 * cruiseRowsOf compresses runs of equal entries into rows. applyCruiseRows expands rows back into
 * entries, reading each altitude through cruiseLevel and cutting texts to what the dialog reads.
 */
#include "maintenance/cruise_table.h"

#include <algorithm>

#include "storage/conversions.h"

namespace korvelin {

namespace {

// The dialog reads at most this many characters of a row's boxes.
constexpr std::size_t kAltitudeTaken = 6;
constexpr std::size_t kIasTaken = 4;

// substr with the min never throws for a short text.
std::string cut(const std::string& text, std::size_t n) { return text.substr(0, std::min(n, text.size())); }

// The text-to-integer rule without its 16-bit wrap: blanks, a sign, then decimal digits
// or '$' and hex digits; anything else gives 0. Six characters never overflow a long.
long wholeNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const bool hex = i < text.size() && text[i] == '$';
    if (hex) ++i;
    // A sign or '$' with nothing after it gives 0.
    if (i == text.size()) return 0;
    long value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        // Any other character gives 0 for the whole text, including a trailing blank: "1000 " is
        // 0.
        if (digit < 0) return 0;
        // As an example, "$3E8" gives 3 * 256 + 14 * 16 + 8 = 1000.
        value = value * (hex ? 16 : 10) + digit;
    }
    return negative ? -value : value;
}

}  // namespace

CruiseRows cruiseRowsOf(const AircraftRecord& aircraft) {
    CruiseRows rows{};
    rows[0] = {"1000", aircraft.ias[1].text()};
    std::string lastShown = rows[0].ias;
    std::size_t next = 1;
    for (int k = 2; k <= kCruiseLevels && next < rows.size(); ++k) {
        const std::string ias = aircraft.ias[k].text();
        // Entries are compared only with the last row shown, so returning to an earlier IAS still
        // adds a row.
        if (ias == lastShown) continue;
        // For example, entries 1..3 at "115" and 4..50 at "111" give the rows {1000, 115} and
        // {4000, 111}.
        rows[next++] = {intToText(k * 1000L), ias};
        lastShown = ias;
    }
    return rows;
}

int cruiseLevel(const std::string& altitudeFt) {
    // "1234567" is cut to "123456", which gives level 123, then clamped to 50; "-3000" gives -3,
    // which is clamped to 1.
    const long level = roundHalfAway(static_cast<double>(wholeNumber(cut(altitudeFt, kAltitudeTaken))) / 1000.0);
    // Empty text and altitudes under 500 ft round to 0.
    if (level == 0) return 0;
    return static_cast<int>(std::clamp(level, 1L, static_cast<long>(kCruiseLevels)));
}

void applyCruiseRows(AircraftRecord& aircraft, const CruiseRows& rows) {
    std::string runningIas = cut(rows[0].ias, kIasTaken);
    int runningLevel = 1;
    aircraft.ias[1] = runningIas;
    auto fill = [&](int from, int to) {
        for (int k = from; k <= to; ++k) aircraft.ias[k] = runningIas;
    };
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const int level = cruiseLevel(rows[r].altitudeFt);
        // The running IAS then holds from its level up to 50.
        if (level == 0) {
            fill(runningLevel, kCruiseLevels);
            return;
        }
        // A row at the same level writes nothing and just replaces the running IAS, so the later
        // row wins.
        if (level != runningLevel) fill(runningLevel, level - 1);
        runningIas = cut(rows[r].ias, kIasTaken);
        runningLevel = level;
    }
    fill(runningLevel, kCruiseLevels);
}

}  // namespace korvelin
