/*
 * Turns route records into Route View lines by looking each point's key up in the loaded navaid
 * snapshot. Reading and deleting saved routes are passed to a SavedRoutes built for the given home
 * directory.
 */
#include "route/saved_routes.h"

#include "storage/data_paths.h"
#include "storage/record_file.h"
#include "storage/route_files.h"

namespace korvelin {

std::string routeViewLine(const NavaidSnapshot& navaids, const RouteRecord& point) {
    const std::optional<NavaidEntry> found = navaids.findByKey(point.Key.view());
    // An unknown key is shown as its stored text followed by the marker, so the point still gets a
    // line.
    if (!found) return point.Key.text() + kNotInDatabase;
    return listIdent(found->navaid()) + "   " + std::string(found->name) + ", " + std::string(found->state);
}

std::vector<std::string> routeViewLines(const NavaidSnapshot& navaids, const std::vector<RouteRecord>& route) {
    std::vector<std::string> lines;
    for (const RouteRecord& point : route)
        if (point.Waypoint != 0) lines.push_back(routeViewLine(navaids, point));
    return lines;
}

std::vector<RouteRecord> readSavedRoute(const std::string& homeDirectory, const std::string& name) {
    // A fresh SavedRoutes is built on each call, so nothing is held between calls.
    return SavedRoutes(homeDirectory).read(name);
}

std::vector<RouteRename> deleteSavedRoute(const std::string& homeDirectory, const std::string& name) {
    return SavedRoutes(homeDirectory).remove(name);
}

}  // namespace korvelin
