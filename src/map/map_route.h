#pragma once
// The working route as the map shows it: its records in file order and, for each, the
// navaid behind its key with the position in hundredths of a degree. The map reads the
// navaids when it loads the route (first paint, Rescan) and keeps them, so painting
// reads no navaid file.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "storage/navaid.h"
#include "storage/navaid_snapshot.h"
#include "storage/route_record.h"

namespace korvelin {

// The map's integer grid: a Position (storage/navaid_position.h) in hundredths of a
// degree, each rounded to the nearest whole number (halves away from zero), latitude
// positive north, longitude positive west. A drawing unit, not a second position type:
// the projection scales these whole hundredths to pixels.
struct MapCoordinate {
    int latitude = 0;
    int longitude = 0;
    friend bool operator==(const MapCoordinate&, const MapCoordinate&) = default;
};

// A route the map cannot show: more records than its tables hold.
class MapRouteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct MapRoute {
    std::vector<RouteRecord> records;
    // navaids[k] is the navaid of records[k]; nothing when its key is in no navaid file.
    std::vector<std::optional<Navaid>> navaids;
    // coordinates[k] is the position of navaids[k]; nothing where navaids[k] is nothing.
    std::vector<std::optional<MapCoordinate>> coordinates;

    std::size_t size() const { return records.size(); }
    bool placed(std::size_t k) const { return coordinates[k].has_value(); }
    // The identifier shown for record k: its navaid's identifier, or the first three characters
    // of its key when the navaid is gone.
    std::string label(std::size_t k) const;
    // The keys of the records whose navaid was not found, in file order.
    std::vector<std::string> missingKeys() const;
};

// Looks up every record's navaid in the snapshot: the first record of its key's letter
// file with that NavaidKey. MapRouteError for a route of more than 120 records (nothing
// is looked up then).
MapRoute loadMapRoute(const NavaidSnapshot& navaids, std::vector<RouteRecord> records);

// A position in hundredths of a degree, each to the nearest (halves away from zero).
MapCoordinate mapCoordinate(const Position& position);
// The position of a navaid in hundredths of a degree.
inline MapCoordinate mapCoordinate(const Navaid& navaid) { return mapCoordinate(navaid.position); }

// The message for route points whose navaid is gone: it names them and says that the
// map leaves them out. Empty when every point was found.
std::string missingPointsMessage(const MapRoute& route);

}  // namespace korvelin
