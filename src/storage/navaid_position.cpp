#include "storage/navaid_position.h"

#include "storage/conversions.h"
#include "storage/navaid_record.h"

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

void writeNavaidPosition(NavaidRecord& record, const Position& position) {
    constexpr long kMinutesPerCircle = 360 * 60;
    const long latMinutes = roundHalfAway(position.latitudeDeg * 60.0);
    // Division rounding down, also for a negative count of minutes.
    const long latDeg = latMinutes >= 0 ? latMinutes / 60 : -((-latMinutes + 59) / 60);
    record.LatDeg = intToText(latDeg);
    record.LatMin = intToText(latMinutes - latDeg * 60);
    const long lonMinutes =
        ((roundHalfAway(position.longitudeWestDeg * 60.0) % kMinutesPerCircle) + kMinutesPerCircle) %
        kMinutesPerCircle;
    record.LonDeg = intToText(lonMinutes / 60);
    record.LonMin = intToText(lonMinutes % 60);
}

}  // namespace korvelin
