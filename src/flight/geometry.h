#pragma once
// Positions and great-circle geometry on a sphere where one degree of arc is 60 NM.
// Sign convention, everywhere in the program: latitude positive north, longitude
// positive west. Arguments go longitude before latitude, start before end.

#include <optional>
#include <string>

#include "storage/navaid_record.h"

namespace korvelin {

constexpr double kDegreesPerRadian = 57.2957795;

struct Position {
    double latitudeDeg = 0.0;   // north positive
    double longitudeDeg = 0.0;  // west positive
};

// LatDeg + LatMin / 60 and LonDeg + LonMin / 60; the first blank of LonDeg is dropped
// before it converts, and a field that is not an integer counts as 0.
Position readNavaidPosition(const NavaidRecord& record);

// Distance in NM, to a tenth. Identical positions give 0.0.
double greatCircleDistance(double lon1Deg, double lat1Deg, double lon2Deg, double lat2Deg);

struct GreatCircleResult {
    double distanceNm;     // to a tenth
    double courseTrueDeg;  // to a tenth, in (0, 360]; 360.0 is due north
};

// Distance and true course (the mean of the initial and final great-circle courses)
// from position 1 to position 2. Identical positions give 0.0 NM and 360.0.
GreatCircleResult greatCircleLeg(double lon1Deg, double lat1Deg, double lon2Deg, double lat2Deg);

struct MagneticVariation {
    int magnitudeDeg = 0;  // whole degrees, from the text before the last character
    char letter = '\0';    // 'E' or 'e' is east; anything else is west
};
MagneticVariation readMagneticVariation(const NavaidRecord& record);

// True course plus the mean of the two variation magnitudes (a half rounds up), east
// subtracted and west added; the result lies in [0, 360].
double magneticCourse(double courseTrueDeg, int variation1Deg, int variation2Deg, char letter);

struct DistanceInUnit {
    double value;
    std::optional<std::string> suffix;  // " NM", " SM", " KL"; none for an unknown unit
};
// Unit 1 nautical miles, 2 statute miles, 3 kilometres; another unit leaves the value.
DistanceInUnit distanceInUnit(double distanceNm, int distanceUnit);

}  // namespace korvelin
