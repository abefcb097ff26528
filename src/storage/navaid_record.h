#pragma once
// The 517-byte navaid record (every field a counted string, as typed) and the three
// ways the program names a navaid: NavaidKey, NavaidLine and UpdateKey.

#include <string>
#include <string_view>

#include "storage/navaid.h"
#include "storage/str_field.h"

namespace korvelin {

#pragma pack(push, 1)
struct NavaidRecord {
    Str<3> Ident;
    Str<20> Name;
    Str<1> TypeCode;  // 'V' VOR, 'N' NDB, 'A' airport, '*' VOR or NDB with an airport
    Str<2> State;
    Str<10> TypeText;  // written with every record, never read
    Str<3> LatDeg;
    Str<2> LatMin;
    Str<3> LonDeg;
    Str<2> LonMin;
    Str<3> MagVar;  // whole degrees followed by 'E' (east) or any other letter (west)
    Str<5> Elevation;
    Str<20> Runway[6];  // Runway[k - 1] is runway slot k
    Str<6> Freq[14];    // Freq[k - 1] is frequency slot k (table in frequency_slots)
    Str<20> Ils[6];     // Ils[k - 1] is ILS slot k
    Str<30> Scenery;
    Str<70> Comments;
};
#pragma pack(pop)
static_assert(sizeof(NavaidRecord) == 517);

// "VOR/NDB and Airport", "VOR Only", "Airport Only", "NDB Only"; empty for other codes.
std::string typeDescription(std::string_view typeCode);

// Sets TypeCode and TypeText (the description cut to 10 characters) together.
void setTypeCode(NavaidRecord& record, std::string_view typeCode);

// Ident + Name + State with every blank removed; compared case-sensitively.
std::string navaidKey(const NavaidRecord& record);

// Ident + State + TypeCode, letters a-z in capitals, blanks kept.
std::string updateKey(const NavaidRecord& record);

// The identifier as a list's three-character column shows it: a shorter one padded with
// blanks ("FD" gives "FD ").
std::string listIdent(const NavaidRecord& record);

// The one-line list text of a navaid, e.g. "ABC  SPRING VALLEY, NV  VOR Only"; a short
// identifier is padded ("FD   BRANTFORD, ON  NDB Only").
std::string navaidLine(const NavaidRecord& record);

}  // namespace korvelin
