#pragma once
// A home directory holding a navaid database and a working route for the map tests.

#include <vector>

#include "storage/navaid_record.h"
#include "storage/route_record.h"
#include "support/temp_dir.h"

namespace korvelin::test {

// Writes the 36 navaid files with `navaids` appended and "ROUTE.DAT" with `route`.
void writeMapHome(const TempDir& home, const std::vector<NavaidRecord>& navaids,
                  const std::vector<RouteRecord>& route);

}  // namespace korvelin::test
