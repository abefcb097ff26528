#include "storage/navaid_position.h"

#include "storage/conversions.h"

namespace korvelin {

NavaidPosition decodeNavaidPosition(const NavaidRecord& record) {
    // LonDeg without its first blank.
    char lonDeg[decltype(record.LonDeg)::capacity];
    std::size_t length = 0;
    bool blankDropped = false;
    for (char c : record.LonDeg.view()) {
        if (c == ' ' && !blankDropped)
            blankDropped = true;
        else
            lonDeg[length++] = c;
    }
    NavaidPosition position;
    position.latitudeDeg = textToInt(record.LatDeg.view()) + textToInt(record.LatMin.view()) / 60.0;
    position.longitudeDeg =
        textToInt(std::string_view(lonDeg, length)) + textToInt(record.LonMin.view()) / 60.0;
    return position;
}

}  // namespace korvelin
