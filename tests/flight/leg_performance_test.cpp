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

TEST(LegPerformance, ClimbEndingWithinTheLeg) {
    const LegResult r = legPerformance(climbLeg(40), climbAircraft(kSpeedUnitKnots));
    EXPECT_EQ(r.timeMin, 24);
    EXPECT_NEAR(r.fuel, 4.345, 0.001);
    EXPECT_EQ(r.meanGroundSpeed, 100);
    EXPECT_EQ(r.legAltitudeFt, 5500);
    EXPECT_EQ(r.airspeed, 110);
    EXPECT_TRUE(r.initialClimbDone);
}

TEST(LegPerformance, ClimbGoingOnPastTheLeg) {
    const LegResult r = legPerformance(climbLeg(8), climbAircraft(kSpeedUnitKnots));
    EXPECT_EQ(r.legAltitudeFt, 4000);
    EXPECT_EQ(r.timeMin, 9);
    EXPECT_NEAR(r.fuel, 1.8, 1e-9);
    EXPECT_EQ(r.meanGroundSpeed, 80);
    EXPECT_FALSE(r.initialClimbDone);
}

TEST(LegPerformance, HeadingOfTheLongerPart) {
    AircraftRecord a = climbAircraft(kSpeedUnitKnots);
    LegInput leg = climbLeg(40);
    leg.wind1 = leg.wind2 = {180, 20};  // pushes the slow climb further off course
    const LegResult longCruise = legPerformance(leg, a);
    const int cruiseHeading = magneticHeading(90, 180, windTriangle(90, 180, 20, 110).correctionDeg);
    const int climbHeading = magneticHeading(90, 180, windTriangle(90, 180, 20, 80).correctionDeg);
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
        // Climb 9 min at 80 MPH (69.52 kt, 68.97 kt over the ground): 10 NM; cruise 10 NM
        // at 110 MPH (95.19 kt over the ground) in 6.30 min; 15.30 min; mean 81.38 kt is
        // 94 MPH; the cruise half is not the shorter one, so its heading 354.78 shows.
        {"worked case", 20, 360, 1000, "110", {90, 10}, 15, 12.0 / 60 * 9 + 10.0 / 60 * (10 / 95.19158 * 60), 94, 355,
         5500, 110, 95.19158},
        // Climb at 69.52 kt: 10 NM in 9 min, not 12 as in knots; the leg ends at
        // 1000 + 4500 * 8 / 10 ft.
        {"climb past the leg", 8, 90, 1000, "110", {0, 0}, 9, 1.8, 80, 90, 4600, 80, 69.51811},
        // The sample C150M: 60 SM (52 NM) at 112 MPH takes 32 minutes, not 28.
        {"level", 52, 90, 6000, "112", {0, 0}, 32, 10.0 / 60 * 32, 112, 90, 5500, 112, 97.32534},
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
    EXPECT_EQ(r.timeMin, 27);  // 50 / 110 * 60 = 27.27
    EXPECT_NEAR(r.fuel, 10.0 / 60 * 27, 1e-9);
    EXPECT_EQ(r.meanGroundSpeed, 110);
    EXPECT_EQ(r.legAltitudeFt, 5500);
}

// Zero divisors give 0 for the affected time, ground speed or fuel, never infinity or NaN.
TEST(LegPerformance, ZeroDivisors) {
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
        // No rate: the climb takes no time and covers no distance; cruise all the way.
        {"rate 0", "0", "110", 40, 1000, {0, 0}, 22, 10.0 / 60 * 40 / 110 * 60, 109, 5500},
        // No airspeed at the leg altitude: no cruise ground speed, so no cruise time or fuel.
        {"cruise airspeed 0", "500", "", 40, 1000, {0, 0}, 9, 1.8, 80, 5500},
        {"level, airspeed 0", "500", "", 40, 6000, {0, 0}, 0, 0, 0, 5500},
        // Headwind of the airspeed: ground speed 0, and below 0.
        {"level, ground speed 0", "500", "110", 40, 6000, {270, 110}, 0, 0, 0, 5500},
        {"level, ground speed below 0", "500", "110", 40, 6000, {270, 130}, 0, 0, -20, 5500},
        // A zero-length leg climbing: climb distance 0, the altitude stays where it was.
        {"climb distance 0", "500", "110", 0, 1000, {270, 80}, 9, 1.8, 0, 1000},
        // A cruise of under half a minute and no climb time: the leg's time rounds to 0.
        {"rounded time 0", "0", "110", 1, 1000, {90, 100}, 0, 10.0 / 60 * 60.0 / 210, 0, 5500},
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
