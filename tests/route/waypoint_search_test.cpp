// The automatic waypoint search on small databases: the candidate tests, the boxes, the
// insertion order, the selection, the full list, and a chosen navaid gone missing.
#include "route/waypoint_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "route_fixture.h"
#include "storage/route_files.h"
#include "support/records.h"

namespace korvelin {
namespace {

using test::describe;
using test::navaid;

const NavaidRecord kFrom = navaid("FFF", "FROM", "NV", "A", 40, 0, 100, 0);

SelectionEntry choice(const NavaidRecord& record) {
    return {navaidLine(record).substr(0, kSelectionTextChars), navaidKey(record)};
}

RouteRequest request(const NavaidRecord& from, const NavaidRecord& to, const NavaidRecord* via = nullptr,
                     bool vorOnly = false) {
    RouteRequest r;
    r.from = navaidLine(from);
    r.to = navaidLine(to);
    r.selection = {choice(from), choice(to)};
    if (via) {
        r.via = navaidLine(*via);
        r.selection.push_back(choice(*via));
    }
    r.vorOnly = vorOnly;
    return r;
}

struct Searched {
    SearchResult result;
    std::vector<std::string> progress;
};

Searched search(const std::vector<NavaidRecord>& database, const RouteRequest& r) {
    test::TempDir home;
    test::writeNavaids(home, database);
    Searched out;
    out.result = searchWaypoints(NavaidSnapshot::load(home.path()), r, [&out](const NavaidEntry& found) {
        out.progress.push_back(searchProgressText(found));
    });
    return out;
}

std::vector<std::string> route(const std::vector<NavaidRecord>& database, const RouteRequest& r) {
    const Searched searched = search(database, r);
    EXPECT_FALSE(searched.result.error);
    return describe(searched.result.route);
}

TEST(WaypointSearch, WithoutCandidatesTheRouteIsTheTwoChosenPointsBothWaypoints) {
    const NavaidRecord to = navaid("TTT", "TO", "NV", "V", 41, 0, 100, 2);
    EXPECT_EQ(route({kFrom, to}, request(kFrom, to)),
              (std::vector<std::string>{"FFFFROMNV 1 0 0 A", "TTTTONV 1 358 60 V"}));
}

// Due north by 60 NM: the box is widened by a degree of longitude either side.
TEST(WaypointSearch, CandidateTestsOfTheScan) {
    const NavaidRecord to = navaid("TTT", "TO", "NV", "A", 41, 0, 100, 0);
    const std::vector<NavaidRecord> database{
        kFrom,
        to,
        navaid("AAA", "AT 3.0 NM", "NV", "V", 40, 3, 100, 0),     // d = 3.0: refused
        navaid("BBB", "AT 3.1 NM", "NV", "V", 40, 3, 99, 59),     // d = 3.1: the one candidate
        navaid("DDD", "AT D", "NV", "V", 40, 59, 100, 14),        // d = 60.0 = D: refused
        navaid("EEE", "ON LON EDGE", "NV", "V", 40, 30, 101, 0),  // on the widened box's west edge
        navaid("GGG", "ON LAT EDGE", "NV", "V", 40, 0, 100, 10),  // on the box's south edge
    };
    // A leg with one candidate keeps it as a candidate only.
    EXPECT_EQ(route(database, request(kFrom, to)),
              (std::vector<std::string>{"FFFFROMNV 1 0 0 A", "BBBAT3.1NMNV 0 14 3 V", "TTTTONV 1 360 60 A"}));
}

TEST(WaypointSearch, CourseDifferencesDoNotWrapAt360) {
    const NavaidRecord to = navaid("TTT", "TO", "NV", "A", 41, 0, 100, 2);  // course 358.5
    const std::vector<NavaidRecord> database{
        kFrom,
        to,
        navaid("PPP", "AT TWO", "NV", "V", 40, 20, 99, 59),  // course 2.2: 356 degrees off
        navaid("QQQ", "ON COURSE", "NV", "V", 40, 30, 100, 1),
    };
    EXPECT_EQ(route(database, request(kFrom, to)),
              (std::vector<std::string>{"FFFFROMNV 1 0 0 A", "PPPATTWONV 0 2 20 V",
                                        "QQQONCOURSENV 1 358 30 V", "TTTTONV 1 358 60 A"}));
}

// Course 45.4 over 85.4 NM; the tolerance is 18 degrees here. CCC's stored course is
// 27 (27.9 cut), 18 off, though rounded it would pass. PPP is on course; QQQ is 5 degrees
// off seen from the departure but 45 degrees off seen from PPP, the waypoint before it.
TEST(WaypointSearch, SelectionTestsTheStoredCourseAndTheCourseFromTheWaypointBefore) {
    const NavaidRecord to = navaid("TTT", "TO", "NV", "A", 41, 0, 98, 40);
    const std::vector<NavaidRecord> database{kFrom, to, navaid("CCC", "CUT", "NV", "V", 40, 13, 99, 51),
                                             navaid("PPP", "ON COURSE", "NV", "V", 40, 14, 99, 42),
                                             navaid("QQQ", "BESIDE", "NV", "V", 40, 14, 99, 38)};
    EXPECT_EQ(route(database, request(kFrom, to)),
              (std::vector<std::string>{"FFFFROMNV 1 0 0 A", "CCCCUTNV 0 27 14 V", "PPPONCOURSENV 1 44 19 V",
                                        "QQQBESIDENV 0 50 21 V", "TTTTONV 1 45 85 A"}));
}

TEST(WaypointSearch, VorOnlyTakesNoAirportAsCandidateAndOnlyExactTypesAsWaypoints) {
    const NavaidRecord to = navaid("TTT", "TO", "NV", "A", 41, 0, 100, 0);
    std::vector<NavaidRecord> database{kFrom, to};
    const char* types[] = {"V", "A", "n", "*", "N"};
    for (int i = 0; i < 5; ++i)
        database.push_back(navaid("C" + std::to_string(i) + "X", "TYPE " + std::string(types[i]), "NV", "V",
                                  40, 10 * (i + 1), 100, 0));
    for (int i = 0; i < 5; ++i) setTypeCode(database[static_cast<std::size_t>(i) + 2], types[i]);

    EXPECT_EQ(
        route(database, request(kFrom, to, nullptr, true)),
        (std::vector<std::string>{"FFFFROMNV 1 0 0 A", "C0XTYPEVNV 1 360 10 V", "C2XTYPEnNV 0 360 30 n",
                                  "C3XTYPE*NV 1 360 40 *", "C4XTYPENNV 1 360 50 N", "TTTTONV 1 360 60 A"}));
    EXPECT_EQ(route(database, request(kFrom, to)).size(), 7u);
}

// A candidate at the same whole-NM distance as one already listed goes after it unless
// its tenth-precise distance is below that whole number.
TEST(WaypointSearch, InsertionKeepsDatabaseOrderWithinOneWholeMile) {
    const NavaidRecord to = navaid("TTT", "TO", "NV", "A", 41, 0, 100, 0);
    const std::vector<NavaidRecord> database{
        kFrom,
        to,
        navaid("AAA", "TEN SEVEN", "NV", "N", 40, 10, 100, 5),  // 10.7, scanned first
        navaid("BBB", "TEN THREE", "NV", "N", 40, 10, 100, 3),  // 10.3
        navaid("CCC", "NINE EIGHT", "NV", "N", 40, 9, 100, 5),  // 9.8
        navaid("DDD", "TEN", "NV", "N", 40, 10, 100, 0),        // 10.0
    };
    std::vector<std::string> keys;
    for (const std::string& line : route(database, request(kFrom, to))) keys.push_back(line.substr(0, 3));
    EXPECT_EQ(keys, (std::vector<std::string>{"FFF", "CCC", "AAA", "BBB", "DDD", "TTT"}));
}

TEST(WaypointSearch, ViaNavaidSplitsTheRouteAndMeasuresTheSecondLegFromIt) {
    const NavaidRecord via = navaid("VVV", "VIA", "NV", "V", 41, 0, 100, 4);
    const NavaidRecord to = navaid("TTT", "TO", "NV", "A", 42, 0, 100, 2);
    const NavaidRecord z = navaid("ZZZ", "LEG ONE", "NV", "V", 40, 30, 100, 2);
    const NavaidRecord y = navaid("YYY", "LEG TWO", "NV", "V", 41, 30, 100, 30);
    const std::vector<std::string> withZ{"FFFFROMNV 1 0 0 A", "ZZZLEGONENV 0 357 30 V", "VVVVIANV 1 357 60 V",
                                         "TTTTONV 1 1 60 A"};
    EXPECT_EQ(route({kFrom, via, to, z, y}, request(kFrom, to, &via)), withZ);
    // The second leg's box is widened along the meridian only when the first leg found
    // no candidate.
    EXPECT_EQ(route({kFrom, via, to, y}, request(kFrom, to, &via)),
              (std::vector<std::string>{"FFFFROMNV 1 0 0 A", "VVVVIANV 1 357 60 V", "YYYLEGTWONV 0 326 35 V",
                                        "TTTTONV 1 1 60 A"}));
}

// With a via navaid L = From-To + From-Via + Via-To (each rounded): up to 300 NM each
// leg searches the box of all three points, above it the box of its own two ends.
TEST(WaypointSearch, RouteLengthChoosesTheBox) {
    const NavaidRecord to = navaid("TTT", "TO", "NV", "A", 42, 30, 100, 10);
    const NavaidRecord aside = navaid("XXX", "WEST OF LEG ONE", "NV", "V", 40, 30, 100, 5);
    const NavaidRecord via300 = navaid("VVV", "VIA", "NV", "V", 41, 0, 99, 58);  // 150 + 60 + 90
    const NavaidRecord via301 = navaid("VVV", "VIA", "NV", "V", 41, 0, 99, 57);  // 150 + 60 + 91
    const std::vector<std::string> at300 = route({kFrom, via300, to, aside}, request(kFrom, to, &via300));
    const std::vector<std::string> at301 = route({kFrom, via301, to, aside}, request(kFrom, to, &via301));
    ASSERT_EQ(at300.size(), 4u);
    EXPECT_EQ(at300[1].substr(0, 3), "XXX");
    EXPECT_EQ(at301.size(), 3u);
}

TEST(WaypointSearch, ANavaidStoredTwiceUnderOneKeyIsOneCandidate) {
    const NavaidRecord to = navaid("TTT", "TO", "NV", "A", 41, 0, 100, 0);
    const std::vector<NavaidRecord> database{kFrom, to, navaid("DUP", "TWIN", "NV", "V", 40, 20, 100, 0),
                                             navaid("DUP", "TW IN", "NV", "N", 40, 30, 100, 0)};
    EXPECT_EQ(route(database, request(kFrom, to)),
              (std::vector<std::string>{"FFFFROMNV 1 0 0 A", "DUPTWINNV 0 360 20 V", "TTTTONV 1 360 60 A"}));
}

TEST(WaypointSearch, ProgressShowsEachNavaidFound) {
    const NavaidRecord to = navaid("TTT", "TO", "NV", "A", 41, 0, 100, 0);
    const Searched searched =
        search({kFrom, to, navaid("BBB", "BRAVO", "CA", "V", 40, 30, 100, 0)}, request(kFrom, to));
    EXPECT_EQ(searched.progress,
              (std::vector<std::string>{"FFF  FROM, NV", "TTT  TO, NV", "BBB  BRAVO, CA"}));
}

std::string ident(const char* prefix, int n) {
    return prefix + std::string(1, static_cast<char>('A' + n / 26)) + static_cast<char>('A' + n % 26);
}

// A VOR at latDeg° latMin' N and a longitude given in whole minutes west.
NavaidRecord vorAt(const std::string& id, const std::string& name, int latDeg, int latMin, int lonMinutes) {
    return navaid(id, name, "NV", "V", latDeg, latMin, lonMinutes / 60, lonMinutes % 60);
}

// The distance field of a described route record.
int distanceOf(const std::string& line) {
    std::istringstream in(line);
    std::string key, waypoint, course, distance;
    in >> key >> waypoint >> course >> distance;
    return std::stoi(distance);
}

// Due east along 40N for 137.9 NM: 100 candidates on the course line, 60 at 10 NM and
// 60 at 15 NM to the side. The list holds 118 candidates: the ones nearest the line.
TEST(WaypointSearch, AFullListKeepsTheCandidatesNearestTheCourse) {
    const NavaidRecord to = navaid("TTT", "TO", "NV", "A", 40, 0, 97, 0);
    std::vector<NavaidRecord> database{kFrom, to};
    for (int k = 0; k < 100; ++k) database.push_back(vorAt(ident("K", k), "ON", 40, 0, 5995 - k));
    for (int k = 0; k < 60; ++k) database.push_back(vorAt(ident("L", k), "TEN", 40, 10, 5990 - k));
    for (int k = 0; k < 60; ++k) database.push_back(vorAt(ident("M", k), "FIFTEEN", 39, 45, 5990 - k));

    const std::vector<std::string> lines = route(database, request(kFrom, to));
    ASSERT_EQ(lines.size(), kMaxRouteRecords);
    const auto count = [&lines](char first) {
        return std::count_if(lines.begin(), lines.end(),
                             [first](const std::string& l) { return l[0] == first; });
    };
    EXPECT_EQ(count('K'), 100);
    EXPECT_EQ(count('L'), 18);
    EXPECT_EQ(count('M'), 0);
    EXPECT_EQ(lines.back().substr(0, 3), "TTT");
    std::vector<int> distances;
    for (const std::string& l : lines) distances.push_back(distanceOf(l));
    EXPECT_TRUE(std::is_sorted(distances.begin(), distances.end()));
}

// With a via navaid the first leg takes at most half of the room, so the second leg
// still finds its candidates.
TEST(WaypointSearch, AFullListLeavesTheSecondLegItsShare) {
    const NavaidRecord via = navaid("VVV", "VIA", "NV", "V", 40, 0, 97, 0);
    const NavaidRecord to = navaid("TTT", "TO", "NV", "A", 40, 0, 94, 0);
    std::vector<NavaidRecord> database{kFrom, via, to};
    for (int k = 0; k < 80; ++k) database.push_back(vorAt(ident("K", k), "ONE", 40, 0, 5995 - k));
    for (int k = 0; k < 80; ++k) database.push_back(vorAt(ident("L", k), "TWO", 40, 0, 5815 - k));

    const std::vector<std::string> lines = route(database, request(kFrom, to, &via));
    ASSERT_EQ(lines.size(), kMaxRouteRecords);
    EXPECT_EQ(lines[59].substr(0, 3), "VVV");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l[0] == 'L'; }),
              59);
    // Ties on the course line go by database order: the first 58 of leg one.
    EXPECT_EQ(lines[1].substr(0, 3), "KAA");
    EXPECT_EQ(lines[58].substr(0, 3), ident("K", 57));
}

TEST(WaypointSearch, AChosenNavaidNoLongerInTheDatabaseStopsTheSearch) {
    const NavaidRecord to = navaid("TTT", "TO", "NV", "A", 41, 0, 100, 0);
    const Searched searched = search({kFrom}, request(kFrom, to));
    EXPECT_TRUE(searched.result.route.empty());
    ASSERT_TRUE(searched.result.error);
    EXPECT_EQ(searched.result.error->caption, "NAVAID SEARCH");
    EXPECT_EQ(
        searched.result.error->text,
        "TTT  TO, NV  Airport Only\n\nis no longer in the navaid database. Choose it again with New Route.");
}

TEST(WaypointSearch, WritesTheWorkingRouteWhole) {
    test::TempDir home;
    home.writeBytes("route.dat", std::vector<unsigned char>(263 * 3, 0xFF));
    const NavaidRecord to = navaid("TTT", "TO", "NV", "A", 41, 0, 100, 2);
    RouteRecord a = test::routePoint(kFrom), b = test::routePoint(to);
    b.SearchCourse.set(358);
    b.SearchDistance.set(60);
    writeWorkingRoute(home.path(), {a, b});
    EXPECT_EQ(home.entries(), std::vector<std::string>{"route.dat"});
    EXPECT_EQ(describe(WorkingRoute(home.path()).readAll()),
              (std::vector<std::string>{"FFFFROMNV 1 0 0 A", "TTTTONV 1 358 60 A"}));
}

}  // namespace
}  // namespace korvelin
