/*
 * Strings the flight plan's steps together on one FlightPlan and AircraftState. The selected
 * aircraft is read and checked, the working route is loaded and the plan prepared, the entries are
 * stored, the aircraft is read again, the plan is computed, and the report is built.
 * computePlanReport does all of it in memory; planFlight adds the single disk write, so a failing
 * step leaves no report behind. The entries can only be asked for after the preparation, because
 * beginAltitudeWindEntry supplies the leg count that sizes them.
 */
#include "flight/plan_sequence.h"

#include "flight/aircraft_checks.h"
#include "flight/report.h"
#include "storage/route_files.h"

namespace korvelin {

namespace {

void readSelectedAircraft(const std::string& homeDirectory, AircraftState& aircraft, FlightPlan& plan) {
    // aircraft.current is replaced before the check, so a failing record stays in it while the
    // plan's speed words keep their old value.
    aircraft.current = AircraftFile(homeDirectory).read(static_cast<std::size_t>(aircraft.selectedIndex));
    // A zero or negative rate or airspeed would give times and fuel that mean nothing.
    if (auto message = planningFiguresCheck(aircraft.current)) throw AircraftDataError(std::move(*message));
    setReportSpeedUnit(plan, aircraft.current);
}

}  // namespace

void storeAltitudeWindEntries(FlightPlan& plan, int legCount, const AltitudeWindEntries& entries) {
    // An absent row vector leaves those legs' stored values untouched.
    if (entries.legAltitudes) storeLegAltitudes(plan, legCount, *entries.legAltitudes);
    if (entries.legWinds) storeLegWinds(plan, legCount, *entries.legWinds);
    storeAltitudeWindSelection(plan, entries.selection);
}

FlightRoute continueFlightPlan(const std::string& homeDirectory, const NavaidSnapshot& navaids,
                               AircraftState& aircraft, FlightPlan& plan) {
    readSelectedAircraft(homeDirectory, aircraft, plan);
    FlightRoute route = loadFlightRoute(navaids, WorkingRoute(homeDirectory).readAll());
    prepareFlightPlan(plan, route);
    return route;
}

void confirmFlightPlan(const std::string& homeDirectory, const FlightRoute& route, AircraftState& aircraft,
                       FlightPlan& plan) {
    // The record is read and checked again, so the computation uses it as it is at confirmation.
    readSelectedAircraft(homeDirectory, aircraft, plan);
    computeFlightPlan(plan, route, aircraft.current, readSetupOrDefault(homeDirectory));
}

std::string writePlanReport(const std::string& homeDirectory, const FlightRoute& route,
                            const AircraftRecord& aircraft, const FlightPlan& plan) {
    const std::string report = flightPlanReport(plan, route, aircraft, readSetupOrDefault(homeDirectory));
    return writeFlightPlanReport(homeDirectory, route, report);
}

PlanReport computePlanReport(const std::string& homeDirectory, const NavaidSnapshot& navaids,
                             AircraftState& aircraft, FlightPlan& plan, const AltitudeWindEntry& entry,
                             const BeforeComputation& before) {
    FlightRoute route = continueFlightPlan(homeDirectory, navaids, aircraft, plan);
    const int legCount = beginAltitudeWindEntry(plan, route);
    storeAltitudeWindEntries(plan, legCount, entry(legCount));
    // An empty std::function is skipped; when given, `before` sees the stored entries and can
    // change them before the computation.
    if (before) before(plan, route);
    confirmFlightPlan(homeDirectory, route, aircraft, plan);
    std::string text = flightPlanReport(plan, route, aircraft.current, readSetupOrDefault(homeDirectory));
    return {std::move(route), std::move(text)};
}

std::string planFlight(const std::string& homeDirectory, const NavaidSnapshot& navaids, AircraftState& aircraft,
                       FlightPlan& plan, const AltitudeWindEntry& entry, const BeforeComputation& before) {
    const PlanReport report = computePlanReport(homeDirectory, navaids, aircraft, plan, entry, before);
    return writeFlightPlanReport(homeDirectory, report.route, report.text);
}

}  // namespace korvelin
