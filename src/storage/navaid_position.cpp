#include "storage/navaid_position.h"

#include "storage/conversions.h"

namespace korvelin {

NavaidPosition decodeNavaidPosition(const NavaidRecord& record) {
    std::string lonDeg = record.LonDeg.text();
    if (const std::size_t blank = lonDeg.find(' '); blank != std::string::npos) lonDeg.erase(blank, 1);
    NavaidPosition position;
    position.latitudeDeg = textToInt(record.LatDeg.view()) + textToInt(record.LatMin.view()) / 60.0;
    position.longitudeDeg = textToInt(lonDeg) + textToInt(record.LonMin.view()) / 60.0;
    return position;
}

}  // namespace korvelin
