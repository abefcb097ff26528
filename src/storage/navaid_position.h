#pragma once
// The program's one position type and its one decode from a navaid record.
//
// Sign convention, everywhere in the program: latitude positive north, longitude
// positive west (the navaid database stores no hemisphere; its navaids lie north and
// west). Files that count longitude east positive (the simulators' route files) convert
// where they are read and written, with the two functions below. The map's integer grid
// (MapCoordinate, hundredths of a degree) is a drawing unit derived from a Position, not
// a second position type.

#include "storage/navaid_record.h"

namespace korvelin {

struct Position {
    double latitudeDeg = 0.0;       // north positive
    double longitudeWestDeg = 0.0;  // west positive
    bool operator==(const Position&) const = default;
};

// A longitude counted east positive (as route files give it) and back. Negation only:
// the round trip is exact.
inline Position positionFromEastLongitude(double latitudeDeg, double longitudeEastDeg) {
    return {latitudeDeg, -longitudeEastDeg};
}
inline double longitudeEastDeg(const Position& position) { return -position.longitudeWestDeg; }

// LatDeg + LatMin / 60 and LonDeg + LonMin / 60. The first blank of LonDeg is dropped
// before it converts ("97 " is 97); a field that is not an integer counts as 0.
Position readNavaidPosition(const NavaidRecord& record);

}  // namespace korvelin
