#pragma once
// The flight plan's steps from the map's Continue to the written report, in one place:
// read the selected aircraft, load the working route, prepare, store the altitude and
// wind entries, read the aircraft again, compute, write the report.
//
// korvelin-cli plan, the tests and the benchmark run them all with planFlight(). The
// map's Continue runs them one by one: continueFlightPlan(), then the altitude and wind
// dialogs (which store their entries as each is confirmed), confirmFlightPlan() on their
// OK, and writePlanReport() when the flight plan menu opens.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "flight/flight_plan.h"
#include "flight/flight_route.h"
#include "flight/plan_inputs.h"
#include "storage/aircraft_file.h"
#include "storage/user_message.h"
#include "storage/navaid_snapshot.h"

namespace korvelin {

// The altitude and wind entry as the user leaves it: the rows of the per-leg entries
// (only when those were confirmed) and the selection confirmed with OK.
struct AltitudeWindEntries {
    std::optional<std::vector<std::string>> legAltitudes;  // row 1 first (row 1 is not read)
    std::optional<std::vector<WindRow>> legWinds;          // leg 1 first
    AltitudeWindSelection selection;
};

// The selected aircraft cannot be planned with (planningFiguresCheck): its message box.
class AircraftDataError : public FlightPlanError {
public:
    explicit AircraftDataError(UserMessage message)
        : FlightPlanError(message.text), message_(std::move(message)) {}
    const UserMessage& message() const { return message_; }

private:
    UserMessage message_;
};

// Stores the entries as the dialogs do: the per-leg rows, then the selection.
void storeAltitudeWindEntries(FlightPlan& plan, int legCount, const AltitudeWindEntries& entries);

// Continue: reads record `aircraft.selectedIndex` of "Aircraft.dat" into the current
// aircraft and sets the report's speed words from it, loads the working route with the
// navaids of its flown points, and prepares the plan. Returns the route the later steps
// fly. AircraftDataError for an aircraft that fails planningFiguresCheck, FlightPlanError
// for a route that cannot be planned; IoError for a missing file.
FlightRoute continueFlightPlan(const std::string& homeDirectory, const NavaidSnapshot& navaids,
                               AircraftState& aircraft, FlightPlan& plan);

// The altitude and wind entry confirmed (its inputs stored): reads the selected aircraft
// again, sets the speed words from it, and computes the plan with the distance unit of
// "setup.dat" (nautical miles without one).
void confirmFlightPlan(const std::string& homeDirectory, const FlightRoute& route, AircraftState& aircraft,
                       FlightPlan& plan);

// The flight plan menu opens: the report of the computed plan, with the pilot and units
// of "setup.dat", written under the route's first free report name. Returns the name.
std::string writePlanReport(const std::string& homeDirectory, const FlightRoute& route,
                            const AircraftRecord& aircraft, const FlightPlan& plan);

// What the user enters in the altitude and wind dialogs for a route of `legCount` legs.
using AltitudeWindEntry = std::function<AltitudeWindEntries(int legCount)>;

// What is done with the stored entries just before the computation (winds from a forecast).
using BeforeComputation = std::function<void(FlightPlan& plan, const FlightRoute& route)>;

// The report of a computed plan and the route it flies.
struct PlanReport {
    FlightRoute route;
    std::string text;  // the report's bytes, as writePlanReport would write them
};

// Every step of planFlight but the writing: the report is returned instead.
PlanReport computePlanReport(const std::string& homeDirectory, const NavaidSnapshot& navaids,
                             AircraftState& aircraft, FlightPlan& plan, const AltitudeWindEntry& entry,
                             const BeforeComputation& before = {});

// Every step in order: Continue, the entry (asked after the preparation, once the leg
// count is known, with the distance and course tables cleared as its dialog does when it
// opens), `before` when given, the computation and the report. Returns the report's name.
// Nothing is written before the report, so an exception from `entry` or `before` leaves
// the directory as it was.
std::string planFlight(const std::string& homeDirectory, const NavaidSnapshot& navaids, AircraftState& aircraft,
                       FlightPlan& plan, const AltitudeWindEntry& entry, const BeforeComputation& before = {});

}  // namespace korvelin
