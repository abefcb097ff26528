// The navaid value against its stored record: the position encoding both ways, the type
// letters and variation texts, and a whole record through the value and back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "storage/navaid_conversion.h"
#include "support/records.h"

namespace korvelin {
namespace {

// Texts of the four position fields as a record stores them.
struct PositionTexts {
    std::string latDeg, latMin, lonDeg, lonMin;
};

// Starts from a zeroed record so only the position write decides the fields read back.
PositionTexts encoded(const Position& position) {
    NavaidRecord record{};
    writeNavaidPosition(record, position);
    return {record.LatDeg.text(), record.LatMin.text(), record.LonDeg.text(), record.LonMin.text()};
}

TEST(NavaidPositionEncoding, Table) {
    const struct {
        const char* what;
        double latDeg, lonWestDeg;
        PositionTexts texts;
    } cases[] = {
        {"north and west as plain degrees", 36.0 + 44 / 60.0, 119.0 + 49 / 60.0, {"36", "44", "119", "49"}},
        {"south rounds the degrees down", -(33.0 + 51 / 60.0), 0.0, {"-34", "9", "0", "0"}},
        {"just south of the equator", -0.5, 0.0, {"-1", "30", "0", "0"}},
        {"east is counted west from 360", 0.0, -(151.0 + 13 / 60.0), {"0", "0", "208", "47"}},
        {"59.5 minutes carry north", 40.0 + 59.5 / 60.0, 97.0 + 59.5 / 60.0, {"41", "0", "98", "0"}},
        {"59.5 minutes carry south", -(40.0 + 59.5 / 60.0), 0.0, {"-41", "0", "0", "0"}},
        {"180 west", 0.0, 180.0, {"0", "0", "180", "0"}},
        {"180 east", 0.0, -180.0, {"0", "0", "180", "0"}},
        {"a quarter minute east of Greenwich", 51.0, -0.25 / 60.0, {"51", "0", "0", "0"}},
        {"a minute east of Greenwich", 51.0, -1 / 60.0, {"51", "0", "359", "59"}},
    };
    // Each field is compared alone, so a failure names the field that differs.
    for (const auto& c : cases) {
        const PositionTexts got = encoded({c.latDeg, c.lonWestDeg});
        EXPECT_EQ(got.latDeg, c.texts.latDeg) << c.what;
        EXPECT_EQ(got.latMin, c.texts.latMin) << c.what;
        EXPECT_EQ(got.lonDeg, c.texts.lonDeg) << c.what;
        EXPECT_EQ(got.lonMin, c.texts.lonMin) << c.what;
    }
}

// Every whole minute of latitude from 89 deg 59' S to 89 deg 59' N, and of longitude
// around the whole circle, is read back as written (a longitude east as 360 - E west).
TEST(NavaidPositionEncoding, EveryWholeMinuteRoundTrips) {
    NavaidRecord record{};
    // The range stops one minute short of each pole, -5399 to 5399 minutes.
    for (int minutes = -(90 * 60 - 1); minutes < 90 * 60; ++minutes) {
        writeNavaidPosition(record, {minutes / 60.0, 0.0});
        ASSERT_NEAR(readNavaidPosition(record).latitudeDeg, minutes / 60.0, 1e-9) << minutes;
    }
    for (int minutes = -(180 * 60); minutes <= 180 * 60; ++minutes) {
        writeNavaidPosition(record, {0.0, minutes / 60.0});
        // Negative minutes here are east, read back as 360 plus them, e.g. -60 minutes gives 359
        // deg.
        const double west = minutes >= 0 ? minutes / 60.0 : 360.0 + minutes / 60.0;
        // 180 deg east is the same meridian as 180 deg west and is read back as 180, not 360 - 180
        // = 180 counted from the other side.
        ASSERT_NEAR(readNavaidPosition(record).longitudeWestDeg, minutes == -180 * 60 ? 180.0 : west, 1e-9)
            << minutes;
    }
}

// Each of the four letters maps to a type and back, and each type has its list description.
TEST(NavaidTypes, LettersBothWays) {
    const struct {
        const char* letter;
        NavaidType type;
        const char* description;
    } cases[] = {
        {"V", NavaidType::Vor, "VOR Only"},
        {"N", NavaidType::Ndb, "NDB Only"},
        {"A", NavaidType::Airport, "Airport Only"},
        {"*", NavaidType::VorNdbWithAirport, "VOR/NDB and Airport"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(navaidTypeOf(c.letter), c.type) << c.letter;
        EXPECT_EQ(typeLetter(c.type), c.letter);
        EXPECT_EQ(typeDescription(c.type), c.description);
    }
    // Only the exact single letters match: lower case "v", an unknown "X", a doubled "**" and
    // empty all give Unknown.
    for (const char* other : {"", "v", "X", "**"}) EXPECT_EQ(navaidTypeOf(other), NavaidType::Unknown) << other;
    // Unknown writes no letter, so it cannot be read back as a known type.
    EXPECT_EQ(typeLetter(NavaidType::Unknown), "");
}

TEST(NavaidVariation, Texts) {
    const struct {
        const char* text;
        std::optional<MagneticVariation> variation;
        // Written text is normalized: "12e" writes "12E" and any letter other than E reads as west
        // ("5X" writes "5W").
        const char* written;  // the text the value writes back
    } cases[] = {
        {"13E", MagneticVariation{13, true}, "13E"},  {"7W", MagneticVariation{7, false}, "7W"},
        {"12e", MagneticVariation{12, true}, "12E"},  {"5X", MagneticVariation{5, false}, "5W"},
        {"0W", MagneticVariation{0, false}, "0W"},    {"", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readVariationText(c.text), c.variation) << c.text;
        EXPECT_EQ(variationText(c.variation), c.written) << c.text;
    }
}

TEST(NavaidValue, RecordThroughTheValueAndBack) {
    NavaidRecord record = test::navaid("FCH", "FRESNO CHANDLER", "CA", "*", 36, 44, 119, 49, "15E", "279");
    record.Runway[0] = "12L/30R 3627 ASPH";
    // Freq is indexed from 0 while the slot constants count from 1, hence the - 1; frequency()
    // below takes the slot number itself.
    record.Freq[freq::kTower - 1] = "118.2";
    record.Freq[freq::kVor - 1] = "112.9";
    record.Ils[5] = "ILS 29R 109.5";
    record.Scenery = "FRESNO";
    record.Comments = "NO FUEL AFTER 2200";

    const Navaid navaid = toNavaid(record);
    // The key joins identifier, name with its blanks removed, and state.
    EXPECT_EQ(navaid.key, "FCHFRESNOCHANDLERCA");
    EXPECT_EQ(navaid.ident, "FCH");
    EXPECT_EQ(navaid.type, NavaidType::VorNdbWithAirport);
    EXPECT_EQ(navaid.position, readNavaidPosition(record));
    EXPECT_EQ(navaid.elevationFt(), 279);
    EXPECT_EQ(navaid.variation, (MagneticVariation{15, true}));
    EXPECT_EQ(navaid.frequency(freq::kTower), "118.2");
    EXPECT_EQ(navaid.ils[5], "ILS 29R 109.5");
    // The line built from the value must match the one built from the record, so both paths render
    // alike.
    EXPECT_EQ(navaidLine(navaid), navaidLine(record));

    const NavaidRecord back = toRecord(navaid);
    // Comparing all the bytes checks that the value keeps everything the record holds, including
    // fields it does not decode.
    EXPECT_EQ(std::memcmp(&back, &record, sizeof record), 0);
}

TEST(NavaidValue, ListLineOfAShortIdentifier) {
    const Navaid navaid = toNavaid(test::navaid("FD", "BRANTFORD", "ON", "N", 43, 8, 80, 20));
    EXPECT_EQ(navaidLine(navaid), "FD   BRANTFORD, ON  NDB Only");
    // The identifier is padded to three characters for lists.
    EXPECT_EQ(listIdent(navaid), "FD ");
}

}  // namespace
}  // namespace korvelin
