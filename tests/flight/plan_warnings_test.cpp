// The warnings before a plan that cannot be flown as entered: each condition, and clean
// plans with none.
#include <gtest/gtest.h>

#include <functional>

#include "flight/plan_warnings.h"
#include "plan_fixtures.h"
#include "storage/navaid_snapshot.h"

namespace korvelin {
namespace {

// The warnings of the fixture's entries, asked as the dialogs ask them: after Continue,
// with the entries stored, before the computation.
std::vector<std::string> warningsOf(const test::PlanFixture& fixture) {
    // Each call gets a fresh directory, so the files of one case never reach another.
    test::TempDir home;
    test::writeFixture(home, fixture);
    FlightPlan plan;
    AircraftState aircraft;
    // Index 1 is the fixture's aircraft, because writeFixture writes the knots aircraft before it.
    aircraft.selectedIndex = 1;
    const FlightRoute route = continueFlightPlan(home.path(), NavaidSnapshot::load(home.path()), aircraft, plan);
    // The entry must be begun with the loaded route before the fixture's entries are stored, as
    // the dialogs do. The warnings below read those stored entries.
    storeAltitudeWindEntries(plan, beginAltitudeWindEntry(plan, route), test::entriesOf(fixture));
    // These warnings are taken before computeFlightPlan has run on the plan.
    const std::vector<std::string> warnings = planWarnings(plan, route, aircraft.current, fixture.setup);
    // Asked again after the computation, the plan gives the same warnings.
    computeFlightPlan(plan, route, aircraft.current, fixture.setup);
    // If computing the plan changed its warnings, this check would fail the case even when the
    // first list matched.
    EXPECT_EQ(planWarnings(plan, route, aircraft.current, fixture.setup), warnings);
    return warnings;
}

using Change = std::function<void(test::PlanFixture&)>;

// The two-record fixture flies ABC (12 ft) to XYZ (1,200 ft), magnetic course 360, at
// 5,500 ft to the pattern altitude; the waypoint fixture DEF, GHI, JK, MNO (1,300 ft).
TEST(PlanWarnings, EachConditionAndCleanPlans) {
    // Each row holds a factory rather than a fixture, so each case starts from an unmodified
    // fixture before its change is applied.
    const struct {
        const char* name;
        test::PlanFixture (*fixture)();
        Change change;
        std::vector<std::string> warnings;
    } cases[] = {
        {"a clean plan", test::twoRecordFixture, [](test::PlanFixture&) {}, {}},
        {"a clean plan of three legs", test::waypointFixture, [](test::PlanFixture&) {}, {}},
        {"VFR rules on an odd thousand + 500 eastbound", test::twoRecordFixture,
         [](test::PlanFixture& f) { f.selection.vfrRules = true; }, {}},
        {"VFR rules below 3,000 ft above the ends", test::twoRecordFixture,
         [](test::PlanFixture& f) {
             // Here 4,000 ft is only 2,800 ft above XYZ (1,200 ft), which is below 3,000 ft, so
             // the VFR rule raises no warning.
             f.selection.vfrRules = true;
             f.selection.cruiseAltitude = "4000";
         },
         {}},
        {"no cruise altitude at all", test::twoRecordFixture,
         [](test::PlanFixture& f) { f.selection.cruiseAltitude = ""; },
         {"No cruise altitude is given for leg 1 or any later leg: every leg would be flown at 0 ft."}},
        {"only later legs have an altitude", test::waypointFixture,
         [](test::PlanFixture& f) { f.selection.cruiseAltitude = ""; },
         {"On leg 1, DEF to GHI, the planned 0 ft is less than 1,000 ft above GHI (elevation 1,050 ft): plan at "
          "least 2,050 ft.",
          "On leg 2, GHI to JK, the planned 0 ft is less than 1,000 ft above JK (elevation 1,100 ft): plan at least "
          "2,100 ft."}},
        {"a leg too close to the ground", test::twoRecordFixture,
         [](test::PlanFixture& f) { f.selection.cruiseAltitude = "2000"; },
         {"On leg 1, ABC to XYZ, the planned 2,000 ft is less than 1,000 ft above XYZ (elevation 1,200 ft): plan "
          "at least 2,200 ft."}},
        {"a descent altitude below the destination", test::twoRecordFixture,
         [](test::PlanFixture& f) {
             // With the pattern altitude off, the 1,000 ft descent altitude is used, and it lies
             // 200 ft below XYZ.
             f.selection.patternAltitude = false;
             f.selection.descentAltitude = "1000";
         },
         {"The descent altitude of 1,000 ft is below the elevation of the destination XYZ (1,200 ft)."}},
        {"a descent target above the cruise", test::waypointFixture,
         [](test::PlanFixture& f) { f.selection.descentAltitude = "3000"; },
         {"The descent has no height to lose: leg 3, JK to MNO, is flown at 2,500 ft, below the descent altitude of "
          "3,000 ft."}},
        {"a pattern altitude above the cruise", test::twoRecordFixture,
         [](test::PlanFixture& f) { f.selection.cruiseAltitude = "1900"; },
         {"On leg 1, ABC to XYZ, the planned 1,900 ft is less than 1,000 ft above XYZ (elevation 1,200 ft): plan "
          "at least 2,200 ft.",
          "The descent has no height to lose: leg 1, ABC to XYZ, is flown at 1,900 ft, below the pattern altitude of "
          "2,000 ft."}},
        {"VFR rules, an even thousand + 500 eastbound", test::twoRecordFixture,
         [](test::PlanFixture& f) {
             // Course 360 needs odd thousands + 500. At 6,500 ft, both 5,500 and 7,500 are 1,000
             // ft away, and the expected text names 7,500.
             f.selection.vfrRules = true;
             f.selection.cruiseAltitude = "6500";
         },
         {"On leg 1, ABC to XYZ, the planned 6,500 ft does not follow the VFR rule for its magnetic course of 360 "
          "(odd thousands + 500): the nearest altitude that does is 7,500 ft."}},
        {"VFR rules, an odd thousand + 500 westbound", test::twoRecordFixture,
         [](test::PlanFixture& f) {
             // Swapping the two route points reverses the leg to magnetic course 180, which needs
             // even thousands + 500. 8,500 and 10,500 are equally near 9,500, and the text names
             // 10,500.
             std::swap(f.route[0], f.route[1]);
             f.selection.vfrRules = true;
             f.selection.cruiseAltitude = "9500";
         },
         {"On leg 1, XYZ to ABC, the planned 9,500 ft does not follow the VFR rule for its magnetic course of 180 "
          "(even thousands + 500): the nearest altitude that does is 10,500 ft."}},
        {"the fuel runs out on the only leg", test::twoRecordFixture,
         [](test::PlanFixture& f) {
             // The 6.3 gal burnt by the end of the leg includes the 1.0 gal for startup and taxi,
             // and it exceeds the 5.0 gal capacity.
             f.aircraft.startupFuel = "1";
             f.aircraft.fuelCapacity = "5";
         },
         {"The fuel runs out on leg 1, ABC to XYZ: 6.3 gal are burnt by its end with 1.0 gal for startup and "
          "taxi, more than the capacity of 5.0 gal."}},
        {"the fuel runs out on leg 2 of 3", test::waypointFixture,
         [](test::PlanFixture& f) {
             // By the end of leg 2, 11.2 gal have been burnt, which is over 10, so the warning
             // names leg 2 rather than leg 3.
             f.aircraft.startupFuel = "2";
             f.aircraft.fuelCapacity = "10";
         },
         {"The fuel runs out on leg 2, GHI to JK: 11.2 gal are burnt by its end with 2.0 gal for startup and taxi, "
          "more than the capacity of 10.0 gal."}},
        {"tanks that hold the trip", test::waypointFixture,
         [](test::PlanFixture& f) {
             // With the same startup fuel, a capacity of 16 gal holds all three legs, so no
             // warning is given.
             f.aircraft.startupFuel = "2";
             f.aircraft.fuelCapacity = "16";
         },
         {}},
    };
    for (const auto& c : cases) {
        test::PlanFixture fixture = c.fixture();
        c.change(fixture);
        // The case name is streamed into the failure message, so a mismatch shows which row
        // failed.
        EXPECT_EQ(warningsOf(fixture), c.warnings) << c.name;
    }
}

}  // namespace
}  // namespace korvelin
