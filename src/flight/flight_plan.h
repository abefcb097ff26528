#pragma once
// The flight plan state and the two steps that fill it: the preparation when the map's
// Continue runs, and the computation when the altitude and wind entry is confirmed.
// One FlightPlan lives as long as the program; the entries and the plan-wide values keep
// their value until they are next written, across computations of the same route; a new
// working route starts with none (clearRouteEntries). The altitude and wind dialogs store
// their inputs into it (plan_inputs.h).
//
// The entries are a list of legs, leg 1 first: leg n (from 1) joins the n-th and the
// (n+1)-th flagged route points. The computed legs are a vector, leg 1 first, each naming
// the route records it joins. Fields held as 6-byte reals in the stored model are rounded
// to that precision when they are written; Integer fields are 16-bit.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "flight/flight_route.h"
#include "flight/geometry.h"
#include "flight/leg_performance.h"
#include "storage/aircraft_record.h"
#include "storage/setup_record.h"

namespace korvelin {

struct EnteredWind {
    std::int16_t fromDeg = 0;  // direction the wind blows from
    std::int16_t speed = 0;
    bool operator==(const EnteredWind&) const = default;
};

// What the user entered for one leg.
struct LegEntry {
    std::int16_t altitudeFt = 0;  // 0 = none entered
    EnteredWind wind;
    bool operator==(const LegEntry&) const = default;
};

// The entries of legs 1..kMaxFlightLegs, leg 1 at [0].
using LegEntries = std::array<LegEntry, kMaxFlightLegs>;

// The forecast temperature (degrees C) of leg `leg` (from 1) at an altitude in feet, or
// nothing where the forecast gives none.
using LegTemperatures = std::function<std::optional<double>(int leg, double altitudeFt)>;

// One leg as the last computation left it.
struct ComputedLeg {
    RouteLeg points;                 // the route records the leg starts and ends at
    std::uint16_t distanceNm = 0;    // whole NM
    std::int16_t courseTrueDeg = 0;  // whole degrees
    std::int16_t courseMagDeg = 0;
    // The planned altitude: entered, filled forward and raised by the VFR rule, before a
    // climb that goes on past its leg replaced it.
    std::int16_t plannedAltitudeFt = 0;
    // The altitude flown: the planned one, or the altitude reached where the climb goes
    // on past the leg's end.
    std::int16_t altitudeFt = 0;
    double windTowardDeg = 0.0;  // the mean wind flown, the direction it blows toward
    // The wind the leg line prints: the leg's entered wind (as the computation used it)
    // where its two winds are equal, else the mean wind it flew, as a from-direction.
    EnteredWind windShown;
    std::int16_t headingMagDeg = 0;
    // The indicated and true airspeeds of the leg's last wind triangle (the cruise
    // airspeed, or the climb's when the climb does not end within the leg), in the
    // aircraft's unit.
    std::int16_t indicatedAirspeed = 0;
    std::int16_t trueAirspeed = 0;
    std::int16_t timeEnRouteMin = 0;
    std::int16_t meanGroundSpeed = 0;  // in the aircraft's unit
    double fuel = 0.0;
    // The climb that starts the leg (whole NM, 0 for none; the leg's distance or more when
    // the climb goes on past the leg's end).
    std::int16_t climbDistanceNm = 0;
};

struct FlightPlan {
    // Inputs of the altitude and wind entry.
    LegEntries legEntries{};
    bool vfrRules = false;
    bool patternAltitude = false;
    std::int16_t descentAltitudeFt = 0;  // MSL
    EnteredWind departureSurfaceWind;    // recorded; no computation reads it
    EnteredWind destinationSurfaceWind;
    // The temperatures of the forecast taken for this plan, flown in the true airspeeds;
    // empty (the standard atmosphere) until a forecast is taken, cleared by the preparation.
    LegTemperatures forecastTemperatures;
    // Where the winds taken from that forecast come from, as the navigation log's head
    // names them ("forecast, Valid ... stations ..."); empty with it.
    std::string forecastSource;

    // Speed words of the report: knots when the aircraft last read flies in knots.
    bool reportKnots = false;

    // The first leg's magnetic course, as the preparation sets it (the VFR rule's
    // hemisphere).
    std::int16_t firstCourseMagDeg = 0;

    // The legs of the last computation, leg 1 first: one per leg of its route. The
    // preparation and the opening of the altitude and wind entry clear them.
    std::vector<ComputedLeg> legs;

    std::int32_t totalDistanceNm = 0;
    double totalFuel = 0.0;

    // For the report: Ident + "  " + Name + ", " + State (the place cut to 30 characters).
    std::string departureLine, destinationLine;

    // Descent advisory.
    std::int16_t descentTimeMin = 0;
    std::string descentDistanceText;  // in the distance unit, one decimal, e.g. "13.8"
    std::string distanceUnitSuffix;   // " NM", " SM" or " KL"

    // What the flight plan menu's OK last wrote and where, for the main window's status
    // bar: "Written in DIR: ABC2XYZ1.TXT (report), ...".
    std::string filesWritten;
};

// The working route was replaced (New Route, Previous Route, a route loaded or imported):
// the entered altitudes and winds, the descent altitude and both surface winds are
// cleared, so nothing typed for the previous route is flown on the new one. Planning the
// same route again does not call it and keeps them.
void clearRouteEntries(FlightPlan& plan);

// The preparation: computed legs and totals cleared, the departure and destination texts
// and the first leg's magnetic course.
void prepareFlightPlan(FlightPlan& plan, const FlightRoute& route);

// Clears the computed legs, as the altitude and wind entry does when it opens; returns
// the leg count it works with (flagged records less one).
int beginAltitudeWindEntry(FlightPlan& plan, const FlightRoute& route);

// One leg as the computation will fly it, from the entries stored so far: its ends, its
// true course, the two variations its magnetic course uses (the navaids at the leg's end
// and at the next flown point; the first's letter gives east or west), and its planned
// altitude (entered, a leg without one at the altitude of the leg before, then the VFR
// rule; not an altitude reached mid-climb).
struct PlannedLeg {
    RouteLeg points;  // the route records it starts and ends at
    Position from, to;
    double courseTrueDeg = 0.0;  // to a tenth
    MagneticVariation variation1, variation2;
    int altitudeFt = 0;
};
// Legs 1, 2, ... of the route, with the plan's entries and first-leg course as they are now.
std::vector<PlannedLeg> plannedLegs(const FlightPlan& plan, const FlightRoute& route);

// The computation: every leg with its altitude (entered, filled forward, VFR rule),
// winds and performance, the totals and the descent advisory. It starts at the departure's
// elevation with the initial climb to come, so confirming again computes the same. Every
// leg flies its entered wind; the leg ending at the destination meets the destination
// surface wind too (the mean of the two). The entered winds and altitudes stay as the user
// typed them. `setup` is the setup record as read for this computation (its distance unit
// is used).
void computeFlightPlan(FlightPlan& plan, const FlightRoute& route, const AircraftRecord& aircraft,
                       const SetupRecord& setup);

// The planned altitude of every leg of `route` (leg 1 first) from the entered altitudes,
// the VFR rule and the first leg's magnetic course of `plan` (after prepareFlightPlan),
// without a computation: what computeFlightPlan would plan.
std::vector<int> plannedLegAltitudes(const FlightPlan& plan, const FlightRoute& route);

// The planned altitudes of the legs of the last computation, leg 1 first.
std::vector<int> plannedLegAltitudes(const FlightPlan& plan);

}  // namespace korvelin
