/*
 * Parses winds aloft bulletin text line by line: each line is split into tokens that keep their
 * column positions, then classed as a lead line (skipped), a header line, a level line or a
 * station line. Header lines build up a pending header, which the next FT level line completes and
 * pushes. The end columns of that level line's labels then decide which level each station group
 * belongs to. Stations are merged by identifier across bulletins, each group is decoded into a
 * LevelForecast, and a (station, altitude) map rejects repeats before each station's levels are
 * sorted by altitude.
 */
#include "forecast/bulletin.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace korvelin {

namespace {

// A blank-separated word of one line with the byte offsets it spans; a tab counts as one column
// here, which is why tabbed lines cannot be aligned with the level labels.
struct Token {
    std::string_view text;
    std::size_t first = 0;  // column of its first character
    std::size_t last = 0;   // column of its last character
};

// Line ends are split off before tokenizing, so these only separate tokens within a line.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// Scans alternating runs of blanks and non-blanks; a line of only blanks gives no tokens, and
// `last` is inclusive, so "FT" at the line start spans 0 to 1.
std::vector<Token> tokensOf(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        if (i > start) tokens.push_back({line.substr(start, i - start), start, i - 1});
    }
    return tokens;
}

// False for empty text, so an empty token never counts as digits or capitals; each char goes
// through unsigned char so that bytes above 0x7F are not passed to the ctype test as negative
// values.
bool allOf(std::string_view text, int (*test)(int)) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}
bool digits(std::string_view text) { return allOf(text, std::isdigit); }
bool capitals(std::string_view text) { return allOf(text, std::isupper); }
bool capitalsOrDigits(std::string_view text) {
    return allOf(text, [](int c) { return std::isupper(c) != 0 || std::isdigit(c) != 0 ? 1 : 0; });
}

// Plain decimal value with no sign or overflow check; every caller first checks that the text is
// digits and at most five long, so the value fits an int.
int number(std::string_view text) {
    int value = 0;
    for (char c : text) value = value * 10 + (c - '0');
    return value;
}

// Shows a token in an error message: at most 40 characters, control and non-ASCII bytes as '?',
// and a trailing ... when it is cut.
std::string quoted(std::string_view text) {
    std::string shown(text.substr(0, 40));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
    return "'" + shown + (text.size() > 40 ? "...'" : "'");
}

// "FBUS31 KWNO 301400" (and "FD KSJC 161640"), optionally with a correction such as "CCA".
bool isWmoHeading(const std::vector<Token>& t) {
    // Three tokens, or four with the correction; a station line's groups start with digits, so its
    // second token is never four capitals and the line is not taken for a heading.
    if (t.size() != 3 && t.size() != 4) return false;
    const std::string_view id = t[0].text;
    if (id.size() < 2 || id.size() > 6 || !capitals(id.substr(0, 2)) || !capitalsOrDigits(id)) return false;
    if (t[1].text.size() != 4 || !capitals(t[1].text)) return false;
    if (t[2].text.size() != 6 || !digits(t[2].text)) return false;
    return t.size() == 3 || (t[3].text.size() == 3 && capitals(t[3].text));
}

// "FD1US1", "FBHW1": the product's own name.
bool isProductLine(const std::vector<Token>& t) {
    if (t.size() != 1) return false;
    const std::string_view id = t[0].text;
    return id.size() >= 4 && id.size() <= 6 && (id.starts_with("FB") || id.starts_with("FD")) &&
           capitalsOrDigits(id);
}

// A line that matches any of these is skipped whole and never changes the header or the columns.
bool isLeadLine(std::string_view trimmed, const std::vector<Token>& t) {
    if (t.size() == 1 && t[0].text.size() == 3 && digits(t[0].text)) return true;  // "000"
    if (t.size() == 1 && t[0].text == "$$") return true;                           // end of product
    if (trimmed.starts_with("(Extracted from ") && trimmed.ends_with(")")) return true;
    return isWmoHeading(t) || isProductLine(t);
}

// A station may be named FOR: only FOR USE starts a header line.
bool isHeaderLine(const std::vector<Token>& t) {
    // Only the first token is tested here; readHeaderLine then requires every token of the line to
    // belong to one of its phrases.
    return !t.empty() && (t[0].text == "DATA" || t[0].text == "VALID" || t[0].text == "TEMPS" ||
                          (t[0].text == "FOR" && t.size() > 1 && t[1].text == "USE"));
}

// Drops one trailing period, so "1400-2100Z." is compared and stored as "1400-2100Z".
std::string_view withoutPoint(std::string_view text) {
    if (text.ends_with('.')) text.remove_suffix(1);
    return text;
}

// "DATA BASED ON 301200Z", "[DATA] VALID 301800Z", "FOR USE 1400-2100Z.", "TEMPS NEG ABV
// 24000", in any order on one or more lines.
void readHeaderLine(const std::vector<Token>& t, int line, BulletinHeader& header) {
    // True when the words start at token `at`, each compared without its trailing period; running
    // off the end of the line counts as a mismatch.
    auto is = [&t](std::size_t at, std::initializer_list<std::string_view> words) {
        std::size_t i = at;
        for (std::string_view word : words)
            if (i >= t.size() || withoutPoint(t[i++].text) != word) return false;
        return true;
    };
    // A phrase with nothing after it is an error rather than an empty value.
    auto valueAt = [&t, line](std::size_t at, const char* what) {
        if (at >= t.size()) throw BulletinError(line, std::string("the header gives no ") + what);
        return std::string(withoutPoint(t[at].text));
    };
    // Consumes the line phrase by phrase; a phrase given twice overwrites the earlier value, and
    // any leftover token is an error.
    std::size_t i = 0;
    while (i < t.size()) {
        if (is(i, {"DATA", "BASED", "ON"})) {
            header.basedOn = valueAt(i + 3, "time after DATA BASED ON");
            i += 4;
        } else if (is(i, {"DATA", "VALID"}) || is(i, {"VALID"})) {
            // Steps over "DATA VALID" or a bare "VALID", then takes the next token as the time.
            i += t[i].text == "DATA" ? 2u : 1u;
            header.valid = valueAt(i++, "time after VALID");
        } else if (is(i, {"FOR", "USE"})) {
            header.forUse = valueAt(i + 2, "period after FOR USE");
            // "FOR USE 1700 -2100Z": the period written in two parts.
            if (i + 3 < t.size() && t[i + 3].text.starts_with('-')) {
                header.forUse += std::string(withoutPoint(t[i + 3].text));
                ++i;
            }
            i += 3;
        } else if (is(i, {"TEMPS", "NEG", "ABV"})) {
            const std::string level = valueAt(i + 3, "level after TEMPS NEG ABV");
            if (!digits(level) || level.size() > 5)
                throw BulletinError(line, "TEMPS NEG ABV " + quoted(level) + " is not a level in feet");
            header.tempsNegativeAboveFt = number(level);
            i += 4;
        } else {
            throw BulletinError(line, "the header text " + quoted(t[i].text) +
                                          " is none of DATA BASED ON, VALID, FOR USE, TEMPS NEG ABV");
        }
    }
}

std::vector<int> readLevelLine(const std::vector<Token>& t, int line) {
    std::vector<int> levels;
    // Token 0 is "FT"; every later token must be a level of up to five digits, strictly above the
    // one before, so "FT 3000 6000 6000" fails on the second 6000.
    for (std::size_t i = 1; i < t.size(); ++i) {
        if (!digits(t[i].text) || t[i].text.size() > 5)
            throw BulletinError(line, "the level " + quoted(t[i].text) + " is not a whole number of feet");
        const int level = number(t[i].text);
        if (!levels.empty() && level <= levels.back())
            throw BulletinError(line, "the levels do not rise: " + std::to_string(level) + " after " +
                                          std::to_string(levels.back()));
        levels.push_back(level);
    }
    // A bare "FT" line is rejected here, so no station line can be read against empty columns.
    if (levels.empty()) throw BulletinError(line, "the level line names no level");
    return levels;
}

// One group at `altitudeFt` of a bulletin whose temperatures are negative above `negAboveFt`.
LevelForecast decodeGroup(std::string_view group, int altitudeFt, int negAboveFt, int line,
                          const std::string& station) {
    // Builds errors that name the station, its altitude and the group.
    const auto fault = [&](const std::string& why) {
        return BulletinError(line, station + " at " + std::to_string(altitudeFt) + " ft: the group " +
                                       quoted(group) + " " + why);
    };
    LevelForecast level;
    level.altitudeFt = altitudeFt;
    // Only the first four characters must be digits; whatever follows is the optional temperature.
    if (group.size() < 4 || !digits(group.substr(0, 4)))
        throw fault("does not start with four digits (direction and speed)");
    const std::string_view rest = group.substr(4);
    // A signed temperature is exactly a sign and two digits, such as "+05" or "-12".
    if (rest.size() == 3 && (rest[0] == '+' || rest[0] == '-') && digits(rest.substr(1))) {
        const int value = number(rest.substr(1));
        level.temperatureC = rest[0] == '-' ? -value : value;
    } else if (rest.size() == 2 && digits(rest)) {
        if (altitudeFt <= negAboveFt)
            throw fault("has a temperature without sign at or below " + std::to_string(negAboveFt) + " ft");
        level.temperatureC = -number(rest);
    } else if (!rest.empty()) {
        throw fault("is not DDff, DDff+TT, DDff-TT or DDffTT");
    }
    const int dd = number(group.substr(0, 2));
    const int ff = number(group.substr(2, 2));
    // 99 with zero speed marks light and variable and leaves fromDeg and speedKt at 0.
    if (dd == 99) {
        if (ff != 0) throw fault("has direction 99 with a speed; light and variable is 9900");
        level.lightAndVariable = true;
    } else if (dd >= 1 && dd <= 36) {
        level.fromDeg = dd * 10;
        level.speedKt = ff;
    } else if (dd >= 51 && dd <= 86) {
        level.fromDeg = (dd - 50) * 10;
        level.speedKt = ff + 100;
    } else {
        // Codes 00, 37-50 and 87-98 end up here.
        throw fault("has direction code " + std::string(group.substr(0, 2)) +
                    ", which is neither 01-36, 51-86 (100 kt and more) nor 99");
    }
    return level;
}

// The labels of the current level line: their altitudes and end columns, held in parallel vectors
// in label order.
struct Columns {
    std::vector<int> levels;
    std::vector<std::size_t> ends;  // the column of each label's last character
    bool tabs = false;              // the level line holds tabs: columns cannot be placed
    // The level line's number in the text, for error messages.
    int line = 0;
};

// The groups of a station line, each with its level index.
std::vector<std::pair<std::size_t, std::string_view>> placeGroups(const std::vector<Token>& t, bool tabs,
                                                                  const Columns& columns, int line,
                                                                  const std::string& station) {
    std::vector<std::pair<std::size_t, std::string_view>> placed;
    // The first token is the station identifier, so every later token is a group.
    const std::size_t groups = t.size() - 1;
    // A tab in either the station line or the level line makes the column offsets meaningless.
    if (tabs || columns.tabs) {
        // With tabs only a full row can be read: one group per level, in order.
        if (groups != columns.levels.size())
            throw BulletinError(line, station + ": " + std::to_string(groups) + " groups for " +
                                          std::to_string(columns.levels.size()) +
                                          " levels, and tabs leave the columns unknown");
        for (std::size_t i = 0; i < groups; ++i) placed.emplace_back(i, t[i + 1].text);
        return placed;
    }
    // `level` only moves forward, so the groups must stand in level order.
    std::size_t level = 0;
    for (std::size_t i = 1; i < t.size(); ++i) {
        while (level < columns.ends.size() && t[i].last > columns.ends[level]) ++level;
        // The group must start after the previous label's end, or after the identifier for the
        // first level, so a group that straddles two labels is rejected.
        const std::size_t columnStart = level == 0 ? t[0].last + 1 : columns.ends[level - 1] + 1;
        if (level == columns.ends.size() || t[i].first < columnStart)
            throw BulletinError(line, station + ": the group " + quoted(t[i].text) +
                                          " does not stand under one level of line " +
                                          std::to_string(columns.line));
        // Two groups inside one column are rejected rather than one replacing the other.
        if (!placed.empty() && placed.back().first == level)
            throw BulletinError(line, station + ": two groups under the level " +
                                          std::to_string(columns.levels[level]));
        placed.emplace_back(level, t[i].text);
    }
    return placed;
}

}  // namespace

// A line of 0 or below leaves out the prefix; readBulletin uses 0 for errors about the text as a
// whole.
BulletinError::BulletinError(int line, const std::string& what)
    : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + what : what), line_(line) {}

Bulletin readBulletin(std::string_view text) {
    Bulletin bulletin;
    // Identifier to its index in bulletin.stations, so a station seen again in a later bulletin
    // reuses its entry.
    std::map<std::string, std::size_t, std::less<>> stationIndex;
    std::map<std::pair<std::size_t, int>, int> levelLines;  // (station, level) -> line
    // The header lines read so far, which the next level line completes; headerStarted tells
    // whether a new bulletin's header has begun.
    BulletinHeader pending;
    bool headerStarted = false;
    std::optional<Columns> columns;

    int lineNumber = 0;
    std::size_t pos = 0;
    // These three leading bytes are skipped before the first line.
    if (text.starts_with("\xEF\xBB\xBF")) pos = 3;
    // The <= lets text that does not end in a line end still yield its last line; after the final
    // line pos passes size() and the loop stops.
    while (pos <= text.size()) {
        // Lines end in LF, CR LF or a lone CR.
        const std::size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        // CR LF is consumed as one line end and any other CR or LF as one; at the end of the text
        // end equals size(), so pos becomes size() + 1.
        pos = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        ++lineNumber;
        const std::vector<Token> t = tokensOf(line);
        if (t.empty()) continue;
        // The line without its leading and trailing blanks, for the "(Extracted from" test and for
        // error texts.
        const std::string_view trimmed =
            line.substr(t.front().first, t.back().last - t.front().first + 1);
        if (isLeadLine(trimmed, t)) continue;
        if (isHeaderLine(t)) {
            // The first header line after a level line opens a new bulletin, so the previous
            // bulletin's header fields are discarded.
            if (!headerStarted) {
                pending = BulletinHeader{};
                headerStarted = true;
                columns.reset();  // a new bulletin's stations wait for its level line
            }
            readHeaderLine(t, lineNumber, pending);
            continue;
        }
        // A level line closes the header: the header is pushed with these levels even when no
        // header line came before it, and it then holds the defaults.
        if (t[0].text == "FT") {
            Columns next;
            next.levels = readLevelLine(t, lineNumber);
            for (std::size_t i = 1; i < t.size(); ++i) next.ends.push_back(t[i].last);
            next.tabs = line.find('\t') != std::string_view::npos;
            next.line = lineNumber;
            if (!headerStarted) pending = BulletinHeader{};
            pending.levelsFt = next.levels;
            pending.line = lineNumber;
            // Columns are set only after this push, so headers is never empty once a station line
            // is accepted; headerIndex relies on that.
            bulletin.headers.push_back(pending);
            headerStarted = false;
            columns = std::move(next);
            continue;
        }
        // A station identifier is three capitals or digits and needs at least one group after it.
        if (t[0].text.size() != 3 || !capitalsOrDigits(t[0].text) || t.size() < 2)
            throw BulletinError(lineNumber, "not a line of a winds aloft bulletin: " + quoted(trimmed));
        const std::string ident(t[0].text);
        if (!columns)
            throw BulletinError(lineNumber, "the station " + ident + " comes before a level line (FT 3000 6000 ...)");

        const std::size_t headerIndex = bulletin.headers.size() - 1;
        // Groups are decoded with the TEMPS NEG ABV level of the bulletin the line belongs to,
        // while a merged station keeps the bulletin index of its first line.
        const int negAbove = bulletin.headers.back().tempsNegativeAboveFt;
        auto [found, added] = stationIndex.try_emplace(ident, bulletin.stations.size());
        if (added) bulletin.stations.push_back({ident, {}, headerIndex, lineNumber});
        // Taken after any push_back, so the reference stays valid through the loop below.
        StationForecast& station = bulletin.stations[found->second];
        const bool tabs = line.find('\t') != std::string_view::npos;
        for (const auto& [levelIndex, group] : placeGroups(t, tabs, *columns, lineNumber, ident)) {
            const int altitude = columns->levels[levelIndex];
            // Keyed by station index and altitude rather than by bulletin, so the same level in
            // two bulletins is rejected.
            const auto [seen, first] = levelLines.try_emplace({found->second, altitude}, lineNumber);
            if (!first)
                throw BulletinError(lineNumber, ident + " at " + std::to_string(altitude) +
                                                    " ft is given twice (line " + std::to_string(seen->second) +
                                                    " gave it already)");
            station.levels.push_back(decodeGroup(group, altitude, negAbove, lineNumber, ident));
        }
    }
    // Only station lines make a bulletin; headers alone are not enough.
    if (bulletin.stations.empty())
        throw BulletinError(0, "no station line found: this is not a winds aloft bulletin");
    // Each station's levels bottom up, sorted once (no level is given twice).
    for (StationForecast& station : bulletin.stations)
        std::sort(station.levels.begin(), station.levels.end(),
                  [](const LevelForecast& a, const LevelForecast& b) { return a.altitudeFt < b.altitudeFt; });
    return bulletin;
}

}  // namespace korvelin
