#pragma once
// What a click on the map works with: the waypoints around a point, whether a point may
// be switched, and the details texts that a right click shows.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "map/map_route.h"

namespace korvelin {

// The nearest placed record before (after) record k whose Waypoint flag is 1.
std::optional<std::size_t> previousWaypoint(const MapRoute& route, std::size_t k);
std::optional<std::size_t> nextWaypoint(const MapRoute& route, std::size_t k);

// Record k of a route of `count` records can be switched between waypoint and
// candidate unless it is the departure or the destination.
bool switchable(std::size_t k, std::size_t count);

// The switched flag: a waypoint becomes a candidate, anything else a waypoint.
std::uint8_t switchedWaypointFlag(std::uint8_t waypoint);

// Switches record k between waypoint and candidate, as a left click on the map does;
// false, with nothing changed, for the departure and the destination.
bool switchRoutePoint(std::vector<RouteRecord>& records, std::size_t k);

// "VOR or NDB with Airport", "VOR Only", "Airport Only", "NDB Only"; empty otherwise.
std::string detailsTypeText(NavaidType type);

struct NavaidDetails {
    std::string ident, name, state, elevation;
    std::string typeText;
    // e.g. 35°15'N and 120°46'W (Windows-1252 degree sign) from the position 35.25 N,
    // 120.7667 W
    std::string latitude, longitude;
    std::string frequencyLine;        // "VOR: 113.9    " or "NDB: 373"; empty for airports
    // The neighbour lines, shown for a waypoint; a line without that neighbour is empty.
    bool showNeighbours = false;
    std::string distanceFrom, courseFrom;  // from the previous waypoint
    std::string distanceTo, courseTo;      // to the next waypoint
};

// The details of placed record k.
NavaidDetails navaidDetails(const MapRoute& route, std::size_t k);

}  // namespace korvelin
