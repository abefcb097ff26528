#pragma once
// Great-circle geometry on a sphere where one degree of arc is 60 NM, over the program's
// one position type (storage/navaid_position.h: latitude positive north, longitude
// positive west): the one distance and course of a leg, its unrounded arc, the midpoint,
// the off-course distance and the difference of two longitudes. Every function takes the
// start position before the end position. The nearest-point grid is flight/position_grid.h.

#include <optional>
#include <string>

#include "storage/navaid_position.h"
#include "storage/navaid.h"
#include "storage/setup_record.h"

namespace korvelin {

// Degrees per radian, truncated: 57.2957795, where 180 / pi is 57.29577951308232. Every
// distance and course the program has ever computed (reports, route files, the search's
// candidates) was computed with this value; a distance or course near a tenth's edge
// rounds to another tenth with the exact one, so it stays. Code that must turn a full
// circle into exactly 2 pi radians uses std::numbers::pi instead.
constexpr double kDegreesPerRadian = 57.2957795;

// A difference of two longitudes, `longitudeDeg - fromLongitudeDeg`, brought into
// (-180, 180] by whole turns: the shorter way round, so that a leg across the 180th
// meridian is not taken the long way. A difference already inside is returned as it is
// (every pair of positions in North America), so no number changes there. Every
// subtraction of two longitudes goes through here.
double longitudeDifferenceDeg(double longitudeDeg, double fromLongitudeDeg);

// The longitude, by whole turns, that lies within 180 degrees of `referenceLongitudeDeg`
// (reference + longitudeDifferenceDeg): a box or an extent drawn round the two then does
// not reach round the world the other way. A longitude already within is returned as it
// is, bit for bit.
double longitudeNear(double longitudeDeg, double referenceLongitudeDeg);

struct GreatCircleResult {
    double distanceNm;     // to a tenth
    double courseTrueDeg;  // to a tenth, in (0, 360]; 360.0 is due north
};

// The great-circle leg from `from` to `to`: its distance in NM and its true course in
// degrees (the mean of the initial and final courses), each rounded to a tenth
// (Int(x * 10 + 0.5) / 10). The arc comes from the spherical law of cosines (written with
// cos of the latitude difference) and kDegreesPerRadian; on the 60-NM sphere it is good to
// the tenth it keeps for legs of more than a few NM, and within about 0.1 NM below that.
// Identical positions give 0.0 NM and 360.0; positions a quarter circle or more apart
// still give the full arc. The longitude difference is longitudeDifferenceDeg's.
GreatCircleResult greatCircleLeg(const Position& from, const Position& to);

// The distance of greatCircleLeg(from, to): arcNm rounded to a tenth.
double greatCircleDistance(const Position& from, const Position& to);

// The arc of greatCircleLeg in NM, the same arithmetic not rounded. For choosing the
// nearest of many points (the import's nearest airport and navaid, the forecast's nearest
// stations), where the tenths would tie points that this tells apart. Below about 0.001 NM
// the law of cosines resolves no better than about 0.0001 NM; no choice made with it
// depends on that.
double arcNm(const Position& from, const Position& to);

// The middle of the great circle from `a` to `b` (the normalised sum of the two unit
// vectors, with the exact pi; its longitude in (-180, 180]). Opposite points (to within
// rounding) have no single middle: `a` is returned.
Position greatCircleMidpoint(const Position& a, const Position& b);

// How far a point lies off a leg's course line, in NM: the distance to the point times
// the sine of the angle between the course to it and the leg's course (the flat
// approximation of the cross-track distance, with kDegreesPerRadian), always positive.
// `toPoint` is the leg from the leg's origin to the point.
double offCourseNm(const GreatCircleResult& toPoint, double legCourseTrueDeg);


// True course plus the mean of the two variation magnitudes (a half rounds up), east
// subtracted and west added; the result lies in [0, 360].
double magneticCourse(double courseTrueDeg, int variation1Deg, int variation2Deg, bool east);

// The conversions of the setup's distance units, as the program has always rounded them
// (a statute mile is 1.150779 NM, a kilometre 1.609344 statute miles).
constexpr double kStatuteMilesPerNm = 1.1508;
constexpr double kKilometresPerStatuteMile = 1.609;

struct DistanceInUnit {
    double value;
    std::optional<std::string> suffix;  // " NM", " SM", " KL"; none for an unknown unit
};
// A distance in NM in the setup's unit: kilometres go through statute miles
// (NM * kStatuteMilesPerNm * kKilometresPerStatuteMile); an unknown unit leaves the value.
DistanceInUnit distanceInUnit(double distanceNm, DistanceUnit unit);

}  // namespace korvelin
