#include <gtest/gtest.h>

#include <cmath>

#include "flight/geometry.h"
#include "flight/leg_performance.h"
#include "plan_fixtures.h"

namespace korvelin {
namespace {

TEST(WindTriangle, Table) {
    const struct {
        const char* name;
        double airspeed, courseDeg, windTowardDeg, windSpeed;
        double correctionDeg, groundSpeed;
        int heading;
    } cases[] = {
        {"wind from the left", 100, 90, 180, 20, 11.54, 97.98, 78},
        {"tailwind", 100, 90, 90, 20, 0, 120, 90},
        {"headwind", 100, 90, 270, 20, 0, 80, 90},
        {"wind from the right, course above 180", 120, 300, 30, 25, 12.02, 117.37, 288},
        {"crosswind stronger than the airspeed", 20, 90, 180, 30, 90, 0, 0},
        {"no airspeed", 0, 90, 180, 20, 0, 0, 90},
    };
    for (const auto& c : cases) {
        const WindTriangle t = windTriangle(c.courseDeg, c.windTowardDeg, c.windSpeed, c.airspeed);
        EXPECT_NEAR(t.correctionDeg, c.correctionDeg, 0.005) << c.name;
        EXPECT_NEAR(t.groundSpeed, c.groundSpeed, 0.005) << c.name;
        EXPECT_TRUE(std::isfinite(t.correctionDeg) && std::isfinite(t.groundSpeed)) << c.name;
        if (c.heading) {
            EXPECT_EQ(magneticHeading(c.courseDeg, c.windTowardDeg, t.correctionDeg), c.heading) << c.name;
        }
    }
}

TEST(WindTriangle, HeadwindGivesExactlyTheDifference) {
    EXPECT_EQ(windTriangle(90, 270, 20, 100).groundSpeed, 80.0);
    EXPECT_EQ(windTriangle(90, 90, 20, 100).groundSpeed, 120.0);
}

// The mean of two winds can blow exactly along the course or against it; the direction
// it comes out with after the trip through radians must still give the plain sum or
// difference, not a crosswind triangle of a near-zero angle.
TEST(WindTriangle, MeanWindAlongTheCourse) {
    const struct {
        const char* name;
        Wind wind1, wind2;
        int courseDeg;
        double groundSpeed;
    } cases[] = {
        {"bisector as tailwind", {20, 10}, {270, 10}, 325, 80 + 10 * std::cos(55 / kDegreesPerRadian)},
        {"bisector as headwind", {20, 10}, {270, 10}, 145, 80 - 10 * std::cos(55 / kDegreesPerRadian)},
        {"opposite winds, tail", {20, 10}, {200, 20}, 200, 85},
        {"opposite winds, head", {20, 10}, {200, 20}, 20, 75},
        {"bisector past 180, head", {270, 10}, {240, 10}, 75, 80 - 10 * std::cos(15 / kDegreesPerRadian)},
    };
    for (const auto& c : cases) {
        const Wind w = legWind(c.wind1, c.wind2, c.courseDeg);
        const WindTriangle t = windTriangle(c.courseDeg, w.towardDeg, w.speed, 80);
        EXPECT_NEAR(t.groundSpeed, c.groundSpeed, 1e-6) << c.name;
        EXPECT_NEAR(t.correctionDeg, 0, 1e-6) << c.name;
        EXPECT_EQ(magneticHeading(c.courseDeg, w.towardDeg, t.correctionDeg), c.courseDeg) << c.name;
    }
    // A level leg of 71 NM at 80 knots with that tailwind takes 50 minutes.
    AircraftRecord a{};
    a.ias[0] = "80";
    a.speedUnit = kSpeedUnitKnots;
    LegInput leg;
    leg.distanceNm = 71;
    leg.courseMagDeg = 325;
    leg.wind1 = {20, 10};
    leg.wind2 = {270, 10};
    const LegResult r = legPerformance(leg, a);
    EXPECT_EQ(r.timeMin, 50);
    EXPECT_EQ(r.meanGroundSpeed, 86);
}

TEST(LegWind, Table) {
    const struct {
        const char* name;
        Wind wind1, wind2;
        double courseDeg;
        double towardDeg, speed;
    } cases[] = {
        {"south and west", {180, 20}, {270, 20}, 90, 225, 14.14},
        {"same direction", {90, 10}, {90, 30}, 45, 90, 20},
        {"either side of north", {10, 20}, {350, 20}, 45, 0, 19.70},
        {"opposite, equal", {0, 30}, {180, 30}, 123, 123, 0},
        {"one calm", {0, 0}, {200, 30}, 45, 200, 15},
        {"both calm", {0, 0}, {0, 0}, 77, 77, 0},
        {"equal winds", {300, 25}, {300, 25}, 10, 300, 25},
    };
    for (const auto& c : cases) {
        const Wind w = legWind(c.wind1, c.wind2, c.courseDeg);
        EXPECT_NEAR(w.towardDeg, c.towardDeg, 0.005) << c.name;
        EXPECT_NEAR(w.speed, c.speed, 0.005) << c.name;
        EXPECT_GE(w.towardDeg, 0.0) << c.name;
        EXPECT_LT(w.towardDeg, 360.0) << c.name;
    }
}

TEST(LegWind, EnteredWindBlowsTowardTheOtherSide) {
    EXPECT_EQ(windFromEntered(360, 20).towardDeg, 180);
    EXPECT_EQ(windFromEntered(179, 20).towardDeg, 359);
    EXPECT_EQ(windFromEntered(180, 20).towardDeg, 0);
    EXPECT_EQ(windFromEntered(0, 0).towardDeg, 180);
}

TEST(CruiseAirspeed, NearestThousandFeet) {
    AircraftRecord a{};
    a.ias[0] = "80";
    a.ias[4] = "104";
    a.ias[5] = "105";
    a.ias[6] = "110";
    a.ias[50] = "150";
    const struct {
        int altitudeFt;
        int airspeed;
    } cases[] = {{5500, 110}, {4499, 104},  {5499, 105},  {300, 80},
                 {499, 80},   {50000, 150}, {60000, 150}, {-2000, 80}};
    for (const auto& c : cases) EXPECT_EQ(cruiseAirspeed(a, c.altitudeFt), c.airspeed) << c.altitudeFt;
}

// The climb example: 40 or 8 NM from 1000 ft to 5500 ft, takeoff rate 500, takeoff
// IAS 80, takeoff fuel 12, 110 at 6000 ft, cruise fuel 10, no wind, first climb.
AircraftRecord climbAircraft(std::uint8_t speedUnit) {
    AircraftRecord a{};
    a.takeoffRate = "500";
    a.climbRate = "300";
    a.ias[0] = "80";
    a.ias[6] = "110";
    a.takeoffFuel = "12";
    a.cruiseFuel = "10";
    a.speedUnit = speedUnit;
    return a;
}

LegInput climbLeg(int distanceNm) {
    LegInput leg;
    leg.distanceNm = distanceNm;
    leg.courseMagDeg = 90;
    leg.legAltitudeFt = 5500;
    leg.currentAltitudeFt = 1000;
    return leg;
}

// The standard atmosphere's density ratio and the true airspeed it gives.
TEST(TrueAirspeed, StandardAtmosphere) {
    const struct {
        double ias, altitudeFt, trueAirspeed;
    } cases[] = {
        {100, 0, 100},
        {80, 3250, 83.94},    // the middle of a climb from 1,000 to 5,500 ft
        {110, 5500, 119.40},
        {151, 10500, 177.10},  // a Bonanza that looked slower up high
        {100, 36089, 183.47},  // sigma 0.29708 at the tropopause
        {100, 36089 + 20806, 100 / std::sqrt(0.2971 * std::exp(-1.0))},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(trueAirspeed(c.ias, c.altitudeFt), c.trueAirspeed, 0.005) << c.altitudeFt;
    // Both formulas meet at the tropopause.
    EXPECT_NEAR(densityRatio(36089), 0.2971, 1e-4);
    EXPECT_NEAR(densityRatio(36089.001), densityRatio(36088.999), 1e-4);
}

// The climb examples, flown at the true airspeeds: takeoff IAS 80 at the middle of the
// climb (3,250 ft: 83.94), 110 at 5,500 ft (119.40). 40 NM: tc 9, dc 13, rem 27,
// tr 13.57, 23 minutes, fuel 12/60*9 + 10/60*13.57 = 4.06, mean ground speed 103. 8 NM: the
// leg flies f = 8/13 of the climb: 1000 + 4500 f = 3769 ft, 9 f = 5.5 min, 1.8 f = 1.11.
TEST(LegPerformance, WorkedCasesFlyTheTrueAirspeed) {
    const struct {
        const char* name;
        int distanceNm, currentAltitudeFt, legAltitudeFt;
        const char* ias;  // at the leg altitude's thousand feet
        int timeMin;
        double fuel;
        int meanGroundSpeed, legAltitudeAfterFt, airspeed;
        bool climbDone;
    } cases[] = {
        {"climb ending within the leg", 40, 1000, 5500, "110", 23, 4.06, 103, 5500, 110, true},
        {"climb going on past the leg", 8, 1000, 5500, "110", 6, 1.11, 84, 3769, 80, false},
        {"151 IAS at 10,500 ft, level", 177, 12000, 10500, "151", 60, 10.0, 177, 10500, 151, false},
    };
    for (const auto& c : cases) {
        AircraftRecord a = climbAircraft(kSpeedUnitKnots);
        a.ias[6] = a.ias[11] = c.ias;
        LegInput leg = climbLeg(c.distanceNm);
        leg.currentAltitudeFt = c.currentAltitudeFt;
        leg.legAltitudeFt = c.legAltitudeFt;
        const LegResult r = legPerformance(leg, a);
        EXPECT_EQ(r.timeMin, c.timeMin) << c.name;
        EXPECT_NEAR(r.fuel, c.fuel, 0.005) << c.name;
        EXPECT_EQ(r.meanGroundSpeed, c.meanGroundSpeed) << c.name;
        EXPECT_EQ(r.legAltitudeFt, c.legAltitudeAfterFt) << c.name;
        EXPECT_EQ(r.airspeed, c.airspeed) << c.name;  // the indicated airspeed, as the report shows it
        EXPECT_EQ(r.initialClimbDone, c.climbDone) << c.name;
    }
}

// A climb over two legs is charged once: 8 NM then 32 NM take what 40 NM in one leg take
// (23 minutes), not the whole climb's 9 minutes on the first leg and the rest again.
// Second leg: 1,731 ft in 3 min at TAS 85.71 (4 NM), 28 NM at 119.40 in 14.07 min: 17 min,
// fuel 12/60*3 + 10/60*14.07 = 2.94.
TEST(LegPerformance, AClimbOverTwoLegsIsChargedOnce) {
    const AircraftRecord a = climbAircraft(kSpeedUnitKnots);
    const LegResult first = legPerformance(climbLeg(8), a);
    LegInput second = climbLeg(32);
    second.currentAltitudeFt = first.legAltitudeFt;
    const LegResult rest = legPerformance(second, a);
    EXPECT_EQ(rest.timeMin, 17);
    EXPECT_NEAR(rest.fuel, 2.94, 0.005);
    const LegResult whole = legPerformance(climbLeg(40), a);
    EXPECT_EQ(first.timeMin + rest.timeMin, whole.timeMin);
    EXPECT_NEAR(first.fuel + rest.fuel, whole.fuel, 0.01);
}

TEST(LegPerformance, HeadingOfTheLongerPart) {
    AircraftRecord a = climbAircraft(kSpeedUnitKnots);
    LegInput leg = climbLeg(40);
    leg.wind1 = leg.wind2 = {180, 20};  // pushes the slow climb further off course
    const LegResult longCruise = legPerformance(leg, a);
    const int cruiseHeading =
        magneticHeading(90, 180, windTriangle(90, 180, 20, trueAirspeed(110, 5500)).correctionDeg);
    const int climbHeading = magneticHeading(90, 180, windTriangle(90, 180, 20, trueAirspeed(80, 3250)).correctionDeg);
    ASSERT_NE(cruiseHeading, climbHeading);
    EXPECT_EQ(longCruise.headingMagDeg, cruiseHeading);
    leg.distanceNm = 20;  // 12 NM of climb, 8 of cruise
    EXPECT_EQ(legPerformance(leg, a).headingMagDeg, climbHeading);
}

// An MPH aircraft flies the wind triangle in knots: its airspeed and wind enter as
// knots, times and climb distances use the knot ground speeds against nautical miles, and
// the mean ground speed comes back in MPH.
TEST(LegPerformance, MilesPerHourFlyTheTriangleInKnots) {
    const struct {
        const char* name;
        int distanceNm;
        int courseMagDeg;
        int currentAltitudeFt;
        const char* iasAt6000;
        Wind wind;  // toward
        int timeMin;
        double fuel;
        int meanGroundSpeed;
        int headingMagDeg;
        int legAltitudeFt;
        int airspeed;
        double groundSpeedKt;  // of the last triangle
    } cases[] = {
        // Climb 9 min at 80 MPH IAS, true 83.94 MPH at 3,250 ft (72.94 kt, 72.42 kt over the
        // ground): 11 NM; cruise 9 NM at 110 MPH IAS, true 119.40 MPH at 5,500 ft (103.39 kt
        // over the ground) in 5.22 min; 14.22 min; mean 84.16 kt is 98 MPH; the cruise part is
        // the shorter one, so the climb heading 353 shows.
        {"worked case", 20, 360, 1000, "110", {90, 10}, 14, 12.0 / 60 * 9 + 10.0 / 60 * (9 / 103.39459 * 60), 98, 353,
         5500, 110, 103.39459},
        // Climb at 72.94 kt: 11 NM in 9 min, not 13 as in knots; the leg flies 8/11 of the
        // climb: 1000 + 4500 * 8 / 11 ft, 9 * 8 / 11 min, 1.8 * 8 / 11 fuel.
        {"climb past the leg", 8, 90, 1000, "110", {0, 0}, 7, 1.8 * 8 / 11, 84, 90, 4273, 80, 72.94290},
        // The sample C150M: 60 SM (52 NM) at 112 MPH IAS, true 121.57 MPH (105.65 kt) at
        // 5,500 ft, takes 30 minutes.
        {"level", 52, 90, 6000, "112", {0, 0}, 30, 10.0 / 60 * 30, 122, 90, 5500, 112, 105.64564},
    };
    for (const auto& c : cases) {
        AircraftRecord a = climbAircraft(kSpeedUnitMph);
        a.ias[6] = c.iasAt6000;
        LegInput leg = climbLeg(c.distanceNm);
        leg.courseMagDeg = c.courseMagDeg;
        leg.currentAltitudeFt = c.currentAltitudeFt;
        leg.wind1 = leg.wind2 = c.wind;
        const LegResult r = legPerformance(leg, a);
        EXPECT_EQ(r.timeMin, c.timeMin) << c.name;
        EXPECT_NEAR(r.fuel, c.fuel, 1e-4) << c.name;
        EXPECT_EQ(r.meanGroundSpeed, c.meanGroundSpeed) << c.name;
        EXPECT_EQ(r.headingMagDeg, c.headingMagDeg) << c.name;
        EXPECT_EQ(r.legAltitudeFt, c.legAltitudeFt) << c.name;
        EXPECT_EQ(r.airspeed, c.airspeed) << c.name;
        EXPECT_NEAR(r.lastTriangle.groundSpeed, c.groundSpeedKt, 1e-4) << c.name;

        // The same figures in knots are flown as they stand.
        a.speedUnit = kSpeedUnitKnots;
        const LegResult knots = legPerformance(leg, a);
        EXPECT_EQ(knots.airspeed, c.airspeed) << c.name;
        EXPECT_NEAR(knots.lastTriangle.groundSpeed, c.groundSpeedKt / kKnotsPerMph, 1e-3) << c.name;
    }
}

TEST(LegPerformance, LevelLegUsesTheRoundedTime) {
    LegInput leg = climbLeg(50);
    leg.currentAltitudeFt = 7000;  // above the leg altitude: flown level at 5500
    const LegResult r = legPerformance(leg, climbAircraft(kSpeedUnitKnots));
    EXPECT_EQ(r.timeMin, 25);  // 50 / 119.40 * 60 = 25.13
    EXPECT_NEAR(r.fuel, 10.0 / 60 * 25, 1e-9);
    EXPECT_EQ(r.meanGroundSpeed, 119);
    EXPECT_EQ(r.legAltitudeFt, 5500);
}

// Zero divisors give 0 for the affected time, ground speed or fuel, never infinity or NaN.
TEST(LegPerformance, ZeroDivisors) {
    const double cruiseTrue = trueAirspeed(110, 5500);
    const struct {
        const char* name;
        const char* takeoffRate;
        const char* iasAt6000;
        int distanceNm;
        int currentAltitudeFt;
        Wind wind;
        int timeMin;
        double fuel;
        int meanGroundSpeed;
        int legAltitudeFt;
    } cases[] = {
        // No rate: the climb takes no time and covers no distance; cruise all the way at the
        // true airspeed 119.40: 20.10 minutes.
        {"rate 0", "0", "110", 40, 1000, {0, 0}, 20, 10.0 / 60 * 40 / cruiseTrue * 60, 120, 5500},
        // No airspeed at the leg altitude: no cruise ground speed, so no cruise time or fuel.
        {"cruise airspeed 0", "500", "", 40, 1000, {0, 0}, 9, 1.8, 84, 5500},
        {"level, airspeed 0", "500", "", 40, 6000, {0, 0}, 0, 0, 0, 5500},
        // Headwind of the true airspeed: ground speed 0, and below 0.
        {"level, ground speed 0", "500", "110", 40, 6000, {270, cruiseTrue}, 0, 0, 0, 5500},
        {"level, ground speed below 0", "500", "110", 40, 6000, {270, 130}, 0, 0, -11, 5500},
        // A zero-length leg climbing: climb distance 0, the altitude stays where it was and
        // the leg flies none of the climb.
        {"climb distance 0", "500", "110", 0, 1000, {270, 84}, 0, 0, 0, 1000},
        // A cruise of under half a minute and no climb time: the leg's time rounds to 0.
        {"rounded time 0", "0", "110", 1, 1000, {90, 100}, 0, 10.0 / 60 * 60.0 / (cruiseTrue + 100), 0, 5500},
    };
    for (const auto& c : cases) {
        AircraftRecord a = climbAircraft(kSpeedUnitKnots);
        a.takeoffRate = c.takeoffRate;
        a.ias[6] = c.iasAt6000;
        LegInput leg = climbLeg(c.distanceNm);
        leg.currentAltitudeFt = c.currentAltitudeFt;
        leg.wind1 = leg.wind2 = c.wind;
        const LegResult r = legPerformance(leg, a);
        EXPECT_EQ(r.timeMin, c.timeMin) << c.name;
        EXPECT_NEAR(r.fuel, c.fuel, 1e-9) << c.name;
        EXPECT_EQ(r.meanGroundSpeed, c.meanGroundSpeed) << c.name;
        EXPECT_EQ(r.legAltitudeFt, c.legAltitudeFt) << c.name;
        EXPECT_TRUE(std::isfinite(r.fuel) && std::isfinite(r.windTowardDeg) &&
                    std::isfinite(r.lastTriangle.groundSpeed) && std::isfinite(r.lastTriangle.correctionDeg))
            << c.name;
    }
}

}  // namespace
}  // namespace korvelin
