/*
 * Builds records for tests. navaid fills a NavaidRecord from plain strings and whole numbers.
 * routePoint makes a RouteRecord that refers to a navaid by its key and type. writeNavaids first
 * creates the database's missing files, then appends each navaid through one loaded snapshot.
 */
#include "support/records.h"

#include "storage/navaid_database.h"
#include "storage/navaid_snapshot.h"

namespace korvelin::test {

NavaidRecord navaid(const std::string& ident, const std::string& name, const std::string& state,
                    const std::string& typeCode, int latDeg, int latMin, int lonDeg, int lonMin,
                    const std::string& magVar, const std::string& elevation) {
    // Value-initialised, so any field not set below starts zeroed.
    NavaidRecord record{};
    record.Ident = ident;
    record.Name = name;
    record.State = state;
    setTypeCode(record, typeCode);
    // Coordinates are stored as decimal text, for example 36 becomes "36".
    record.LatDeg = std::to_string(latDeg);
    record.LatMin = std::to_string(latMin);
    record.LonDeg = std::to_string(lonDeg);
    record.LonMin = std::to_string(lonMin);
    record.MagVar = magVar;
    record.Elevation = elevation;
    return record;
}

RouteRecord routePoint(const NavaidRecord& point, bool waypoint) {
    RouteRecord record{};
    record.Key = navaidKey(point);
    // The waypoint flag is stored as 1 or 0. false marks a record that is not a waypoint.
    record.Waypoint = waypoint ? 1 : 0;
    record.NavType = point.TypeCode.view();
    return record;
}

void writeNavaids(const TempDir& home, const std::vector<NavaidRecord>& navaids) {
    // The files are created before the load, and each append then writes through the snapshot, in
    // the order given.
    NavaidDatabase(home.path()).createMissingFiles();
    NavaidSnapshot database = NavaidSnapshot::load(home.path());
    for (const NavaidRecord& record : navaids) database.append(record);
}

}  // namespace korvelin::test
