#pragma once
// A route as it travels to a simulator: the flown points in route order, each with the
// identifier the simulators know it by and its position in the files' convention
// (north and east positive, west longitudes negative).

#include <string>
#include <vector>

#include "storage/navaid_snapshot.h"
#include "storage/navaid_record.h"
#include "storage/route_record.h"

namespace korvelin {

// How a point is written: a database point of the simulators (airport, VOR, NDB) or a
// user point given by its position.
enum class ExchangeKind { Airport, Vor, Ndb, User };

struct SimulatorIdent {
    std::string ident;  // "KSFO", "CYVR", "OAK"; a user point keeps its own identifier
    ExchangeKind kind;
};

// The identifier the simulators know a navaid by. VORs and NDBs keep theirs. A
// three-letter airport identifier is written with a leading K in the 48 contiguous
// states and DC, with a leading C in Canada; any other airport becomes a user point
// named by its identifier. Identifiers are written in capitals.
SimulatorIdent simulatorIdent(const NavaidRecord& navaid);

// A record's identifier as the files carry it: capitals, UTF-8, blanks around it dropped
// and blanks inside it (which would split a line of a text file) made underscores;
// "WPT" for an empty identifier.
std::string exchangeIdent(std::string_view recordIdent);

// True for the two-letter codes of the 48 contiguous states and DC, and of the Canadian
// provinces and territories, as the navaid records carry them in State.
bool isContiguousUsState(std::string_view state);
bool isCanadianProvince(std::string_view state);

struct ExchangePoint {
    std::string ident;  // UTF-8; never empty, no blanks
    ExchangeKind kind = ExchangeKind::User;
    double latitudeDeg = 0.0;       // north positive
    double longitudeEastDeg = 0.0;  // east positive, west negative
    int altitudeFt = 0;             // the elevation at both ends, the cruise altitude between
    std::string name;               // the navaid's name, UTF-8
    std::string state;              // UTF-8
    std::string typeDescription;    // "VOR Only", "Airport Only", ...
};

struct ExchangeRoute {
    std::vector<ExchangePoint> points;  // at least two: the departure first, the destination last
    int cruiseAltitudeFt = 0;

    const ExchangePoint& departure() const { return points.front(); }
    const ExchangePoint& destination() const { return points.back(); }
};

// A point as a route file gives it, before it is matched to a navaid.
struct FilePoint {
    std::string name;  // the identifier in the file, UTF-8
    double latitudeDeg = 0.0;
    double longitudeEastDeg = 0.0;
    int line = 0;  // where the file gives it
};

// A route file holds at most this many points.
constexpr std::size_t kMaxFilePoints = kMaxRouteRecords;

// The records that are flown: the first, the last and every record with the Waypoint
// flag, as their indices in `records`.
std::vector<std::size_t> flownRecords(const std::vector<RouteRecord>& records);

// The navaids of the flown records, in route order. ExchangeError when the route has
// fewer than two records or more than 120, or when a flown record's navaid is no longer
// in the database.
std::vector<NavaidRecord> flownNavaids(const NavaidSnapshot& navaids, const std::vector<RouteRecord>& records);

// The exchange route of the flown navaids, in route order (at least two).
ExchangeRoute exchangeRoute(const std::vector<NavaidRecord>& flown, int cruiseAltitudeFt);

}  // namespace korvelin
