#pragma once
// What the pilot is told before a plan that cannot be flown as entered: no cruise
// altitude, a leg too close to the ground, a descent that ends below the field or has
// nothing to lose, a leg off the VFR hemispheric altitudes, a route longer than the fuel.
// Planning never refuses on these (the numbers stay as computed); the windows list them in
// one message box, korvelin-cli on standard error, the navigation log in a box under its
// head. Each warning is one sentence naming the leg ("leg 3, TCC to ACH") and the numbers.

#include <string>
#include <vector>

#include "flight/flight_plan.h"
#include "flight/flight_route.h"
#include "storage/aircraft_record.h"
#include "storage/setup_record.h"

namespace korvelin {

// True when a cruise altitude is entered for leg 1 or for any later leg; without one the
// plan flies every leg at 0 ft.
bool hasCruiseAltitude(const FlightPlan& plan);

// The warnings of the planned altitudes alone, for `plan` as prepareFlightPlan left it
// with the entries stored: no cruise altitude at all (then nothing else of the
// altitudes), a leg planned less than 1,000 ft above the higher of its ends, and with VFR
// rules a leg 3,000 ft or more above its ends off the hemispheric altitudes of its
// magnetic course (0-179: odd thousands + 500; 180-359: even thousands + 500).
std::vector<std::string> altitudeWarnings(const FlightPlan& plan, const FlightRoute& route);

// Every warning of the plan with the entries stored in `plan`: the altitude warnings, a
// descent target below the destination or above the last leg's altitude, and the first
// leg by whose end the fuel burnt with the startup and taxi fuel passes the aircraft's
// capacity (when one is entered). The plan is prepared and computed on a copy, so this
// may be called before the computation or after it; `plan` is not changed.
std::vector<std::string> planWarnings(const FlightPlan& plan, const FlightRoute& route,
                                      const AircraftRecord& aircraft, const SetupRecord& setup);

// The fuel unit's name of the setup's fuel unit: "gal", "imp gal" or "L".
std::string fuelUnitName(int fuelUnit);

}  // namespace korvelin
