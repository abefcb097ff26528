// The winds aloft bulletin reader: header, columns, group decoding and its errors.
#include <gtest/gtest.h>

#include "forecast/bulletin.h"

namespace korvelin {
namespace {

// A contiguous-states bulletin written by hand in the published layout: every group ends
// under its level's label; blank columns where a station leaves a level out.
constexpr const char* kContiguous =
    "000\n"
    "FBUS31 KWNO 301400\n"
    "FD1US1\n"
    "DATA BASED ON 301200Z\n"
    "VALID 301800Z   FOR USE 1400-2100Z. TEMPS NEG ABV 24000\n"
    "\n"
    "FT  3000    6000    9000   12000   18000   24000  30000  34000  39000\n"
    "ABC 2106 1910+05 2411+00 2515-06 2628-18 2742-30 285545 296352 7315 \n"
    "DEF      9900+07 3605+01 0512-04 1020-16 1531-29 234862 245158 254859\n"
    "GHI              2720-01 2825-07 2935-19 3048-31 316047 327154 820261\n";

TEST(Bulletin, ReadsTheHeaderAndEveryKindOfGroup) {
    const Bulletin b = readBulletin(kContiguous);
    ASSERT_EQ(b.headers.size(), 1u);
    EXPECT_EQ(b.headers[0].basedOn, "301200Z");
    EXPECT_EQ(b.headers[0].valid, "301800Z");
    EXPECT_EQ(b.headers[0].forUse, "1400-2100Z");
    // The temperature sign rule comes from "TEMPS NEG ABV 24000".
    EXPECT_EQ(b.headers[0].tempsNegativeAboveFt, 24000);
    EXPECT_EQ(b.headers[0].levelsFt, (std::vector<int>{3000, 6000, 9000, 12000, 18000, 24000, 30000, 34000, 39000}));
    EXPECT_EQ(b.headers[0].line, 7);
    ASSERT_EQ(b.stations.size(), 3u);

    // The rows follow the published encoding. "7315" at 39,000 ft has direction code 73 ≥ 51, so
    // 73 - 50 gives 230° and 15 + 100 gives 115 kt. "285545" at 30,000 ft reads as 280° at 55 kt,
    // -45 °C. "9900+07" is light and variable.
    const struct {
        const char* name;
        std::size_t station;
        int altitudeFt, fromDeg, speedKt;
        bool lightAndVariable;
        std::optional<int> temperatureC;
    } rows[] = {
        {"wind only at 3000", 0, 3000, 210, 6, false, std::nullopt},
        {"positive temperature", 0, 6000, 190, 10, false, 5},
        {"zero temperature", 0, 9000, 240, 11, false, 0},
        {"negative temperature", 0, 12000, 250, 15, false, -6},
        {"implied negative above 24000", 0, 30000, 280, 55, false, -45},
        {"100 kt and more, no temperature", 0, 39000, 230, 115, false, std::nullopt},
        {"light and variable", 1, 6000, 0, 0, true, 7},
        {"direction 360", 1, 9000, 360, 5, false, 1},
        {"direction 050", 1, 12000, 50, 12, false, -4},
        {"fast and implied negative", 1, 30000, 230, 48, false, -62},
        {"fast at 39000", 2, 39000, 320, 102, false, -61},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const StationForecast& s = b.stations[row.station];
        // Each level is looked up by its altitude rather than its position, because the blank
        // columns shift the positions.
        const auto level = std::find_if(s.levels.begin(), s.levels.end(),
                                        [&](const LevelForecast& l) { return l.altitudeFt == row.altitudeFt; });
        ASSERT_NE(level, s.levels.end());
        EXPECT_EQ(level->fromDeg, row.fromDeg);
        EXPECT_EQ(level->speedKt, row.speedKt);
        EXPECT_EQ(level->lightAndVariable, row.lightAndVariable);
        EXPECT_EQ(level->temperatureC, row.temperatureC);
    }
    // Blank columns are left out; the levels that remain keep their own altitudes.
    EXPECT_EQ(b.stations[1].levels.front().altitudeFt, 6000);
    // GHI leaves two columns blank, so its first level is 9,000 ft.
    EXPECT_EQ(b.stations[2].levels.front().altitudeFt, 9000);
    // The nine levels minus GHI's two blank columns leave 7.
    EXPECT_EQ(b.stations[2].levels.size(), 7u);
    EXPECT_EQ(b.stations[0].ident, "ABC");
    EXPECT_EQ(b.stations[0].line, 8);
}

// The extract line, the "$$" line and a header made of only VALID and FT are all accepted. ABC's
// row under the last header merges into the existing ABC station rather than adding a fifth one.
TEST(Bulletin, ReadsOtherLevelSetsSeveralBulletinsAndExtractLines) {
    const std::string text = std::string(kContiguous) +
                             "\n(Extracted from FBHW31 PHFO 301400)\n"
                             "FBHW31 PHFO 301400 CCA\n"
                             "DATA BASED ON 301200Z\n"
                             "VALID 302100Z   FOR USE 1800-0300Z. TEMPS NEG ABV 24000\n"
                             "FT  1000    1500    2000    3000    6000\n"
                             "JKL 0812    0915    1018    1120 1225+12\n"
                             "$$\n"
                             "VALID 310000Z\n"
                             "FT   45000  53000\n"
                             "ABC 760558 770664\n";
    const Bulletin b = readBulletin(text);
    ASSERT_EQ(b.headers.size(), 3u);
    EXPECT_EQ(b.headers[1].valid, "302100Z");
    EXPECT_EQ(b.headers[1].levelsFt, (std::vector<int>{1000, 1500, 2000, 3000, 6000}));
    EXPECT_EQ(b.headers[2].valid, "310000Z");
    EXPECT_EQ(b.headers[2].basedOn, "");
    ASSERT_EQ(b.stations.size(), 4u);
    EXPECT_EQ(b.stations[3].ident, "JKL");
    // The bulletin index is zero-based, so 1 means JKL comes from the second header.
    EXPECT_EQ(b.stations[3].bulletin, 1u);
    EXPECT_EQ(b.stations[3].levels[0].altitudeFt, 1000);
    EXPECT_EQ(b.stations[3].levels[0].speedKt, 12);
    // A station of a high-level bulletin gets those levels too, in altitude order.
    ASSERT_EQ(b.stations[0].levels.size(), 11u);
    EXPECT_EQ(b.stations[0].levels[9].altitudeFt, 45000);
    // "760558" gives 76 - 50 = 26, so 260°, and 05 + 100 = 105 kt. The 58 is read as -58 °C
    // because the level is above 24,000 ft.
    EXPECT_EQ(b.stations[0].levels[9].fromDeg, 260);
    EXPECT_EQ(b.stations[0].levels[9].speedKt, 105);
    EXPECT_EQ(b.stations[0].levels[9].temperatureC, -58);
}

TEST(Bulletin, TabsReadAFullRowInOrder) {
    // Tabs separate the columns here. The "1700 -2100Z" written with a space is expected to read
    // back as "1700-2100Z".
    const Bulletin b = readBulletin("FD KSJC 161640\nVALID 161800Z FOR USE 1700 -2100Z TEMPS NEG ABV 24000\n"
                                    "FT\t3000\t6000\t9000\nHOU\t2619\t2728+01\t2635-05\n");
    EXPECT_EQ(b.headers[0].forUse, "1700-2100Z");
    ASSERT_EQ(b.stations[0].levels.size(), 3u);
    EXPECT_EQ(b.stations[0].levels[2].temperatureC, -5);
}

// A station may be named FOR (only FOR USE is a header), and lines may end in LF, CR LF
// or a lone CR: every form reads the same.
TEST(Bulletin, AStationNamedForAndAnyLineEndingReadTheSame) {
    const std::string text = "VALID 301800Z   FOR USE 1400-2100Z\nFT  3000    6000\nFOR 2106 1910+05\nABC 2107\n";
    for (const std::string& end : {std::string("\n"), std::string("\r\n"), std::string("\r")}) {
        SCOPED_TRACE(end == "\r" ? "CR" : end == "\n" ? "LF" : "CR LF");
        std::string lines;
        // Every LF in the text is replaced by the line ending under test.
        for (const char c : text) lines += c == '\n' ? end : std::string(1, c);
        const Bulletin b = readBulletin(lines);
        ASSERT_EQ(b.headers.size(), 1u);
        EXPECT_EQ(b.headers[0].forUse, "1400-2100Z");
        ASSERT_EQ(b.stations.size(), 2u);
        EXPECT_EQ(b.stations[0].ident, "FOR");
        EXPECT_EQ(b.stations[0].levels.size(), 2u);
        EXPECT_EQ(b.stations[1].line, 4);
    }
}

// Every fault is an error naming its line; nothing is guessed.
TEST(Bulletin, FaultsAreErrorsWithTheLine) {
    const std::string head = "VALID 301800Z\nFT  3000    6000    9000   12000   18000   24000  30000\n";
    // Each row gives the faulty text, the line the error must name and a piece its message must
    // contain. For example, a double space moves a group so that it no longer ends under a level's
    // label.
    const struct {
        const char* name;
        std::string text;
        int line;
        const char* part;
    } rows[] = {
        {"letters in a group", head + "ABC 2106 19A0+05\n", 3, "'19A0+05'"},
        {"direction code 40", head + "ABC 4006\n", 3, "direction code 40"},
        {"direction code 00", head + "ABC 0006\n", 3, "direction code 00"},
        {"direction code 90", head + "ABC 9006\n", 3, "direction code 90"},
        {"99 with a speed", head + "ABC 9905\n", 3, "9900"},
        {"temperature without sign below 24000", head + "ABC 2106 191005\n", 3, "without sign"},
        {"temperature of one digit", head + "ABC 2106 1910+5\n", 3, "DDff+TT"},
        {"five digits", head + "ABC 2106 19101\n", 3, "DDff"},
        {"a group across two columns", head + "ABC 2106  1910+05\n", 3, "does not stand under one level"},
        {"a group beyond the last level", head + "ABC 2106 1910+05 2411+00 2515-06 2628-18 2742-30 285545 2863\n",
         3, "does not stand under one level"},
        {"a station before the level line", "VALID 301800Z\nABC 2106\n", 2, "before a level line"},
        {"an unknown line", head + "ABC 2106\nTHIS IS NOT A BULLETIN LINE\n", 4, "not a line of"},
        {"an unknown header word", "VALID 301800Z SOMETIME\n" + head, 1, "'SOMETIME'"},
        {"levels that do not rise", "FT  3000 3000\n", 1, "do not rise"},
        {"a level twice for a station", head + "ABC 2106\nABC 2107\n", 4, "given twice (line 3"},
        {"a short row with tabs", "FT\t3000\t6000\nABC\t2106\n", 2, "tabs"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            readBulletin(row.text);
            ADD_FAILURE() << "no error";
        } catch (const BulletinError& e) {
            EXPECT_EQ(e.line(), row.line) << e.what();
            EXPECT_NE(std::string(e.what()).find(row.part), std::string::npos) << e.what();
            // The message has to begin with "line N: ".
            EXPECT_EQ(std::string(e.what()).rfind("line " + std::to_string(row.line) + ": ", 0), 0u) << e.what();
        }
    }
    // A header with no station rows at all is also an error.
    EXPECT_THROW(readBulletin("000\nFBUS31 KWNO 301400\n\n"), BulletinError);  // no station at all
}

}  // namespace
}  // namespace korvelin
