/*
 * Checks that cruiseAirspeedCheck refuses an aircraft only when its cruise airspeed entry, ias[1],
 * is empty or exactly "0". On a refusal it returns a message whose caption is fixed and whose text
 * names the aircraft's type.
 */
#include "flight/aircraft_checks.h"

#include <gtest/gtest.h>

namespace korvelin {
namespace {

AircraftRecord aircraft(const std::string& type, const std::string& cruise) {
    AircraftRecord r{};
    r.nNumber = "N";
    r.type = type;
    r.ias[1] = cruise;
    return r;
}

TEST(CruiseAirspeedCheck, OnlyEmptyOrExactlyZeroFails) {
    // The test compares text, not numbers: "00" and " 0" both pass even though each reads as zero.
    for (const char* ok : {"00", " 0", "95"}) EXPECT_FALSE(cruiseAirspeedCheck(aircraft("T", ok))) << ok;
    for (const char* bad : {"", "0"}) {
        const auto message = cruiseAirspeedCheck(aircraft("CESSNA 172 SKYHAWK X", bad));
        ASSERT_TRUE(message) << bad;
        EXPECT_EQ(message->caption, "AIRCRAFT DATA ERROR");
        EXPECT_EQ(message->text,
                  "The CRUISE INDICATED AIRSPEED for the CESSNA 172 SKYHAWK X has not been entered or is "
                  "zero.\n\nPlease correct this before continuing.");
    }
}

}  // namespace
}  // namespace korvelin
