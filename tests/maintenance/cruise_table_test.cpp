// The cruise airspeed table: rows of altitude and IAS to IAS table entries 1 to 50, and back.
#include "maintenance/cruise_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvelin {
namespace {

// One run of equal IAS entries; a list of steps must rise in fromLevel, since each step ends just
// below the next one's level.
struct Step {
    int fromLevel;  // entries fromLevel up to the next step's level - 1 (or 50)
    std::string ias;
};

// The entries 1..50 a table of steps describes.
std::vector<std::string> entriesOf(const std::vector<Step>& steps) {
    // Index 0 stays empty so levels index the vector directly; for the WorkedExample steps 1, 5
    // and 8, entries 1 to 4 get "105", 5 to 7 "110" and 8 to 50 "115".
    std::vector<std::string> entries(51);
    for (std::size_t s = 0; s < steps.size(); ++s) {
        const int to = s + 1 < steps.size() ? steps[s + 1].fromLevel - 1 : 50;
        for (int k = steps[s].fromLevel; k <= to; ++k) entries[static_cast<std::size_t>(k)] = steps[s].ias;
    }
    return entries;
}

// Entry 0 is left empty to match the steps' form; the takeoff IAS in ias[0] is checked on its own.
std::vector<std::string> entriesOf(const AircraftRecord& aircraft) {
    std::vector<std::string> entries(51);
    for (int k = 1; k <= 50; ++k) entries[static_cast<std::size_t>(k)] = aircraft.ias[k].text();
    return entries;
}

CruiseRows rowsOf(std::vector<CruiseRow> given) {
    // Rows past the given ones stay value-initialized, so a comparison also covers the unused
    // rows.
    CruiseRows rows{};
    for (std::size_t i = 0; i < given.size(); ++i) rows[i] = given[i];
    return rows;
}

struct ApplyCase {
    const char* name;
    std::vector<CruiseRow> rows;
    std::vector<Step> expected;
};

class ApplyCruiseRows : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(ApplyCruiseRows, BuildsTheStepFunction) {
    AircraftRecord aircraft{};
    aircraft.ias[0] = "70";
    // Every table entry starts as "999", so any level the rows fail to write shows up in the
    // comparison.
    for (int k = 1; k <= 50; ++k) aircraft.ias[k] = "999";
    applyCruiseRows(aircraft, rowsOf(GetParam().rows));
    EXPECT_EQ(entriesOf(aircraft), entriesOf(GetParam().expected));
    EXPECT_EQ(aircraft.ias[0].text(), "70");  // the takeoff IAS is not part of the table
}

// The cases show the rule: row 1 always writes levels 1 to 50, each later row writes from its own
// level up to 50 over what earlier rows wrote, and the first row whose altitude gives level 0 ends
// the reading. Altitudes round to the nearest thousand with halves going up, so 1499 is level 1
// and 1500 level 2; only the first six characters of an altitude and three of an IAS are used.
INSTANTIATE_TEST_SUITE_P(
    Rows, ApplyCruiseRows,
    ::testing::Values(
        ApplyCase{"WorkedExample",
                  {{"", "105"}, {"5000", "110"}, {"8000", "115"}},
                  {{1, "105"}, {5, "110"}, {8, "115"}}},
        ApplyCase{"Row1AltitudeIsNeverRead", {{"9000", "105"}}, {{1, "105"}}},
        ApplyCase{"DescendingRowOverwrites",  // 5000 then 3000: the 5000 ft IAS is lost
                  {{"", "105"}, {"5000", "110"}, {"3000", "120"}},
                  {{1, "105"}, {3, "120"}}},
        ApplyCase{"SameAltitudeTwiceLaterWins",
                  {{"", "105"}, {"4000", "110"}, {"4000", "112"}},
                  {{1, "105"}, {4, "112"}}},
        ApplyCase{"Row1499IsLevel1", {{"", "105"}, {"1499", "110"}}, {{1, "110"}}},
        ApplyCase{"Row1500IsLevel2", {{"", "105"}, {"1500", "110"}}, {{1, "105"}, {2, "110"}}},
        ApplyCase{"Row2500IsLevel3", {{"", "105"}, {"2500", "110"}}, {{1, "105"}, {3, "110"}}},
        ApplyCase{"Below500EndsTheRows", {{"", "105"}, {"499", "110"}, {"6000", "120"}}, {{1, "105"}}},
        ApplyCase{"NotANumberEndsTheRows", {{"", "105"}, {"5000 ", "110"}, {"6000", "120"}}, {{1, "105"}}},
        ApplyCase{"LeadingBlanksAreSkipped", {{"", "105"}, {"  5000", "110"}}, {{1, "105"}, {5, "110"}}},
        ApplyCase{"IasIsCutToThree", {{"1234", "1050"}, {"5000", "1109"}}, {{1, "105"}, {5, "110"}}},
        ApplyCase{"AltitudeTakesSixCharacters", {{"", "105"}, {"0050009", "110"}}, {{1, "105"}, {5, "110"}}},
        // Levels outside 1..50 stay inside the table.
        ApplyCase{"AboveTheTableIsLevel50", {{"", "105"}, {"60000", "110"}}, {{1, "105"}, {50, "110"}}},
        ApplyCase{"BeyondSixteenBitsIsLevel50", {{"", "105"}, {"99999", "110"}}, {{1, "105"}, {50, "110"}}},
        ApplyCase{"NegativeIsLevel1", {{"", "105"}, {"-3000", "110"}}, {{1, "110"}}},
        ApplyCase{"NegativeBeyondSixteenBitsIsLevel1", {{"", "105"}, {"-99999", "110"}}, {{1, "110"}}},
        ApplyCase{"TenRowsAllRead",
                  {{"", "100"},
                   {"2000", "101"},
                   {"3000", "102"},
                   {"4000", "103"},
                   {"5000", "104"},
                   {"6000", "105"},
                   {"7000", "106"},
                   {"8000", "107"},
                   {"9000", "108"},
                   {"10000", "109"}},
                  {{1, "100"},
                   {2, "101"},
                   {3, "102"},
                   {4, "103"},
                   {5, "104"},
                   {6, "105"},
                   {7, "106"},
                   {8, "107"},
                   {9, "108"},
                   {10, "109"}}}),
    [](const ::testing::TestParamInfo<ApplyCase>& p) { return std::string(p.param.name); });

// Reading back gives row 1 at "1000" and then one row for each level where the IAS changes, its
// altitude being that level times 1000.
TEST(CruiseRowsOf, ShowsRow1AndEveryChangeGoingUp) {
    AircraftRecord aircraft{};
    applyCruiseRows(aircraft, rowsOf({{"", "105"}, {"5000", "110"}, {"8000", "115"}}));
    const CruiseRows rows = cruiseRowsOf(aircraft);
    EXPECT_EQ(rows, rowsOf({{"1000", "105"}, {"5000", "110"}, {"8000", "115"}}));
}

TEST(CruiseRowsOf, AnEmptyTableShowsRow1Only) {
    // With no IAS entries set, only row 1 is shown, and its IAS is empty.
    EXPECT_EQ(cruiseRowsOf(AircraftRecord{}), rowsOf({{"1000", ""}}));
}

TEST(CruiseRowsOf, ShowsTheFirstNineChangesAndConfirmingRebuildsFromThem) {
    AircraftRecord aircraft{};
    // Entries 1 to 12 are "101" to "112" and 13 to 50 stay "112", so the IAS changes at each of
    // levels 2 to 12.
    for (int k = 1; k <= 50; ++k) aircraft.ias[k] = std::to_string(100 + std::min(k, 12));  // 11 changes
    const CruiseRows rows = cruiseRowsOf(aircraft);
    // The rows hold row 1 and the changes at levels 2 to 10; rows[9] is the tenth and last row, so
    // the changes at 11 and 12 cannot be shown.
    EXPECT_EQ(rows[0], (CruiseRow{"1000", "101"}));
    EXPECT_EQ(rows[9], (CruiseRow{"10000", "110"}));
    // Applying those rows writes "110" from level 10 up to 50, replacing "111" and "112".
    applyCruiseRows(aircraft, rows);
    EXPECT_EQ(aircraft.ias[10].text(), "110");
    EXPECT_EQ(aircraft.ias[11].text(), "110");  // the changes at 11,000 and 12,000 ft are gone
    EXPECT_EQ(aircraft.ias[50].text(), "110");
}

TEST(CruiseLevel, ZeroEndsOtherLevelsStayInTheTable) {
    // Level 0 marks an altitude that ends the rows: empty, not a number, followed by blanks, or
    // below 500 either way from zero; larger values clamp to 1..50, and leading blanks are
    // skipped.
    const std::vector<std::pair<std::string, int>> cases{
        {"", 0},      {"0", 0},       {"abc", 0},    {"499", 0},  {"-499", 0},  {"500", 1},
        {"1499", 1},  {"1500", 2},    {"2500", 3},   {"$3E8", 1}, {"50499", 50}, {"50500", 50},
        {"-501", 1},  {"100000", 50}, {"-99999", 1}, {" 7000", 7}, {"7000 ", 0},
    };
    // The text is streamed into each failure message so the failing case is named.
    for (const auto& [text, level] : cases) EXPECT_EQ(cruiseLevel(text), level) << '"' << text << '"';
}

}  // namespace
}  // namespace korvelin
