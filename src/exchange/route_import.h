#pragma once
// A route file made into the working route: every point matched to the navaid of the
// same identifier (an airport also by the code the simulators know it by: KSFO for SFO,
// PANC for ANC) nearest to the point's position, within 3 NM. The file's type codes
// decide between an airport and a navaid of the same identifier.

#include <optional>
#include <string>
#include <vector>

#include "exchange/exchange_route.h"
#include "storage/airport_codes.h"
#include "storage/navaid_snapshot.h"
#include "storage/route_record.h"

namespace korvelin {

// A point matches a navaid at most this far from it.
constexpr double kMatchRadiusNm = 3.0;
// A VOR or NDB point may lie this much farther from a combined record (VOR/NDB and
// airport), which holds the airport's position: the import combines the two within 3 NM.
constexpr double kCombinedNavaidNm = 3.0;

struct RouteImport {
    // The working route: the departure first, the destination last, every record a
    // waypoint. Empty when the import is refused.
    std::vector<RouteRecord> records;
    // The points that match no navaid, in file order.
    std::vector<FilePoint> unmatched;
    // Why the import is refused, for the user; empty when it is not.
    std::string refusal;
    // What the user should know about points matched, one line each (UTF-8): a point
    // without a position whose ICAO region names another area than its match
    // ("CZQ: region PA, matched CA").
    std::vector<std::string> notes;
};

// Matches the points; `codes` is the database's table of airport codes. Unmatched points
// refuse the import unless `skipUnmatched`; even then an unmatched departure or
// destination refuses it, since the route would start or end elsewhere. A point without
// a name matches the nearest navaid within 3 NM; a point without a position (newer
// plans) the navaid of its name and type nearest to the points around it. A track
// becomes the navaids it passes within 3 NM, in the order it passes them.
// ExchangeError for fewer than two points or more than 120.
RouteImport importRoute(const NavaidSnapshot& navaids, const RouteFile& file, bool skipUnmatched,
                        const AirportCodes& codes = {});

// The navaids that may carry the point's name: of its identifier, the airports whose
// code in `codes` it is, and for a name of four characters starting with K or C, the
// navaids of the three after it.
std::vector<NavaidEntry> matchCandidates(const NavaidSnapshot& navaids, std::string_view name,
                                         const AirportCodes& codes = {});

// The airports a four-character ICAO code names, as a route file's airport is matched:
// the airports whose code in `codes` it is (PANC: ANC of Alaska), else for K or C and a
// three-letter identifier the airport of the contiguous states or of Canada (KPWK: PWK,
// CYVR: YVR). Navaids of the identifier in file order.
std::vector<NavaidEntry> airportsWithIcaoCode(const NavaidSnapshot& navaids, std::string_view code,
                                              const AirportCodes& codes = {});

// The navaid of `candidates` nearest to the point within kMatchRadiusNm that the point
// may name: its identifier is the point's name, or for an airport its code is; a VOR
// or NDB point takes only a VOR, an NDB or a combined record, an airport point only an
// airport. None when none is, or when the point has no position.
std::optional<Navaid> nearestMatch(const std::vector<NavaidEntry>& candidates, const FilePoint& point,
                                   const AirportCodes& codes = {});

// Writes the records as "ROUTE.DAT" in `homeDirectory`, whole, replacing any working route.
void writeImportedRoute(const std::string& homeDirectory, const std::vector<RouteRecord>& records);

}  // namespace korvelin
