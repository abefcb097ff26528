#include <gtest/gtest.h>

#include <algorithm>

#include "flight/flight_plan.h"
#include "flight/plan_inputs.h"
#include "plan_fixtures.h"
#include "storage/real6.h"
#include "storage/navaid_conversion.h"
#include "support/records.h"
#include "support/temp_dir.h"

namespace korvelin {
namespace {

using test::navaid;

// A route of the given navaids, every one flagged unless listed in `candidates`.
FlightRoute routeOf(const std::vector<NavaidRecord>& points,
                    const std::vector<std::size_t>& candidates = {}) {
    FlightRoute route;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const bool candidate = std::find(candidates.begin(), candidates.end(), k) != candidates.end();
        route.records.push_back(test::routePoint(points[k], !candidate));
        route.navaids.push_back(toNavaid(points[k]));
    }
    return route;
}

// Leg n (from 1) of the plan's last computation.
const ComputedLeg& legOf(const FlightPlan& plan, std::size_t n) { return plan.legs.at(n - 1); }

// Calm air, 120 at every cruise altitude, takeoff rate 500: climbs of a few thousand
// feet end within legs of 40 NM or more.
FlightPlan planned(const FlightRoute& route, FlightPlan plan, int distanceUnit = 1,
                   const AircraftRecord& aircraft = test::knotsAircraft()) {
    prepareFlightPlan(plan, route);
    beginAltitudeWindEntry(plan, route);
    computeFlightPlan(plan, route, aircraft, test::setup("", distanceUnit, false));
    return plan;
}

// The leg that ends at the destination flies toward the destination surface wind too (the
// mean of both); every other leg flies its own wind, whatever candidates the route holds.
// The entered winds stay as typed (a second computation flies the same), and each leg's
// wind shown is the one it flew: its entered wind where both of its winds are equal, else
// the mean turned back into a from-direction and a whole speed.
TEST(FlightProfile, EnteredWindsStayAndLegsShowTheWindFlown) {
    const NavaidRecord a = navaid("AAA", "A", "PA", "A", 40, 0, 75, 0), b = navaid("BBB", "B", "PA", "V", 41, 0, 75, 0),
                       c = navaid("CCC", "C", "PA", "V", 42, 0, 75, 0), d = navaid("DDD", "D", "PA", "A", 43, 0, 75, 0),
                       e = navaid("EEE", "E", "PA", "N", 42, 30, 76, 0);
    const struct {
        const char* name;
        FlightRoute route;
        std::vector<EnteredWind> entered;  // legs 1, 2, ...
        EnteredWind destination;
        std::vector<double> towardDeg;    // the legs' wind directions
        std::vector<EnteredWind> shown;
    } cases[] = {
        // Toward 90 at 20 and toward 270 at 10: toward 90 at 5, from 270.
        {"one leg", routeOf({a, b}), {{270, 20}}, {90, 10}, {90}, {{270, 5}}},
        // Nothing entered: half the destination wind, toward 30 at 6.
        {"one leg, no wind entered", routeOf({a, b}), {{0, 0}}, {210, 12}, {30}, {{210, 6}}},
        // Opposite winds of one speed: calm.
        {"one leg, calm mean", routeOf({a, b}), {{90, 10}}, {270, 10}, {360}, {{0, 0}}},
        // Legs 1 and 2 their own winds; leg 3 toward 270 at 30 and toward 0 at 20: the mean
        // (-15 east, 10 north) blows toward 303.69 at 18.03, from 124.
        {"three legs", routeOf({a, b, c, d}), {{360, 10}, {270, 20}, {90, 30}}, {180, 20}, {180, 90, 303.690068},
         {{360, 10}, {270, 20}, {124, 18}}},
        // A candidate before the destination changes nothing.
        {"three legs, a candidate before the destination", routeOf({a, b, c, e, d}, {3}),
         {{360, 10}, {270, 20}, {90, 30}}, {180, 20}, {180, 90, 303.690068}, {{360, 10}, {270, 20}, {124, 18}}},
    };
    for (const auto& t : cases) {
        FlightPlan plan;
        for (std::size_t leg = 1; leg <= t.entered.size(); ++leg) plan.legEntries[leg - 1].wind = t.entered[leg - 1];
        plan.destinationSurfaceWind = t.destination;
        for (int pass = 0; pass < 2; ++pass) {
            plan = planned(t.route, plan);
            for (std::size_t leg = 1; leg <= t.entered.size(); ++leg) {
                EXPECT_EQ(plan.legEntries[leg - 1].wind.fromDeg, t.entered[leg - 1].fromDeg) << t.name << " leg " << leg;
                EXPECT_EQ(plan.legEntries[leg - 1].wind.speed, t.entered[leg - 1].speed) << t.name << " leg " << leg;
                EXPECT_NEAR(legOf(plan, leg).windTowardDeg, t.towardDeg[leg - 1], 1e-4) << t.name << " leg " << leg;
                EXPECT_EQ(legOf(plan, leg).windShown.fromDeg, t.shown[leg - 1].fromDeg) << t.name << " leg " << leg;
                EXPECT_EQ(legOf(plan, leg).windShown.speed, t.shown[leg - 1].speed) << t.name << " leg " << leg;
            }
        }
    }
    const FlightPlan plan = planned(routeOf({a, b}), FlightPlan{});
    EXPECT_EQ(legOf(plan, 1).distanceNm, 60);
    EXPECT_EQ(legOf(plan, 1).courseTrueDeg, 360);
}

// Legs east, south, east: the first leg is eastbound, the southbound leg is raised.
FlightRoute eastSouthEast() {
    return routeOf({navaid("AAA", "A", "PA", "A", 40, 0, 75, 0),  //
                    navaid("BBB", "B", "PA", "V", 40, 0, 74, 0),  //
                    navaid("CCC", "C", "PA", "V", 39, 0, 74, 0),  //
                    navaid("DDD", "D", "PA", "A", 39, 0, 73, 0)});
}

// Legs south (180), south with 1 degree east variation (179), west: westbound.
FlightRoute southSouthWest() {
    return routeOf({navaid("AAA", "A", "PA", "A", 40, 0, 75, 0, "0E"),  //
                    navaid("BBB", "B", "PA", "V", 39, 0, 75, 0, "0W"),  //
                    navaid("CCC", "C", "PA", "V", 38, 0, 75, 0, "1E"),  //
                    navaid("DDD", "D", "PA", "A", 38, 0, 76, 0, "1E")});
}

TEST(FlightProfile, VfrRuleRaisesLegsAgainstTheFirstLegsHemisphere) {
    const struct {
        const char* name;
        FlightRoute route;
        int firstCourse;
        std::array<int, 3> altitudes;
    } cases[] = {
        {"eastbound, a leg of 180", eastSouthEast(), 90, {5500, 6500, 5500}},
        {"westbound from 180, a leg of 179", southSouthWest(), 180, {5500, 6500, 5500}},
    };
    for (const auto& c : cases) {
        FlightPlan plan;
        plan.vfrRules = true;
        plan.legEntries[0].altitudeFt = 5500;
        prepareFlightPlan(plan, c.route);
        EXPECT_EQ(plan.firstCourseMagDeg, c.firstCourse) << c.name;
        for (int pass = 0; pass < 2; ++pass) {  // confirming again gives the same
            computeFlightPlan(plan, c.route, test::knotsAircraft(), test::setup("", 1, false));
            for (std::size_t leg = 1; leg <= 3; ++leg)
                EXPECT_EQ(legOf(plan, leg).altitudeFt, c.altitudes[leg - 1]) << c.name << " leg " << leg;
            EXPECT_EQ(plan.legEntries[1].altitudeFt, 0) << c.name;
        }
        plan.vfrRules = false;
        prepareFlightPlan(plan, c.route);
        computeFlightPlan(plan, c.route, test::knotsAircraft(), test::setup("", 1, false));
        for (std::size_t leg = 1; leg <= 3; ++leg) EXPECT_EQ(legOf(plan, leg).altitudeFt, 5500) << c.name << " no VFR";
    }
}

// Each leg keeps the airspeed of its own last wind triangle: the cruise airspeed, or the
// climb's when the climb goes on past the leg's end.
TEST(FlightProfile, EachLegKeepsItsOwnAirspeed) {
    AircraftRecord aircraft = test::knotsAircraft();  // takeoff IAS 80
    for (std::size_t k = 1; k <= 50; ++k) aircraft.ias[k] = std::to_string(100 + k);
    const struct {
        const char* name;
        std::array<std::int16_t, 3> altitudesFt;
        std::array<std::int16_t, 3> airspeeds;
    } cases[] = {
        {"cruise on every leg", {3000, 7000, 4000}, {103, 107, 104}},
        {"a climb past its leg", {20000, 3000, 4000}, {80, 103, 104}},
    };
    for (const auto& c : cases) {
        FlightPlan plan;
        for (std::size_t i = 0; i < c.altitudesFt.size(); ++i) plan.legEntries[i].altitudeFt = c.altitudesFt[i];
        plan = planned(eastSouthEast(), plan, 1, aircraft);
        for (std::size_t leg = 1; leg <= 3; ++leg)
            EXPECT_EQ(legOf(plan, leg).indicatedAirspeed, c.airspeeds[leg - 1]) << c.name << " leg " << leg;
    }
}

TEST(FlightProfile, TotalsAreThePlainSumsOfTheLegs) {
    FlightPlan plan;
    plan.legEntries[0].altitudeFt = 5500;
    plan = planned(eastSouthEast(), plan);
    EXPECT_EQ(plan.totalDistanceNm, 46 + 60 + 47);
    EXPECT_NEAR(plan.totalFuel, legOf(plan, 1).fuel + legOf(plan, 2).fuel + legOf(plan, 3).fuel, 1e-9);
}

// One leg north from elevation 0 to a destination at 1200 ft, cruising at 5500 ft at 120.
// The descent flies the true airspeed at its middle: to the pattern altitude 2000 ft, 120 at
// 3750 ft is 126.86, 7 minutes cover 14.80 NM, so 15 NM (17.26 SM, 27.78 km); to 3000 ft,
// 120 at 4250 ft is 127.82, 5 minutes cover 10.65 NM; 126.86 MPH are 110.24 kt, 12.86 NM.
TEST(DescentAdvisory, Table) {
    const struct {
        const char* name;
        bool pattern;
        int descentAltitudeFt;
        int distanceUnit;
        std::uint8_t speedUnit;
        int timeMin;
        const char* text;
        const char* suffix;
    } cases[] = {
        {"pattern, NM", true, 0, 1, kSpeedUnitKnots, 7, "15.0", " NM"},
        {"pattern, statute miles", true, 0, 2, kSpeedUnitKnots, 7, "17.3", " SM"},
        {"pattern, kilometres", true, 0, 3, kSpeedUnitKnots, 7, "27.8", " KL"},
        {"descent altitude above the last leg", false, 6000, 1, kSpeedUnitKnots, 0, "0.0", " NM"},
        {"descent altitude 3000", false, 3000, 1, kSpeedUnitKnots, 5, "11.0", " NM"},
        {"pattern, MPH aircraft", true, 0, 1, kSpeedUnitMph, 7, "13.0", " NM"},
    };
    const FlightRoute route = routeOf({navaid("AAA", "A", "PA", "A", 40, 0, 75, 0, "0E", "0"),  //
                                       navaid("BBB", "B", "PA", "A", 41, 0, 75, 0, "0E", "1200")});
    for (const auto& c : cases) {
        FlightPlan plan;
        plan.legEntries[0].altitudeFt = 5500;
        plan.patternAltitude = c.pattern;
        plan.descentAltitudeFt = static_cast<std::int16_t>(c.descentAltitudeFt);
        AircraftRecord aircraft = test::knotsAircraft();
        aircraft.speedUnit = c.speedUnit;
        plan = planned(route, plan, c.distanceUnit, aircraft);
        EXPECT_EQ(legOf(plan, 1).altitudeFt, 5500) << c.name;
        EXPECT_EQ(plan.descentTimeMin, c.timeMin) << c.name;
        EXPECT_EQ(plan.descentDistanceText, c.text) << c.name;
        EXPECT_EQ(plan.distanceUnitSuffix, c.suffix) << c.name;
    }
}

TEST(DescentAdvisory, AnUnknownDistanceUnitKeepsTheSuffix) {
    const FlightRoute route = routeOf({navaid("AAA", "A", "PA", "A", 40, 0, 75, 0, "0E", "0"),  //
                                       navaid("BBB", "B", "PA", "A", 41, 0, 75, 0, "0E", "1200")});
    FlightPlan plan;
    plan.legEntries[0].altitudeFt = 5500;
    plan.patternAltitude = true;
    plan.distanceUnitSuffix = " SM";
    plan = planned(route, plan, 7);
    EXPECT_EQ(plan.descentDistanceText, "15.0");
    EXPECT_EQ(plan.distanceUnitSuffix, " SM");
}

TEST(DescentAdvisory, NoTakeoffRateGivesNoDescent) {
    const FlightRoute route = routeOf({navaid("AAA", "A", "PA", "A", 40, 0, 75, 0, "0E", "0"),  //
                                       navaid("BBB", "B", "PA", "A", 41, 0, 75, 0, "0E", "1200")});
    AircraftRecord aircraft = test::knotsAircraft();
    aircraft.takeoffRate = "0";
    FlightPlan plan;
    plan.legEntries[0].altitudeFt = 5500;
    plan.patternAltitude = true;
    prepareFlightPlan(plan, route);
    computeFlightPlan(plan, route, aircraft, test::setup("", 1, false));
    EXPECT_EQ(plan.descentTimeMin, 0);
    EXPECT_EQ(plan.descentDistanceText, "0.0");
    EXPECT_EQ(legOf(plan, 1).timeEnRouteMin, 28);  // no climb time: 60 NM at 120 IAS, 130.26 true at 5500 ft
}

TEST(FlightProfile, RealFieldsHoldSixByteRealPrecision) {
    FlightPlan plan;
    plan.legEntries[0].altitudeFt = 5500;
    plan.legEntries[0].wind = {10, 17};
    plan = planned(eastSouthEast(), plan);
    for (std::size_t leg = 1; leg <= 3; ++leg) {
        EXPECT_EQ(legOf(plan, leg).fuel, roundToReal6(legOf(plan, leg).fuel));
        EXPECT_EQ(legOf(plan, leg).windTowardDeg, roundToReal6(legOf(plan, leg).windTowardDeg));
    }
    EXPECT_EQ(plan.totalFuel, roundToReal6(plan.totalFuel));
}

// Past the wind table: the replacement of the wind of leg N - 1 is skipped.
TEST(FlightProfile, ManyCandidatesLeaveTheWindTableAlone) {
    std::vector<NavaidRecord> points;
    std::vector<std::size_t> candidates;
    for (int k = 0; k < 40; ++k) {
        points.push_back(navaid("P" + std::to_string(k), "POINT", "PA", "V", 40, k, 75, 0));
        if (k != 0 && k != 20 && k != 39) candidates.push_back(static_cast<std::size_t>(k));
    }
    FlightPlan plan;
    plan.destinationSurfaceWind = {90, 10};
    const std::size_t legs = kMaxFlightLegs;
    for (std::size_t leg = 1; leg <= legs; ++leg) plan.legEntries[leg - 1].wind = {270, 5};
    plan = planned(routeOf(points, candidates), plan);
    for (std::size_t leg = 1; leg <= legs; ++leg) EXPECT_EQ(plan.legEntries[leg - 1].wind.fromDeg, 270) << leg;
    ASSERT_EQ(plan.legs.size(), 2u);
    EXPECT_EQ(legOf(plan, 1).distanceNm, 20);
    EXPECT_EQ(legOf(plan, 2).distanceNm, 19);
    // The last leg flies its own wind, from 270 at 5, with the destination's, from 90 at
    // 10: the mean blows from 90 at 2.5 (the destination's wind alone would show 90/10).
    EXPECT_EQ(legOf(plan, 2).windShown.fromDeg, 90);
    EXPECT_EQ(legOf(plan, 2).windShown.speed, 3);
}

// The plan holds the legs of its last computation only: as many as the route has, none
// after a preparation or when the altitude and wind entry opens, and a leg past them
// reads as zeros.
TEST(FlightProfile, LegsAreThoseOfTheLastComputation) {
    const FlightRoute threeLegs = eastSouthEast();
    const FlightRoute oneLeg = routeOf({navaid("AAA", "A", "PA", "A", 40, 0, 75, 0),  //
                                        navaid("BBB", "B", "PA", "A", 41, 0, 75, 0)});
    FlightPlan plan;
    plan.legEntries[0].altitudeFt = 5500;
    plan = planned(threeLegs, plan);
    ASSERT_EQ(plan.legs.size(), 3u);
    EXPECT_EQ(plannedLegAltitudes(plan), (std::vector<int>{5500, 5500, 5500}));
    computeFlightPlan(plan, threeLegs, test::knotsAircraft(), test::setup("", 1, false));
    EXPECT_EQ(plan.legs.size(), 3u);  // confirmed again: computed anew, not added

    prepareFlightPlan(plan, oneLeg);
    EXPECT_TRUE(plan.legs.empty());
    computeFlightPlan(plan, oneLeg, test::knotsAircraft(), test::setup("", 1, false));
    ASSERT_EQ(plan.legs.size(), 1u);
    EXPECT_EQ(plan.legs.at(0).distanceNm, 60);
    EXPECT_EQ(beginAltitudeWindEntry(plan, oneLeg), 1);
    EXPECT_TRUE(plan.legs.empty());
}

// Each computed and planned leg names the route records it joins; candidates between
// them are not flown. A second computation without a new preparation starts from the
// departure again and computes the same legs.
TEST(FlightProfile, LegsNameTheirRoutePoints) {
    const FlightRoute route = routeOf({navaid("AAA", "A", "PA", "A", 40, 0, 75, 0),  //
                                       navaid("CAN", "C", "PA", "N", 40, 30, 74, 0),  //
                                       navaid("BBB", "B", "PA", "V", 41, 0, 75, 0),   //
                                       navaid("CAM", "M", "PA", "N", 41, 30, 74, 0),  //
                                       navaid("DDD", "D", "PA", "A", 42, 0, 75, 0)},
                                      {1, 3});
    const std::vector<std::pair<std::size_t, std::size_t>> expected{{0, 2}, {2, 4}};
    const auto pointsOf = [](const auto& legs) {
        std::vector<std::pair<std::size_t, std::size_t>> points;
        for (const auto& leg : legs) points.emplace_back(leg.points.from, leg.points.to);
        return points;
    };
    std::vector<std::pair<std::size_t, std::size_t>> routeLegs;
    for (const RouteLeg& leg : route.legs()) routeLegs.emplace_back(leg.from, leg.to);
    EXPECT_EQ(routeLegs, expected);
    FlightPlan plan;
    plan.legEntries[0].altitudeFt = 5500;
    plan = planned(route, plan);
    EXPECT_EQ(pointsOf(plan.legs), expected);
    EXPECT_EQ(pointsOf(plannedLegs(plan, route)), expected);

    const std::vector<ComputedLeg> first = plan.legs;
    ASSERT_GT(first[0].climbDistanceNm, 0);
    computeFlightPlan(plan, route, test::knotsAircraft(), test::setup("", 1, false));
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(plan.legs[i].climbDistanceNm, first[i].climbDistanceNm) << i;
        EXPECT_EQ(plan.legs[i].timeEnRouteMin, first[i].timeEnRouteMin) << i;
        EXPECT_EQ(plan.legs[i].fuel, first[i].fuel) << i;
    }
}

class LoadFlightRoute : public ::testing::Test {
protected:
    void SetUp() override { test::writeNavaids(home, {}); }
    void add(const NavaidRecord& record) { test::writeNavaids(home, {record}); }
    FlightRoute load(const std::vector<RouteRecord>& records) {
        return loadFlightRoute(NavaidSnapshot::load(home.path()), records);
    }
    std::string errorOf(const std::vector<RouteRecord>& records) {
        try {
            load(records);
        } catch (const FlightPlanError& e) {
            return e.what();
        }
        return "";
    }
    test::TempDir home;
};

TEST_F(LoadFlightRoute, FindsEachFlownPointInItsFile) {
    const NavaidRecord a = navaid("ABC", "ALPHA", "PA", "A", 40, 0, 75, 0);
    const NavaidRecord other = navaid("ABC", "ALPHA", "NJ", "V", 41, 0, 74, 0);
    const NavaidRecord b = navaid("abd", "BETA", "PA", "A", 41, 0, 75, 0);
    add(other);
    add(a);
    add(b);
    const FlightRoute route = load({test::routePoint(a), test::routePoint(b)});
    EXPECT_EQ(route.navaids[0].key, "ABCALPHAPA");
    EXPECT_EQ(route.navaids[1].key, "abdBETAPA");
}

TEST_F(LoadFlightRoute, AMissingPointStopsWithItsName) {
    const NavaidRecord a = navaid("ABC", "ALPHA", "PA", "A", 40, 0, 75, 0);
    const NavaidRecord gone =
        navaid("ABC", "ALPHA", "NJ", "A", 41, 0, 74, 0);  // same identifier, not in the files
    const NavaidRecord b = navaid("XYZ", "XRAY", "PA", "A", 41, 0, 75, 0);
    add(a);
    add(b);
    EXPECT_NE(errorOf({test::routePoint(a), test::routePoint(gone), test::routePoint(b)}).find("ABCALPHANJ"),
              std::string::npos);
    EXPECT_NE(errorOf({test::routePoint(a), test::routePoint(gone)}).find("ABCALPHANJ"), std::string::npos);
    // A candidate that is not flown needs no navaid.
    EXPECT_NO_THROW(load({test::routePoint(a), test::routePoint(gone, false), test::routePoint(b)}));
}

TEST_F(LoadFlightRoute, RefusesRoutesBeyondThePlansTables) {
    const NavaidRecord a = navaid("ABC", "ALPHA", "PA", "A", 40, 0, 75, 0);
    add(a);
    EXPECT_NO_THROW(load(std::vector<RouteRecord>(31, test::routePoint(a))));
    EXPECT_NE(errorOf(std::vector<RouteRecord>(32, test::routePoint(a))).find("31 legs"), std::string::npos);

    std::vector<RouteRecord> records(kMaxRouteRecords, test::routePoint(a, false));
    records.front().Waypoint = records.back().Waypoint = 1;
    EXPECT_NO_THROW(load(records));
    records.push_back(records.back());
    EXPECT_NE(errorOf(records).find("121 records"), std::string::npos);

    EXPECT_NE(errorOf({test::routePoint(a)}), "");
    EXPECT_NE(errorOf({}), "");
}

TEST(AltitudeWindEntry, SelectionStoresAsTheDialogReadsIt) {
    FlightPlan plan;
    plan.legEntries[0].altitudeFt = 4500;
    plan.descentAltitudeFt = 3000;
    AltitudeWindSelection selection;
    selection.vfrRules = true;
    selection.patternAltitude = true;
    selection.descentAltitude = "9999";    // ignored with the pattern altitude
    selection.departureWindFrom = "2705";  // three characters read
    selection.departureWindSpeed = " 7";
    selection.destinationWindFrom = "abc";  // not a number: 0
    selection.destinationWindSpeed = "15";
    storeAltitudeWindSelection(plan, selection);  // empty altitude: leg 1 unchanged
    EXPECT_TRUE(plan.vfrRules);
    EXPECT_TRUE(plan.patternAltitude);
    EXPECT_EQ(plan.legEntries[0].altitudeFt, 4500);
    EXPECT_EQ(plan.descentAltitudeFt, 3000);
    EXPECT_EQ(plan.departureSurfaceWind.fromDeg, 270);
    EXPECT_EQ(plan.departureSurfaceWind.speed, 7);
    EXPECT_EQ(plan.destinationSurfaceWind.fromDeg, 0);
    EXPECT_EQ(plan.destinationSurfaceWind.speed, 15);

    selection.patternAltitude = false;
    selection.descentAltitude = "25001";  // four characters read
    selection.cruiseAltitude = "6500";
    storeAltitudeWindSelection(plan, selection);
    EXPECT_EQ(plan.descentAltitudeFt, 2500);
    EXPECT_EQ(plan.legEntries[0].altitudeFt, 6500);
}

TEST(AltitudeWindEntry, PerLegRows) {
    FlightPlan plan;
    storeLegAltitudes(plan, 1, {"1000", "2000"});  // one leg: nothing is read
    EXPECT_EQ(plan.legEntries[0].altitudeFt, 0);
    EXPECT_EQ(plan.legEntries[1].altitudeFt, 0);

    storeLegAltitudes(plan, 4, {"1000", "2000", "3000", "4000", "5000"});  // rows 2 to 4
    EXPECT_EQ(plan.legEntries[0].altitudeFt, 0);
    EXPECT_EQ(plan.legEntries[1].altitudeFt, 2000);
    EXPECT_EQ(plan.legEntries[3].altitudeFt, 4000);
    EXPECT_EQ(plan.legEntries[4].altitudeFt, 0);

    storeLegWinds(plan, 3, {{"270", "15"}, {"", ""}, {"090", "5"}, {"180", "20"}, {"360", "30"}});
    EXPECT_EQ(plan.legEntries[0].wind.fromDeg, 270);
    EXPECT_EQ(plan.legEntries[2].wind.speed, 5);
    EXPECT_EQ(plan.legEntries[3].wind.fromDeg, 180);  // leg count + 1 is stored
    EXPECT_EQ(plan.legEntries[4].wind.fromDeg, 0);

    storeLegWinds(plan, kMaxFlightLegs, std::vector<WindRow>(40, {"100", "10"}));  // never past the table
    EXPECT_EQ(plan.legEntries[kMaxFlightLegs - 1].wind.fromDeg, 100);
}

// The per-leg dialogs have 16 rows: legs beyond them keep what was stored before.
TEST(AltitudeWindEntry, LegsBeyondTheRowsGivenKeepTheirValues) {
    FlightPlan plan;
    plan.legEntries[16].altitudeFt = 7500;
    plan.legEntries[17].wind = {250, 12};
    storeLegAltitudes(plan, 20, std::vector<std::string>(16, "4500"));
    storeLegWinds(plan, 20, std::vector<WindRow>(16, {"090", "5"}));
    EXPECT_EQ(plan.legEntries[15].altitudeFt, 4500);
    EXPECT_EQ(plan.legEntries[16].altitudeFt, 7500);
    EXPECT_EQ(plan.legEntries[15].wind.fromDeg, 90);
    EXPECT_EQ(plan.legEntries[17].wind.fromDeg, 250);
    EXPECT_EQ(plan.legEntries[17].wind.speed, 12);
}

TEST(AltitudeWindEntry, ReportSpeedWordsFollowTheAircraftRead) {
    FlightPlan plan;
    setReportSpeedUnit(plan, test::knotsAircraft());
    EXPECT_TRUE(plan.reportKnots);
    setReportSpeedUnit(plan, test::mphAircraft());
    EXPECT_FALSE(plan.reportKnots);
}

}  // namespace
}  // namespace korvelin
