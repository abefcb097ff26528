#pragma once
// Builders for records in tests.

#include <string>
#include <vector>

#include "storage/aircraft_record.h"
#include "storage/navaid_record.h"
#include "storage/route_record.h"
#include "support/temp_dir.h"

namespace korvelin::test {

// A navaid at lat°latMin' N, lon°lonMin' W; magVar such as "12E", elevation in feet.
NavaidRecord navaid(const std::string& ident, const std::string& name, const std::string& state,
                    const std::string& typeCode, int latDeg, int latMin, int lonDeg, int lonMin,
                    const std::string& magVar = "0E", const std::string& elevation = "0");

RouteRecord routePoint(const NavaidRecord& navaid, bool waypoint = true);

// The 36 standard navaid files of `home` (made where missing), each navaid appended
// through the snapshot to the file of its identifier's first character in the order given.
void writeNavaids(const TempDir& home, const std::vector<NavaidRecord>& navaids);

}  // namespace korvelin::test
