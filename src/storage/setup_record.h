#pragma once
// The 77-byte setup record, the one record of "setup.dat".

#include <cstdint>

#include "storage/str_field.h"

namespace korvelin {

#pragma pack(push, 1)
struct SetupRecord {
    Str<50> savedDirectory;  // home directory at the moment of saving, cut to 50
    Str<20> pilotName;
    Int16le distanceUnit;  // 1 NM, 2 SM, 3 KM
    Int16le fuelUnit;      // 1 US gallons, 2 imperial gallons, 3 litres
    std::uint8_t sceneryFlag;
};
#pragma pack(pop)
static_assert(sizeof(SetupRecord) == 77);

}  // namespace korvelin
