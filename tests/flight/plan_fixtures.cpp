/*
 * Builds the two planning fixtures used by the flight plan tests and writes them into a temporary
 * home directory for the planning code to read back. knotsAircraft and mphAircraft fill aircraft
 * records, setup fills a setup record, and twoRecordFixture and waypointFixture put together
 * navaids, route records built from those navaids, an aircraft, a setup and the entered
 * selections. writeFixture must run before planAndReport, which loads the navaid snapshot from the
 * same directory and runs planFlight with record 1 of "Aircraft.dat". That record is the fixture's
 * own aircraft, because writeFixture always writes knotsAircraft as record 0. entriesOf hands the
 * fixture's altitude and wind entries to planFlight's callback.
 */
#include "plan_fixtures.h"

#include "storage/navaid_snapshot.h"
#include "storage/record_file.h"
#include "storage/setup_file.h"
#include "support/records.h"

namespace korvelin::test {

namespace {

// The braces value-initialise the record, so every field the fixtures do not set keeps its default
// value.
AircraftRecord aircraft(const std::string& nNumber, const std::string& type) {
    AircraftRecord a{};
    a.nNumber = nNumber;
    a.type = type;
    return a;
}

}  // namespace

AircraftRecord knotsAircraft() {
    AircraftRecord a = aircraft("N12345", "CESSNA 172");
    a.takeoffRate = "500";
    a.climbRate = "700";
    // Index 0 holds the takeoff IAS; indices 1 to 50 hold the cruise IAS.
    a.ias[0] = "80";
    for (int k = 1; k <= 50; ++k) a.ias[k] = "120";
    a.descentIas = "100";
    a.takeoffFuel = "12";
    a.cruiseFuel = "9";
    a.speedUnit = kSpeedUnitKnots;
    return a;
}

AircraftRecord mphAircraft() {
    AircraftRecord a = aircraft("N9876X", "PIPER CHEROKEE 140");
    a.takeoffRate = "600";
    a.climbRate = "500";
    a.ias[0] = "70";
    // Going by the header's description, index k is the cruise IAS at k thousand feet, so k <= 3
    // gives 100 up to 3,000 ft and 110 above.
    for (int k = 1; k <= 50; ++k) a.ias[k] = k <= 3 ? "100" : "110";
    a.descentIas = "90";
    a.takeoffFuel = "10";
    a.cruiseFuel = "8";
    a.speedUnit = kSpeedUnitMph;
    return a;
}

SetupRecord setup(const std::string& pilot, int distanceUnit, bool scenery) {
    SetupRecord s{};
    s.savedDirectory = "/home/pilot/";
    s.pilotName = pilot;
    // Going by the fixtures' descriptions, 1 selects nautical miles (two-record fixture) and 2
    // selects statute miles (waypoint fixture).
    s.distanceUnit.set(static_cast<std::int16_t>(distanceUnit));
    s.fuelUnit.set(1);
    s.sceneryFlag = scenery ? 1 : 0;
    return s;
}

PlanFixture twoRecordFixture() {
    PlanFixture f;
    // The arguments are identifier, name, state, type letter, latitude degrees and minutes,
    // longitude degrees and minutes, "0E", and elevation. The warnings tests rely on ABC's 12 ft
    // and XYZ's 1,200 ft.
    NavaidRecord abc = navaid("ABC", "ALPHA FIELD", "PA", "A", 40, 0, 75, 0, "0E", "12");
    abc.Runway[0] = "09/27 5000 ASPH";
    abc.Runway[1] = "18/36 3200 TURF";
    // The freq constants are one-based, so each is reduced by 1 to index the array.
    abc.Freq[freq::kAtis1 - 1] = "127.25";
    abc.Freq[freq::kGround - 1] = "121.7";
    abc.Freq[freq::kTower - 1] = "118.3";
    abc.Freq[freq::kUnicom - 1] = "122.95";
    abc.Ils[0] = "ILS 27 109.9";
    abc.Comments = "Fuel 24 hours";
    abc.Scenery = "NOT SHOWN";
    NavaidRecord xyz = navaid("XYZ", "XRAY MUNI", "NY", "*", 41, 0, 75, 0, "0E", "1200");
    xyz.Freq[freq::kVor - 1] = "113.5";
    xyz.Freq[freq::kNdb - 1] = "356";
    f.navaids = {abc, xyz};
    f.route = {routePoint(abc), routePoint(xyz)};
    f.aircraft = knotsAircraft();
    f.setup = setup("JANE DOE", 1, false);
    f.selection.cruiseAltitude = "5500";
    f.selection.patternAltitude = true;
    return f;
}

PlanFixture waypointFixture() {
    PlanFixture f;
    NavaidRecord def = navaid("DEF", "DELTA", "OH", "A", 40, 0, 82, 0, "0E", "800");
    def.Runway[0] = "10/28 4000";
    def.Runway[2] = "05/23 2500";
    def.Freq[freq::kUnicom - 1] = "123.0";
    def.Freq[freq::kFss - 1] = "122.2";
    def.Scenery = "OHIO VALLEY";
    // CND goes into the route through routePoint(candidate, false). The report tests treat it as a
    // candidate that is not flown, so the legs run DEF, GHI, JK, MNO.
    const NavaidRecord candidate = navaid("CND", "CANDY", "OH", "V", 40, 0, 81, 30, "0E", "900");
    NavaidRecord ghi = navaid("GHI", "GOLF HILL", "OH", "V", 40, 0, 81, 0, "0E", "1050");
    ghi.Freq[freq::kVor - 1] = "110.2";
    ghi.Scenery = "OHIO VALLEY";
    NavaidRecord jk = navaid("JK", "JULIET KILO", "PA", "N", 41, 0, 81, 0, "0E", "1100");
    jk.Freq[freq::kNdb - 1] = "275";
    NavaidRecord mno = navaid("MNO", "MIKE OSCAR", "PA", "*", 41, 0, 80, 0, "0E", "1300");
    mno.Freq[freq::kVor - 1] = "115.0";
    mno.Freq[freq::kAtis1 - 1] = "126.8";
    mno.Freq[freq::kAtis2 - 1] = "127.1";
    mno.Freq[freq::kClearance1 - 1] = "121.9";
    mno.Ils[0] = "ILS 28 111.1";
    mno.Ils[2] = "LOC 10 109.3";
    mno.Comments = "Caf\xE9 on field";  // a Windows-1252 byte, copied as it is
    mno.Scenery = "PENN";
    f.navaids = {def, candidate, ghi, jk, mno};
    f.route = {routePoint(def), routePoint(candidate, false), routePoint(ghi), routePoint(jk),
               routePoint(mno)};
    f.aircraft = mphAircraft();
    f.setup = setup("ALEXANDRA B. SMITHS", 2, true);
    f.selection.cruiseAltitude = "4500";
    f.selection.descentAltitude = "1500";
    f.selection.destinationWindFrom = "360";
    f.selection.destinationWindSpeed = "10";
    // Row 3 puts leg 3, JK to MNO, at 2,500 ft, which the warnings tests rely on. When the cruise
    // altitude is empty, the first two legs are planned at 0 ft.
    f.legAltitudes = {"", "0", "2500"};
    // Sets a wind from 090 at 10 on leg 1 only.
    f.legWinds = {{"090", "10"}};
    return f;
}

void writeFixture(const TempDir& home, const PlanFixture& fixture, bool withSetup) {
    writeNavaids(home, fixture.navaids);
    writeAllRecords(home.file("Aircraft.dat"),
                    std::vector<AircraftRecord>{knotsAircraft(), fixture.aircraft});
    if (withSetup) writeSetup(home.path(), fixture.setup);
    writeAllRecords(home.file("ROUTE.DAT"), fixture.route);
}

AltitudeWindEntries entriesOf(const PlanFixture& fixture) {
    AltitudeWindEntries entries;
    entries.legAltitudes = fixture.legAltitudes;
    entries.legWinds = fixture.legWinds;
    entries.selection = fixture.selection;
    return entries;
}

PlannedReport planAndReport(const TempDir& home, const PlanFixture& fixture) {
    PlannedReport out;
    AircraftState aircraft;
    aircraft.selectedIndex = 1;
    // planFlight returns the report's file name and fills out.plan. The callback ignores its int
    // argument and returns the same entries on every call.
    out.name = planFlight(home.path(), NavaidSnapshot::load(home.path()), aircraft, out.plan,
                          [&fixture](int) { return entriesOf(fixture); });
    // The text is read back from disk, so the tests see exactly the bytes that planFlight wrote.
    out.report = home.readText(out.name);
    return out;
}

}  // namespace korvelin::test
