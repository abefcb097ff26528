#pragma once
// The working route as the flight computation and the report fly it: its records in
// file order and, for every record that is flown (the first, the last and each
// waypoint), its navaid, each looked up and converted once.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "storage/navaid.h"
#include "storage/navaid_snapshot.h"
#include "storage/route_record.h"

namespace korvelin {

// A flight plan that cannot be computed or written: a route point missing from the
// navaid database, a route beyond the plan's tables, no free report name. The message
// names the cause and is meant for the user.
class FlightPlanError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A flight plan holds at most this many legs.
constexpr int kMaxFlightLegs = 30;

// A leg of a route: the records it starts and ends at (indexes into records and navaids).
struct RouteLeg {
    std::size_t from = 0, to = 0;
};

struct FlightRoute {
    std::vector<RouteRecord> records;
    // navaids[k] is the navaid of records[k]; empty for a candidate that is not flown.
    std::vector<Navaid> navaids;

    std::size_t size() const { return records.size(); }
    bool flagged(std::size_t k) const { return records[k].Waypoint != 0; }
    // The identifier shown for flown record k: its navaid's identifier.
    std::string ident(std::size_t k) const { return navaids[k].ident; }
    // Records with the Waypoint flag set.
    int waypointCount() const;
    // Legs flown: flagged records after the first record.
    int legCount() const;
    // The legs flown, leg 1 first: from the first record, each to the next flagged record.
    std::vector<RouteLeg> legs() const;
};

// Looks up the navaids of the flown records in the snapshot: for each key, the first
// record of its letter file with that NavaidKey. Throws FlightPlanError for a route
// without a leg, of more than 120 records or 30 legs, or with a flown record whose key
// is not in the database (of several such keys, the one of the first letter file, then
// the first in key order).
FlightRoute loadFlightRoute(const NavaidSnapshot& navaids, std::vector<RouteRecord> records);

}  // namespace korvelin
