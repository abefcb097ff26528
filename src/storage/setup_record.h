#pragma once
// The 77-byte setup record, the one record of "setup.dat".

#include <cstdint>

#include "storage/str_field.h"

namespace korvelin {

#pragma pack(push, 1)
struct SetupRecord {
    Str<50> savedDirectory;  // home directory at the moment of saving, cut to 50
    Str<20> pilotName;
    Int16le distanceUnit;  // a DistanceUnit: 1 NM, 2 SM, 3 KM
    Int16le fuelUnit;      // 1 US gallons, 2 imperial gallons, 3 litres
    std::uint8_t sceneryFlag;
};
#pragma pack(pop)
static_assert(sizeof(SetupRecord) == 77);

// The values of the setup's distance unit field. The field keeps whatever was stored; a
// value that names no unit converts nothing.
enum class DistanceUnit : std::int16_t { NauticalMiles = 1, StatuteMiles = 2, Kilometres = 3 };

constexpr std::int16_t storedValue(DistanceUnit unit) { return static_cast<std::int16_t>(unit); }

inline DistanceUnit distanceUnitOf(const SetupRecord& setup) {
    return static_cast<DistanceUnit>(setup.distanceUnit.get());
}

}  // namespace korvelin
