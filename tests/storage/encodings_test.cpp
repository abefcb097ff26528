/*
 * Checks the storage encodings: the six-byte real, the length-prefixed text field, the
 * little-endian 16-bit integer, and the conversions between text and numbers with their rounding.
 * Most tests run a table of cases through one function and tag each failure with the case name or
 * input text. The cases pin the edge rules: zero and out-of-range reals, text longer than its
 * field, stray blanks or letters in numbers, halves, and values past 16 or 64 bits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "storage/conversions.h"
#include "storage/real6.h"
#include "storage/str_field.h"

namespace korvelin {
namespace {

struct Real6Case {
    const char* name;
    double value;
    Real6Bytes bytes;
};

TEST(Real6, EncodesKnownValues) {
    const Real6Case cases[] = {
        {"one", 1.0, {0x81, 0, 0, 0, 0, 0}},
        {"sixty", 60.0, {0x86, 0, 0, 0, 0, 0x70}},
        {"eight hundred", 800.0, {0x8A, 0, 0, 0, 0, 0x48}},
        {"minus half", -0.5, {0x80, 0, 0, 0, 0, 0x80}},
        {"tenth", 0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
        {"zero", 0.0, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodeReal6(c.value), c.bytes) << c.name;
        // 0.1 has no exact six-byte form, so "tenth" decodes to the rounded value roundToReal6
        // gives, while every other case decodes to exactly what was encoded.
        EXPECT_DOUBLE_EQ(decodeReal6(c.bytes), c.name == std::string("tenth") ? roundToReal6(0.1) : c.value)
            << c.name;
    }
}

TEST(Real6, ZeroExponentReadsAsZeroWhateverTheOtherBytes) {
    // Only the exponent byte decides zero, so mantissa bytes left over in a record do not leak
    // into the value.
    EXPECT_EQ(decodeReal6({0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), 0.0);
}

TEST(Real6, RoundTripsKeepAboutElevenDigits) {
    for (double v : {4.35, -123.456, 1e-30, 1.7e38, 97.98, 14.142135623}) {
        const double back = decodeReal6(encodeReal6(v));
        // The tolerance is relative: for -123.456 the decoded value may differ by at most about
        // 2.5e-10.
        EXPECT_NEAR(back, v, std::fabs(v) * 2e-12) << v;
        // A decoded value must encode to the same bytes, so reading and writing a record back does
        // not drift.
        EXPECT_EQ(encodeReal6(back), encodeReal6(v)) << v;
    }
    // Below the smallest magnitude: zero; beyond the largest: the largest.
    EXPECT_EQ(roundToReal6(1e-40), 0.0);
    EXPECT_NEAR(roundToReal6(1e39), 1.7014118346e38, 1e28);
}

TEST(StrField, AssignCutsAndKeepsBytesAfterLength) {
    Str<10> field{};
    std::memset(field.chars, 'x', sizeof field.chars);
    // The 19-character text is cut to the field's 10 characters.
    field = "VOR/NDB and Airport";
    EXPECT_EQ(field.text(), "VOR/NDB an");
    field = "AB";
    EXPECT_EQ(field.length, 2);
    EXPECT_EQ(field.text(), "AB");
    // 'R' is left from the earlier "VOR/NDB an", since a shorter assignment only sets the length
    // and its own characters.
    EXPECT_EQ(field.chars[2], 'R');  // writers leave the rest of the buffer alone
}

TEST(StrField, LengthByteAboveCapacityReadsAllCharacters) {
    Str<3> field{};
    field.length = 200;
    std::memcpy(field.chars, "ABC", 3);
    // A length byte past the capacity (200 against 3) is read as the capacity, not past the
    // buffer.
    EXPECT_EQ(field.text(), "ABC");
}

TEST(Int16le, LittleEndianSigned) {
    Int16le value{};
    value.set(-2);
    // -2 is stored in two's complement, low byte first.
    EXPECT_EQ(value.bytes[0], 0xFE);
    EXPECT_EQ(value.bytes[1], 0xFF);
    value.set(0x1234);
    EXPECT_EQ(value.bytes[0], 0x34);
    EXPECT_EQ(value.get(), 0x1234);
}

TEST(TextToInt, Cases) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"87", 87},       {" 87", 87},       {"87 ", 0},    {"", 0},  {"   ", 0}, {"-15", -15}, {"+15", 15},
        {"$1F", 31},      {"$ff", 255},      {"-$10", -16}, {"$", 0}, {"1.5", 0}, {"12a", 0},   {"- 5", 0},
        {"32767", 32767}, {"32768", -32768}, {"65536", 0},  {"0", 0}, {"007", 7},
    };
    // Leading blanks are skipped but trailing ones fail, '$' starts hexadecimal in either case
    // with the sign before it, and any failure gives 0. Values wrap at 16 bits: "32768" reads as
    // -32768 and "65536" as 0.
    for (const auto& c : cases) EXPECT_EQ(textToInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(TextToReal, Cases) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"12.5", 12.5},   {" 12.5", 12.5}, {"12.5 ", 0}, {"-3", -3}, {"+.5", 0.5}, {"1e3", 1000},
        {"2.5E-1", 0.25}, {"1e", 0},       {"", 0},      {".", 0},   {"abc", 0},   {"7.", 7},
    };
    // As for integers, trailing blanks fail, and an exponent needs digits ("1e" gives 0), while a
    // trailing point ("7.") is accepted.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(textToReal(c.text), c.expected) << '"' << c.text << '"';
}

TEST(RealToText, WidthDecimalsAndRounding) {
    const struct {
        double value;
        int width, decimals;
        const char* expected;
    } cases[] = {
        {2.26, 5, 1, "  2.3"},
        {2.26, 1, 1, "2.3"},
        {-0.04, 4, 1, "-0.0"},
        {-0.04, 5, 1, " -0.0"},
        {4.35, 5, 1, "  4.4"},
        {12.0, 4, 1, "12.0"},
        {0.05, 0, 1, "0.1"},
        {-2.5, 0, 0, "-3"},
        {2.5, 0, 0, "3"},
        {9.96, 0, 1, "10.0"},
        {13.8, 0, 1, "13.8"},
        {0.0, 3, 0, "  0"},
        {1.0 / 3, 0, 11, "0.33333333333"},
        {123456.789, 0, 2, "123456.79"},
        {0.000123, 0, 5, "0.00012"},
        {5.0, 0, 20, "5.00000000000"},
    };
    // Width is a minimum, padded on the left and exceeded when needed; halves round away from
    // zero, so 4.35, held just below 4.35 as a double, still gives "4.4". A negative value that
    // rounds to zero keeps its sign ("-0.0"), and decimals stop at 11 ("5.0" with 20 gives 11
    // zeros).
    for (const auto& c : cases)
        EXPECT_EQ(realToText(c.value, c.width, c.decimals), c.expected)
            << c.value << " w" << c.width << " d" << c.decimals;
}

TEST(Rounding, HalvesAwayFromZeroAndTenths) {
    EXPECT_EQ(roundHalfAway(2.5), 3);
    EXPECT_EQ(roundHalfAway(-2.5), -3);
    EXPECT_EQ(roundHalfAway(2.49), 2);
    // In exact arithmetic 16/60 h gives 34/(16/60) = 127.5, so a value a rounding error below the
    // half must still round up, while 127.4999999 below it does not.
    EXPECT_EQ(roundHalfAway(34.0 / (16.0 / 60.0)), 128);  // 127.5 computed as 127.4999...
    EXPECT_EQ(roundHalfAway(-34.0 / (16.0 / 60.0)), -128);
    EXPECT_EQ(roundHalfAway(127.4999999), 127);
    // Beyond what a long holds, the largest long; not a number, 0.
    EXPECT_EQ(roundHalfAway(3.4e179), std::numeric_limits<long>::max());
    // The negative clamp is minus the largest long, not the smallest long.
    EXPECT_EQ(roundHalfAway(-1e19), -std::numeric_limits<long>::max());
    EXPECT_EQ(roundHalfAway(std::nan("")), 0);
    EXPECT_DOUBLE_EQ(roundToTenth(75.44), 75.4);
    EXPECT_DOUBLE_EQ(roundToTenth(75.45), 75.5);
    EXPECT_EQ(intToText(-42), "-42");
}

TEST(Rounding, ClampedToSixteenBitsNotWrapped) {
    const struct {
        double value;
        int expected;
    } cases[] = {
        {2.5, 3}, {-2.5, -3}, {32767.4, 32767}, {32767.5, 32767}, {40000.0, 32767},
        {-32768.6, -32768}, {-1e300, -32768}, {65537.0, 32767},  // textToInt would wrap this to 1
    };
    // Clamping: 32767.5 would round to 32768 and stays 32767, and 65537 stays 32767, where 16-bit
    // wrapping would give 65537 - 65536 = 1.
    for (const auto& c : cases) EXPECT_EQ(roundClampedToInt16(c.value), c.expected) << c.value;
    EXPECT_EQ(roundClampedToInt16(std::nan("")), 0);
}

// Bytes above 127, such as those of accented letters, come back unchanged.
TEST(UpperAscii, OnlyLettersAToZ) { EXPECT_EQ(upperAscii("abc xyz-\xe9\xfc"), "ABC XYZ-\xe9\xfc"); }

}  // namespace
}  // namespace korvelin
