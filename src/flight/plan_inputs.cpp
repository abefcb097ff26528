/*
 * Turns the texts left in the altitude and wind dialogs into the FlightPlan's fields. Each text is
 * cut to its control's width and read by textToInt into a 16-bit value, and altitudeAboveLimit
 * judges the same cut text before it is stored. The selection sets the rules, the pattern choice,
 * the descent altitude, leg 1's cruise altitude and both surface winds. The per-leg functions fill
 * legEntries from index 1 for altitudes and from index 0 for winds, stopping at the leg count, the
 * plan's entries or the rows given, whichever ends first.
 */
#include "flight/plan_inputs.h"

#include <algorithm>

#include "storage/conversions.h"

namespace korvelin {

namespace {

// Characters past `width` are dropped, so "123456" read at width 5 stores 12345; a shorter text is
// read whole.
std::int16_t editValue(const std::string& text, std::size_t width) {
    return textToInt(std::string_view(text).substr(0, width));
}

EnteredWind windOf(const std::string& from, const std::string& speed) {
    return {editValue(from, kWindFromChars), editValue(speed, kWindSpeedChars)};
}

}  // namespace

std::optional<std::string> altitudeAboveLimit(std::string_view text, std::size_t width) {
    text = text.substr(0, width);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    long feet = 0;
    // Capping at ten times the limit keeps the sum from overflowing on a long run of digits while
    // leaving it above the limit: "40000" gives 40000 and is refused.
    for (const char digit : text) feet = std::min(feet * 10 + (digit - '0'), 10L * kMaxAltitudeFt);
    if (feet <= kMaxAltitudeFt) return std::nullopt;
    return "The altitude " + std::string(text) + " ft is above " + std::to_string(kMaxAltitudeFt) +
           " ft, the highest a flight plan holds.";
}

void storeAltitudeWindSelection(FlightPlan& plan, const AltitudeWindSelection& selection) {
    plan.vfrRules = selection.vfrRules;
    plan.patternAltitude = selection.patternAltitude;
    if (!selection.patternAltitude)
        plan.descentAltitudeFt = editValue(selection.descentAltitude, kDescentAltitudeChars);
    if (!selection.cruiseAltitude.empty())
        plan.legEntries[0].altitudeFt = editValue(selection.cruiseAltitude, kCruiseAltitudeChars);
    plan.departureSurfaceWind = windOf(selection.departureWindFrom, selection.departureWindSpeed);
    plan.destinationSurfaceWind = windOf(selection.destinationWindFrom, selection.destinationWindSpeed);
}

void setReportSpeedUnit(FlightPlan& plan, const AircraftRecord& aircraft) {
    plan.reportKnots = aircraft.speedUnit == kSpeedUnitKnots;
}

void storeLegAltitudes(FlightPlan& plan, int legCount, const std::vector<std::string>& rows) {
    const std::size_t legs = static_cast<std::size_t>(std::max(legCount, 0));
    // Index 0 is skipped because leg 1's altitude comes from the selection; legCount 3 stores rows
    // 1 and 2 into legs 2 and 3.
    for (std::size_t i = 1; i < legs && i < plan.legEntries.size() && i < rows.size(); ++i)
        plan.legEntries[i].altitudeFt = editValue(rows[i], kLegAltitudeChars);
}

void storeLegWinds(FlightPlan& plan, int legCount, const std::vector<WindRow>& rows) {
    // legCount + 1 rows are stored: legCount 3 fills entries 0 to 3 when both vectors are that
    // long.
    const std::size_t legs = static_cast<std::size_t>(std::max(legCount + 1, 0));
    for (std::size_t i = 0; i < legs && i < plan.legEntries.size() && i < rows.size(); ++i)
        plan.legEntries[i].wind = windOf(rows[i].from, rows[i].speed);
}

}  // namespace korvelin
