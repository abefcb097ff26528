#pragma once
// Finding the navaid behind a route point: the first record of the key's letter file
// whose NavaidKey equals the key exactly.

#include <optional>
#include <string_view>

#include "storage/navaid_database.h"

namespace korvelin {

// On a match the record also becomes the current navaid record. A key that matches no
// record gives nothing and leaves the current record as it was.
std::optional<NavaidRecord> findRoutePointNavaid(const NavaidDatabase& database, std::string_view key,
                                                 NavaidState& navaids);

}  // namespace korvelin
