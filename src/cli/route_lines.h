#pragma once
// The working route for the commands: read, and printed as `korvelin-cli route` does.

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_args.h"
#include "storage/io_error.h"
#include "storage/navaid_snapshot.h"
#include "storage/route_files.h"

namespace korvelin::cli {

// One line per record, tab-separated: key, waypoint flag, course and distance from the
// origin of the record's leg, type.
inline void printRouteRecords(std::ostream& out, const std::vector<RouteRecord>& route) {
    for (const RouteRecord& record : route)
        out << terminalText(record.Key.text()) << '\t' << int{record.Waypoint} << '\t' << record.SearchCourse.get()
            << '\t' << record.SearchDistance.get() << '\t' << terminalText(record.NavType.text()) << '\n';
}

// For people: one line per record under a header, in aligned columns: the navaid's
// identifier, name, state and type, course and distance as above, and whether it is
// flown. A point whose navaid is gone shows its key's identifier and blanks.
void printRouteTable(std::ostream& out, const NavaidSnapshot& navaids, const std::vector<RouteRecord>& route);

// The route as `route` and `waypoint` print it: the table on a terminal, else the
// tab-separated lines that scripts read.
void printRoute(const NavaidSnapshot& navaids, const std::vector<RouteRecord>& route);

// The records of the working route of `home`; nothing, with the message said for
// `command`, when it is missing.
inline std::optional<std::vector<RouteRecord>> readWorkingRoute(const std::string& command, const std::string& home) {
    const WorkingRoute working(home);
    if (working.exists()) return working.readAll();
    std::cerr << "korvelin-cli " << command << ": the working route ROUTE.DAT is missing in "
              << terminalText(shortenedPath(home)) << homeHint() << "\n";
    return std::nullopt;
}

}  // namespace korvelin::cli
