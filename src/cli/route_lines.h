#pragma once
// A route's records as `korvelin-cli route` prints them: key, waypoint flag, course and
// distance from the origin of the record's leg, type; tab-separated, one line each.

#include <ostream>
#include <vector>

#include "cli/cli_args.h"
#include "storage/route_record.h"

namespace korvelin::cli {

inline void printRouteRecords(std::ostream& out, const std::vector<RouteRecord>& route) {
    for (const RouteRecord& record : route)
        out << terminalText(record.Key.text()) << '\t' << int{record.Waypoint} << '\t' << record.SearchCourse.get()
            << '\t' << record.SearchDistance.get() << '\t' << terminalText(record.NavType.text()) << '\n';
}

}  // namespace korvelin::cli
