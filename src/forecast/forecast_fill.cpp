/*
 * Applies a route forecast's per-leg winds to a flight plan and describes the outcome for the
 * user. fillForecastWinds writes the winds into the plan's leg entries and records, in a
 * ForecastFill, the legs with no station, the winds too fast to enter and the stations used.
 * forecastSummary and forecastWarnings then turn that record into text, together with the
 * bulletin's headers, the placed forecast's unknown identifiers and the names from legNames.
 */
#include "forecast/forecast_fill.h"

#include <algorithm>

#include "flight/leg_performance.h"

namespace korvelin {

ForecastFill fillForecastWinds(FlightPlan& plan, const RouteForecast& forecast, double knotsPerUnit,
                               const std::function<bool(int leg)>& wanted) {
    ForecastFill fill;
    // Stops at the shorter of the two lists; leg numbers are 1-based, so legs[i] is leg i + 1.
    for (std::size_t i = 0; i < forecast.legs.size() && i < plan.legEntries.size(); ++i) {
        const int leg = static_cast<int>(i + 1);
        // An empty wanted function selects every leg.
        if (wanted && !wanted(leg)) continue;
        if (!forecast.legs[i]) {
            fill.legsWithoutStation.push_back(leg);
            continue;
        }
        // Each station is listed once, in first-use order, even for a leg whose wind then turns
        // out too fast.
        for (const StationUsed& station : forecast.legs[i]->stations)
            if (std::find(fill.stationsUsed.begin(), fill.stationsUsed.end(), station.ident) == fill.stationsUsed.end())
                fill.stationsUsed.push_back(station.ident);
        const EnteredWind wind = enteredForecastWind(*forecast.legs[i], knotsPerUnit);
        // A wind over the entry limit leaves the leg's entered wind as it was and is reported
        // instead.
        if (wind.speed > kLargestEnteredWindSpeed) {
            fill.tooFast.push_back({leg, wind});
            continue;
        }
        plan.legEntries[i].wind = wind;
    }
    return fill;
}

std::vector<std::string> legNames(const FlightRoute& route) {
    std::vector<std::string> names;
    for (const RouteLeg& leg : route.legs())
        names.push_back(route.navaids[leg.from].ident + " to " + route.navaids[leg.to].ident);
    return names;
}

std::string forecastSummary(const Bulletin& bulletin, const ForecastFill& fill) {
    std::vector<std::string> periods;
    for (const BulletinHeader& header : bulletin.headers) {
        // Identical periods from several bulletins appear once, giving e.g. "Valid 301800Z for use
        // 1400-2100Z, stations SFO OAK".
        std::string period = header.valid.empty() ? "no valid time" : header.valid;
        if (!header.forUse.empty()) period += " for use " + header.forUse;
        if (std::find(periods.begin(), periods.end(), period) == periods.end()) periods.push_back(period);
    }
    std::string text = "Valid";
    for (std::size_t i = 0; i < periods.size(); ++i) text += (i ? ", " : " ") + periods[i];
    if (fill.stationsUsed.empty()) return text + ", no station used";
    text += ", stations";
    for (const std::string& ident : fill.stationsUsed) text += " " + ident;
    return text;
}

std::vector<std::string> forecastWarnings(const PlacedForecast& placed, const ForecastFill& fill,
                                          const std::vector<std::string>& names) {
    const auto legName = [&names](int leg) {
        const std::string number = "leg " + std::to_string(leg);
        const std::size_t i = static_cast<std::size_t>(leg - 1);
        // A leg with no name is shown by its number alone.
        return i < names.size() ? number + " (" + names[i] + ")" : number;
    };
    std::vector<std::string> lines;
    if (!placed.notFound.empty()) {
        std::string line = "Not in the navaid database, left out:";
        for (const std::string& ident : placed.notFound) line += " " + ident;
        lines.push_back(line);
    }
    for (int leg : fill.legsWithoutStation)
        lines.push_back("No forecast station within 300 NM of " + legName(leg) + "; its wind stays as entered.");
    for (const ForecastFill::TooFast& fast : fill.tooFast)
        lines.push_back("The forecast wind of " + legName(fast.leg) + ", " + std::to_string(fast.wind.fromDeg) + "/" +
                        std::to_string(fast.wind.speed) + ", is faster than the wind entry holds (" +
                        std::to_string(kLargestEnteredWindSpeed) + "); its wind stays as entered.");
    return lines;
}

}  // namespace korvelin
