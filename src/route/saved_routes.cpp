#include "route/saved_routes.h"

#include "storage/data_paths.h"
#include "storage/record_file.h"
#include "storage/route_files.h"

namespace korvelin {

std::string routeViewLine(const NavaidSnapshot& navaids, const RouteRecord& point) {
    const std::optional<NavaidEntry> found = navaids.findByKey(point.Key.view());
    if (!found) return point.Key.text() + kNotInDatabase;
    const NavaidRecord& r = *found->record;
    return listIdent(r) + "   " + r.Name.text() + ", " + r.State.text();
}

std::vector<std::string> routeViewLines(const NavaidSnapshot& navaids, const std::vector<RouteRecord>& route) {
    std::vector<std::string> lines;
    for (const RouteRecord& point : route)
        if (point.Waypoint != 0) lines.push_back(routeViewLine(navaids, point));
    return lines;
}

std::vector<RouteRecord> readSavedRoute(const std::string& homeDirectory, const std::string& name) {
    return readAllRecords<RouteRecord>(resolveDataPath(homeDirectory, name));
}

std::vector<RouteRename> deleteSavedRoute(const std::string& homeDirectory, const std::string& name) {
    if (!dataFileExists(homeDirectory, name)) return {};
    // The names that will move down: stem, i + 1, ".RTE" for i = n, n + 1, ... while they exist.
    std::vector<RouteRename> renames;
    const std::string stored = resolveDataPath(homeDirectory, name).substr(homeDirectory.size());
    if (stored.size() >= 5) {
        const std::size_t digitAt = stored.size() - 5;
        const std::string stem = stored.substr(0, digitAt), extension = stored.substr(digitAt + 1);
        for (char i = stored[digitAt]; i >= '1' && i < '9'; ++i) {
            const std::string next = stem + static_cast<char>(i + 1) + extension;
            if (!dataFileExists(homeDirectory, next)) break;
            renames.emplace_back(resolveDataPath(homeDirectory, next).substr(homeDirectory.size()),
                                 stem + i + extension);
        }
    }
    SavedRoutes(homeDirectory).remove(stored);
    return renames;
}

}  // namespace korvelin
