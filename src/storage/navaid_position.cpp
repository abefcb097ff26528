#include "storage/navaid_position.h"

#include "storage/conversions.h"

namespace korvelin {

Position readNavaidPosition(const NavaidRecord& record) {
    // LonDeg without its first blank, without building a string (the snapshot decodes
    // every record it loads).
    char lonDeg[decltype(record.LonDeg)::capacity];
    std::size_t length = 0;
    bool blankDropped = false;
    for (char c : record.LonDeg.view()) {
        if (c == ' ' && !blankDropped)
            blankDropped = true;
        else
            lonDeg[length++] = c;
    }
    Position position;
    position.latitudeDeg = textToInt(record.LatDeg.view()) + textToInt(record.LatMin.view()) / 60.0;
    position.longitudeWestDeg =
        textToInt(std::string_view(lonDeg, length)) + textToInt(record.LonMin.view()) / 60.0;
    return position;
}

}  // namespace korvelin
