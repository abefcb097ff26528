#include <gtest/gtest.h>

#include "flight/geometry.h"
#include "support/records.h"

namespace korvelin {
namespace {

struct LegCase {
    const char* name;
    double lat1, lon1, lat2, lon2;
    double distanceNm, courseTrueDeg;
};

TEST(GreatCircle, LegTable) {
    const LegCase cases[] = {
        {"NE diagonal", 40, 75, 41, 74, 75.4, 37.3},
        {"SW diagonal back", 41, 74, 40, 75, 75.4, 217.3},
        {"north one degree", 40, 75, 41, 75, 60.0, 360.0},
        {"south one degree", 41, 75, 40, 75, 60.0, 180.0},
        {"north one minute", 40, 75, 40 + 1.0 / 60, 75, 1.0, 360.0},
        {"east along 40N", 40, 75, 40, 74, 46.0, 90.0},
        {"west along 40N", 40, 74, 40, 75, 46.0, 270.0},
        {"nearly east", 30, 97, 30 + 1.0 / 60, 96, 52.0, 88.9},
        {"identical", 40, 75, 40, 75, 0.0, 360.0},
        // A quarter circle or more apart: the true arc, not left-over values.
        {"quarter circle", 0, 0, 0, 90, 5400.0, 270.0},
        {"beyond a quarter", 10, 0, 10, 120, 7023.0, 270.0},
    };
    for (const auto& c : cases) {
        // Latitude first, longitude positive west; from before to.
        const Position from{c.lat1, c.lon1}, to{c.lat2, c.lon2};
        const auto leg = greatCircleLeg(from, to);
        EXPECT_NEAR(leg.distanceNm, c.distanceNm, 1e-9) << c.name;
        EXPECT_NEAR(leg.courseTrueDeg, c.courseTrueDeg, 1e-9) << c.name;
        EXPECT_EQ(greatCircleDistance(from, to), leg.distanceNm) << c.name;  // the same arithmetic
    }
}

TEST(MagneticCourse, Table) {
    const struct {
        double trueDeg;
        int a, b;
        bool east;
        double expected;
    } cases[] = {
        {5.0, 4, 7, true, 359.0},  {358.0, 3, 4, false, 2.0},   {360.0, 0, 0, false, 360.0},
        {100.0, 5, 6, true, 94.0}, {100.0, 5, 5, false, 105.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(magneticCourse(c.trueDeg, c.a, c.b, c.east), c.expected) << c.trueDeg;
}

TEST(DistanceUnits, Conversions) {
    EXPECT_DOUBLE_EQ(distanceInUnit(100.0, DistanceUnit::NauticalMiles).value, 100.0);
    EXPECT_EQ(distanceInUnit(100.0, DistanceUnit::NauticalMiles).suffix, " NM");
    EXPECT_NEAR(distanceInUnit(100.0, DistanceUnit::StatuteMiles).value, 115.08, 1e-9);
    EXPECT_EQ(distanceInUnit(100.0, DistanceUnit::StatuteMiles).suffix, " SM");
    EXPECT_NEAR(distanceInUnit(100.0, DistanceUnit::Kilometres).value, 185.16372, 1e-9);
    EXPECT_EQ(distanceInUnit(100.0, DistanceUnit::Kilometres).suffix, " KL");
    const auto unknown = static_cast<DistanceUnit>(7);  // a stored value that names no unit
    EXPECT_DOUBLE_EQ(distanceInUnit(100.0, unknown).value, 100.0);
    EXPECT_FALSE(distanceInUnit(100.0, unknown).suffix);
    // The setup record's field holds the unit as the numbers 1, 2 and 3.
    SetupRecord setup{};
    setup.distanceUnit.set(3);
    EXPECT_EQ(distanceUnitOf(setup), DistanceUnit::Kilometres);
    EXPECT_EQ(storedValue(DistanceUnit::StatuteMiles), 2);
}

TEST(ReadNavaidPosition, TextFields) {
    NavaidRecord r = test::navaid("ABC", "X", "NV", "V", 0, 0, 0, 0, "12E");
    r.LatDeg = "40";
    r.LatMin = "30";
    r.LonDeg = "97 ";
    r.LonMin = "15";
    auto p = readNavaidPosition(r);
    EXPECT_DOUBLE_EQ(p.latitudeDeg, 40.5);
    EXPECT_DOUBLE_EQ(p.longitudeWestDeg, 97.25);  // west positive
    r.LatDeg = "40 ";  // only the longitude drops its first blank
    r.LatMin = "3 ";
    p = readNavaidPosition(r);
    EXPECT_DOUBLE_EQ(p.latitudeDeg, 0.0);
}

}  // namespace
}  // namespace korvelin
