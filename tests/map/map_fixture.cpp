/*
 * Fills a map test home: the navaid database through writeNavaids, then ROUTE.DAT holding exactly
 * the given records, even none.
 */
#include "map_fixture.h"

#include "storage/record_file.h"
#include "support/records.h"

namespace korvelin::test {

void writeMapHome(const TempDir& home, const std::vector<NavaidRecord>& navaids,
                  const std::vector<RouteRecord>& route) {
    writeNavaids(home, navaids);
    writeAllRecords(home.file("ROUTE.DAT"), route);
}

}  // namespace korvelin::test
