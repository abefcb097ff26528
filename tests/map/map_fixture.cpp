#include "map_fixture.h"

#include "storage/navaid_database.h"
#include "storage/record_file.h"

namespace korvelin::test {

void writeMapHome(const TempDir& home, const std::vector<NavaidRecord>& navaids,
                  const std::vector<RouteRecord>& route) {
    const NavaidDatabase database(home.path());
    database.createMissingFiles();
    for (const NavaidRecord& record : navaids) database.append(record);
    writeAllRecords(home.file("ROUTE.DAT"), route);
}

}  // namespace korvelin::test
