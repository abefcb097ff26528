#pragma once
// Two small planning setups (navaids, route, aircraft, setup, entered inputs) for the
// flight plan tests, and helpers that write them into a home directory.

#include <string>
#include <vector>

#include "flight/flight_plan.h"
#include "flight/plan_inputs.h"
#include "flight/plan_sequence.h"
#include "storage/aircraft_record.h"
#include "storage/navaid_record.h"
#include "storage/route_record.h"
#include "storage/setup_record.h"
#include "support/temp_dir.h"

namespace korvelin::test {

// Takeoff rate 500 FPM, climb rate 700, takeoff IAS 80, cruise IAS 120 at every
// altitude, descent IAS 100, takeoff fuel 12 and cruise fuel 9 per hour, knots.
AircraftRecord knotsAircraft();
// Takeoff rate 600, climb rate 500, takeoff IAS 70, cruise IAS 100 up to 3,000 ft and
// 110 above, descent IAS 90, takeoff fuel 10, cruise fuel 8, miles per hour.
AircraftRecord mphAircraft();

SetupRecord setup(const std::string& pilot, int distanceUnit, bool scenery);

struct PlanFixture {
    std::vector<NavaidRecord> navaids;
    std::vector<RouteRecord> route;
    AircraftRecord aircraft;
    SetupRecord setup;
    AltitudeWindSelection selection;
    std::vector<std::string> legAltitudes;  // rows of the per-leg altitude entry, row 1 first
    std::vector<WindRow> legWinds;          // rows of the per-leg wind entry, leg 1 first
};

// ABC (40N 75W, elevation 12) to XYZ (41N 75W, elevation 1200), knots, NM, pattern
// altitude, 5500 ft.
PlanFixture twoRecordFixture();
// DEF, a candidate, the VOR GHI, the NDB JK (a two-letter identifier) and MNO; MPH,
// statute miles, scenery names, a wind on leg 1, a descent altitude of 1500 ft.
PlanFixture waypointFixture();

// Writes the navaid files, "Aircraft.dat" (the fixture's aircraft as record 1, after a
// knots aircraft), "setup.dat" when `withSetup`, and "ROUTE.DAT".
void writeFixture(const TempDir& home, const PlanFixture& fixture, bool withSetup = true);

// The fixture's entries as the altitude and wind dialogs leave them.
AltitudeWindEntries entriesOf(const PlanFixture& fixture);

// The plan sequence in-process, with the fixture's aircraft (record 1 of "Aircraft.dat")
// and entries: the computed plan, the report's name and its text.
struct PlannedReport {
    FlightPlan plan;
    std::string name;
    std::string report;
};
PlannedReport planAndReport(const TempDir& home, const PlanFixture& fixture);

}  // namespace korvelin::test
