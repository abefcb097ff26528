/*
 * Looks a route point's key up in the navaid database and, on a match, stores that record as the
 * current navaid before returning it.
 */
#include "flight/route_point.h"

namespace korvelin {

std::optional<NavaidRecord> findRoutePointNavaid(const NavaidDatabase& database, std::string_view key,
                                                 NavaidState& navaids) {
    const std::optional<NavaidDatabase::Found> found = database.findByKey(key);
    if (!found) return std::nullopt;
    navaids.current = found->record;
    return found->record;
}

}  // namespace korvelin
