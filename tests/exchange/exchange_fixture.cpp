/*
 * Builds the shared data for the exchange tests: seven navaid records, the route as the waypoint
 * search leaves it, and the route an import is expected to write. It also provides helpers that
 * put those records on disk, flatten a route to raw bytes, and build the exportable route and file
 * points. exchangeFixture sets the navaid order that fixtureExchangeRoute and the tests index by
 * position. In that order PAO is first, the candidate SQL second, and the VOR sharing YVR's
 * identifier last.
 */
#include "exchange_fixture.h"

#include <cstring>

#include "storage/record_file.h"
#include "support/records.h"
#include "storage/navaid_conversion.h"

namespace korvelin::test {

namespace {
// Makes the route record for one navaid with the search's course and distance filled in. The flag
// goes straight to routePoint, and the fixture passes false only for SQL, the candidate that is
// not flown.
RouteRecord searched(const NavaidRecord& point, bool waypoint, std::int16_t course, std::int16_t distance) {
    RouteRecord record = routePoint(point, waypoint);
    record.SearchCourse.set(course);
    record.SearchDistance.set(distance);
    return record;
}
}  // namespace

ExchangeFixture exchangeFixture() {
    ExchangeFixture f;
    const NavaidRecord pao = navaid("PAO", "PALO ALTO", "CA", "A", 37, 28, 122, 7, "14E", "4");
    const NavaidRecord sql = navaid("SQL", "SAN CARLOS", "CA", "A", 37, 31, 122, 15, "14E", "5");
    const NavaidRecord osi = navaid("OSI", "WOODSIDE", "CA", "V", 37, 24, 122, 17, "14E", "2270");
    const NavaidRecord sf = navaid("SF", "BRIJJ & CO", "CA", "N", 37, 34, 122, 16, "14E", "11");
    const NavaidRecord q9 = navaid("0Q9", "SONOMA SKYPARK", "CA", "A", 38, 15, 122, 26, "15E", "20");
    const NavaidRecord yvr = navaid("YVR", "VANCOUVER <\xC9T\xC9>", "BC", "A", 49, 12, 123, 11, "18E", "14");
    const NavaidRecord yvrVor = navaid("YVR", "VANCOUVER", "BC", "V", 49, 5, 123, 9, "18E", "17");
    // The order is relied on elsewhere: n[0] PAO, n[1] SQL, n[2] OSI, n[3] SF, n[4] 0Q9, n[5] YVR,
    // n[6] the YVR VOR, which no route uses.
    f.navaids = {pao, sql, osi, sf, q9, yvr, yvrVor};
    // Course and distance are whole numbers, as stored; the departure PAO carries zero for both.
    f.searched = {searched(pao, true, 0, 0),     searched(sql, false, 295, 7), searched(osi, true, 243, 8),
                  searched(sf, true, 310, 9),     searched(q9, true, 342, 49),  searched(yvr, true, 356, 705)};
    // Course and distance from PAO, fractions cut off (the program's great-circle
    // arithmetic, checked by hand: OSI lies 8.9 NM away on 243.3, YVR 705.5 NM on 356.2).
    f.imported = {searched(pao, true, 0, 0), searched(osi, true, 243, 8), searched(sf, true, 310, 9),
                  searched(q9, true, 342, 49), searched(yvr, true, 356, 705)};
    return f;
}

void writeExchangeHome(const TempDir& home, const ExchangeFixture& fixture, const std::vector<RouteRecord>& route) {
    // Writes the navaid files first and then ROUTE.DAT from the records given, so a test can pass
    // searched, imported or an edited route.
    writeNavaids(home, fixture.navaids);
    writeAllRecords(home.file("ROUTE.DAT"), route);
}

std::vector<unsigned char> routeBytes(const std::vector<RouteRecord>& route) {
    // Copies the records exactly as they lie in memory, so two routes compare equal only when
    // every byte matches. An empty route yields an empty vector and skips memcpy, whose data
    // pointer may then be null.
    std::vector<unsigned char> bytes(route.size() * sizeof(RouteRecord));
    if (!route.empty()) std::memcpy(bytes.data(), route.data(), bytes.size());
    return bytes;
}

ExchangeRoute fixtureExchangeRoute(const ExchangeFixture& fixture) {
    const std::vector<NavaidRecord>& n = fixture.navaids;
    // Takes indices 0, 2, 3, 4 and 5 (PAO, OSI, SF, 0Q9, YVR), leaving out the candidate and the
    // unused VOR.
    return exchangeRoute({toNavaid(n[0]), toNavaid(n[2]), toNavaid(n[3]), toNavaid(n[4]), toNavaid(n[5])}, 5500);
}

FilePoint filePoint(const std::string& name, double lat, double lonEast, PointKind kind) {
    FilePoint point;
    point.name = name;
    // Longitude comes in positive east, as route files carry it, and is turned into the position's
    // own form.
    point.position = positionFromEastLongitude(lat, lonEast);
    point.kind = kind;
    return point;
}

AirportCodes importedAirportCodes() {
    AirportCodes codes;
    // Each row is identifier, state or province, and code; 3O1, 1N7 and ZTB are entered with their
    // identifier as their code.
    const char* const table[][3] = {
        {"SFO", "CA", "KSFO"}, {"ANC", "AK", "PANC"}, {"FAI", "AK", "PAFA"}, {"HNL", "HI", "PHNL"},
        {"SJU", "PR", "TJSJ"}, {"3O1", "CA", "3O1"},  {"1N7", "NJ", "1N7"},  {"YVR", "BC", "CYVR"},
        {"ZTB", "QC", "ZTB"},  {"PWK", "IL", "KPWK"}, {"GDM", "MA", "KGDM"}, {"EYW", "FL", "KEYW"},
        {"MTH", "FL", "KMTH"}, {"BTY", "NV", "KBTY"}};
    // BGR, DCA and YFB are deliberately absent, so the export tests can reach the rules used when
    // the table has no entry.
    for (const auto& row : table) codes.set(row[0], row[1], row[2]);
    return codes;
}

}  // namespace korvelin::test
