#pragma once
// The automatic waypoint search: from a route request (departure, destination, an
// optional via navaid, VOR only) to the records of the working route "ROUTE.DAT".
//
// For each leg (From to To, or From to Via and Via to To) the candidate scan collects
// the navaids of the 36 standard files that lie inside a latitude/longitude box around
// the leg and nearer to the leg's origin than the leg's end, in order of distance from
// the origin; the selection then keeps as waypoints the candidates whose course from the
// origin, and from the waypoint kept before, stay near the leg's course. The database is
// the loaded one: nothing reads a file per leg or per candidate.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "route/route_request.h"
#include "storage/user_message.h"
#include "storage/navaid_snapshot.h"
#include "storage/route_record.h"

namespace korvelin {

// Called with each navaid the search finds: the chosen points, then every candidate.
using SearchProgress = std::function<void(const NavaidEntry& found)>;

// "IDENT  NAME, ST": what the search dialog shows of the navaid last found.
std::string searchProgressText(const NavaidEntry& navaid);

struct SearchResult {
    // The working route, From first and To last; empty when the search could not run.
    std::vector<RouteRecord> route;
    // Why it could not run: a chosen navaid is no longer in the database.
    std::optional<UserMessage> error;
};

// Runs the search on the request's From, To and Via (the selection's keys). When a leg
// has more candidates than the route has room for, the ones nearest to the leg's course
// line are kept.
SearchResult searchWaypoints(const NavaidSnapshot& navaids, const RouteRequest& request,
                             const SearchProgress& progress = {});

// Writes the records as the whole working route "ROUTE.DAT" of `homeDirectory`, through
// a temporary file: a failing write leaves the old working route as it was.
void writeWorkingRoute(const std::string& homeDirectory, const std::vector<RouteRecord>& route);

}  // namespace korvelin
