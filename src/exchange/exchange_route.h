#pragma once
// A route as it travels to a simulator: the flown points in route order, each with the
// identifier the simulators know it by and its position. The files count longitude east
// positive; their readers and writers convert (storage/navaid_position.h).

#include <optional>
#include <string>
#include <vector>

#include "storage/airport_codes.h"
#include "storage/navaid_position.h"
#include "storage/navaid.h"
#include "storage/navaid_snapshot.h"
#include "storage/route_record.h"

namespace korvelin {

// How a point is written: a database point of the simulators (airport, VOR, NDB) or a
// user point given by its position.
enum class ExchangeKind { Airport, Vor, Ndb, User };

struct SimulatorIdent {
    std::string ident;  // "KSFO", "PANC", "1N7", "OAK"; a user point keeps its own identifier
    ExchangeKind kind;
};

// Where a point lies in the route: a combined record (VOR/NDB and airport) is its
// airport at either end and its VOR or NDB between them.
enum class RoutePlace { End, Enroute };

// The code the simulators know an airport (alone or with a VOR or NDB) by: the code of the
// database's table of airport codes when it names the airport; else a three-letter
// identifier with K in front in the 48 contiguous states and DC and with C in front in
// Canada, and an identifier holding a digit bare (3O1, 1N7: the simulators list such
// airports without a prefix). Nothing for any other airport (the simulators would
// misread it) and for a record that is no airport. Capitals.
std::optional<std::string> airportCode(const Navaid& navaid, const AirportCodes& codes);
// The same from a navaid found, by its identifier, state and type alone.
std::optional<std::string> airportCode(const NavaidEntry& entry, const AirportCodes& codes);

// How the simulators know a navaid: an airport by airportCode() (a user point named by
// its identifier when it has none), a VOR or NDB by its identifier. A combined record
// between the ends is its VOR (its NDB when only the NDB slot holds a frequency).
SimulatorIdent simulatorIdent(const Navaid& navaid, const AirportCodes& codes = {},
                              RoutePlace place = RoutePlace::End);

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
    Position position;
    int altitudeFt = 0;           // the elevation at both ends, the cruise altitude between
    std::string name;             // the navaid's name, UTF-8
    std::string state;            // UTF-8
    std::string typeDescription;  // "VOR Only", "Airport Only", ...
};

struct ExchangeRoute {
    std::vector<ExchangePoint> points;  // at least two: the departure first, the destination last
    int cruiseAltitudeFt = 0;

    const ExchangePoint& departure() const { return points.front(); }
    const ExchangePoint& destination() const { return points.back(); }
};

// What a route file says a point is: type codes decide between an airport and a
// navaid of the same identifier. Any: a fix, a user point or a file without types.
enum class PointKind { Any, Airport, Vor, Ndb };

// A point as a route file gives it, before it is matched to a navaid.
struct FilePoint {
    std::string name;  // the identifier in the file, UTF-8; empty for an unnamed point
    Position position;
    bool hasPosition = true;  // false: a database point of a plan that gives none
    PointKind kind = PointKind::Any;
    std::string region;  // ICAORegion where the file gives it ("K2", "PA")
    int line = 0;        // where the file gives it
};

// The points of a route file and what its reader noticed.
struct RouteFile {
    std::vector<FilePoint> points;
    // A GPS track: its points are thinned to the navaids they pass (any number of points).
    bool track = false;
    // Things the reader read past, one line each naming the file and the line, for the
    // user (standard error).
    std::vector<std::string> notes;
};

// A route file holds at most this many points.
constexpr std::size_t kMaxFilePoints = kMaxRouteRecords;

// The records that are flown: the first, the last and every record with the Waypoint
// flag, as their indices in `records`.
std::vector<std::size_t> flownRecords(const std::vector<RouteRecord>& records);

// The navaids of the flown records, in route order. ExchangeError when the route has
// fewer than two records or more than 120, or when a flown record's navaid is no longer
// in the database.
std::vector<Navaid> flownNavaids(const NavaidSnapshot& navaids, const std::vector<RouteRecord>& records);

// The exchange route of the flown navaids, in route order (at least two); airports are
// named through `codes`, the database's table of airport codes.
ExchangeRoute exchangeRoute(const std::vector<Navaid>& flown, int cruiseAltitudeFt,
                            const AirportCodes& codes = {});

}  // namespace korvelin
