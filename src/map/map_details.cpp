/*
 * Answers what a click on the map needs. It finds the waypoints around record k, decides whether
 * record k may be switched, and builds the texts of a navaid's details. navaidDetails combines
 * these: it reads the navaid of record k and formats its position. For a waypoint it also adds the
 * leg from the previous placed waypoint and the leg to the next one. Only switchRoutePoint changes
 * anything, and it changes just the Waypoint flag of one record.
 */
#include "map/map_details.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "flight/geometry.h"
#include "storage/conversions.h"

namespace korvelin {

namespace {

bool isWaypoint(const MapRoute& route, std::size_t k) {
    // Only a flag of exactly 1 counts; a placed record with any other flag value is skipped.
    return route.records[k].Waypoint == 1 && route.placed(k);
}

struct Leg {
    std::string distance;
    std::string course;
};

// Distance (NM) and true course between two navaids, each to the nearest whole number.
Leg legBetween(const Navaid& from, const Navaid& to) {
    const GreatCircleResult leg = greatCircleLeg(from.position, to.position);
    // Both values are rounded half away from zero, so a distance of 12.5 NM shows as 13.
    return {intToText(roundHalfAway(leg.distanceNm)), intToText(roundHalfAway(leg.courseTrueDeg))};
}

// A signed position in degrees as a pilot writes it, to the nearest whole minute:
// 35°15'N, 120°46'W (the degree sign in Windows-1252, as the dialogs' texts are; minutes
// in two digits). `positive` and `negative` are the hemisphere letters of either sign.
std::string degreesAndMinutes(double degrees, char positive, char negative) {
    // Rounding the total minutes first lets 59.6' carry into the degree: 35.999 gives 2159.94
    // minutes, which rounds to 2160 and shows as 36°00'. For 120.7667, 7246 minutes gives 120°46'.
    const long minutes = std::lround(std::abs(degrees) * 60.0);
    const long whole = minutes / 60, rest = minutes % 60;
    return std::to_string(whole) + '\xB0' + (rest < 10 ? "0" : "") + std::to_string(rest) + "'" +
           (degrees < 0 ? negative : positive);
}

}  // namespace

std::optional<std::size_t> previousWaypoint(const MapRoute& route, std::size_t k) {
    // The test j-- > 0 checks before it decrements, so the scan runs from k - 1 down to 0. For k =
    // 0 there is nothing before the point; a k past the end scans the whole route.
    for (std::size_t j = std::min(k, route.size()); j-- > 0;)
        if (isWaypoint(route, j)) return j;
    return std::nullopt;
}

std::optional<std::size_t> nextWaypoint(const MapRoute& route, std::size_t k) {
    for (std::size_t j = k + 1; j < route.size(); ++j)
        if (isWaypoint(route, j)) return j;
    return std::nullopt;
}

// For 5 records only k = 1, 2 and 3 qualify; a route of two records or fewer has nothing to
// switch.
bool switchable(std::size_t k, std::size_t count) { return k > 0 && k + 1 < count; }

// Flag 0, 2 or any other value other than 1 becomes 1.
std::uint8_t switchedWaypointFlag(std::uint8_t waypoint) { return waypoint == 1 ? 0 : 1; }

bool switchRoutePoint(std::vector<RouteRecord>& records, std::size_t k) {
    if (!switchable(k, records.size())) return false;
    records[k].Waypoint = switchedWaypointFlag(records[k].Waypoint);
    return true;
}

std::string detailsTypeText(NavaidType type) {
    switch (type) {
        case NavaidType::VorNdbWithAirport: return "VOR or NDB with Airport";
        case NavaidType::Vor: return "VOR Only";
        case NavaidType::Airport: return "Airport Only";
        case NavaidType::Ndb: return "NDB Only";
        case NavaidType::Unknown: break;
    }
    // Reached for Unknown and for any value outside the enumerators.
    return {};
}

NavaidDetails navaidDetails(const MapRoute& route, std::size_t k) {
    NavaidDetails details;
    // at() throws std::out_of_range for a k past the navaids; the pointer is dereferenced without
    // a check, so record k must be placed.
    const Navaid& navaid = *route.navaids.at(k);
    details.ident = navaid.ident;
    details.name = navaid.name;
    details.state = navaid.state;
    details.elevation = navaid.elevation;
    details.typeText = detailsTypeText(navaid.type);
    // The position every computation uses, so the text shows the place used.
    const Position& position = navaid.position;
    details.latitude = degreesAndMinutes(position.latitudeDeg, 'N', 'S');
    details.longitude = degreesAndMinutes(position.longitudeWestDeg, 'W', 'E');
    // A VOR's line ends in four blanks. A VOR or NDB with an airport, like an airport, leaves
    // frequencyLine empty.
    if (navaid.type == NavaidType::Vor)
        details.frequencyLine = "VOR: " + navaid.frequency(freq::kVor) + "    ";
    else if (navaid.type == NavaidType::Ndb)
        details.frequencyLine = "NDB: " + navaid.frequency(freq::kNdb);

    // The neighbour lines depend only on the flag being 1, so an empty neighbour just leaves its
    // two lines empty while showNeighbours stays true.
    if (route.records[k].Waypoint == 1) {
        details.showNeighbours = true;
        if (const std::optional<std::size_t> p = previousWaypoint(route, k)) {
            const std::string label = route.label(*p);
            // The previous leg is measured from the neighbour to this navaid, and the next leg
            // from this navaid on, so both courses follow the direction of flight.
            const Leg leg = legBetween(*route.navaids[*p], navaid);
            details.distanceFrom = "Distance from " + label + ": " + leg.distance;
            details.courseFrom = "True Course From " + label + ": " + leg.course;
        }
        if (const std::optional<std::size_t> q = nextWaypoint(route, k)) {
            const std::string label = route.label(*q);
            const Leg leg = legBetween(navaid, *route.navaids[*q]);
            details.distanceTo = "Distance To " + label + ": " + leg.distance;
            details.courseTo = "True Course To " + label + ": " + leg.course;
        }
    }
    return details;
}

}  // namespace korvelin
