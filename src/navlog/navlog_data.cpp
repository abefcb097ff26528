/*
 * Turns one computed flight plan into the navigation log's data. makeNavlog fills the head from
 * the route's first and last navaids and the aircraft and setup records, derives the cruise range
 * and the fuel plan, then walks the legs in order, adding one row per leg after a departure row
 * and carrying running distance, time and fuel so each row shows what remains. The helpers format
 * dates, frequencies, signed angles and airport blocks.
 */
#include "navlog/navlog_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "flight/geometry.h"
#include "flight/leg_performance.h"
#include "flight/plan_warnings.h"
#include "storage/conversions.h"
#include "storage/frequency_slots.h"
#include "storage/navaid_conversion.h"

namespace korvelin {

namespace {

// An angle as the nearest of -179..180.
int signedAngle(int deg) {
    // C++ remainder keeps the sign, so both checks are needed to fold either side: 350 gives -10,
    // -190 gives 170 and -180 gives 180.
    deg %= 360;
    if (deg > 180) deg -= 360;
    if (deg <= -180) deg += 360;
    return deg;
}

// Every filled frequency slot as the navlog lists it, in slot order: "ATIS 118.3".
std::vector<std::string> frequencyLines(const Navaid& navaid) {
    std::vector<std::string> lines;
    // Slots come out kind by kind in table order and, within a kind, from first slot to last;
    // empty slots are skipped.
    for (const FrequencySlots& kind : frequencySlotTable())
        for (int slot = kind.firstSlot; slot <= kind.lastSlot; ++slot)
            if (const std::string& value = navaid.frequency(slot); !value.empty())
                lines.push_back(std::string(kind.label) + " " + value);
    return lines;
}

NavlogAirport airportOf(const Navaid& navaid, std::string role) {
    NavlogAirport airport;
    airport.role = std::move(role);
    airport.ident = navaid.ident;
    // The comma is added even when the state is empty.
    airport.name = navaid.name + ", " + navaid.state;
    airport.elevation = navaid.elevation;
    for (const std::string& runway : navaid.runways)
        if (!runway.empty()) airport.runways.push_back(runway);
    airport.frequencies = frequencyLines(navaid);
    return airport;
}

std::string checkpointFrequency(const Navaid& navaid) {
    const std::string& vor = navaid.frequency(freq::kVor);
    // The VOR's frequency wins; the NDB's is used only when that is empty, and both empty give
    // empty text.
    return vor.empty() ? navaid.frequency(freq::kNdb) : vor;
}

std::string oneDecimal(double value) { return realToText(value, 0, 1); }

}  // namespace

std::string navlogDate(std::chrono::year_month_day date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::string navlogToday() {
    // Flooring system_clock to whole days gives the UTC calendar day.
    return navlogDate(std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())});
}

Navlog makeNavlog(const FlightPlan& plan, const FlightRoute& route, const AircraftRecord& aircraft,
                  const SetupRecord& setup, const NavlogOptions& options) {
    const std::vector<ComputedLeg>& legs = plan.legs;
    const DistanceUnit distanceUnit = distanceUnitOf(setup);
    const auto inUnit = [&](double nm) { return distanceInUnit(nm, distanceUnit).value; };

    Navlog log;
    // front() and back() need a route with at least one navaid.
    log.title = route.navaids.front().ident + " to " + route.navaids.back().ident;
    log.date = options.date;
    log.pilot = setup.pilotName.text();
    log.aircraft = aircraft.nNumber.text() + "  " + aircraft.type.text();
    log.speedUnit = aircraft.speedUnit == kSpeedUnitMph ? "MPH" : "KTS";
    const std::string suffix = distanceInUnit(0, distanceUnit).suffix.value_or(plan.distanceUnitSuffix);
    // Leading blanks of the suffix are dropped, so " SM" becomes "SM"; an empty suffix falls back
    // to "NM".
    log.distanceUnit = suffix.empty() ? "NM" : suffix.substr(suffix.find_first_not_of(' '));
    log.fuelUnit = fuelUnitName(setup.fuelUnit.get());
    log.departure = airportOf(route.navaids.front(), "DEP");
    log.destination = airportOf(route.navaids.back(), "DEST");
    log.warnings = planWarnings(plan, route, aircraft, setup);
    // The winds' source: the one given, else the forecast the plan's winds were filled from.
    const std::string& source = options.windsSource.empty() ? plan.forecastSource : options.windsSource;
    log.winds = source.empty() ? "as entered (magnetic directions)" : source;

    // The cruise: the altitudes of the legs whose climb ends within them or that start level.
    int lowest = 0, highest = 0;
    for (const ComputedLeg& leg : legs) {
        // A leg that climbs its whole length has no cruise altitude and is skipped. lowest of 0
        // means none yet, so legs at 5500 and 7500 give "5500-7500 ft", and no counted leg leaves
        // both at 0, giving "0 ft".
        if (leg.climbDistanceNm >= leg.distanceNm && leg.climbDistanceNm > 0) continue;
        const int altitudeFt = leg.altitudeFt;
        lowest = lowest == 0 ? altitudeFt : std::min(lowest, altitudeFt);
        highest = std::max(highest, altitudeFt);
    }
    log.cruise = lowest == highest ? intToText(highest) + " ft" : intToText(lowest) + "-" + intToText(highest) + " ft";

    // Fuel plan: the aircraft record's figures and the plan's trip fuel.
    FuelPlan& fuel = log.fuel;
    fuel.startup = textToReal(aircraft.startupFuel.view());
    fuel.capacity = textToReal(aircraft.fuelCapacity.view());
    fuel.trip = plan.totalFuel;
    fuel.reserveMin = options.reserveMin;
    // Reserve is cruise burn for reserveMin minutes: 8 per hour for 30 minutes gives 4.
    fuel.reserve = aircraftPerformance(aircraft).cruiseFuelPerHour * options.reserveMin / 60.0;
    fuel.required = fuel.startup + fuel.trip + fuel.reserve;
    // The table's fuel counts down from this: capacity 40 less startup 1.5 gives 38.5 at takeoff.
    fuel.atTakeoff = fuel.capacity - fuel.startup;

    // Rows: the departure, then one per leg ending at its checkpoint.
    int totalNm = 0, totalMin = 0;
    for (const ComputedLeg& leg : legs) totalNm += leg.distanceNm;
    NavlogRow start;
    start.ident = log.departure.ident;
    start.name = route.navaids.front().name;
    start.frequency = checkpointFrequency(route.navaids.front());
    // The departure row has no leg; it shows the whole route still to fly and the fuel at takeoff.
    start.remaining = inUnit(totalNm);
    start.fuelRemaining = fuel.atTakeoff;
    log.rows.push_back(start);

    int flownNm = 0;
    double burnt = 0.0;
    for (std::size_t n = 0; n < legs.size(); ++n) {
        const ComputedLeg& leg = legs[n];
        // points.to must index route.navaids; each row describes the checkpoint its leg ends at.
        const Navaid& point = route.navaids[leg.points.to];
        NavlogRow row;
        row.ident = point.ident;
        row.name = point.name;
        row.frequency = checkpointFrequency(point);
        row.leg = leg;
        row.windFlown = leg.windShown;
        // The callable is used only when set, with legs numbered from 1; a forecast that gives no
        // value leaves temperatureC empty.
        if (plan.forecastTemperatures)
            if (const std::optional<double> t = plan.forecastTemperatures(static_cast<int>(n + 1), leg.altitudeFt))
                row.temperatureC = static_cast<int>(std::lround(*t));
        // True course 95 and magnetic course 80 give 15, which the pages print as east.
        row.variationDeg = signedAngle(leg.courseTrueDeg - leg.courseMagDeg);
        row.correctionDeg = signedAngle(leg.headingMagDeg - leg.courseMagDeg);
        flownNm += leg.distanceNm;
        totalMin += leg.timeEnRouteMin;
        burnt += leg.fuel;
        row.distance = inUnit(leg.distanceNm);
        row.remaining = inUnit(totalNm - flownNm);
        row.cumulativeMin = totalMin;
        row.fuelRemaining = fuel.atTakeoff - burnt;
        // Read before this row is pushed, so it names the previous checkpoint.
        const std::string from = log.rows.back().ident;
        // A climb shorter than the leg gets a top-of-climb mark, one as long or longer a whole-leg
        // climb mark, and no climb neither.
        if (leg.climbDistanceNm > 0 && leg.climbDistanceNm < leg.distanceNm)
            row.marks.push_back("Top of climb " + oneDecimal(inUnit(leg.climbDistanceNm)) + " " + log.distanceUnit +
                                " after " + from + ", " + intToText(leg.altitudeFt) + " ft");
        else if (leg.climbDistanceNm >= leg.distanceNm && leg.climbDistanceNm > 0)
            row.marks.push_back("Climbing the whole leg: " + intToText(leg.altitudeFt) + " ft reached at " + row.ident);
        // The descent mark goes on the last row only.
        if (n + 1 == legs.size() && plan.descentTimeMin > 0)
            row.marks.push_back("Start of descent " + plan.descentDistanceText + " " + log.distanceUnit + " before " +
                                row.ident + " (" + intToText(plan.descentTimeMin) + " min from " +
                                intToText(leg.altitudeFt) + " ft)");
        if (leg.meanGroundSpeed <= 0)
            fuel.warnings.push_back("Leg " + intToText(static_cast<long>(n + 1)) + " (" + from + " to " + row.ident +
                                    "): the ground speed is at or below zero; its time and fuel are not computed.");
        log.rows.push_back(row);
    }
    log.totalDistance = inUnit(totalNm);
    log.totalMin = totalMin;
    log.tripFuel = plan.totalFuel;
    // Inserted at the front so the capacity warning precedes any leg warnings.
    if (fuel.required > fuel.capacity)
        fuel.warnings.insert(fuel.warnings.begin(),
                             "The fuel required, " + oneDecimal(fuel.required) + " " + log.fuelUnit +
                                 ", exceeds the fuel capacity of " + oneDecimal(fuel.capacity) + " " + log.fuelUnit + ".");
    return log;
}

}  // namespace korvelin
