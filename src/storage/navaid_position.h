#pragma once
// The program's one position type and its one decode from a navaid record.
//
// Sign convention, everywhere in the program: latitude positive north, longitude
// positive west (the navaid database stores no hemisphere; its navaids lie north and
// west). Files that count longitude east positive (the simulators' route files) convert
// where they are read and written, with the two functions below. The map's integer grid
// (MapCoordinate, hundredths of a degree) is a drawing unit derived from a Position, not
// a second position type.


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

struct NavaidRecord;

// LatDeg + LatMin / 60 and LonDeg + LonMin / 60. The first blank of LonDeg is dropped
// before it converts ("97 " is 97); a field that is not an integer counts as 0.
Position readNavaidPosition(const NavaidRecord& record);

// Writes a position into LatDeg, LatMin, LonDeg and LonMin so that readNavaidPosition
// gives it back to the nearest whole minute: the position is rounded to whole minutes
// first (halves away from zero, so 59.5' carries into the next degree), then the
// latitude's degrees are its whole degrees rounded down (33 deg 51' S is "-34" and "9")
// and the longitude is counted west in [0, 360) (151 deg 13' E is "208" and "47").
// North and west positions are written as plain degrees and minutes ("36", "44").
void writeNavaidPosition(NavaidRecord& record, const Position& position);

}  // namespace korvelin
