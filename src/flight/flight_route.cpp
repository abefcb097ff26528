#include "flight/flight_route.h"

#include <map>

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

FlightRoute loadFlightRoute(const NavaidDatabase& database, std::vector<RouteRecord> records) {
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

    // The records to look up, grouped by their navaid file so each file is read once.
    std::map<std::string, std::vector<std::size_t>> byFile;
    for (std::size_t k = 0; k < n; ++k) {
        if (k != 0 && k != n - 1 && !route.flagged(k)) continue;
        const std::string_view key = route.records[k].Key.view();
        if (key.empty()) throw FlightPlanError("A route point has an empty key.");
        byFile[navaidFileName(key[0])].push_back(k);
    }

    route.navaids.assign(n, NavaidRecord{});
    for (const auto& [fileName, indices] : byFile) {
        // Keys still to find in this file, each with the records that carry it; the file
        // is read once and walked only until every key has its first match.
        std::map<std::string_view, std::vector<std::size_t>> pending;
        for (std::size_t k : indices) pending[route.records[k].Key.view()].push_back(k);
        for (const NavaidRecord& record : database.scan(route.records[indices.front()].Key.view()[0])) {
            const auto found = pending.find(navaidKey(record));
            if (found == pending.end()) continue;
            for (std::size_t k : found->second) route.navaids[k] = record;
            pending.erase(found);
            if (pending.empty()) break;
        }
        if (!pending.empty())
            throw FlightPlanError("The route point " + std::string(pending.begin()->first) +
                                  " is no longer in the navaid database.");
    }
    return route;
}

}  // namespace korvelin
