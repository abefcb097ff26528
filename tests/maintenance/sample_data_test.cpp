// The sample data built with the program: Aircraft.dat from data/aircraft.txt and the
// background picture.
#include <gtest/gtest.h>

#include "flight/aircraft_checks.h"
#include "maintenance/aircraft_table.h"
#include "maintenance/background_picture.h"
#include "codepage/windows1252.h"
#include "storage/aircraft_file.h"
#include "storage/conversions.h"
#include "storage/record_file.h"

namespace korvelin {
namespace {

// The path comes from KORVELIN_SAMPLE_AIRCRAFT. Every record in it is checked for values a flight
// plan could use, and each failure message names the aircraft by its type.
TEST(SampleAircraft, EveryBuiltAircraftPassesTheCruiseAirspeedCheck) {
    const std::vector<AircraftRecord> aircraft = readAllRecords<AircraftRecord>(KORVELIN_SAMPLE_AIRCRAFT);
    // ASSERT rather than EXPECT: with fewer than five records the test stops here, so the checks
    // below cannot pass over an empty or truncated file.
    ASSERT_GE(aircraft.size(), 5u);
    int mph = 0;
    for (const AircraftRecord& a : aircraft) {
        // A false result from cruiseAirspeedCheck is read as no complaint about the record.
        EXPECT_FALSE(cruiseAirspeedCheck(a)) << a.type.text();
        // The comparison yields 0 or 1, so mph counts the aircraft whose speeds are in miles per
        // hour. Exactly one is expected at the end of the test.
        mph += a.speedUnit == kSpeedUnitMph;
        EXPECT_GT(textToInt(a.ias[0].view()), 0) << a.type.text();  // takeoff IAS
        // Slots 1 to 50 hold the cruise IAS at 1000 to 50000 ft. Each must be positive, and from
        // slot 2 on no higher than the slot below, so IAS never rises with altitude.
        for (int k = 1; k <= 50; ++k) {
            EXPECT_GT(textToInt(a.ias[k].view()), 0) << a.type.text() << " at " << k << "000 ft";
            if (k > 1) {
                EXPECT_LE(textToInt(a.ias[k].view()), textToInt(a.ias[k - 1].view())) << a.type.text();
            }
        }
        // Looping over pointers lets a single expectation cover both climb rates.
        for (const auto* field : {&a.takeoffRate, &a.climbRate}) EXPECT_GT(textToInt(field->view()), 0);
        // Takeoff fuel flow must exceed cruise flow, and cruise must be above zero, so both are
        // positive.
        EXPECT_GT(textToReal(a.takeoffFuel.view()), textToReal(a.cruiseFuel.view())) << a.type.text();
        EXPECT_GT(textToReal(a.cruiseFuel.view()), 0.0);
        EXPECT_GT(textToInt(a.descentIas.view()), 0);
        // Gross weight above empty weight, and the forward balance limit below the aft one.
        EXPECT_GT(textToReal(a.takeoffWeight.view()), textToReal(a.emptyWeight.view()));
        EXPECT_LT(textToReal(a.forwardLimit.view()), textToReal(a.aftLimit.view()));
        // Every sample uses arm unit 1; the next test shows "millimetres" parsing to 2.
        EXPECT_EQ(a.armUnit.get(), 1);
    }
    EXPECT_EQ(mph, 1);
}

// Trace of the steps: 1000:105 fills slots 1 to 4, 5000:110 fills slots 5 to 7, and 8000:115 fills
// slots 8 to 50. A step holds until the next step's altitude, and the last one runs to slot 50
// even above the 9000 ft ceiling.
TEST(AircraftTable, CruiseStepsBuildTheTableAsTheCruiseAirspeedDialogDoes) {
    const std::vector<AircraftRecord> records = parseAircraftTable(
        "n number: N1\ntype: Test\nspeed unit: MPH\nceiling: 9000\ntakeoff rate: 500\nclimb rate: 400\n"
        "takeoff ias: 70\ncruise ias: 1000:105 5000:110 8000:115\ndescent ias: 90\ntakeoff fuel: 9\n"
        "cruise fuel: 7\narm unit: millimetres\n");
    ASSERT_EQ(records.size(), 1u);
    const AircraftRecord& r = records[0];
    EXPECT_EQ(r.ias[0].text(), "70");
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(r.ias[k].text(), "105") << k;
    for (int k = 5; k <= 7; ++k) EXPECT_EQ(r.ias[k].text(), "110") << k;
    for (int k = 8; k <= 50; ++k) EXPECT_EQ(r.ias[k].text(), "115") << k;
    // "MPH" maps to kSpeedUnitMph. A key that is not given, like startup fuel, leaves its field
    // empty.
    EXPECT_EQ(r.speedUnit, kSpeedUnitMph);
    EXPECT_EQ(r.armUnit.get(), 2);
    EXPECT_TRUE(r.startupFuel.empty());
}

TEST(AircraftTable, MistakesNameTheirLine) {
    const std::string base =
        "n number: N1\ntype: Test\nspeed unit: KTS\nceiling: 9000\ntakeoff rate: 500\nclimb rate: 400\n"
        "takeoff ias: 70\ndescent ias: 90\ntakeoff fuel: 9\ncruise fuel: 7\narm unit: inches\n";
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"too long", base + "cruise ias: 1000:100\nmoment: 12345678\n", "line 13: moment"},
        {"steps must climb", base + "cruise ias: 1000:100 5000:99 4000:98\n",
         "line 12: cruise steps must climb"},
        {"above the ceiling", base + "cruise ias: 1000:100 12000:90\n",
         "line 12: cruise step above the ceiling"},
        {"unknown key", base + "cruise ias: 1000:100\ncolour: red\n", "line 13: unknown key"},
        {"missing key", "n number: N1\n", "line 1: the aircraft has no"},
    };
    for (const Case& c : cases) {
        try {
            parseAircraftTable(c.text);
            // Reaching this line means the parse returned instead of throwing. ADD_FAILURE is
            // non-fatal, so the remaining cases still run. An exception of any other type escapes
            // and fails the whole test.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const AircraftTableError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

// Reads four bytes at `at` as a little-endian value: k runs from 3 down to 0, so the byte at the
// highest address ends up shifted furthest. For example, bytes 36 04 00 00 give 0x436, which is
// 1078. Counting down with `k-- > 0` stops cleanly at zero for an unsigned index.
std::uint32_t le32(const std::vector<unsigned char>& b, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t k = 4; k-- > 0;) value = value << 8 | b[at + k];
    return value;
}

// BMP rows are padded to a multiple of four bytes, so 37 one-byte pixels take 40 bytes per row,
// and 5 rows take 200 bytes. The pixel offset of 1078 is the 14-byte file header plus the 40-byte
// info header plus 256 four-byte colour entries.
TEST(BackgroundPicture, IsAnUncompressedEightBitBitmapWithItsPixelsAfterTheColourTable) {
    const std::vector<unsigned char> bmp = makeBackgroundPicture(37, 5);  // rows padded to 40 bytes
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(le32(bmp, 2), bmp.size());
    EXPECT_EQ(le32(bmp, 10), 1078u);
    EXPECT_EQ(le32(bmp, 14), 40u);
    EXPECT_EQ(le32(bmp, 18), 37u);
    EXPECT_EQ(le32(bmp, 22), 5u);
    // Offset 28 holds bits per pixel, and offset 30 holds compression, where 0 means none.
    EXPECT_EQ(bmp[28], 8);
    EXPECT_EQ(le32(bmp, 30), 0u);
    EXPECT_EQ(bmp.size(), 1078u + 40 * 5);
    // The colour table starts at byte 54. The fourth byte of each entry is the reserved byte and
    // must be zero.
    for (std::size_t i = 0; i < 256; ++i) EXPECT_EQ(bmp[54 + 4 * i + 3], 0) << i;
}

// Each literal is split so that a hex escape cannot swallow the hex-digit letter after it, such as
// the 'a' of "al".
TEST(Windows1252, FromUtf8) {
    EXPECT_EQ(utf8ToWindows1252("Montr\xC3\xA9"
                                "al"),
              "Montr\xE9"
              "al");
    EXPECT_EQ(utf8ToWindows1252("\xE2\x82\xAC 5"), "\x80 5");  // the euro sign
    EXPECT_EQ(utf8ToWindows1252("\xE6\x9D\xB1"), "?");         // not in the code page
    // A stray 0xFF byte and a lead byte 0xC3 cut off at the end each become a single '?'.
    EXPECT_EQ(utf8ToWindows1252("a\xFF"
                                "b\xC3"),
              "a?b?");  // not UTF-8
}

}  // namespace
}  // namespace korvelin
