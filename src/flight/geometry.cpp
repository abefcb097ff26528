#include "flight/geometry.h"

#include <array>
#include <cmath>
#include <numbers>

#include "storage/conversions.h"

namespace korvelin {

namespace {

// The arc in radians between two positions. Q is the cosine of the arc written with
// cos Δφ; positions a quarter circle or more apart (Q <= 0) take the full arc.
double arcBetween(double lonDiffDeg, double latDiffDeg, double lat1Deg, double lat2Deg) {
    const double p = std::cos(lat1Deg / kDegreesPerRadian) * std::cos(lat2Deg / kDegreesPerRadian);
    double q = std::cos(std::fabs(lonDiffDeg) / kDegreesPerRadian) * p +
               std::cos(std::fabs(latDiffDeg) / kDegreesPerRadian) - p;
    if (q > 1.0) q = 1.0;
    if (q < -1.0) q = -1.0;
    const double s = std::sqrt(1.0 - q * q);
    if (q > 0.0) return std::atan(s / q);
    return std::atan2(s, q);
}

double courseFor(double lonDiffDeg, double latDiffDeg, double lat1Deg, double lat2Deg, double arcRad) {
    const double meanLatDeg = (lat1Deg + lat2Deg) / 2.0;
    const double halfArcSine = std::sin(arcRad / 2.0);
    double alpha = 0.0;
    if (halfArcSine != 0.0) {
        const double t = std::sin(std::fabs(lonDiffDeg / 2.0) / kDegreesPerRadian) *
                         std::cos(meanLatDeg / kDegreesPerRadian) / halfArcSine;
        alpha = t >= 1.0 ? 90.0 : std::atan(t / std::sqrt(1.0 - t * t)) * kDegreesPerRadian;
    }
    // Δλ > 0: position 2 lies east of position 1; Δφ < 0: it lies north.
    double course;
    if (lonDiffDeg > 0 && latDiffDeg == 0)
        course = 90.0;
    else if (lonDiffDeg < 0 && latDiffDeg == 0)
        course = 270.0;
    else if (lonDiffDeg > 0 && latDiffDeg < 0)
        course = alpha;
    else if (lonDiffDeg >= 0 && latDiffDeg > 0)
        course = 180.0 - alpha;
    else if (lonDiffDeg < 0 && latDiffDeg > 0)
        course = 180.0 + alpha;
    else
        course = 360.0 - alpha;
    return roundToTenth(course);
}

double arcNmOf(double arcRad) { return arcRad * kDegreesPerRadian * 60.0; }
double distanceFor(double arcRad) { return roundToTenth(arcNmOf(arcRad)); }

// Degrees per radian, exact, for the midpoint: it is bound to no earlier result.
constexpr double kExactDegreesPerRadian = 180.0 / std::numbers::pi;

}  // namespace

double longitudeDifferenceDeg(double longitudeDeg, double fromLongitudeDeg) {
    double d = longitudeDeg - fromLongitudeDeg;
    if (d > -180.0 && d <= 180.0) return d;
    d = std::fmod(d, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d <= -180.0) d += 360.0;
    return d;
}

double longitudeNear(double longitudeDeg, double referenceLongitudeDeg) {
    const double d = longitudeDeg - referenceLongitudeDeg;
    if (d > -180.0 && d <= 180.0) return longitudeDeg;
    return referenceLongitudeDeg + longitudeDifferenceDeg(longitudeDeg, referenceLongitudeDeg);
}

namespace {

// Δλ and Δφ of greatCircleLeg: `from` minus `to`.
double arcFromTo(const Position& from, const Position& to) {
    return arcBetween(longitudeDifferenceDeg(from.longitudeWestDeg, to.longitudeWestDeg),
                      from.latitudeDeg - to.latitudeDeg, from.latitudeDeg, to.latitudeDeg);
}

// The unit vector of a position (x towards 0°, y towards 90° west, z north).
std::array<double, 3> unitVector(const Position& p) {
    const double lat = p.latitudeDeg / kExactDegreesPerRadian, lon = p.longitudeWestDeg / kExactDegreesPerRadian;
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

}  // namespace

GreatCircleResult greatCircleLeg(const Position& from, const Position& to) {
    const double lonDiff = longitudeDifferenceDeg(from.longitudeWestDeg, to.longitudeWestDeg);
    const double latDiff = from.latitudeDeg - to.latitudeDeg;
    const double arc = arcBetween(lonDiff, latDiff, from.latitudeDeg, to.latitudeDeg);
    return {distanceFor(arc), courseFor(lonDiff, latDiff, from.latitudeDeg, to.latitudeDeg, arc)};
}

double greatCircleDistance(const Position& from, const Position& to) { return distanceFor(arcFromTo(from, to)); }

double arcNm(const Position& from, const Position& to) { return arcNmOf(arcFromTo(from, to)); }

Position greatCircleMidpoint(const Position& a, const Position& b) {
    const auto u = unitVector(a), v = unitVector(b);
    const double x = u[0] + v[0], y = u[1] + v[1], z = u[2] + v[2];
    // Opposite points (to rounding: the sum of the two unit vectors is then a few ulps
    // long, in no meaningful direction) have no single middle.
    if (std::hypot(x, y, z) < 1e-9) return a;
    const double lon = std::atan2(y, x) * kExactDegreesPerRadian;
    return {std::atan2(z, std::hypot(x, y)) * kExactDegreesPerRadian, lon <= -180.0 ? lon + 360.0 : lon};
}

double offCourseNm(const GreatCircleResult& toPoint, double legCourseTrueDeg) {
    return toPoint.distanceNm * std::fabs(std::sin((toPoint.courseTrueDeg - legCourseTrueDeg) / kDegreesPerRadian));
}

double magneticCourse(double courseTrueDeg, int variation1Deg, int variation2Deg, bool east) {
    double v = std::floor((variation1Deg + variation2Deg) / 2.0 + 0.5);
    if (east) v = -v;
    double course = courseTrueDeg + v;
    if (course < 0.0) course += 360.0;
    if (course > 360.0) course -= 360.0;
    return course;
}

DistanceInUnit distanceInUnit(double distanceNm, DistanceUnit unit) {
    switch (unit) {
        case DistanceUnit::NauticalMiles:
            return {distanceNm, " NM"};
        case DistanceUnit::StatuteMiles:
            return {distanceNm * kStatuteMilesPerNm, " SM"};
        case DistanceUnit::Kilometres:
            return {distanceNm * kStatuteMilesPerNm * kKilometresPerStatuteMile, " KL"};
    }
    return {distanceNm, std::nullopt};  // a stored value that names no unit
}

}  // namespace korvelin
