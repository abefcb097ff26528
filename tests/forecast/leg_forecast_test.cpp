// From the bulletin to each leg: interpolation, blending, the magnetic turn, the unit,
// the planned legs, and the density ratio of the forecast temperature.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "flight/leg_performance.h"
#include "flight/leg_performance.h"
#include "forecast/leg_forecast.h"
#include "storage/navaid_conversion.h"
#include "support/records.h"

namespace korvelin {
namespace {

// Converts atan2's radians to degrees for the bearings the tests compare.
constexpr double kDeg = 180.0 / std::numbers::pi;  // degrees per radian

// Builds one level of a station; a speed of 0 is marked light and variable, and the temperature is
// optional because a level may forecast wind only.
LevelForecast level(int altitudeFt, int fromDeg, int speedKt, std::optional<int> temperatureC = std::nullopt) {
    LevelForecast l;
    l.altitudeFt = altitudeFt;
    l.fromDeg = fromDeg;
    l.speedKt = speedKt;
    l.lightAndVariable = speedKt == 0;
    l.temperatureC = temperatureC;
    return l;
}

// Reads the bearing the wind comes from: a 270 wind has a negative east part, atan2 gives -90, and
// adding 360 gives 270; zero folds to 360, so results lie in (0, 360].
double fromDeg(const WindVector& w) {
    const double deg = std::atan2(w.eastKt, w.northKt) * kDeg;
    return deg <= 0.0 ? deg + 360.0 : deg;
}
double speedKt(const WindVector& w) { return std::hypot(w.northKt, w.eastKt); }

// Interpolation runs on the north and east parts, not on direction and speed: a third of the way
// from 270/40 to 360/20 gives north 20/3 and east -80/3, about 284 at 27.5 kt rather than 300 at
// 33.3; light and variable counts as a zero vector, and altitudes outside the levels take the
// nearest level's wind and temperature.
TEST(StationAtAltitude, InterpolatesBetweenTheLevelsAroundTheAltitude) {
    StationForecast s;
    s.levels = {level(3000, 0, 0), level(6000, 270, 20, 5), level(9000, 270, 40, -1), level(12000, 360, 20, -7),
                level(18000, 90, 20, -19)};
    const struct {
        const char* name;
        double altitudeFt, fromDeg, speedKt;
        std::optional<double> temperatureC;
    } rows[] = {
        {"at a level", 6000, 270, 20, 5.0},
        {"half way, same direction", 7500, 270, 30, 2.0},
        {"a third of the way", 10000, 270 + std::atan2(20.0 / 3, 80.0 / 3) * kDeg,
         std::hypot(80.0 / 3, 20.0 / 3), -3.0},
        {"half way, turning 90 degrees (u/v)", 15000, 45, std::hypot(10.0, 10.0), -13.0},
        {"light and variable as calm", 4500, 270, 10, 5.0},  // no temperature below 6000: its lowest
        {"below the lowest level", 1000, 0, 0, 5.0},
        {"above the highest level", 30000, 90, 20, -19.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const StationAtAltitude at = stationAtAltitude(s, row.altitudeFt);
        EXPECT_NEAR(speedKt(at.wind), row.speedKt, 1e-9);
        // A zero vector has no direction and fromDeg would read it as 360, so calm rows check the
        // speed only.
        if (row.speedKt > 0) {
            EXPECT_NEAR(fromDeg(at.wind), row.fromDeg, 1e-9);
        }
        ASSERT_TRUE(at.temperatureC.has_value());
        EXPECT_NEAR(*at.temperatureC, *row.temperatureC, 1e-9);
    }
    StationForecast windOnly;
    windOnly.levels = {level(3000, 210, 6)};
    EXPECT_FALSE(stationAtAltitude(windOnly, 5000).temperatureC.has_value());
}

// Stations on the meridian of the point, so that a distance is the difference of latitude.
PlacedStation station(const std::string& ident, double northNm, std::vector<LevelForecast> levels) {
    // One minute of latitude is one nautical mile, so northNm / 60 degrees from 40N puts the
    // station that many NM from point(); a negative value places it south.
    PlacedStation s;
    s.forecast.ident = ident;
    s.forecast.levels = std::move(levels);
    s.position = {40.0 + northNm / 60.0, 100.0};
    return s;
}

// The middle lies at 40N 100W, longitude counted west, at 6000 ft, a level these stations
// forecast.
LegPoint point(int altitudeFt = 6000, MagneticVariation v1 = {}, MagneticVariation v2 = {}) {
    return {{40.0, 100.0}, altitudeFt, v1, v2};
}

// The stations are listed out of order, so the result must sort them by distance; the weights
// 1/30, 1/60 and 1/90 stand in the ratio 6:3:2 and are divided by their sum, 11.
TEST(ForecastForLeg, BlendsTheThreeNearestByInverseDistance) {
    PlacedForecast f;
    f.stations = {station("FAR", 400, {level(6000, 90, 50, 20)}),   // beyond 300 NM
                  station("DDD", 120, {level(6000, 90, 50, 20)}),   // the fourth
                  station("CCC", 90, {level(6000, 180, 11)}),       // no temperature
                  station("AAA", 30, {level(6000, 360, 22, 5)}),
                  station("BBB", -60, {level(6000, 90, 33, -6)})};
    const std::optional<LegForecast> leg = forecastForLeg(f, point());
    ASSERT_TRUE(leg.has_value());
    ASSERT_EQ(leg->stations.size(), 3u);
    const struct {
        const char* ident;
        double distanceNm, weight;
    } used[] = {{"AAA", 30, 6.0 / 11}, {"BBB", 60, 3.0 / 11}, {"CCC", 90, 2.0 / 11}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(leg->stations[i].ident, used[i].ident);
        EXPECT_NEAR(leg->stations[i].distanceNm, used[i].distanceNm, 1e-6);
        EXPECT_NEAR(leg->stations[i].weight, used[i].weight, 1e-9);
    }
    // North (6 × 22 − 2 × 11) / 11 = 10, east 3 × 33 / 11 = 9.
    EXPECT_NEAR(leg->speedKt, std::hypot(10.0, 9.0), 1e-6);
    EXPECT_NEAR(leg->trueFromDeg, std::atan2(9.0, 10.0) * kDeg, 1e-6);
    // Over the two that give one: (6 × 5 − 3 × 6) / 9.
    EXPECT_NEAR(*leg->temperatureC, 12.0 / 9.0, 1e-9);

    // A station within 25 NM is used alone.
    f.stations.push_back(station("NEA", -20, {level(6000, 250, 12, -2)}));
    const std::optional<LegForecast> near = forecastForLeg(f, point());
    ASSERT_EQ(near->stations.size(), 1u);
    EXPECT_EQ(near->stations[0].ident, "NEA");
    EXPECT_DOUBLE_EQ(near->stations[0].weight, 1.0);
    EXPECT_NEAR(near->trueFromDeg, 250.0, 1e-9);
    EXPECT_NEAR(near->speedKt, 12.0, 1e-9);
    EXPECT_NEAR(*near->temperatureC, -2.0, 1e-12);
}

// The callable takes the 1-based leg number and an altitude; at 7500 ft AAA gives 2 C (half way
// from +5 to -1) and BBB 8 C, so the blend is (2 × 2 + 8) / 3 = 4 C.
TEST(LegTemperatures, FollowTheAltitudeWithTheLegsBlend) {
    PlacedForecast f;
    f.stations = {station("AAA", 30, {level(3000, 360, 10), level(6000, 360, 20, 5), level(9000, 360, 20, -1)}),
                  station("BBB", -60, {level(6000, 90, 30, 11), level(9000, 90, 30, 5)}),
                  station("FAR", 400, {level(6000, 90, 30, 30)})};
    LegPoint far = point();
    // A middle at 60N puts every station at least 800 NM away.
    far.middle = {60.0, 100.0};
    const LegTemperatures temperatures = legTemperatures(f, {point(), far});
    // Weights 2/3 and 1/3 (to the law of cosines' few parts in 10^12 at 30 and 60 NM).
    EXPECT_NEAR(*temperatures(1, 6000), (2 * 5 + 11) / 3.0, 1e-9);
    EXPECT_NEAR(*temperatures(1, 7500), (2 * 2 + 8) / 3.0, 1e-9);
    EXPECT_NEAR(*temperatures(1, 1000), (2 * 5 + 11) / 3.0, 1e-9);  // below the lowest temperatures
    // The per-leg temperatures match forecastForLeg's own blend at the same altitude.
    EXPECT_NEAR(*temperatures(1, 7500), *forecastForLeg(f, point(7500))->temperatureC, 1e-12);
    EXPECT_FALSE(temperatures(2, 6000).has_value());  // no station within reach
    EXPECT_FALSE(temperatures(3, 6000).has_value());  // no such leg
}

// Both stations lie just beyond the 300 NM reach, at 301 and 310 NM, and an empty forecast has
// none; either way the result is no LegForecast rather than a calm one.
TEST(ForecastForLeg, NoStationWithinReachGivesNothing) {
    PlacedForecast f;
    f.stations = {station("FAR", 301, {level(6000, 90, 50, 20)}), station("SOU", -310, {level(6000, 90, 50)})};
    EXPECT_FALSE(forecastForLeg(f, point()).has_value());
    EXPECT_FALSE(forecastForLeg(PlacedForecast{}, point()).has_value());
}

// The entered direction is true minus the mean variation when east and plus it when west, rounded
// half up: 4E and 5E average 4.5, round to 5, so 270 becomes 265; 4E with 6W also gives 265, the
// mean magnitude taking the first letter; 355 + 10 wraps to 5 and 5 − 5 reads 360; 20 kt is about
// 23.0 MPH; calm stays 0/0.
TEST(ForecastForLeg, TurnsMagneticWithTheLegsVariationAndRoundsIntoTheUnit) {
    const struct {
        const char* name;
        int trueFromDeg, speedKt;
        MagneticVariation v1, v2;
        double knotsPerUnit;
        int enteredFrom, enteredSpeed;
    } rows[] = {
        {"east is subtracted", 270, 20, {10, true}, {10, true}, 1.0, 260, 20},
        {"west is added", 270, 20, {10, false}, {10, false}, 1.0, 280, 20},
        {"the mean of the two, a half up", 270, 20, {4, true}, {5, true}, 1.0, 265, 20},
        {"the first variation's letter", 270, 20, {4, true}, {6, false}, 1.0, 265, 20},
        {"across north, west", 355, 20, {10, false}, {10, false}, 1.0, 5, 20},
        {"across north, east", 5, 20, {10, true}, {10, true}, 1.0, 355, 20},
        {"magnetic north is 360", 5, 20, {5, true}, {5, true}, 1.0, 360, 20},
        {"miles per hour", 270, 20, {0, true}, {0, true}, kKnotsPerMph, 270, 23},
        {"calm", 270, 0, {10, false}, {10, false}, 1.0, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PlacedForecast f;
        // At 10 NM the station is within 25 NM and used alone, so the leg's true wind is exactly
        // the row's.
        f.stations = {station("ONE", 10, {level(6000, row.trueFromDeg, row.speedKt)})};
        const std::optional<LegForecast> leg = forecastForLeg(f, point(6000, row.v1, row.v2));
        ASSERT_TRUE(leg.has_value());
        const EnteredWind wind = enteredForecastWind(*leg, row.knotsPerUnit);
        EXPECT_EQ(wind.fromDeg, row.enteredFrom);
        EXPECT_EQ(wind.speed, row.enteredSpeed);
    }
}

// Leg 2 has no altitude of its own: it takes leg 1's 5500 ft, and as a westbound VFR leg it moves
// to 6500. variation1 is the leg's end navaid's and variation2 the next leg's end navaid's, the
// last leg repeating its own, so A's 8E is never used. The middle latitudes show the great
// circle's poleward bend, larger on the 2-degree leg than on the 1-degree one.
TEST(PlannedLegs, MiddlePointsAltitudesFilledForwardAndTheVfrRule) {
    // A (40N 100W) east to B (40N 98W), back west to C (40N 99W), north to D (41N 99W).
    FlightRoute route;
    for (const NavaidRecord& n : {test::navaid("AAA", "A", "KS", "A", 40, 0, 100, 0, "8E"),
                                  test::navaid("BBB", "B", "KS", "V", 40, 0, 98, 0, "10E"),
                                  test::navaid("CCC", "C", "KS", "V", 40, 0, 99, 0, "9W"),
                                  test::navaid("DDD", "D", "KS", "A", 41, 0, 99, 0, "6W")}) {
        route.navaids.push_back(toNavaid(n));
        route.records.push_back(test::routePoint(n));
    }
    FlightPlan plan;
    prepareFlightPlan(plan, route);
    plan.legEntries[0].altitudeFt = 5500;
    plan.legEntries[2].altitudeFt = 7500;
    plan.vfrRules = true;
    const std::vector<LegPoint> points = legPoints(plannedLegs(plan, route));
    ASSERT_EQ(points.size(), 3u);
    const struct {
        int altitudeFt;
        MagneticVariation v1, v2;
        double middleLat, middleLon;
    } rows[] = {
        {5500, {10, true}, {9, false}, 40.0043, 99.0},  // the great circle bends north of 40N
        {6500, {9, false}, {6, false}, 40.0011, 98.5},   // westbound against an eastbound first leg
        {7500, {6, false}, {6, false}, 40.5, 99.0},      // northbound: east of 180 magnetic
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(points[i].altitudeFt, rows[i].altitudeFt);
        EXPECT_EQ(points[i].variation1.magnitudeDeg, rows[i].v1.magnitudeDeg);
        EXPECT_EQ(points[i].variation1.east, rows[i].v1.east);
        EXPECT_EQ(points[i].variation2.magnitudeDeg, rows[i].v2.magnitudeDeg);
        EXPECT_NEAR(points[i].middle.latitudeDeg, rows[i].middleLat, 1e-4);
        EXPECT_NEAR(points[i].middle.longitudeWestDeg, rows[i].middleLon, 1e-9);
    }
}

// Positions print with the letter of their side: a middle across the antimeridian from
// 178E to 179W lies at 179.50E, not "-179.50W".
TEST(PositionText, SouthAndEastHaveTheirOwnLetters) {
    // Longitudes count west, so -178 is 178E; the short way to 179W crosses 180 and the middle
    // lands at 179.50E, while substr(6) drops the six characters of 10.00N.
    PlannedLeg across;
    across.from = {10.0, -178.0};
    across.to = {10.0, 179.0};
    const std::vector<LegPoint> middle = legPoints({across});
    ASSERT_EQ(middle.size(), 1u);
    EXPECT_EQ(positionText(middle[0].middle).substr(6), " 179.50E");
    const struct {
        Position position;
        const char* text;
    } rows[] = {
        {{40.5, 99.0}, "40.50N 99.00W"},
        {{-33.25, -151.5}, "33.25S 151.50E"},
        {{0.0, 180.0}, "0.00N 180.00W"},
    };
    // A negative latitude prints S and a negative west longitude E; 0 prints N and 180 prints W.
    for (const auto& row : rows) EXPECT_EQ(positionText(row.position), row.text);
}

// EXPECT_EQ, not NEAR: with the standard temperature the result must equal the no-temperature path
// bit for bit, which lets a standard forecast reproduce a report byte for byte; 36089 ft is the
// standard tropopause and 39000 lies above it.
TEST(DensityRatio, TheStandardTemperatureGivesTheStandardAtmosphereExactly) {
    for (double h : {0.0, 1500.0, 5500.0, 10500.0, 24000.0, 36089.0, 39000.0})
        EXPECT_EQ(densityRatio(h, isaTemperatureC(h)), densityRatio(h)) << h;
    const struct {
        const char* name;
        double altitudeFt, temperatureC, sigma;
    } rows[] = {
        {"sea level, 15 C", 0, 15, 1.0},
        {"sea level, -15 C: denser", 0, -15, 288.15 / 258.15},
        {"sea level, 35 C: thinner", 0, 35, 288.15 / 308.15},
        // (p/p0)(T0/T): p/p0 = (1 − 6.8756e-6 × 8000)^5.2559 at 8,000 ft, T = 25 C.
        {"8000 ft, 25 C", 8000, 25, std::pow(1 - 6.8756e-6 * 8000, 5.2559) * 288.15 / 298.15},
    };
    // At one pressure the ratio is 288.15 K over the air's temperature in kelvin, so -15 C, 258.15
    // K, is denser than standard.
    for (const auto& row : rows) EXPECT_NEAR(densityRatio(row.altitudeFt, row.temperatureC), row.sigma, 1e-12) << row.name;
    // The true airspeed of 110 IAS at 8,000 ft: 124.07 kt in the standard atmosphere
    // (-0.85 C), 129.83 kt at 25 C.
    EXPECT_NEAR(trueAirspeed(110, 8000, isaTemperatureC(8000)), 124.07, 0.01);
    EXPECT_EQ(trueAirspeed(110, 8000, isaTemperatureC(8000)), trueAirspeed(110, 8000));
    EXPECT_NEAR(trueAirspeed(110, 8000, 25), 129.83, 0.01);
}

}  // namespace
}  // namespace korvelin
