#pragma once
// The navigation log's contents: the plan's computed legs as table rows, the fuel plan and
// the head, all read from one computed flight plan (nothing here computes a leg again).

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "flight/flight_plan.h"
#include "flight/flight_route.h"
#include "storage/aircraft_record.h"
#include "storage/setup_record.h"

namespace korvelin {

// What the pilot chose for the log.
struct NavlogOptions {
    std::string date;        // as printed, e.g. "2026-12-16"
    int reserveMin = 30;     // reserve at cruise burn
    // Where the winds come from, e.g. the forecast's "Valid 301800Z for use 1400-2100Z,
    // stations OAK SAC FAT"; empty for the plan's own (its forecastSource, or winds typed in).
    std::string windsSource = {};
};

struct NavlogRow {
    // The checkpoint at the leg's end (the departure for the first row).
    std::string ident, name, frequency;  // frequency: the VOR's (MHz) or the NDB's (kHz)
    std::optional<ComputedLeg> leg;      // as the plan computed it; nothing on the departure's row
    // The wind the leg flew, as the report's leg line prints it (magnetic, the aircraft's
    // unit): its entered wind, or on the leg meeting the destination's surface wind the
    // mean of both. The leg's heading and ground speed were computed with it.
    EnteredWind windFlown;
    // The forecast's temperature (whole degrees C) at the leg's altitude; nothing without
    // a forecast or where it gives none.
    std::optional<int> temperatureC;
    int variationDeg = 0;                // true course less magnetic course: east positive
    int correctionDeg = 0;               // heading less course: right positive
    double distance = 0.0, remaining = 0.0;  // in the setup's distance unit
    int cumulativeMin = 0;
    double fuelRemaining = 0.0;
    std::vector<std::string> marks;  // top of climb, start of descent
};

struct NavlogAirport {
    std::string role;  // "DEP" or "DEST"
    std::string ident, name, elevation;
    std::vector<std::string> runways;      // as the record holds them
    std::vector<std::string> frequencies;  // "ATIS 118.85", ...
};

struct FuelPlan {
    double startup = 0.0, trip = 0.0, reserve = 0.0, required = 0.0, capacity = 0.0;
    double atTakeoff = 0.0;  // full tanks less the startup and taxi fuel
    int reserveMin = 30;
    std::vector<std::string> warnings;
};

struct Navlog {
    std::string title;  // "SFO to LAS"
    std::string date, pilot, aircraft, speedUnit, distanceUnit, fuelUnit;
    NavlogAirport departure, destination;
    std::string cruise;  // "9500 ft" or "5500-7500 ft"
    double totalDistance = 0.0;
    int totalMin = 0;
    double tripFuel = 0.0;
    std::string winds;  // the winds' source
    std::vector<NavlogRow> rows;
    FuelPlan fuel;
    // What the plan's warnings say (planWarnings): a plan that cannot be flown as entered.
    std::vector<std::string> warnings;
};

// A date as the log prints it: "2026-12-16".
std::string navlogDate(std::chrono::year_month_day date);
// Today's date (UTC).
std::string navlogToday();

// The log of `plan` as computed for `route`: a row for each computed leg. `setup` gives
// the pilot and the units.
Navlog makeNavlog(const FlightPlan& plan, const FlightRoute& route, const AircraftRecord& aircraft,
                  const SetupRecord& setup, const NavlogOptions& options);

}  // namespace korvelin
