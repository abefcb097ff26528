#pragma once
// The 346-byte aircraft record of "Aircraft.dat". Every figure is the text the user
// typed; the computing parts convert it when they use it.

#include <cstdint>

#include "storage/str_field.h"

namespace korvelin {

#pragma pack(push, 1)
struct AircraftRecord {
    Str<10> nNumber;
    Str<20> type;
    Str<4> takeoffRate;  // feet per minute
    Str<4> climbRate;    // feet per minute
    Str<3> ias[51];      // ias[0] takeoff IAS; ias[k] cruise IAS at k thousand feet
    Str<3> descentIas;
    Str<3> startupFuel;
    Str<3> takeoffFuel;  // per hour
    Str<3> cruiseFuel;   // per hour
    Str<4> fuelCapacity;
    Str<5> forwardLimit;
    Str<5> aftLimit;
    Str<6> takeoffWeight;
    Str<6> emptyWeight;
    Str<7> moment;
    Str<5> row[4];  // row[i - 1] is "Row i:"
    Str<5> forwardCompartment;
    Str<5> aftCompartment;
    Str<5> fuelArm;
    std::uint8_t speedUnit;  // 1 knots, 0 miles per hour
    Int16le armUnit;         // 1 inches, 2 millimetres
};
#pragma pack(pop)
static_assert(sizeof(AircraftRecord) == 346);

constexpr std::uint8_t kSpeedUnitKnots = 1;
constexpr std::uint8_t kSpeedUnitMph = 0;

}  // namespace korvelin
