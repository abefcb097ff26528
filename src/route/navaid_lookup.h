#pragma once
// The navaid lookups behind ID, STATE and DATABASE, and the 800 NM limit between a
// departure and a destination. Lookups answer with record numbers of the loaded
// database, in database order.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "route/navaid_snapshot_stub.h"
#include "storage/aircraft_file.h"

namespace korvelin {

// The navaids whose Ident equals `ident` ignoring letter case, in file order. With
// `airportsOnly`, navaids of type V (VOR only) and N (NDB only) are passed over.
std::vector<std::size_t> findNavaidsByIdent(const NavaidSnapshot& navaids, std::string_view ident,
                                            bool airportsOnly);

// The navaids of the 36 standard files whose State, upper-cased, equals `state`
// upper-cased (an empty state finds the navaids without one).
std::vector<std::size_t> findNavaidsByState(const NavaidSnapshot& navaids, std::string_view state);

// Every navaid of the 36 standard files, "0.IDX" first and "Z.IDX" last.
std::vector<std::size_t> databaseNavaids(const NavaidSnapshot& navaids);

// A destination may lie at most this far from the departure.
constexpr double kMaxRouteDistanceNm = 800.0;

struct DistanceLimitCheck {
    double distanceNm = 0.0;  // to a tenth
    // The message to show when the destination is refused.
    std::optional<UserMessage> refusal;
};

// Measures the departure and destination chosen as the lines `fromLine` and `toLine`:
// each by the first navaid whose NavaidKey equals the chosen navaid's key, so two
// navaids of one identifier are never mixed up.
DistanceLimitCheck checkDistanceLimit(const NavaidSnapshot& navaids, const NavaidRecord& from,
                                      std::string_view fromLine, const NavaidRecord& to,
                                      std::string_view toLine);

}  // namespace korvelin
