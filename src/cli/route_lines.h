#pragma once
// The working route for the commands: read, and printed as `korvelin-cli route` does.

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_args.h"
#include "storage/io_error.h"
#include "storage/route_files.h"

namespace korvelin::cli {

// One line per record, tab-separated: key, waypoint flag, course and distance from the
// origin of the record's leg, type.
inline void printRouteRecords(std::ostream& out, const std::vector<RouteRecord>& route) {
    for (const RouteRecord& record : route)
        out << terminalText(record.Key.text()) << '\t' << int{record.Waypoint} << '\t' << record.SearchCourse.get()
            << '\t' << record.SearchDistance.get() << '\t' << terminalText(record.NavType.text()) << '\n';
}

// The records of the working route of `home`; nothing, with the message said for
// `command`, when it is missing.
inline std::optional<std::vector<RouteRecord>> readWorkingRoute(const std::string& command, const std::string& home) {
    const WorkingRoute working(home);
    if (working.exists()) return working.readAll();
    std::cerr << "korvelin-cli " << command << ": the working route ROUTE.DAT is missing in "
              << terminalText(shortenedPath(home)) << kHomeHint << "\n";
    return std::nullopt;
}

}  // namespace korvelin::cli
