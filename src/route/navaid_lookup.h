#pragma once
// The 800 NM limit between a departure and a destination. The lookups themselves ask
// the loaded navaid database (NavaidSnapshot): by identifier, by state, all of it.

#include <optional>
#include <string>
#include <string_view>

#include "storage/user_message.h"
#include "storage/navaid_snapshot.h"

namespace korvelin {

// A destination may lie at most this far from the departure.
constexpr double kMaxRouteDistanceNm = 800.0;

struct DistanceLimitCheck {
    double distanceNm = 0.0;  // to a tenth
    // The message to show when the destination is refused.
    std::optional<UserMessage> refusal;
};

// Measures the departure and destination chosen as the lines `fromLine` and `toLine`:
// each at the first navaid whose NavaidKey is the chosen navaid's key (the navaid the
// route will name), so two navaids of one identifier are never mixed up. The refusal
// names both by their identifiers.
DistanceLimitCheck checkDistanceLimit(const NavaidSnapshot& navaids, const Navaid& from,
                                      std::string_view fromLine, const Navaid& to,
                                      std::string_view toLine);

// The command line's own checks of a route's ends (the dialogs keep theirs): the
// departure and the destination must be two navaids (not one navaid by two names), and
// a via navaid must lie within 800 NM of both ends, each measured as above. The refusal
// as one line, or nothing.
std::optional<std::string> routeEndsRefusal(const NavaidSnapshot& navaids, const Navaid& from,
                                            const Navaid& to, const Navaid* via);

}  // namespace korvelin
