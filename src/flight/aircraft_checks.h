#pragma once
// Whether an aircraft record can be planned with: the checks the aircraft list, the
// aircraft form and the flight plan make before they use its figures.

#include <optional>

#include "storage/aircraft_record.h"
#include "storage/user_message.h"

namespace korvelin {

// The aircraft is fit for planning when its cruise IAS at 1,000 ft is neither empty nor
// exactly "0"; otherwise the message to show.
std::optional<UserMessage> cruiseAirspeedCheck(const AircraftRecord& record);

// The figures a flight plan divides by: the cruise airspeed check first, then the
// takeoff and climb rates and the takeoff and cruise (1,000 ft) airspeeds must be
// positive numbers; otherwise the message naming the first field that is not.
std::optional<UserMessage> planningFiguresCheck(const AircraftRecord& record);

}  // namespace korvelin
