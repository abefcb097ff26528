#include "flight/geometry.h"

#include <algorithm>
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

double distanceFor(double arcRad) { return roundToTenth(arcRad * kDegreesPerRadian * 60.0); }

}  // namespace

GreatCircleResult greatCircleLeg(const Position& from, const Position& to) {
    const double lonDiff = from.longitudeWestDeg - to.longitudeWestDeg;
    const double latDiff = from.latitudeDeg - to.latitudeDeg;
    const double arc = arcBetween(lonDiff, latDiff, from.latitudeDeg, to.latitudeDeg);
    return {distanceFor(arc), courseFor(lonDiff, latDiff, from.latitudeDeg, to.latitudeDeg, arc)};
}

double greatCircleDistance(const Position& from, const Position& to) {
    return distanceFor(arcBetween(from.longitudeWestDeg - to.longitudeWestDeg,
                                  from.latitudeDeg - to.latitudeDeg, from.latitudeDeg, to.latitudeDeg));
}

double arcDistanceNm(const Position& from, const Position& to) {
    const double toRad = std::numbers::pi / 180.0;
    const double dLat = (to.latitudeDeg - from.latitudeDeg) * toRad;
    const double dLon = (to.longitudeWestDeg - from.longitudeWestDeg) * toRad;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(from.latitudeDeg * toRad) *
                                                                   std::cos(to.latitudeDeg * toRad) *
                                                                   std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2.0 * std::asin(std::min(1.0, std::sqrt(a))) / toRad * 60.0;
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
