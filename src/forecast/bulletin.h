#pragma once
// The winds and temperatures aloft bulletin (the "FB"/"FD" text product) read into values.
//
// A bulletin is a few lead lines (a sequence number such as "000", the WMO heading
// "FBUS31 KWNO 301400", the product line "FD1US1", "(Extracted from ...)"), the header
// ("DATA BASED ON 301200Z", "VALID 301800Z   FOR USE 1400-2100Z.", "TEMPS NEG ABV 24000"),
// the level line ("FT  3000    6000 ...") whose labels set the columns, and one line per
// station: its identifier, then one group per level, each ending under its level's label;
// a blank column is a level left out. Several bulletins may follow one another.
//
// A group is DDff (wind only), DDff+TT or DDff-TT (signed temperature), or DDffTT above the
// "TEMPS NEG ABV" level (temperature negative, sign left out). DD is the true direction
// the wind blows from in tens of degrees, ff the speed in knots; DD + 50 marks a speed of
// 100 kt more ("7315" is 230° at 115 kt, "7799" 199 kt or more); "9900" is light and
// variable. Temperatures are °C.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace korvelin {

// A bulletin that cannot be read: what() is "line N: ...", meant for the user.
// What a bulletin file is called when it is too large to be one.
constexpr std::string_view kBulletinFileKind = "a winds aloft bulletin";

class BulletinError : public std::runtime_error {
public:
    BulletinError(int line, const std::string& what);
    int line() const { return line_; }

private:
    int line_;
};

// One level of one station.
struct LevelForecast {
    int altitudeFt = 0;
    int fromDeg = 0;    // true, the direction the wind blows from; 0 when light and variable
    int speedKt = 0;    // 0 when light and variable
    bool lightAndVariable = false;
    std::optional<int> temperatureC;
};

struct StationForecast {
    std::string ident;                 // as written, e.g. "SFO"
    std::vector<LevelForecast> levels;  // rising altitudes, blank columns left out
    std::size_t bulletin = 0;           // index into Bulletin::headers
    int line = 0;                       // its first line in the text
};

// The header of one bulletin; texts as written ("" when the bulletin has none).
struct BulletinHeader {
    std::string basedOn;  // "301200Z"
    std::string valid;    // "301800Z"
    std::string forUse;   // "1400-2100Z"
    int tempsNegativeAboveFt = 24000;
    std::vector<int> levelsFt;
    int line = 0;  // the level line
};

struct Bulletin {
    std::vector<BulletinHeader> headers;    // in text order
    std::vector<StationForecast> stations;  // in text order, one per identifier
};

// Reads the text of one or more bulletins. A station in two bulletins (a low and a high
// level set) gets the levels of both; a level given twice for one station, a malformed
// group and a line that is none of the above are BulletinErrors naming the line. Text
// without any station is an error too.
Bulletin readBulletin(std::string_view text);

}  // namespace korvelin
