#pragma once
// Saved routes (stem, one digit, ".RTE" in the home directory) as Previous Route and
// korvelin-cli show them: their names, the waypoints of one, loading one as the working
// route and deleting one with the renumbering of its stem.

#include <string>
#include <utility>
#include <vector>

#include "storage/navaid_snapshot.h"
#include "storage/route_files.h"
#include "storage/route_record.h"

namespace korvelin {

// Follows the key of a route point whose navaid is not in the database any more.
inline constexpr const char* kNotInDatabase = "  (not in the database)";

// The Route View line of a waypoint: Ident (padded to three characters), three blanks,
// Name, ", ", State, of the first navaid whose NavaidKey is the point's key; or the key
// followed by kNotInDatabase.
std::string routeViewLine(const NavaidSnapshot& navaids, const RouteRecord& point);

// The Route View of a route: one line per waypoint (Waypoint not 0), in route order.
std::vector<std::string> routeViewLines(const NavaidSnapshot& navaids, const std::vector<RouteRecord>& route);

// The records of the saved route `name` (any letter case); an IoError when it is missing,
// a RouteFileError when it is not a route (storage/route_files.h).
std::vector<RouteRecord> readSavedRoute(const std::string& homeDirectory, const std::string& name);

// Deletes the saved route `name` and moves each following number of its stem down by
// one, up to 9, stopping at the first missing number or at a number still taken by a
// name of another letter case (SavedRoutes::remove). Returns the renames made. Nothing
// happens when no file of that name exists.
std::vector<RouteRename> deleteSavedRoute(const std::string& homeDirectory, const std::string& name);

}  // namespace korvelin
