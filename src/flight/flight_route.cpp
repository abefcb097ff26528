#include "flight/flight_route.h"

#include <map>
#include <optional>

#include "storage/navaid_database.h"

namespace korvelin {

int FlightRoute::waypointCount() const {
    int count = 0;
    for (const RouteRecord& record : records) count += record.Waypoint != 0 ? 1 : 0;
    return count;
}

int FlightRoute::legCount() const {
    int count = 0;
    for (std::size_t k = 1; k < records.size(); ++k) count += flagged(k) ? 1 : 0;
    return count;
}

std::vector<RouteLeg> FlightRoute::legs() const {
    std::vector<RouteLeg> legs;
    std::size_t from = 0;
    for (std::size_t k = 1; k < records.size(); ++k) {
        if (!flagged(k)) continue;
        legs.push_back({from, k});
        from = k;
    }
    return legs;
}

FlightRoute loadFlightRoute(const NavaidSnapshot& navaids, std::vector<RouteRecord> records) {
    FlightRoute route;
    route.records = std::move(records);
    const std::size_t n = route.size();
    if (n > kMaxRouteRecords)
        throw FlightPlanError("The route holds " + std::to_string(n) +
                              " records; a flight plan takes at most " + std::to_string(kMaxRouteRecords) +
                              ".");
    if (route.legCount() > kMaxFlightLegs)
        throw FlightPlanError("The route has " + std::to_string(route.legCount()) +
                              " legs; a flight plan takes at most " + std::to_string(kMaxFlightLegs) + ".");
    if (n < 2 || route.legCount() == 0) throw FlightPlanError("The route has no leg to fly.");
    // A route starts and ends at a flown point; any other file is damaged or foreign.
    if (!route.flagged(0) || !route.flagged(n - 1))
        throw FlightPlanError(std::string("The route's ") + (route.flagged(0) ? "last" : "first") +
                              " point is not a waypoint; the route file is damaged.");

    // The keys to look up by letter file, then by key: a key missing from the database
    // is reported in that order.
    std::map<std::string, std::map<std::string_view, std::vector<std::size_t>>> byFile;
    for (std::size_t k = 0; k < n; ++k) {
        if (k != 0 && k != n - 1 && !route.flagged(k)) continue;
        const std::string_view key = route.records[k].Key.view();
        if (key.empty()) throw FlightPlanError("A route point has an empty key.");
        byFile[navaidFileName(key[0])][key].push_back(k);
    }

    route.navaids.assign(n, Navaid{});
    for (const auto& [fileName, keys] : byFile) {
        // A standard letter file that was missing is an IoError naming the file, rather
        // than a point no longer in the database.
        navaids.requireFile(keys.begin()->first[0]);
        for (const auto& [key, indices] : keys) {
            const std::optional<NavaidEntry> found = navaids.findByKey(key);
            if (!found)
                throw FlightPlanError("The route point " + std::string(key) +
                                      " is no longer in the navaid database.");
            const Navaid navaid = found->navaid();
            for (std::size_t k : indices) route.navaids[k] = navaid;
        }
    }
    return route;
}

}  // namespace korvelin
