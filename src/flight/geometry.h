#pragma once
// Great-circle geometry on a sphere where one degree of arc is 60 NM, over the program's
// one position type (storage/navaid_position.h: latitude positive north, longitude
// positive west). Every function takes the start position before the end position.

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
// still give the full arc.
GreatCircleResult greatCircleLeg(const Position& from, const Position& to);

// The distance of greatCircleLeg(from, to), the same arithmetic without the course.
double greatCircleDistance(const Position& from, const Position& to);

// The arc from `from` to `to` in NM on the same 60-NM sphere, not rounded: the haversine
// with the exact pi, good to far below a metre at any distance. For choosing the nearest
// of many points (the import's nearest airport and navaid, the forecast's nearest
// stations): greatCircleDistance's tenths would tie points this tells apart, and the
// import would pick other ones, so it is a second formula on purpose.
double arcDistanceNm(const Position& from, const Position& to);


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
