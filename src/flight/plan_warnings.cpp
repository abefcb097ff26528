/*
 * Checks a plan's entered altitudes, descent and fuel and returns warnings as sentences, never
 * changing what gets computed. planWarnings works on a copy. It prepares the copy and collects the
 * altitude warnings from the prepared legs. It then computes the copy and adds the descent and
 * fuel warnings from the computed legs. altitudeWarnings can also run alone on a prepared plan.
 * Helper functions format feet with separators, name legs by their end identifiers and find the
 * nearest hemispheric VFR altitude.
 */
#include "flight/plan_warnings.h"

#include <algorithm>
#include <cstdlib>

#include "flight/geometry.h"
#include "storage/conversions.h"

namespace korvelin {

namespace {

constexpr int kTerrainClearanceFt = 1000;
constexpr int kVfrRuleAboveFt = 3000;
constexpr int kPatternAboveFt = 800;

// Feet with a thousands separator: "9,500 ft".
std::string feetText(int feet) {
    // Groups are counted from the right: for "12500" a comma goes before index 2, which has three
    // digits from it to the end, giving "12,500 ft"; a negative value gets its sign in front.
    const std::string digits = intToText(std::abs(feet));
    std::string text = feet < 0 ? "-" : "";
    for (std::size_t k = 0; k < digits.size(); ++k) {
        if (k > 0 && (digits.size() - k) % 3 == 0) text += ',';
        text += digits[k];
    }
    return text + " ft";
}

int elevationOf(const FlightRoute& route, std::size_t k) { return route.navaids[k].elevationFt(); }

// "leg 3, TCC to ACH"
std::string legName(const FlightRoute& route, std::size_t number, const RouteLeg& ends) {
    return "leg " + intToText(static_cast<long>(number)) + ", " + route.ident(ends.from) + " to " +
           route.ident(ends.to);
}

// The hemispheric altitude nearest `altitudeFt` for a magnetic course: odd thousands + 500
// from 0 to 179 degrees, even thousands + 500 from 180 to 359 (a tie goes up).
int nearestVfrAltitude(int altitudeFt, int courseMagDeg) {
    const int base = courseMagDeg % 360 < 180 ? 1500 : 500;
    // Odd hemisphere (base 1500): 4400 ft gives (4400 - 1500 + 1000) / 2000 = 1, so 3500. 4500 ft
    // lies 1000 ft from both 3500 and 5500 and gives 2, so 5500. Anything under the base gives 0,
    // so the base itself.
    const int steps = std::max(0, (altitudeFt - base + 1000) / 2000);
    return base + 2000 * steps;
}

std::string oneDecimal(double value) { return realToText(value, 0, 1); }

void addDescentWarnings(std::vector<std::string>& warnings, const FlightPlan& computed, const FlightRoute& route,
                        bool altitudeGiven) {
    const std::size_t last = route.size() - 1;
    const int elevation = elevationOf(route, last);
    const std::string destination = route.ident(last);
    if (!computed.patternAltitude && computed.descentAltitudeFt < elevation)
        warnings.push_back("The descent altitude of " + feetText(computed.descentAltitudeFt) +
                           " is below the elevation of the destination " + destination + " (" +
                           feetText(elevation) + ").");
    // Without any cruise altitude the plan already carries the no-altitude warning, so the height
    // check is skipped.
    if (!altitudeGiven || computed.legs.empty()) return;
    // With the pattern, the target is the field plus 800 ft: a destination at 1,200 ft and a last
    // leg at 1,500 ft warn against 2,000 ft.
    const int target = computed.patternAltitude ? elevation + kPatternAboveFt : computed.descentAltitudeFt;
    const int lastAltitudeFt = computed.legs.back().altitudeFt;
    if (lastAltitudeFt >= target) return;
    warnings.push_back("The descent has no height to lose: " +
                       legName(route, computed.legs.size(), computed.legs.back().points) +
                       ", is flown at " + feetText(lastAltitudeFt) + ", below the " +
                       (computed.patternAltitude ? "pattern altitude" : "descent altitude") + " of " +
                       feetText(target) + ".");
}

void addFuelWarning(std::vector<std::string>& warnings, const FlightPlan& computed, const FlightRoute& route,
                    const AircraftRecord& aircraft, const SetupRecord& setup) {
    const double capacity = textToReal(aircraft.fuelCapacity.view());
    if (capacity <= 0.0) return;  // no capacity entered: nothing to compare with
    const double startup = textToReal(aircraft.startupFuel.view());
    const std::string unit = " " + fuelUnitName(setup.fuelUnit.get());
    // The startup and taxi fuel counts from the start. With capacity 40, startup 2 and legs
    // burning 15, 15 and 10, the running total is 17, 32 and 42, so leg 3 is named and the loop
    // stops at that first overrun.
    double burnt = startup;
    for (std::size_t n = 0; n < computed.legs.size(); ++n) {
        burnt += computed.legs[n].fuel;
        if (burnt <= capacity) continue;
        warnings.push_back("The fuel runs out on " + legName(route, n + 1, computed.legs[n].points) + ": " + oneDecimal(burnt) +
                           unit + " are burnt by its end with " + oneDecimal(startup) + unit +
                           " for startup and taxi, more than the capacity of " + oneDecimal(capacity) + unit + ".");
        return;
    }
}

}  // namespace

bool hasCruiseAltitude(const FlightPlan& plan) {
    return std::any_of(plan.legEntries.begin(), plan.legEntries.end(),
                       [](const LegEntry& entry) { return entry.altitudeFt != 0; });
}

std::vector<std::string> altitudeWarnings(const FlightPlan& plan, const FlightRoute& route) {
    // This single warning replaces the rest: with every leg at 0 ft, the per-leg checks would only
    // repeat it.
    if (!hasCruiseAltitude(plan))
        return {"No cruise altitude is given for leg 1 or any later leg: every leg would be flown at 0 ft."};
    std::vector<std::string> warnings;
    const std::vector<PlannedLeg> legs = plannedLegs(plan, route);
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const PlannedLeg& leg = legs[i];
        const std::string name = legName(route, i + 1, leg.points);
        // The higher end sets the clearance; on equal elevations the end point is named.
        const bool toHigher = elevationOf(route, leg.points.to) >= elevationOf(route, leg.points.from);
        const std::size_t higher = toHigher ? leg.points.to : leg.points.from;
        const int elevation = elevationOf(route, higher);
        // Example: a higher end at 5,000 ft and a leg at 5,500 ft give a warning that asks for
        // 6,000 ft.
        if (leg.altitudeFt < elevation + kTerrainClearanceFt)
            warnings.push_back("On " + name + ", the planned " + feetText(leg.altitudeFt) + " is less than " +
                               feetText(kTerrainClearanceFt) + " above " + route.ident(higher) + " (elevation " +
                               feetText(elevation) + "): plan at least " +
                               feetText(elevation + kTerrainClearanceFt) + ".");
        // The hemispheric check applies only under VFR rules and only 3,000 ft or more above the
        // higher end.
        if (!plan.vfrRules || leg.altitudeFt < elevation + kVfrRuleAboveFt) continue;
        const int courseMagDeg = roundClampedToInt16(magneticCourse(
            leg.courseTrueDeg, leg.variation1.magnitudeDeg, leg.variation2.magnitudeDeg, leg.variation1.east));
        const int nearest = nearestVfrAltitude(leg.altitudeFt, courseMagDeg);
        if (nearest == leg.altitudeFt) continue;
        warnings.push_back("On " + name + ", the planned " + feetText(leg.altitudeFt) +
                           " does not follow the VFR rule for its magnetic course of " + intToText(courseMagDeg) +
                           (courseMagDeg % 360 < 180 ? " (odd thousands + 500)" : " (even thousands + 500)") +
                           ": the nearest altitude that does is " + feetText(nearest) + ".");
    }
    return warnings;
}

std::vector<std::string> planWarnings(const FlightPlan& plan, const FlightRoute& route,
                                      const AircraftRecord& aircraft, const SetupRecord& setup) {
    FlightPlan computed = plan;
    prepareFlightPlan(computed, route);
    // The temperatures are copied back after the preparation, so the computation uses those stored
    // in `plan`, whatever prepareFlightPlan leaves in the copy.
    computed.forecastTemperatures = plan.forecastTemperatures;
    std::vector<std::string> warnings = altitudeWarnings(computed, route);
    computeFlightPlan(computed, route, aircraft, setup);
    // The descent and fuel warnings read the computed legs, so they come after computeFlightPlan.
    addDescentWarnings(warnings, computed, route, hasCruiseAltitude(plan));
    addFuelWarning(warnings, computed, route, aircraft, setup);
    return warnings;
}

std::string fuelUnitName(int fuelUnit) {
    // Only 2 and 3 have their own names; every other value, 0 included, reads as "gal".
    switch (fuelUnit) {
        case 2:
            return "imp gal";
        case 3:
            return "L";
        default:
            return "gal";
    }
}

}  // namespace korvelin
