#include "flight/plan_inputs.h"

#include <algorithm>

#include "storage/conversions.h"

namespace korvelin {

namespace {

std::int16_t editValue(const std::string& text, std::size_t width) {
    return textToInt(std::string_view(text).substr(0, width));
}

EnteredWind windOf(const std::string& from, const std::string& speed) {
    return {editValue(from, kWindFromChars), editValue(speed, kWindSpeedChars)};
}

}  // namespace

void storeAltitudeWindSelection(FlightPlan& plan, const AltitudeWindSelection& selection) {
    plan.vfrRules = selection.vfrRules;
    plan.patternAltitude = selection.patternAltitude;
    if (!selection.patternAltitude)
        plan.descentAltitudeFt = editValue(selection.descentAltitude, kDescentAltitudeChars);
    if (!selection.cruiseAltitude.empty())
        plan.enteredAltitudeFt[1] = editValue(selection.cruiseAltitude, kCruiseAltitudeChars);
    plan.departureSurfaceWind = windOf(selection.departureWindFrom, selection.departureWindSpeed);
    plan.destinationSurfaceWind = windOf(selection.destinationWindFrom, selection.destinationWindSpeed);
}

void setReportSpeedUnit(FlightPlan& plan, const AircraftRecord& aircraft) {
    plan.reportKnots = aircraft.speedUnit == kSpeedUnitKnots;
}

void storeLegAltitudes(FlightPlan& plan, int legCount, const std::vector<std::string>& rows) {
    const std::size_t last = static_cast<std::size_t>(std::max(legCount, 0));
    for (std::size_t i = 2; i <= last && i < plan.enteredAltitudeFt.size(); ++i) {
        const std::size_t row = i - 1;
        plan.enteredAltitudeFt[i] = row < rows.size() ? editValue(rows[row], kLegAltitudeChars) : 0;
    }
}

void storeLegWinds(FlightPlan& plan, int legCount, const std::vector<WindRow>& rows) {
    const std::size_t last = static_cast<std::size_t>(std::max(legCount + 1, 0));
    for (std::size_t i = 1; i <= last && i < plan.enteredWind.size(); ++i) {
        const std::size_t row = i - 1;
        plan.enteredWind[i] = row < rows.size() ? windOf(rows[row].from, rows[row].speed) : EnteredWind{};
    }
}

}  // namespace korvelin
