#pragma once
// The 263-byte route record: one navaid of a route file, in the order flown.

#include <cstdint>

#include "storage/str_field.h"

namespace korvelin {

#pragma pack(push, 1)
struct RouteRecord {
    Str<255> Key;            // the navaid's NavaidKey
    std::uint8_t Waypoint;   // 1 flown, 0 candidate only
    Int16le SearchCourse;    // whole degrees true, from the origin of the record's leg
    Int16le SearchDistance;  // whole NM, from the origin of the record's leg
    Str<1> NavType;          // the navaid's TypeCode
};
#pragma pack(pop)
static_assert(sizeof(RouteRecord) == 263);

// A route holds at most this many records (the search and the map keep tables of it).
constexpr std::size_t kMaxRouteRecords = 120;

// The first three characters of a key: the navaid's label on the map and in names.
inline std::string routePointLabel(const RouteRecord& record) {
    return std::string(record.Key.view().substr(0, 3));
}

}  // namespace korvelin
