/*
 * Tests the loading of the working route against the navaid database into a MapRoute. Each record
 * is matched by key to its navaid, its position is rounded to hundredths of a degree, a route of
 * more than 120 records is refused and points missing from the database are named. The tests then
 * cover the SPECIFICS detail texts built from the loaded route and the rule for which points may
 * be switched. Each test writes navaid and route files into a temporary home, and the fixture's
 * load() reads both back.
 */
#include <gtest/gtest.h>

#include "map/map_details.h"
#include "map/map_route.h"
#include "map_fixture.h"
#include "storage/route_files.h"
#include "support/records.h"

namespace korvelin {
namespace {

using test::navaid;
using test::routePoint;

// Four navaids laid out so that DEP, VOR and DST are kept points and CAN is used as a candidate.
struct MapRouteTest : ::testing::Test {
    test::TempDir home;
    NavaidRecord dep = navaid("DEP", "DEPARTURE", "CA", "A", 40, 0, 75, 0);
    NavaidRecord cand = navaid("CAN", "CANDIDATE", "CA", "N", 40, 30, 74, 30);
    NavaidRecord vor = navaid("VOR", "VICTOR", "CA", "V", 40, 0, 74, 0);
    NavaidRecord dest = navaid("DST", "DESTINATION", "NV", "*", 41, 0, 73, 0);

    // Builds a new snapshot and reads the working route on every call, so a test writes its files
    // before it calls this.
    MapRoute load() {
        return loadMapRoute(NavaidSnapshot::load(home.path()), WorkingRoute(home.path()).readAll());
    }
};

TEST_F(MapRouteTest, EveryRecordGetsItsNavaidAndRoundedPosition) {
    NavaidRecord twoLetter = navaid("JK", "JULIET KILO", "PA", "N", 41, 1, 87, 59);
    twoLetter.LonDeg = "87 ";  // the first blank is dropped before it converts
    test::writeMapHome(home, {dep, vor, twoLetter, dest},
                       {routePoint(dep), routePoint(vor), routePoint(twoLetter, false), routePoint(dest)});
    const MapRoute route = load();
    ASSERT_EQ(route.size(), 4u);
    EXPECT_EQ(route.navaids[2]->name, "JULIET KILO");
    // Latitude comes first, then longitude, both in hundredths of a degree: 40° 0' gives 4000 and
    // 75° 0' gives 7500.
    EXPECT_EQ(route.coordinates[0], (MapCoordinate{4000, 7500}));
    // 41° 1' is 41.0167°, 87° 59' is 87.9833°.
    EXPECT_EQ(route.coordinates[2], (MapCoordinate{4102, 8798}));
    EXPECT_TRUE(route.missingKeys().empty());
    EXPECT_EQ(missingPointsMessage(route), "");
}

TEST_F(MapRouteTest, APointNoLongerInTheDatabaseIsNamedAndNeverPlaced) {
    // CAN's navaid file has another navaid with the same identifier, which must not
    // stand in for it.
    const NavaidRecord sameIdent = navaid("CAN", "CANTON", "OH", "N", 45, 0, 80, 0);
    test::writeMapHome(home, {dep, sameIdent, dest},
                       {routePoint(dep), routePoint(cand, false), routePoint(dest)});
    const MapRoute route = load();
    EXPECT_FALSE(route.placed(1));
    EXPECT_FALSE(route.navaids[1].has_value());
    // The key joins identifier, name and state: "CAN" + "CANDIDATE" + "CA". A navaid that shares
    // only the identifier does not match it.
    EXPECT_EQ(route.missingKeys(), std::vector<std::string>{"CANCANDIDATECA"});
    EXPECT_EQ(missingPointsMessage(route),
              "The route point CANCANDIDATECA is no longer in the navaid database.\n\n"
              "The map cannot show the route.");
}

TEST_F(MapRouteTest, MoreThan120RecordsAreRefused) {
    // The limit applies to the record count: 121 records throw MapRouteError and 120 load.
    std::vector<RouteRecord> records(121, routePoint(vor, false));
    test::writeMapHome(home, {vor}, records);
    EXPECT_THROW(load(), MapRouteError);
    records.pop_back();
    test::writeMapHome(home, {}, records);
    EXPECT_EQ(load().size(), 120u);
}

// SPECIFICS shows positions as a pilot writes them: degrees, minutes, hemisphere.
TEST_F(MapRouteTest, DetailsShowDegreesAndMinutesWithTheHemisphere) {
    const NavaidRecord monterey = navaid("MRY", "MONTEREY", "CA", "A", 36, 35, 121, 51);
    const NavaidRecord sanLuis = navaid("SBP", "SAN LUIS", "CA", "A", 35, 15, 120, 38);
    test::writeMapHome(home, {monterey, sanLuis}, {routePoint(monterey), routePoint(sanLuis)});
    const NavaidDetails details = navaidDetails(load(), 1);
    // The minutes always take two digits, and the hemisphere letters are N and W.
    EXPECT_EQ(details.latitude, "35\xB0" "15'N");
    EXPECT_EQ(details.longitude, "120\xB0" "38'W");
}

TEST_F(MapRouteTest, DetailsOfTheDepartureDestinationACandidateAndAVor) {
    // The kVor and kNdb slot constants count from 1, so one is subtracted to index Freq.
    vor.Freq[freq::kVor - 1] = "113.9";
    cand.Freq[freq::kNdb - 1] = "373";
    dest.Freq[freq::kVor - 1] = "116.0";
    test::writeMapHome(home, {dep, cand, vor, dest},
                       {routePoint(dep), routePoint(cand, false), routePoint(vor), routePoint(dest)});
    const MapRoute route = load();

    const NavaidDetails departure = navaidDetails(route, 0);
    EXPECT_EQ(departure.ident, "DEP");
    EXPECT_EQ(departure.name, "DEPARTURE");
    EXPECT_EQ(departure.state, "CA");
    EXPECT_EQ(departure.typeText, "Airport Only");
    EXPECT_EQ(departure.latitude, "40\xB0" "00'N");  // Windows-1252 degree sign
    EXPECT_EQ(departure.longitude, "75\xB0" "00'W");
    EXPECT_EQ(departure.frequencyLine, "");
    EXPECT_TRUE(departure.showNeighbours);
    EXPECT_EQ(departure.distanceFrom, "");
    EXPECT_EQ(departure.courseFrom, "");
    // DEP at 40N 75W to VOR at 40N 74W: a degree of longitude at 40° is 60 × cos 40 ≈ 46 NM, due
    // east, so the course is 90.
    EXPECT_EQ(departure.distanceTo, "Distance To VOR: 46");  // the candidate is skipped
    EXPECT_EQ(departure.courseTo, "True Course To VOR: 90");

    const NavaidDetails candidate = navaidDetails(route, 1);
    // A candidate gets no distance or course lines to or from its neighbours.
    EXPECT_FALSE(candidate.showNeighbours);
    EXPECT_EQ(candidate.frequencyLine, "NDB: 373");
    EXPECT_EQ(candidate.typeText, "NDB Only");
    EXPECT_EQ(candidate.latitude, "40\xB0" "30'N");

    const NavaidDetails victor = navaidDetails(route, 2);
    // The trailing blanks belong to the expected text.
    EXPECT_EQ(victor.frequencyLine, "VOR: 113.9    ");
    EXPECT_EQ(victor.typeText, "VOR Only");
    EXPECT_EQ(victor.distanceFrom, "Distance from DEP: 46");
    EXPECT_EQ(victor.courseFrom, "True Course From DEP: 90");
    EXPECT_EQ(victor.distanceTo, "Distance To DST: 75");
    // VOR at 40N 74W to DST at 41N 73W: 60 NM north and about 46 NM east give about 75 NM at
    // atan(46/60) ≈ 37°.
    EXPECT_EQ(victor.courseTo, "True Course To DST: 37");

    const NavaidDetails destination = navaidDetails(route, 3);
    EXPECT_EQ(destination.typeText, "VOR or NDB with Airport");
    EXPECT_EQ(destination.frequencyLine, "");
    EXPECT_EQ(destination.distanceFrom, "Distance from VOR: 75");
    EXPECT_EQ(destination.distanceTo, "");
    EXPECT_EQ(destination.courseTo, "");
}

// The detail texts name a two-letter neighbour by its identifier, not by its key's "JKJ".
TEST_F(MapRouteTest, DetailsNameATwoLetterNeighbourByItsIdentifier) {
    const NavaidRecord ndb = navaid("JK", "JULIET KILO", "CA", "N", 40, 0, 74, 0);
    test::writeMapHome(home, {dep, ndb, dest}, {routePoint(dep), routePoint(ndb), routePoint(dest)});
    const MapRoute route = load();
    EXPECT_EQ(navaidDetails(route, 0).distanceTo, "Distance To JK: 46");
    EXPECT_EQ(navaidDetails(route, 2).courseFrom.substr(0, 21), "True Course From JK: ");
    EXPECT_EQ(navaidDetails(route, 1).ident, "JK");
}

// switchable(index, count) holds only for indices strictly between the first and the last, so a
// two-point route has none. switchedWaypointFlag turns 1 into 0 and any other value, 0 or 7, into
// 1.
TEST(MapSwitching, OnlyIntermediatePointsSwitch) {
    EXPECT_FALSE(switchable(0, 4));
    EXPECT_TRUE(switchable(1, 4));
    EXPECT_TRUE(switchable(2, 4));
    EXPECT_FALSE(switchable(3, 4));
    EXPECT_FALSE(switchable(1, 2));
    EXPECT_EQ(switchedWaypointFlag(1), 0);
    EXPECT_EQ(switchedWaypointFlag(0), 1);
    EXPECT_EQ(switchedWaypointFlag(7), 1);
}

}  // namespace
}  // namespace korvelin
