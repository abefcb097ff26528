// Field offsets of the four record layouts, checked against hand-placed bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "storage/aircraft_record.h"
#include "storage/navaid_record.h"
#include "storage/route_record.h"
#include "storage/setup_record.h"

namespace korvelin {
namespace {

// Puts a counted string at `offset` of a zeroed buffer.
void put(std::vector<unsigned char>& bytes, std::size_t offset, const std::string& text) {
    // The first byte holds the length and the characters follow it, so a field of n bytes carries
    // at most n − 1 characters.
    bytes[offset] = static_cast<unsigned char>(text.size());
    std::memcpy(&bytes[offset + 1], text.data(), text.size());
}

template <typename R>
R fromBytes(const std::vector<unsigned char>& bytes) {
    R record;
    static_assert(std::is_trivially_copyable_v<R>);
    // memcpy copies sizeof(R) bytes from the start of the buffer, so each test sizes its buffer to
    // the record length it expects: 517, 346, 77 and 263 bytes.
    std::memcpy(&record, bytes.data(), sizeof record);
    return record;
}

// Fields are counted strings packed end to end. Ident takes bytes 0–3 and Name takes 4–24. Six
// 21-byte runways run from 65 to 190, and 7-byte frequencies fill 191–288. Six 21-byte ILS entries
// fill 289–414 and Scenery fills 415–445. Then 70 comment characters plus their length byte end
// exactly at byte 517.
TEST(RecordLayout, Navaid) {
    std::vector<unsigned char> b(517, 0);
    put(b, 0, "ABC");
    put(b, 4, "SPRING VALLEY");
    put(b, 25, "*");
    put(b, 27, "NV");
    put(b, 30, "VOR/NDB an");
    put(b, 41, "40");
    put(b, 45, "30");
    put(b, 48, "97 ");
    put(b, 52, "5");
    put(b, 55, "12E");
    put(b, 59, "4500");
    put(b, 65, "RWY1");
    put(b, 65 + 21 * 5, "RWY6");
    put(b, 191, "118.10");
    put(b, 191 + 7 * 12, "113.9");
    put(b, 191 + 7 * 13, "350");
    put(b, 289, "ILS1");
    put(b, 289 + 21 * 5, "ILS6");
    put(b, 415, "SCENERY");
    put(b, 446, std::string(70, 'c'));
    const auto r = fromBytes<NavaidRecord>(b);
    EXPECT_EQ(r.Ident.text(), "ABC");
    EXPECT_EQ(r.Name.text(), "SPRING VALLEY");
    EXPECT_EQ(r.TypeCode.text(), "*");
    EXPECT_EQ(r.State.text(), "NV");
    EXPECT_EQ(r.TypeText.text(), "VOR/NDB an");
    EXPECT_EQ(r.LatDeg.text(), "40");
    EXPECT_EQ(r.LatMin.text(), "30");
    EXPECT_EQ(r.LonDeg.text(), "97 ");
    EXPECT_EQ(r.LonMin.text(), "5");
    EXPECT_EQ(r.MagVar.text(), "12E");
    EXPECT_EQ(r.Elevation.text(), "4500");
    EXPECT_EQ(r.Runway[0].text(), "RWY1");
    EXPECT_EQ(r.Runway[5].text(), "RWY6");
    // The text at offset 191 is expected at index kAtis1 − 1, so these constants count from 1. VOR
    // and NDB sit in slots 12 and 13, at 191 + 84 and 191 + 91.
    EXPECT_EQ(r.Freq[freq::kAtis1 - 1].text(), "118.10");
    EXPECT_EQ(r.Freq[freq::kVor - 1].text(), "113.9");
    EXPECT_EQ(r.Freq[freq::kNdb - 1].text(), "350");
    EXPECT_EQ(r.Ils[0].text(), "ILS1");
    EXPECT_EQ(r.Ils[5].text(), "ILS6");
    EXPECT_EQ(r.Scenery.text(), "SCENERY");
    EXPECT_EQ(r.Comments.text(), std::string(70, 'c'));
}

TEST(RecordLayout, Aircraft) {
    std::vector<unsigned char> b(346, 0);
    put(b, 0, "N12345");
    put(b, 11, "CESSNA 172");
    put(b, 32, "700");
    put(b, 37, "500");
    put(b, 42, "65");        // takeoff IAS
    put(b, 42 + 4, "110");   // 1,000 ft
    put(b, 42 + 200, "99");  // 50,000 ft
    put(b, 246, "90");
    put(b, 250, "1");
    put(b, 254, "12");
    put(b, 258, "9");
    put(b, 262, "56");
    put(b, 267, "35.0");
    put(b, 273, "47.3");
    put(b, 279, "2450");
    put(b, 286, "1650");
    put(b, 293, "120000");
    put(b, 301, "37");
    put(b, 319, "95");
    put(b, 325, "95");
    put(b, 331, "123");
    put(b, 337, "48");
    // The last three bytes are not strings. speedUnit is one raw byte, and get() reads armUnit
    // from bytes 344–345 in little-endian order: 2 + 0 × 256 = 2.
    b[343] = 1;
    b[344] = 2;
    b[345] = 0;
    const auto r = fromBytes<AircraftRecord>(b);
    EXPECT_EQ(r.nNumber.text(), "N12345");
    EXPECT_EQ(r.type.text(), "CESSNA 172");
    EXPECT_EQ(r.takeoffRate.text(), "700");
    EXPECT_EQ(r.climbRate.text(), "500");
    EXPECT_EQ(r.ias[0].text(), "65");
    EXPECT_EQ(r.ias[1].text(), "110");
    // Entry k sits at 42 + 4k, so ias[50] is the last entry before descentIas at offset 246.
    EXPECT_EQ(r.ias[50].text(), "99");
    EXPECT_EQ(r.descentIas.text(), "90");
    EXPECT_EQ(r.startupFuel.text(), "1");
    EXPECT_EQ(r.takeoffFuel.text(), "12");
    EXPECT_EQ(r.cruiseFuel.text(), "9");
    EXPECT_EQ(r.fuelCapacity.text(), "56");
    EXPECT_EQ(r.forwardLimit.text(), "35.0");
    EXPECT_EQ(r.aftLimit.text(), "47.3");
    EXPECT_EQ(r.takeoffWeight.text(), "2450");
    EXPECT_EQ(r.emptyWeight.text(), "1650");
    EXPECT_EQ(r.moment.text(), "120000");
    // Rows are 6 bytes apart, with row[0] at 301 and row[3] at 319, and forwardCompartment follows
    // at 325.
    EXPECT_EQ(r.row[0].text(), "37");
    EXPECT_EQ(r.row[3].text(), "95");
    EXPECT_EQ(r.forwardCompartment.text(), "95");
    EXPECT_EQ(r.aftCompartment.text(), "123");
    EXPECT_EQ(r.fuelArm.text(), "48");
    EXPECT_EQ(r.speedUnit, 1);
    EXPECT_EQ(r.armUnit.get(), 2);
}

TEST(RecordLayout, SetupAndRoute) {
    std::vector<unsigned char> s(77, 0);
    put(s, 0, "/home/pilot/");
    put(s, 51, "AMELIA");
    // get() reads distanceUnit from bytes 72–73 and fuelUnit from 74–75, with the high bytes left
    // zero. sceneryFlag is the single byte at 76.
    s[72] = 2;
    s[74] = 3;
    s[76] = 1;
    const auto setup = fromBytes<SetupRecord>(s);
    EXPECT_EQ(setup.savedDirectory.text(), "/home/pilot/");
    EXPECT_EQ(setup.pilotName.text(), "AMELIA");
    EXPECT_EQ(setup.distanceUnit.get(), 2);
    EXPECT_EQ(setup.fuelUnit.get(), 3);
    EXPECT_EQ(setup.sceneryFlag, 1);

    std::vector<unsigned char> r(263, 0);
    put(r, 0, "ABCSPRINGVALLEYNV");
    // Waypoint is the byte at 256, just after the 256-byte Key field. SearchCourse is
    // little-endian: 0x2C + 0x01 × 256 = 44 + 256 = 300.
    r[256] = 1;
    r[257] = 0x2C;  // 300
    r[258] = 0x01;
    r[259] = 42;
    // SearchDistance takes bytes 259–260, so NavType's counted string starts at 261 and ends the
    // 263-byte record.
    put(r, 261, "V");
    const auto route = fromBytes<RouteRecord>(r);
    EXPECT_EQ(route.Key.text(), "ABCSPRINGVALLEYNV");
    EXPECT_EQ(route.Waypoint, 1);
    EXPECT_EQ(route.SearchCourse.get(), 300);
    EXPECT_EQ(route.SearchDistance.get(), 42);
    EXPECT_EQ(route.NavType.text(), "V");
}

}  // namespace
}  // namespace korvelin
