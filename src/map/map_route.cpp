/*
 * Builds the map's copy of a route. loadMapRoute rejects an oversized route, then groups record
 * indices by the navaid file named from their key's first character, requires each file once and
 * looks every key up in the snapshot, filling navaids and coordinates index for index with
 * records. Entries not found stay nothing; label, missingKeys and missingPointsMessage read them
 * later.
 */
#include "map/map_route.h"

#include <map>

#include "flight/geometry.h"
#include "storage/conversions.h"
#include "storage/navaid_database.h"

namespace korvelin {

std::vector<std::string> MapRoute::missingKeys() const {
    std::vector<std::string> keys;
    // Records are walked in index order, so keys come out as the route holds them; a record with
    // an empty key is never looked up and is listed here too.
    for (std::size_t k = 0; k < size(); ++k)
        if (!navaids[k]) keys.push_back(records[k].Key.text());
    return keys;
}

std::string MapRoute::label(std::size_t k) const {
    return navaids[k] ? navaids[k]->ident : routePointLabel(records[k]);
}

MapCoordinate mapCoordinate(const Position& position) {
    // Degrees are scaled by 100 and rounded with halves away from zero: 37.625 becomes 3763 and
    // -122.375 becomes -12238.
    return {static_cast<int>(roundHalfAway(position.latitudeDeg * 100.0)),
            static_cast<int>(roundHalfAway(position.longitudeWestDeg * 100.0))};
}

MapRoute loadMapRoute(const NavaidSnapshot& navaids, std::vector<RouteRecord> records) {
    if (records.size() > kMaxRouteRecords)
        throw MapRouteError("The route holds " + std::to_string(records.size()) +
                            " records; the map shows at most " + std::to_string(kMaxRouteRecords) + ".");
    MapRoute route;
    route.records = std::move(records);
    const std::size_t n = route.size();
    // One empty slot per record keeps both vectors index-aligned with records even where a lookup
    // is skipped or fails.
    route.navaids.assign(n, std::nullopt);
    route.coordinates.assign(n, std::nullopt);
    // Record numbers by navaid file, so that a missing letter file is met in file order.
    std::map<std::string, std::vector<std::size_t>> byFile;
    for (std::size_t k = 0; k < n; ++k) {
        const std::string_view key = route.records[k].Key.view();
        if (!key.empty()) byFile[navaidFileName(key[0])].push_back(k);
    }
    // std::map visits file names in sorted order, and each file is required once, through the
    // first record that uses it.
    for (const auto& [fileName, indices] : byFile) {
        // A standard letter file that was missing is an IoError naming it.
        navaids.requireFile(route.records[indices.front()].Key.view()[0]);
        for (std::size_t k : indices) {
            if (const std::optional<NavaidEntry> found = navaids.findByKey(route.records[k].Key.view())) {
                route.navaids[k] = found->navaid();
                route.coordinates[k] = mapCoordinate(found->position);
            }
        }
    }
    return route;
}

std::string missingPointsMessage(const MapRoute& route) {
    const std::vector<std::string> missing = route.missingKeys();
    if (missing.empty()) return {};
    std::string names;
    for (const std::string& key : missing) names += (names.empty() ? "" : ", ") + key;
    return (missing.size() == 1 ? "The route point " + names + " is" : "The route points " + names + " are") +
           " no longer in the navaid database.\n\nThe map cannot show the route.";
}

}  // namespace korvelin
