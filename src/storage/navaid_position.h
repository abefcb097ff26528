#pragma once
// The position of a navaid record in degrees, decoded from its typed text.
// Latitude positive north, longitude positive west (every position of the program is
// north and west; no hemisphere is stored).

#include "storage/navaid_record.h"

namespace korvelin {

struct NavaidPosition {
    double latitudeDeg = 0.0;   // north positive
    double longitudeDeg = 0.0;  // west positive
    bool operator==(const NavaidPosition&) const = default;
};

// LatDeg + LatMin / 60 and LonDeg + LonMin / 60. The first blank of LonDeg is dropped
// before it converts ("97 " is 97); a field that is not an integer counts as 0.
NavaidPosition decodeNavaidPosition(const NavaidRecord& record);

}  // namespace korvelin
