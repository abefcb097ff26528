#include "flight/geometry.h"

#include <cmath>

#include "storage/conversions.h"

namespace korvelin {

namespace {

constexpr double K = kDegreesPerRadian;

// The arc in radians between two positions. Q is the cosine of the arc written with
// cos Δφ; positions a quarter circle or more apart (Q <= 0) take the full arc.
double arcBetween(double lonDiffDeg, double latDiffDeg, double lat1Deg, double lat2Deg) {
    const double p = std::cos(lat1Deg / K) * std::cos(lat2Deg / K);
    double q = std::cos(std::fabs(lonDiffDeg) / K) * p + std::cos(std::fabs(latDiffDeg) / K) - p;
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
        const double t = std::sin(std::fabs(lonDiffDeg / 2.0) / K) * std::cos(meanLatDeg / K) / halfArcSine;
        alpha = t >= 1.0 ? 90.0 : std::atan(t / std::sqrt(1.0 - t * t)) * K;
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

double distanceFor(double arcRad) { return roundToTenth(arcRad * K * 60.0); }

}  // namespace

Position readNavaidPosition(const NavaidRecord& record) {
    std::string lonDeg = record.LonDeg.text();
    if (const std::size_t blank = lonDeg.find(' '); blank != std::string::npos) lonDeg.erase(blank, 1);
    Position position;
    position.latitudeDeg = textToInt(record.LatDeg.view()) + textToInt(record.LatMin.view()) / 60.0;
    position.longitudeDeg = textToInt(lonDeg) + textToInt(record.LonMin.view()) / 60.0;
    return position;
}

double greatCircleDistance(double lon1Deg, double lat1Deg, double lon2Deg, double lat2Deg) {
    return distanceFor(arcBetween(lon1Deg - lon2Deg, lat1Deg - lat2Deg, lat1Deg, lat2Deg));
}

GreatCircleResult greatCircleLeg(double lon1Deg, double lat1Deg, double lon2Deg, double lat2Deg) {
    const double lonDiff = lon1Deg - lon2Deg;
    const double latDiff = lat1Deg - lat2Deg;
    const double arc = arcBetween(lonDiff, latDiff, lat1Deg, lat2Deg);
    return {distanceFor(arc), courseFor(lonDiff, latDiff, lat1Deg, lat2Deg, arc)};
}

MagneticVariation readMagneticVariation(const NavaidRecord& record) {
    const std::string_view text = record.MagVar.view();
    MagneticVariation variation;
    if (text.empty()) return variation;
    variation.magnitudeDeg = textToInt(text.substr(0, text.size() - 1));
    variation.letter = text.back();
    return variation;
}

double magneticCourse(double courseTrueDeg, int variation1Deg, int variation2Deg, char letter) {
    double v = std::floor((variation1Deg + variation2Deg) / 2.0 + 0.5);
    if (letter == 'E' || letter == 'e') v = -v;
    double course = courseTrueDeg + v;
    if (course < 0.0) course += 360.0;
    if (course > 360.0) course -= 360.0;
    return course;
}

DistanceInUnit distanceInUnit(double distanceNm, int distanceUnit) {
    switch (distanceUnit) {
        case 1:
            return {distanceNm, " NM"};
        case 2:
            return {distanceNm * 1.1508, " SM"};
        case 3:
            return {distanceNm * 1.1508 * 1.609, " KL"};
        default:
            return {distanceNm, std::nullopt};
    }
}

}  // namespace korvelin
