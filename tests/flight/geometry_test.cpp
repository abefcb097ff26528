#include <gtest/gtest.h>

#include <cmath>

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

// Reference rows in the manner of GeographicLib's tests: positions with longitude EAST
// positive as such tables give them, expected values computed independently, not with
// this code: a Python script of plain spherical trigonometry in double precision with
// the exact pi, on the sphere where a degree of arc is 60 NM (radius 10800 / pi NM). The
// distance is the haversine; the course is the circular mean of the initial azimuth
// atan2(sin Δλ cos φ2, cos φ1 sin φ2 - sin φ1 cos φ2 cos Δλ) and the final one (the back
// azimuth from the end, plus 180); the middle is the point half the distance along the
// initial azimuth (the direct problem). Printed to four decimals.
struct ReferenceRow {
    const char* name;
    double lat1, lonEast1, lat2, lonEast2;
    double distanceNm, meanCourseDeg;
    double middleLat, middleLonEast;
};

const ReferenceRow kReferenceRows[] = {
    {"Sydney to Melbourne (south, east)", -33.9461, 151.1772, -37.6733, 144.8433, 380.6257, 234.0671, -35.8512,
     148.0847},
    {"Cape Town to Johannesburg (south, east)", -33.9715, 18.6021, -26.1392, 28.246, 686.1061, 46.9126, -30.1434,
     23.6155},
    {"Paris to Frankfurt (east)", 49.0097, 2.5479, 50.0379, 8.5622, 242.1564, 75.2584, 49.5628, 5.5234},
    {"Heathrow to Paris (across Greenwich, eastbound)", 51.47, -0.4543, 49.0097, 2.5479, 187.2199, 142.0214,
     50.2495, 1.0856},
    {"across Greenwich, westbound", 48.0, 2.0, 50.0, -3.0, 230.4423, 301.3533, 49.0270, -0.4498},
    {"along the equator across 180, eastbound", 0.0, 179.5, 0.0, -179.5, 60.0000, 90.0000, 0.0, 180.0},
    {"along the equator across 180, westbound", 0.0, -179.5, 0.0, 179.5, 60.0000, 270.0000, 0.0, 180.0},
    {"Adak to Shemya (across 180, westbound)", 51.878, -176.646, 52.7123, 174.1136, 342.5119, 278.3798, 52.3853,
     178.7774},
    {"Nadi to Apia (south, across 180)", -17.7554, 177.4434, -13.83, -171.998, 653.3209, 68.9339, -15.8566,
     -177.2260},
    {"Tokyo to Anchorage (across 180, long)", 35.5533, 139.7811, 61.1744, -149.9964, 3002.9011, 64.6087, 53.5401,
     164.6969},
    {"near the north pole", 88.0, 10.0, 89.0, 100.0, 134.1586, 71.5633, 88.8819, 36.5685},
    {"near the south pole", -89.0, 0.0, -88.5, 90.0, 108.1627, 78.6892, -89.0985, 56.3083},
};

TEST(GreatCircle, ReferenceRows) {
    for (const ReferenceRow& r : kReferenceRows) {
        const Position from = positionFromEastLongitude(r.lat1, r.lonEast1);
        const Position to = positionFromEastLongitude(r.lat2, r.lonEast2);
        const GreatCircleResult leg = greatCircleLeg(from, to);
        // The leg keeps tenths: within half a tenth of the reference, and a little for the
        // reference's own four decimals and the truncated degrees per radian.
        EXPECT_NEAR(leg.distanceNm, r.distanceNm, 0.0501) << r.name;
        EXPECT_NEAR(leg.courseTrueDeg, r.meanCourseDeg, 0.0501) << r.name;
        EXPECT_NEAR(arcNm(from, to), r.distanceNm, 0.001) << r.name;
        const Position middle = greatCircleMidpoint(from, to);
        EXPECT_NEAR(middle.latitudeDeg, r.middleLat, 0.0001) << r.name;
        EXPECT_NEAR(longitudeDifferenceDeg(longitudeEastDeg(middle), r.middleLonEast), 0.0, 0.0001) << r.name;
        EXPECT_GT(middle.longitudeWestDeg, -180.0) << r.name;
        EXPECT_LE(middle.longitudeWestDeg, 180.0) << r.name;
    }
}

TEST(GreatCircle, UnroundedArcIsTheLegsArc) {
    // The leg's distance is the unrounded arc to a tenth, for every row and its reverse.
    for (const ReferenceRow& r : kReferenceRows) {
        const Position a = positionFromEastLongitude(r.lat1, r.lonEast1);
        const Position b = positionFromEastLongitude(r.lat2, r.lonEast2);
        EXPECT_EQ(greatCircleDistance(a, b), std::floor(arcNm(a, b) * 10.0 + 0.5) / 10.0) << r.name;
        EXPECT_EQ(greatCircleDistance(b, a), std::floor(arcNm(b, a) * 10.0 + 0.5) / 10.0) << r.name;
    }
}

TEST(LongitudeDifference, IntoHalfOpenHalfCircle) {
    const struct {
        double longitude, from, expected;
    } cases[] = {
        {10, 20, -10},     {179.5, -179.5, -1}, {-179.5, 179.5, 1}, {180, 0, 180},  {-180, 0, 180},
        {0, 180, 180},     {0, -180, 180},      {540, 0, 180},      {-190, 0, 170}, {90, -90, 180},
        {350, -10, 0},     {100, -100, -160},   {-100, 100, 160},   {0.25, 0, 0.25},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(longitudeDifferenceDeg(c.longitude, c.from), c.expected) << c.longitude << " - " << c.from;
    // Inside the half circle the plain difference comes back bit for bit.
    EXPECT_EQ(longitudeDifferenceDeg(122.37, 97.03), 122.37 - 97.03);
}

TEST(LongitudeNear, WithinHalfACircleOfTheReference) {
    const struct {
        double longitude, reference, expected;
    } cases[] = {
        {170, 175, 170}, {-179, 179, 181}, {179, -179, -181}, {97.25, 122.5, 97.25}, {0, 180, 360}, {-90, 100, 270},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(longitudeNear(c.longitude, c.reference), c.expected) << c.longitude << " near " << c.reference;
}

TEST(GreatCircle, CourseAcrossThe180thMeridian) {
    // Over the 180th meridian as over Greenwich: the same leg shifted by half a turn keeps
    // its course and distance. From 179 W to 179 E is two degrees westward.
    for (const double lat : {-60.0, -10.0, 0.5, 45.0, 70.0}) {
        const GreatCircleResult across = greatCircleLeg({lat, 179.0}, {lat + 1.0, -179.0});
        const GreatCircleResult mirror = greatCircleLeg({lat, -1.0}, {lat + 1.0, 1.0});
        EXPECT_DOUBLE_EQ(across.courseTrueDeg, mirror.courseTrueDeg) << lat;
        EXPECT_DOUBLE_EQ(across.distanceNm, mirror.distanceNm) << lat;
        EXPECT_GT(across.courseTrueDeg, 270.0) << lat;  // north-west, not north-east
    }
}

TEST(OffCourse, DistanceTimesSineOfTheCourseDifference) {
    // sin 30 = 1/2, sin 90 = 1, sin 20 = 0.3420201433.
    const struct {
        double distanceNm, courseDeg, legCourseDeg, expected;
    } cases[] = {
        {100, 30, 0, 50},        {100, 0, 30, 50},         {100, 90, 0, 100},         {100, 180, 0, 0},
        {100, 350, 10, 34.2020}, {100, 10, 350, 34.2020},  {40, 225, 45, 0},          {0, 123, 45, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(offCourseNm({c.distanceNm, c.courseDeg}, c.legCourseDeg), c.expected, 0.0001)
            << c.distanceNm << " at " << c.courseDeg << " off " << c.legCourseDeg;
}

TEST(Midpoint, Table) {
    const struct {
        Position a, b, expected;  // longitude west positive
    } cases[] = {
        {{0, 10}, {0, 20}, {0, 15}},
        {{10, 0}, {-10, 0}, {0, 0}},
        {{0, 179}, {0, -179}, {0, 180}},  // across the 180th meridian: 180, not 0
        {{40, 75}, {40, 75}, {40, 75}},
        {{0, 0}, {0, 180}, {0, 0}},  // opposite points: no single middle, the first point
    };
    for (const auto& c : cases) {
        const Position m = greatCircleMidpoint(c.a, c.b);
        EXPECT_NEAR(m.latitudeDeg, c.expected.latitudeDeg, 1e-9);
        EXPECT_NEAR(m.longitudeWestDeg, c.expected.longitudeWestDeg, 1e-9);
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
